#pragma once

// Where the stills of a take live, and what a take row's photos button says. Every reader and writer of
// take stills builds its paths here:
//
//     <master data folder>/<production title>/<slate>/<take number>/<slate><take, 3
//     digits><yyyyMMddHHmmss>.jpg
//
// Names never leave the production's folder: a slate or title that would name no folder, the folder itself
// or its parent ("", ".", "..", ",5") gets a name of its own instead.

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>

class CompleteClip;
class Production;

class TakePhotoFolders {
public:
    // The production's folder name: the title without the characters a file name may not hold ("_" when
    // nothing of it is left).
    static QString productionFolderName(const QString &title);
    // The slate's folder name: "/" becomes "-", and only what stands before the first "," counts
    // ("12A/B, 13" is "12A-B"). A name that is empty or all dots, or that still holds a path separator or
    // a NUL, is kept behind a "_" so it stays one plain folder.
    static QString slateFolderName(const QString &slates);
    static QString productionFolder(const QString &masterDataFolder, const QString &title);
    static QString slateFolder(const QString &productionFolder, const QString &slates);
    static QString takeFolder(const QString &productionFolder, const QString &slates, qint64 takeNumber);
    // A still's file in its take folder, named by slate, take (at least three digits) and local moment.
    static QString stillFilePath(const QString &takeFolder, const QString &slates, qint64 takeNumber,
                                 const QDateTime &moment);
    // The photo test: a file whose extension is "jpg" in any letter case.
    static bool isStill(const QFileInfo &entry);
    // Whether the folder holds a ".jpg" file in any letter case (false for a missing folder).
    static bool folderHoldsStills(const QString &folder);
    // The entries of the folder that pass the photo test, by name; none for a missing or unreadable folder.
    static QFileInfoList stillsInFolder(const QString &folder);

    // After a stored slate change: each take folder of the old slate moves to the new slate's folder, under
    // its take's new number when the change renumbered the takes (renumbered: old number to new). A take
    // folder already there is left alone and the old one stays where it is, so nothing is overwritten.
    // Answers the take folders that could not move.
    static QStringList moveSlateFolders(const QString &productionFolder, const QString &oldSlates,
                                        const QString &newSlates,
                                        const QHash<qint64, qint64> &renumbered = {});
    // After a take's deletion: its folder moves aside, named by the take's UUID, so a take that later gets
    // the same number starts with no stills. Answers the folder's new path ("" when there was none).
    static QString moveTakeFolderAside(const QString &productionFolder, const QString &slates,
                                       qint64 takeNumber, const QString &takeUUID);
};

// The photo state of take rows, with each take folder's listing read once and kept until the stills may
// have changed (refresh on "RepPhotosChanged", a capture and a cut).
class TakePhotoStates {
public:
    enum class State { View, Select, None };

    // masterDataFolder: the base of the take folders.
    TakePhotoStates(Production *production, QString masterDataFolder);

    State stateForCompleteClip(const CompleteClip &row);
    // photosButtonTitleForCompleteClip: the localised "VIEW", "SELECT" or "NONE".
    QString photosButtonTitleForCompleteClip(const CompleteClip &row);
    static QString titleForState(State state);

    // Forget what was read: the next request lists the folders again and asks for chosen photos again.
    void refresh();
    QString productionFolder() const;

private:
    Production *production_;
    QString masterDataFolder_;
    QHash<QString, bool> stillsInFolder_;
    QSet<QString> takesWithChosenPhotos_;
    bool chosenPhotosRead_ = false;
};
