#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Database;
class QLabel;
class QProgressBar;

// One backup of an open production to the cloud backup storage (the document's Korvane Backup command): a
// consistent copy of the file beside it, a container from the company service, the copy uploaded in parts and
// registered under the signed-in user. The document's indicator spins and its label tells the step while it
// runs; every end, success or failure, stops the one, hides the other and says how it ended. The copy is
// removed after a registered backup and left after a failure. Returns at once; the rest runs as the replies
// come, the upload on a thread of its own.
class CloudBackupUpload : public QObject {
    Q_OBJECT
public:
    struct Production {
        QString filePath;
        QString productionUUID;
        QString title;
    };

    // Starts a backup of `database` (the open production file at production.filePath); `context` ends the
    // flow's interface updates when it goes.
    static void start(Database &database, const Production &production, QProgressBar *indicator,
                      QLabel *label, QObject *context);

private:
    CloudBackupUpload(const Production &production, QProgressBar *indicator, QLabel *label, QObject *context);
    void prepared(const QString &copyPath, const QString &container, const QString &userUUID);
    void uploaded(int partCount, const QString &error);
    void finish(const QString &message, bool succeeded);
    void setLabel(const QString &text);

    Production production_;
    QPointer<QProgressBar> indicator_;
    QPointer<QLabel> label_;
    QString copyPath_;
    QString container_;
    QString blobName_;
    QString userUUID_;
};
