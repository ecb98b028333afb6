/*
 * Builds the text a take cell carries, splits it into its parts again, and uses them to find the
 * cell's row in a list by completeClipUUID.
 */
#include "takes/TakeTableCellIdentifier.h"

#include "platform/data/records/CompleteClip.h"

QString TakeTableCellIdentifier::make(int tableNumber, const QString &completeClipUUID,
                                      const QString &columnIdentifier)
{
    // Both texts go in through one arg call, so a "%1" inside either is not taken for a place to
    // fill.
    return QStringLiteral("%1|%2|%3").arg(tableNumber).arg(completeClipUUID, columnIdentifier);
}

TakeTableCellIdentifier TakeTableCellIdentifier::resolve(const QString &identifier)
{
    TakeTableCellIdentifier id;
    const QStringList parts = identifier.split(QLatin1Char('|'));
    if (parts.size() < 3)
        return id;
    bool ok = false;
    const int number = parts.at(0).toInt(&ok);
    // For example "7|x|lens" gives table number 0, which rowIn answers with -1.
    id.tableNumber = ok && number >= TakesThisSlate && number <= OtherWildTracks ? number : 0;
    id.completeClipUUID = parts.at(1);
    // A column identifier holds no "|"; whatever follows the second one still belongs to it.
    id.columnIdentifier = parts.mid(2).join(QLatin1Char('|'));
    return id;
}

qsizetype TakeTableCellIdentifier::rowIn(const RecordList<CompleteClip> &list) const
{
    if (tableNumber == 0)
        return -1;
    for (qsizetype row = 0; row < list.size(); ++row) {
        if (list.at(row) && list.at(row)->completeClipUUID == completeClipUUID)
            return row;
    }
    return -1;
}
