#include "app/SharingStatusCheck.h"

#include "platform/data/requests/QXScheduleRequests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>
#include <unistd.h>

namespace {
// The user's trash: Trash in the data folder (XDG_DATA_HOME, ~/.local/share when unset).
QString homeTrash()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/Trash"));
}

// Makes the user's trash with its two folders when missing: without them the file would be put somewhere
// else entirely.
bool makeHomeTrash()
{
    const QString trash = homeTrash();
    const bool made =
        QDir().mkpath(trash + QStringLiteral("/files")) && QDir().mkpath(trash + QStringLiteral("/info"));
    QFile::setPermissions(trash, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return made;
}

// Whether `trashed` is a file directly in the files folder of a trash: the user's, or one at the top of the
// disk the production was on (.Trash/UID or .Trash-UID).
bool isInTrash(const QString &trashed, const QString &original)
{
    const QString folder = QDir::cleanPath(QFileInfo(trashed).absolutePath());
    QStringList trashes{homeTrash()};
    const QString root = QStorageInfo(QFileInfo(original).absolutePath()).rootPath();
    if (!root.isEmpty()) {
        const QString uid = QString::number(::getuid());
        trashes << QDir::cleanPath(root + QStringLiteral("/.Trash/") + uid)
                << QDir::cleanPath(root + QStringLiteral("/.Trash-") + uid);
    }
    for (const QString &trash : std::as_const(trashes)) {
        if (folder == trash + QStringLiteral("/files"))
            return true;
    }
    return false;
}
} // namespace

namespace {
int inFlight = 0;

// One check under way, counted until it is over, also when its completion never runs.
class CheckInFlight {
public:
    CheckInFlight() { ++inFlight; }
    ~CheckInFlight() { finish(); }
    CheckInFlight(const CheckInFlight &) = delete;
    CheckInFlight &operator=(const CheckInFlight &) = delete;
    void finish()
    {
        if (!done_)
            --inFlight;
        done_ = true;
    }

private:
    bool done_ = false;
};
} // namespace

void SharingStatusCheck::send(const QString &productionUUID, const QString &participantUUID, QObject *context,
                              std::function<void(const ServiceReply &reply)> completion)
{
    const QVariantMap values{{QXSOAPProductionUUID, productionUUID},
                             {QXSOAPParticipantUUID, participantUUID}};
    auto check = std::make_shared<CheckInFlight>();
    QXScheduleRequests::send(
        QXScheduleRequests::checkParticipantDataSharingStatus(values),
        QXScheduleRequests::checkParticipantDataSharingStatusResult, 120, context,
        [completion = std::move(completion), check](const URLResponse &response, const ServiceReply &reply) {
            struct Over {
                CheckInFlight &check;
                ~Over() { check.finish(); }
            } over{*check};
            if (!response.transportError)
                completion(reply);
        });
}

int SharingStatusCheck::checksInFlight()
{
    return inFlight;
}

bool SharingStatusCheck::moveWithdrawnProductionToTrash(const QString &path, QString *reason)
{
    const QString original = QFileInfo(path).absoluteFilePath();
    if (!makeHomeTrash()) {
        if (reason)
            *reason = QStringLiteral("the trash folder %1 could not be made").arg(homeTrash());
        return false;
    }
    QString trashed;
    if (!QFile::moveToTrash(original, &trashed)) {
        if (reason)
            *reason = QStringLiteral("the desktop's trash refused it");
        return false;
    }
    if (!trashed.isEmpty() && isInTrash(trashed, original) && QFileInfo::exists(trashed) &&
        !QFileInfo::exists(original))
        return true;
    // Put somewhere that is no trash: brought back where it was.
    if (!trashed.isEmpty() && QFileInfo::exists(trashed) && !QFileInfo::exists(original))
        QFile::rename(trashed, original);
    if (reason)
        *reason =
            QStringLiteral("it did not reach the trash (%1)").arg(trashed.isEmpty() ? original : trashed);
    return false;
}
