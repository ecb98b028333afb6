#pragma once

// The identifier a take cell carries: "%ld|%@|%@" of the table number, the row's completeClipUUID and the
// column identifier. Handlers find their row again from it, never from a row index kept since the cell was
// made, since the lists behind the tables are refilled whenever the production changes.

#include "platform/data/Record.h"

#include <QString>

class CompleteClip;

struct TakeTableCellIdentifier {
    // Table numbers.
    enum { TakesThisSlate = 1, TakesThisWildTrack = 2, OtherSlates = 3, OtherWildTracks = 4 };

    int tableNumber = 0;
    QString completeClipUUID;
    QString columnIdentifier;

    static QString make(int tableNumber, const QString &completeClipUUID, const QString &columnIdentifier);
    // Splits an identifier; an identifier without "|" (a heading control) gives table number 0.
    static TakeTableCellIdentifier resolve(const QString &identifier);
    static bool isTakeCell(const QString &identifier) { return identifier.contains(QLatin1Char('|')); }
    static bool isWildTrackTable(int tableNumber)
    {
        return tableNumber == TakesThisWildTrack || tableNumber == OtherWildTracks;
    }

    QString text() const { return make(tableNumber, completeClipUUID, columnIdentifier); }
    // The row of list whose completeClipUUID is this one's (-1 when the list no longer holds it, or for a
    // table number outside 1 to 4).
    qsizetype rowIn(const RecordList<CompleteClip> &list) const;
};
