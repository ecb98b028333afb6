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

QString takeAndCamera(const CompleteClip &row)
{
    return (row.take ? row.take->takeUUID() : QString()) + QLatin1Char('|') +
           (row.camera ? row.camera->cameraUUID() : QString());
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
    QSet<QString> rollsSeen;
    QSet<QString> soundRollsSeen;
    QHash<QString, int> clipsOfTakeAndCamera;
    for (qsizetype i = 0; i < n; ++i) {
        const CompleteClip &row = *rows.at(i);
        const bool newText = i == 0 || slatesOf(row) != slatesOf(*rows.at(i - 1));
        startsSlate_[size_t(i)] = newText;
        startsSlateOrEpisode_[size_t(i)] = newText || episodeOf(row) != episodeOf(*rows.at(i - 1));
        if (options_.rollsLookBack && row.cameraRoll) {
            const QString key = (row.camera ? row.camera->cameraTypeUUID() : QString()) + QLatin1Char('|') +
                                row.cameraRoll->cameraRollUUID();
            startsCameraRoll_[size_t(i)] = !rollsSeen.contains(key);
            rollsSeen.insert(key);
        }
        if (row.clip && !row.clip->soundRoll().isEmpty()) {
            startsSoundRoll_[size_t(i)] = !soundRollsSeen.contains(row.clip->soundRoll());
            soundRollsSeen.insert(row.clip->soundRoll());
        }
        takePlace_[size_t(i)] = ++clipsOfTakeAndCamera[takeAndCamera(row)];
    }
    // A place counts only where a take has two or more clips on one camera.
    for (qsizetype i = 0; i < n; ++i)
        if (clipsOfTakeAndCamera.value(takeAndCamera(*rows.at(i))) < 2)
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
