#pragma once

#include <QDateTime>
#include <QString>

// One entry of the cloud backups list: the production file's name as it was backed up, the backup's date and
// the company service's identifier of the backup.
struct ProductionFolder {
    QString folderName;
    QDateTime lastModifiedDate;
    QString lastModifiedDateString;
    bool isMainUnit = false;
    bool isLocked = false;
    qint64 backupID = 0;
    qint64 lastViewedOrder = 0;
    qint64 userDepartment = 0;
};
