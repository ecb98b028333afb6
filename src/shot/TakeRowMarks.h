#pragma once

// What the rows of one take table or day-log table share, worked out once per fill in one pass over the
// list, so a cell costs no scan of the list: where a slate starts (by its text, and by text or episode),
// the first clip of each camera roll and of each sound roll, the place of a clip among the clips of its
// take on one camera ("4.1", "4.2 PU"), and a setup's text read once per fill.

#include "platform/data/Record.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

class CompleteClip;
class Production;
class Shot;

class TakeRowMarks {
public:
    struct Options {
        // A camera roll starts where no earlier row of the list has the same camera type and roll; without
        // it every roll shown starts on its row.
        bool rollsLookBack = true;
        bool operator==(const Options &) const = default;
    };

    // Works the marks out for the rows (the list in table order).
    void fill(const RecordList<CompleteClip> &rows, const Options &options, Production *production);
    qsizetype size() const { return qsizetype(startsSlate_.size()); }

    // The row's slate text differs from the previous row's (row 0 starts one).
    bool startsSlate(qsizetype row) const { return at(startsSlate_, row); }
    // ... or the text is the same and the previous row's shot is of another episode.
    bool startsSlateOrEpisode(qsizetype row) const { return at(startsSlateOrEpisode_, row); }
    bool startsCameraRoll(qsizetype row) const { return at(startsCameraRoll_, row); }
    // No earlier row has the same (non-empty) sound roll.
    bool startsSoundRoll(qsizetype row) const { return at(startsSoundRoll_, row); }
    // The row's place among the rows of its take on its camera; 0 when the take has one clip there.
    int takePlace(qsizetype row) const { return row >= 0 && row < size() ? takePlace_[size_t(row)] : 0; }

    // The take number a row shows: "%ld.%ld" of the take's number and the clip's place where a take has
    // several clips on one camera, with " PU" for a pick-up take; else the take's shown number.
    QString takeNumberText(const CompleteClip &row, qsizetype index) const;
    // The description of a camera's setup, asked once per setup and fill.
    QString setupText(const CompleteClip &row) const;

    // The marks worked out again in memory after an edit changed rows of the list.
    // (no query: the production's settings and setup texts stay as read at the fill)
    void refill(const RecordList<CompleteClip> &rows);
    // The rows from `first` on were appended to the rows marked last, which are unchanged: they are marked on
    // from where the pass over those stopped (the same marks as a refill, without going over the rows
    // before again). Any other `first` refills.
    void append(const RecordList<CompleteClip> &rows, qsizetype first);
    // fill, where only the rows from `first` on changed, in place, since the marks were worked out (a cut's
    // rows): when they are the rows appended last, in slots of their own, they alone are marked again from
    // where the pass stood before them; else every row is. The production's settings and setup texts are
    // read again, as by fill.
    void fillFrom(const RecordList<CompleteClip> &rows, qsizetype first, const Options &options,
                  Production *production);

private:
    // Where the pass over the rows stopped: what the next row is compared with.
    struct Scan {
        struct Slot {
            const void *camera;
            int next; // the take's slot made before, -1 for none
            int clips;
        };
        QSet<std::pair<QString, QString>> rollsSeen;                 // camera type and roll
        QSet<std::pair<const void *, const void *>> rollRecordsSeen; // their camera and roll records
        QSet<QString> soundRollsSeen;
        QString lastSoundRoll; // the one last seen
        std::vector<Slot> slots;
        QHash<const void *, int> newestSlotOfTake;
        const void *take = nullptr;
        int newest = -1;
        bool inTake = false;
        QString slates, episode;
        const Shot *shot = nullptr;
    };

    void mark(const RecordList<CompleteClip> &rows);
    // Answers whether a row joined a slot made before `first` (a clip added to an earlier take).
    bool markFrom(const RecordList<CompleteClip> &rows, qsizetype first);
    static bool at(const std::vector<bool> &marks, qsizetype row)
    {
        return row >= 0 && row < qsizetype(marks.size()) && marks[size_t(row)];
    }

    Options options_;
    Production *production_ = nullptr;
    QString pickupTakeTypeUUID_;
    std::vector<bool> startsSlate_;
    std::vector<bool> startsSlateOrEpisode_;
    std::vector<bool> startsCameraRoll_;
    std::vector<bool> startsSoundRoll_;
    std::vector<int> takePlace_;
    std::vector<int> slotOfRow_;
    Scan scan_;
    // The pass's place before the rows appended last, from row tailFirst_ (-1: none since the fill).
    qsizetype tailFirst_ = -1;
    Scan tailScan_;
    bool tailJoinsEarlierSlot_ = false;
    mutable QHash<QString, QString> setupTexts_;
};
