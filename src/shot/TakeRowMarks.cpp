#include "shot/TakeRowMarks.h"

#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"

#include <QSet>

namespace {

QString slatesOf(const CompleteClip &row)
{
    return row.shot ? row.shot->slates() : QString();
}

QString episodeOf(const CompleteClip &row)
{
    return row.shot ? row.shot->episodeUUID() : QString();
}

// The take and camera of a row, by record: the rows of one take share its records.
std::pair<const void *, const void *> takeAndCamera(const CompleteClip &row)
{
    return {row.take.get(), row.camera.get()};
}

} // namespace

void TakeRowMarks::fill(const RecordList<CompleteClip> &rows, const Options &options, Production *production)
{
    options_ = options;
    production_ = production;
    setupTexts_.clear();
    pickupTakeTypeUUID_ = production ? production->defaultPickUpTakeTypeUUID() : QString();
    mark(rows);
}

void TakeRowMarks::refill(const RecordList<CompleteClip> &rows)
{
    mark(rows);
}

void TakeRowMarks::mark(const RecordList<CompleteClip> &rows)
{
    const qsizetype n = rows.size();
    startsSlate_.assign(size_t(n), false);
    startsSlateOrEpisode_.assign(size_t(n), false);
    startsCameraRoll_.assign(size_t(n), true);
    startsSoundRoll_.assign(size_t(n), true);
    takePlace_.assign(size_t(n), 0);
    QSet<std::pair<QString, QString>> rollsSeen; // camera type and roll
    QSet<QString> soundRollsSeen;
    // Each take and camera's clips are counted in a slot of their own, which every row of theirs keeps.
    QHash<std::pair<const void *, const void *>, int> slotOfTakeAndCamera;
    slotOfTakeAndCamera.reserve(n);
    std::vector<int> clipsInSlot;
    std::vector<int> slotOfRow(static_cast<size_t>(n));
    // Each row's texts are read once: a row is compared with the one before it by what was read for it.
    QString slates, episode;
    const Shot *shot = nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        const CompleteClip &row = *rows.at(i);
        // Rows of one shot share its record: its texts are those read for the row before.
        if (i == 0 || row.shot.get() != shot) {
            const QString rowSlates = slatesOf(row), rowEpisode = episodeOf(row);
            const bool newText = i == 0 || rowSlates != slates;
            startsSlate_[size_t(i)] = newText;
            startsSlateOrEpisode_[size_t(i)] = newText || rowEpisode != episode;
            slates = rowSlates;
            episode = rowEpisode;
            shot = row.shot.get();
        }
        if (options_.rollsLookBack && row.cameraRoll) {
            const std::pair<QString, QString> key{row.camera ? row.camera->cameraTypeUUID() : QString(),
                                                  row.cameraRoll->cameraRollUUID()};
            const qsizetype before = rollsSeen.size();
            rollsSeen.insert(key);
            startsCameraRoll_[size_t(i)] = rollsSeen.size() != before;
        }
        if (row.clip) {
            const QString soundRoll = row.clip->soundRoll();
            if (!soundRoll.isEmpty()) {
                const qsizetype before = soundRollsSeen.size();
                soundRollsSeen.insert(soundRoll);
                startsSoundRoll_[size_t(i)] = soundRollsSeen.size() != before;
            }
        }
        auto slot = slotOfTakeAndCamera.find(takeAndCamera(row));
        if (slot == slotOfTakeAndCamera.end()) {
            slot = slotOfTakeAndCamera.insert(takeAndCamera(row), int(clipsInSlot.size()));
            clipsInSlot.push_back(0);
        }
        slotOfRow[size_t(i)] = *slot;
        takePlace_[size_t(i)] = ++clipsInSlot[size_t(*slot)];
    }
    // A place counts only where a take has two or more clips on one camera.
    for (qsizetype i = 0; i < n; ++i)
        if (clipsInSlot[size_t(slotOfRow[size_t(i)])] < 2)
            takePlace_[size_t(i)] = 0;
}

QString TakeRowMarks::takeNumberText(const CompleteClip &row, qsizetype index) const
{
    if (!row.take)
        return {};
    const int place = takePlace(index);
    if (place == 0)
        return row.take->displayTakeNumber();
    QString text = QStringLiteral("%1.%2").arg(row.take->takeNumber()).arg(place);
    if (!pickupTakeTypeUUID_.isEmpty() && row.take->takeTypeUUID() == pickupTakeTypeUUID_)
        text += QStringLiteral(" PU");
    return text;
}

QString TakeRowMarks::setupText(const CompleteClip &row) const
{
    if (!row.camera || row.camera->setupUUID().isEmpty() || !production_)
        return {};
    const QString setup = row.camera->setupUUID();
    auto known = setupTexts_.constFind(setup);
    if (known == setupTexts_.constEnd())
        known = setupTexts_.insert(setup, production_->descriptionForSetupWithCameraUUID(setup));
    return *known;
}
