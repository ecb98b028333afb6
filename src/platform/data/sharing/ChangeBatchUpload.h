#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

class Production;

// The sending side of a change batch: the production's unsent change-log rows, at most 2,000 a batch, marked
// with the batch's UUID and written out in the upload form (ChangeBatch.h), with the attachment contents the
// batch names.
//
// A row is unsent (BatchUUID ''), marked (the batch's UUID, ServerBatchID 0: its batch is on the way) or
// sent (ServerBatchID set). The batch's UUID is the one the service is told, and the service takes a UUID in
// once: rows still marked from a batch whose end was never heard (the app quit between upload and answer)
// are sent again first, under their own UUID, so a batch never becomes two server batches.
struct PreparedChangeBatch {
    QString batchUUID;
    QString text;                        // the batch file
    QHash<QString, QByteArray> contents; // attachment contents by blob name
    int rows = 0;                        // log rows marked (0: nothing to send)
};

namespace ChangeBatchUpload {

inline constexpr int RowsPerBatch = 2000;

// Marks and writes the next batch. Throws DatabaseError when the log cannot be read or marked.
PreparedChangeBatch prepareNextBatch(Production &production);
// The service took the batch in as `serverBatchID`: its rows are sent.
void batchTakenIn(Production &production, const QString &batchUUID, qint64 serverBatchID);
// The batch was refused or never arrived: its rows are unsent again, in one statement.
void batchNotTakenIn(Production &production, const QString &batchUUID);
// The rows not yet sent (unsent or marked).
qint64 rowsToSend(Production &production);

} // namespace ChangeBatchUpload
