#pragma once

// The criteria of a clip table's search row, read once and tested against each clip of the day: every
// criterion must hold (the first that fails drops the clip). A text is found anywhere in its field, whatever
// its case; a lookup item by its UUID; a ticked box asks for the flag to be set (a box left off asks
// nothing); a take number by the number at the start of the text; a recorded time ("1:30", "90", "0:12.35")
// at the hundredths the cells show; the clip status by its stored value ("Active" ... "Ignore"). A clip
// lacking the record a criterion reads fails it (the take number aside: no take is take 0).

#include "platform/data/Record.h"
#include "shootdays/ShootDayClips.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class Production;

class ShootDayClipSearch {
public:
    // The search row's value of a column: the text typed (a QString), the item chosen (an int index into
    // the column's items) or the box ticked (a bool); invalid for none.
    using Criterion = std::function<QVariant(const QString &identifier)>;

    // tableKind: 1 slates, 2 wild tracks. lookupItems: each lookup column's items, as its combo box offers
    // them (blank first). sceneTexts: the scene numbers of each shot, by shot UUID, as the cells show them.
    ShootDayClipSearch(Production &production, int tableKind, const Criterion &criterion,
                       const QHash<QString, RecordList<Record>> &lookupItems,
                       const QHash<QString, QString> &sceneTexts);

    // Whether no criterion is set.
    bool isEmpty() const { return tests_.empty(); }
    bool matches(const CompleteClip &clip) const;
    // The clips that meet every criterion, in their order.
    CompleteClipList matching(const CompleteClipList &clips) const;
    // The criteria SQL can test as `matches` does, to read only the clips that may meet them: each condition
    // keeps every row the criterion keeps (the rest are still tested by `matches`).
    ShootDayClips::ClipRowFilter rowFilter() const;

    // The searched columns of a table kind, in the order they are tested.
    static QStringList searchedColumns(int tableKind);
    // A recorded-time criterion in seconds: minutes before the first ":", seconds after it.
    static double recordedTimeCriterion(const QString &text);

private:
    enum class Kind { Text, Lookup, Check, TakeNumber, RecordedTime, ClipStatus, ShotType };
    struct Test {
        Kind kind;
        QString column;
        QString text;  // text, lookup UUID, stored status or shot type
        qint64 number; // take number, or the recorded time in hundredths
    };
    QVariant valueOf(const CompleteClip &clip, const QString &column) const;
    bool passes(const Test &test, const CompleteClip &clip) const;

    Production &production_;
    int tableKind_;
    const QHash<QString, QString> &sceneTexts_;
    std::vector<Test> tests_;
    mutable QHash<QString, bool> photosOfTake_;     // asked once a take
    mutable QHash<QString, QString> setupOfCamera_; // asked once a setup
};
