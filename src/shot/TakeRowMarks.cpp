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
    // Each take and camera's clips are counted in a slot of their own, which every row of theirs keeps. The
    // rows of one take share its records and mostly follow each other: a row's slot is looked for among its
    // take's few slots, chained from the take's newest, and the take is looked up only where it changes.
    struct Slot {
        const void *camera;
        int next; // the take's slot made before, -1 for none
        int clips;
    };
    std::vector<Slot> slots;
    slots.reserve(size_t(n));
    QHash<const void *, int> newestSlotOfTake;
    const void *take = nullptr;
    int newest = -1;
    bool inTake = false;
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
        if (!inTake || row.take.get() != take) {
            if (inTake)
                newestSlotOfTake.insert(take, newest);
            take = row.take.get();
            newest = newestSlotOfTake.value(take, -1);
            inTake = true;
        }
        int slot = newest;
        while (slot >= 0 && slots[size_t(slot)].camera != row.camera.get())
            slot = slots[size_t(slot)].next;
        if (slot < 0) {
            slot = int(slots.size());
            slots.push_back({row.camera.get(), newest, 0});
            newest = slot;
        }
        slotOfRow[size_t(i)] = slot;
        takePlace_[size_t(i)] = ++slots[size_t(slot)].clips;
    }
    // A place counts only where a take has two or more clips on one camera.
    for (qsizetype i = 0; i < n; ++i)
        if (slots[size_t(slotOfRow[size_t(i)])].clips < 2)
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
