#pragma once

#include "platform/data/sharing/ChangeBatch.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

class Database;

// Applies the changes of a downloaded batch to a production file, as one transaction written with full
// synchronous writes: every record, the attachment contents and the batch's number (the production's
// LastDataSharingBatchIDDownloaded) go in together or not at all, so a crash or a failure leaves the file as
// it was and the next download asks again from the same number.
//
// Table and column names are taken only from the catalogue (SchedulingDatabaseTables), quoted, by the numbers
// the batch gives; every value is bound. A batch that names a table or column the catalogue lacks, an
// attachment content that was not fetched (`contents` has no entry for its blob name), or an insert payload
// not of its form is refused whole before anything is written. An insert of a record the file already
// holds leaves it as it is (what changed since travels as updates), so a batch that arrives twice changes
// nothing the second time.
// Values: text, date and time columns as their text; integers as 64-bit integers of the text; reals as the
// text's number; attachment columns of an insert as NULL (their contents come with "-999" and "-998").
struct ChangeBatchApplyResult {
    bool ok = false;
    QString error;
    int applied = 0;
    // An insert into the script revisions came with the batch (the breakdown links may need re-linking).
    bool scriptRevisionInserted = false;
    // The change that could not be applied (its place in the list), or -1.
    int refusedChange = -1;
};

// Why a production file could not take `change` (a table, column or record key it does not know, an
// attachment content for a table without one, an insert payload not of its form); empty when it could.
// What the service checks of every change it takes in, so that it serves nothing the app refuses.
QString changeRefusal(const ChangeBatch::Change &change);

// `beforeCommit`, when given, runs inside the transaction once every change is written (work that follows
// from them and is to go in with them); an exception it throws rolls everything back.
ChangeBatchApplyResult
applyDownloadedChanges(Database &db, const QList<ChangeBatch::Change> &changes,
                       const QHash<QString, QByteArray> &contents, qint64 batchNumber,
                       const std::function<void(int applied, int count)> &progress = {},
                       const std::function<void()> &beforeCommit = {});

// One batch of a download: its number, how many of the download's changes are its own (they follow those of
// the batches before it) and who sent it.
struct DownloadedBatch {
    qint64 number = 0;
    int changes = 0;
    QString sender;
};

// A batch the file could not take: set aside, the others applied without it.
struct SetAsideBatch {
    qint64 number = 0;
    QString sender;
    QString error;
};

// applyDownloadedChanges for a download of several batches: a batch with a change the file cannot take is
// set aside (named in `setAside`) and the others are applied without it, as one transaction. Without
// `batches` (a service that does not tell them apart) the download is applied or refused whole.
ChangeBatchApplyResult
applyDownloadedBatches(Database &db, QList<ChangeBatch::Change> changes, QList<DownloadedBatch> batches,
                       const QHash<QString, QByteArray> &contents, qint64 batchNumber,
                       QList<SetAsideBatch> *setAside,
                       const std::function<void(int applied, int count)> &progress = {},
                       const std::function<void()> &beforeCommit = {});
