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
    };

    struct Outcome {
        bool ok = false;
        // The alert of a failure: its title and message.
        QString title;
        QString message;
        int applied = 0; // records applied from the others' batches
        bool scriptRevisionInserted = false;
        qint64 lastUploaded = 0; // the service's number of the last batch sent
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

    // The support address the failure messages name (the setting KORVANESupportAddress).
    static QString supportAddress();
};
