#include "cloud/CloudBackupUpload.h"

#include "cloud/BlobTransferTask.h"
#include "cloud/KorvaneRequests.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/DatabaseCopy.h"
#include "platform/data/requests/BlobTransfer.h"
#include "platform/util/StringCipher.h"
#include "ui/AlertWindowController.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QUuid>

namespace {

QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

constexpr int SessionTimeoutSeconds = 640;

} // namespace

CloudBackupUpload::CloudBackupUpload(const Production &production, QProgressBar *indicator, QLabel *label,
                                     QObject *context)
    : QObject(context), production_(production), indicator_(indicator), label_(label)
{
}

void CloudBackupUpload::start(Database &database, const Production &production, QProgressBar *indicator,
                              QLabel *label, QObject *context)
{
    const QString userUUID = UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID);
    if (userUUID.isEmpty()) {
        AlertWindowController::runAlert(
            AlertWindowController::messageOnly, localized(QStringLiteral("Korvane Backup")),
            localized(
                QStringLiteral("You must be logged into your Korvane app account in order to send backups.")),
            localized(QStringLiteral("OK")));
        return;
    }
    auto *flow = new CloudBackupUpload(production, indicator, label, context);
    if (indicator) {
        indicator->show();
        indicator->repaint();
    }
    if (label) {
        label->setText(localized(QStringLiteral("Backing up...")));
        label->show();
        label->repaint();
    }
    // The copy: what the open file holds now, written beside it under a fresh name.
    const QString copyPath =
        QStringLiteral("%1/%2").arg(QFileInfo(production.filePath).absolutePath(), lowerUuid());
    try {
        QFile::remove(copyPath);
        copyDatabaseToFile(database, copyPath);
    } catch (const std::exception &error) {
        flow->finish(
            QStringLiteral("The backup copy could not be made: %1").arg(QString::fromUtf8(error.what())),
            false);
        return;
    }
    flow->prepared(copyPath, lowerUuid(), userUUID);
}

void CloudBackupUpload::prepared(const QString &copyPath, const QString &container, const QString &userUUID)
{
    copyPath_ = copyPath;
    container_ = container;
    blobName_ = QFileInfo(copyPath).fileName();
    userUUID_ = userUUID;
    const auto request = KorvaneRequests::prepareToSendBackup(
        withSignedInDevice({{KorvaneUserIdentity, userUUID_}, {QXSOAPContainerName, container_}}));
    if (!request) {
        finish(localized(
                   QStringLiteral("Failed sending the backup because prepareToSendBackup returned nothing.")),
               false);
        return;
    }
    URLSession::dataTask(*request, SessionTimeoutSeconds, this, [this](const URLResponse &response) {
        if (response.transportError && response.statusCode == 0) {
            finish(
                QStringLiteral("%1: %2").arg(
                    QStringLiteral("Failed sending the backup because prepareToSendBackup returned error."),
                    response.errorString),
                false);
            return;
        }
        const ServiceReply reply =
            ServiceReply::fromResponse(response, KorvaneRequests::prepareToSendBackupResult);
        if (!reply.hasNoFailure() || reply.text().isEmpty()) {
            finish(QStringLiteral("Unable to send the backup."), false);
            return;
        }
        QString error;
        const std::optional<QStringList> parameters =
            BlobTransfer::accessQueryParameters(reply.text(), &error);
        if (!parameters) {
            finish(QStringLiteral("Unable to send the backup.") + QLatin1Char(' ') + error, false);
            return;
        }
        // The upload waits on the storage: on a thread of its own, the label told each part on the main
        // thread.
        const QUrl endpoint = BlobTransfer::backupStorageEndpoint();
        runBlobTransfer(
            this,
            [this, endpoint, container = container_, blob = blobName_, path = copyPath_,
             parameters = *parameters] {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return BlobTransferResult{false, 0, 0, file.errorString()};
                const QByteArray bytes = file.readAll();
                return BlobTransfer::uploadFile(
                    endpoint, container, blob, parameters, bytes, [this](int part, int count) {
                        postToMainThread(this, [this, part, count] {
                            setLabel(QStringLiteral("Uploading file part %1 of %2...").arg(part).arg(count));
                        });
                    });
            },
            [this](const BlobTransferResult &result) {
                uploaded(result.partCount, result.ok ? QString() : result.error);
            });
    });
}

void CloudBackupUpload::uploaded(int partCount, const QString &error)
{
    if (!error.isEmpty()) {
        finish(QStringLiteral("%1: %2").arg(QStringLiteral("Failed sending the backup file because of error"),
                                            error),
               false);
        return;
    }
    const auto request = KorvaneRequests::backupSent(withSignedInDevice(
        {{KorvaneUserIdentity, userUUID_},
         {QXSOAPContainerName, container_},
         {QXSOAPFileName, blobName_},
         {QXSOAPProduct, QStringLiteral("KORVANE")},
         {QXSOAPProductionUUID, production_.productionUUID},
         {QXSOAPProductionTitle, stringWithEncryption(production_.title)},
         {QXSOAPOriginalFileName, stringWithEncryption(QFileInfo(production_.filePath).fileName())},
         {QStringLiteral("BackupDate"),
          QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))},
         {QStringLiteral("NumberOfParts"), QString::number(partCount)}}));
    if (!request) {
        finish(QStringLiteral("Failed finalizing the backup because backupSent returned error empty."),
               false);
        return;
    }
    URLSession::dataTask(*request, SessionTimeoutSeconds, this, [this](const URLResponse &response) {
        if (response.transportError && response.statusCode == 0) {
            finish(QStringLiteral("%1: %2").arg(
                       QStringLiteral("Failed finalizing the backup because backupSent returned error"),
                       response.errorString),
                   false);
            return;
        }
        const ServiceReply reply = ServiceReply::fromResponse(response, KorvaneRequests::backupSentResult);
        if (!reply.hasNoFailure() || reply.text().isEmpty()) {
            finish(QStringLiteral("Failed sending the backup:%1").arg(reply.text()), false);
            return;
        }
        QFile::remove(copyPath_);
        finish(QStringLiteral("Backup sent successfully."), true);
    });
}

void CloudBackupUpload::setLabel(const QString &text)
{
    if (label_) {
        label_->setText(text);
        label_->repaint();
    }
}

void CloudBackupUpload::finish(const QString &message, bool succeeded)
{
    if (indicator_)
        indicator_->hide();
    if (label_)
        label_->hide();
    AlertWindowController::runAlert(QStringLiteral("Backup"), localized(QStringLiteral("Korvane Backup")),
                                    succeeded ? localized(message) : message,
                                    localized(QStringLiteral("OK")));
    deleteLater();
}
