#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Production;

// The exchange of a published production with the scheduling service, as one publish runs it: the first
// publication of the whole file, or the production's unsent changes sent as batches followed by the
// download and apply of the batches the other participants published since the last download.
//
// The requests and the storage's transfers run on a thread of their own; every read and write of the
// production file runs on the main thread, which the thread waits for. A batch's rows are marked while it is
// on the way and sent once the service took it in; a refusal turns them back to unsent. A downloaded file is
// applied in one transaction with its batch number (ChangeBatchApply.h), and only once every attachment
// content it names has arrived.
class DataSharingExchange {
public:
    struct Account {
        QString login;
        QString password;
        // The account's user UUID and the device the service issued to it at sign-in, which the requests
        // that take an upload in or end a download carry; empty for the signed-in account's (the user
        // defaults QXScheduleSystemUserUUID and QXScheduleSystemDeviceID).
        QString userUUID = {};
        QString deviceID = {};
    };

    struct Outcome {
        bool ok = false;
        // The alert of a failure: its title and message.
        QString title;
        QString message;
        int applied = 0; // records applied from the others' batches
        bool scriptRevisionInserted = false;
        qint64 lastUploaded = 0;  // the service's number of the last batch sent
        bool copyNotMade = false; // the whole-file copy could not be made: nothing was sent
        int batchesWaiting = 0;   // batches the service holds back for the next download
        QStringList setAside;     // the batches the file could not take, each told as the user reads it
    };

    using Progress = std::function<void(const QString &step)>;
    using Done = std::function<void(const Outcome &outcome)>;

    // The first publication of a registered production kept at `filePath`: its deleted rows purged, its log
    // rows counted as sent (the whole file holds them), the file uploaded and taken in as the project's copy.
    static void publishWholeFile(const std::shared_ptr<Production> &production, const QString &filePath,
                                 const Account &account, QObject *context, const Progress &progress,
                                 const Done &done);
    // The batches of a published production, then the download of the others' batches.
    static void exchangeChanges(const std::shared_ptr<Production> &production, const Account &account,
                                QObject *context, const Progress &progress, const Done &done);

    // A fresh whole copy of the production kept at `filePath`, for the participants who accepted since the
    // last one: made beside the file as "<uuid>.qxscheduler" from the open database (consistent, with the
    // batch number it has seen), uploaded as one blob and taken in as the project's copy; the copy file is
    // gone afterwards.
    static void uploadWholeFileCopy(const std::shared_ptr<Production> &production, const QString &filePath,
                                    const Account &account, QObject *context, const Progress &progress,
                                    const Done &done);
    // The size of a file as the upload step names it: "#0.00 KB" up to 1 MB, MB up to 1 GB, GB above.
    static QString fileSizeText(qint64 bytes);

    // The support address the failure messages name (the setting KORVANESupportAddress).
    static QString supportAddress();
};
