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

void TakeRowMarks::fillFrom(const RecordList<CompleteClip> &rows, qsizetype first, const Options &options,
                            Production *production)
{
    const bool sameOptions = options == options_;
    options_ = options;
    production_ = production;
    setupTexts_.clear();
    pickupTakeTypeUUID_ = production ? production->defaultPickUpTakeTypeUUID() : QString();
    // Only rows appended last, in slots of their own, are marked again from the pass's place before them.
    if (!sameOptions || first != tailFirst_ || tailJoinsEarlierSlot_ || rows.size() != size()) {
        mark(rows);
        return;
    }
    for (auto *marks : {&startsSlate_, &startsSlateOrEpisode_, &startsCameraRoll_, &startsSoundRoll_})
        marks->resize(size_t(first));
    takePlace_.resize(size_t(first));
    slotOfRow_.resize(size_t(first));
    scan_ = tailScan_;
    tailJoinsEarlierSlot_ = markFrom(rows, first);
}

void TakeRowMarks::mark(const RecordList<CompleteClip> &rows)
{
    startsSlate_.clear();
    startsSlateOrEpisode_.clear();
    startsCameraRoll_.clear();
    startsSoundRoll_.clear();
    takePlace_.clear();
    slotOfRow_.clear();
    scan_ = Scan();
    tailFirst_ = -1;
    scan_.slots.reserve(size_t(rows.size()));
    scan_.newestSlotOfTake.reserve(rows.size());
    markFrom(rows, 0);
}

void TakeRowMarks::append(const RecordList<CompleteClip> &rows, qsizetype first)
{
    // The rows before `first` are those marked last: the pass goes on from where it stopped.
    if (first != size() || first > rows.size()) {
        mark(rows);
        return;
    }
    // where the pass stood before these rows, should they change in place
    tailFirst_ = first;
    tailScan_ = scan_;
    tailJoinsEarlierSlot_ = markFrom(rows, first);
}

bool TakeRowMarks::markFrom(const RecordList<CompleteClip> &rows, qsizetype first)
{
    const qsizetype n = rows.size();
    const int slotsBefore = int(scan_.slots.size());
    bool joinsEarlierSlot = false;
    startsSlate_.resize(size_t(n), false);
    startsSlateOrEpisode_.resize(size_t(n), false);
    startsCameraRoll_.resize(size_t(n), true);
    startsSoundRoll_.resize(size_t(n), true);
    takePlace_.resize(size_t(n), 0);
    slotOfRow_.resize(size_t(n), 0);
    // Each take and camera's clips are counted in a slot of their own, which every row of theirs keeps. The
    // rows of one take share its records and mostly follow each other: a row's slot is looked for among its
    // take's few slots, chained from the take's newest, and the take is looked up only where it changes.
    // Each row's texts are read once: a row is compared with the one before it by what was read for it.
    Scan &s = scan_;
    for (qsizetype i = first; i < n; ++i) {
        const CompleteClip &row = *rows.at(i);
        // Rows of one shot share its record: its texts are those read for the row before.
        if (i == 0 || row.shot.get() != s.shot) {
            const QString rowSlates = slatesOf(row), rowEpisode = episodeOf(row);
            const bool newText = i == 0 || rowSlates != s.slates;
            startsSlate_[size_t(i)] = newText;
            startsSlateOrEpisode_[size_t(i)] = newText || rowEpisode != s.episode;
            s.slates = rowSlates;
            s.episode = rowEpisode;
            s.shot = row.shot.get();
        }
        if (options_.rollsLookBack && row.cameraRoll) {
            // Rows share their camera's and roll's records: a pair of records met before has its texts
            // among those seen.
            const std::pair<const void *, const void *> records{row.camera.get(), row.cameraRoll.get()};
            if (s.rollRecordsSeen.contains(records)) {
                startsCameraRoll_[size_t(i)] = false;
            } else {
                const std::pair<QString, QString> key{row.camera ? row.camera->cameraTypeUUID() : QString(),
                                                      row.cameraRoll->cameraRollUUID()};
                const qsizetype before = s.rollsSeen.size();
                s.rollsSeen.insert(key);
                startsCameraRoll_[size_t(i)] = s.rollsSeen.size() != before;
                s.rollRecordsSeen.insert(records);
            }
        }
        if (row.clip) {
            const QString soundRoll = row.clip->soundRoll();
            // mostly the sound roll of the row before, seen already
            if (!soundRoll.isEmpty() && soundRoll == s.lastSoundRoll) {
                startsSoundRoll_[size_t(i)] = false;
            } else if (!soundRoll.isEmpty()) {
                const qsizetype before = s.soundRollsSeen.size();
                s.soundRollsSeen.insert(soundRoll);
                startsSoundRoll_[size_t(i)] = s.soundRollsSeen.size() != before;
                s.lastSoundRoll = soundRoll;
            }
        }
        if (!s.inTake || row.take.get() != s.take) {
            if (s.inTake)
                s.newestSlotOfTake.insert(s.take, s.newest);
            s.take = row.take.get();
            s.newest = s.newestSlotOfTake.value(s.take, -1);
            s.inTake = true;
        }
        int slot = s.newest;
        while (slot >= 0 && s.slots[size_t(slot)].camera != row.camera.get())
            slot = s.slots[size_t(slot)].next;
        if (slot < 0) {
            slot = int(s.slots.size());
            s.slots.push_back({row.camera.get(), s.newest, 0});
            s.newest = slot;
        } else if (slot < slotsBefore) {
            joinsEarlierSlot = true;
        }
        slotOfRow_[size_t(i)] = slot;
        takePlace_[size_t(i)] = ++s.slots[size_t(slot)].clips;
    }
    // A place counts only where a take has two or more clips on one camera. A row marked before with no
    // place was its slot's one clip then: where rows since gave the slot more, it is the first.
    for (qsizetype i = 0; i < first; ++i)
        if (takePlace_[size_t(i)] == 0 && s.slots[size_t(slotOfRow_[size_t(i)])].clips >= 2)
            takePlace_[size_t(i)] = 1;
    for (qsizetype i = first; i < n; ++i)
        if (s.slots[size_t(slotOfRow_[size_t(i)])].clips < 2)
            takePlace_[size_t(i)] = 0;
    return joinsEarlierSlot;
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
