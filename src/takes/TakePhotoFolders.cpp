/*
 * Turns titles, slates and take numbers into folder paths, looks for stills in those folders and
 * moves them when slates or take numbers change. The path builders nest, each adding one level to
 * the one before, so the same inputs lead readers and movers to the same place. TakePhotoStates
 * sits on top and decides the button state of a take row from the database first and the disk
 * second. It keeps both answers in memory until refresh is called, so a change on disk or in the
 * records stays unseen until then.
 */
#include "takes/TakePhotoFolders.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakePhoto.h"
#include "platform/util/StringUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Also true for an empty name, since the loop then finds nothing to object to.
bool isAllDots(const QString &name)
{
    for (const QChar c : name) {
        if (c != QLatin1Char('.'))
            return false;
    }
    return true;
}

// A name that would not be one plain folder of its parent (empty, ".", "..", a separator) is kept behind
// a "_".
QString plainFolderName(QString name)
{
    // The replacements come before the test because they can change its outcome: a name made only
    // of NULs becomes empty here and ends as "_". "a/b" becomes "a-b", and ".." becomes "_..".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\\'), QLatin1Char('-'));
    name.remove(QChar(0));
    if (name.isEmpty() || isAllDots(name))
        return QStringLiteral("_") + name;
    return name;
}

} // namespace

QString TakePhotoFolders::productionFolderName(const QString &title)
{
    // Stripping runs first, as it can leave an empty or all-dots name for plainFolderName to
    // catch.
    return plainFolderName(stringByStrippingIllegalFileNameCharacters(title));
}

QString TakePhotoFolders::slateFolderName(const QString &slates)
{
    // Slates that differ only after the first comma share a folder: "12, 13" and "12, 14" both
    // give "12". ",5" is cut to nothing and becomes "_".
    QString text = slates;
    text.replace(QLatin1Char('/'), QLatin1Char('-'));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text.truncate(comma);
    return plainFolderName(text);
}

QString TakePhotoFolders::productionFolder(const QString &masterDataFolder, const QString &title)
{
    // An empty master data folder would give a path at the file system root, such as "/Title", so
    // callers check for that first.
    return masterDataFolder + QLatin1Char('/') + productionFolderName(title);
}

QString TakePhotoFolders::slateFolder(const QString &productionFolder, const QString &slates)
{
    return productionFolder + QLatin1Char('/') + slateFolderName(slates);
}

QString TakePhotoFolders::takeFolder(const QString &productionFolder, const QString &slates,
                                     qint64 takeNumber)
{
    return slateFolder(productionFolder, slates) + QLatin1Char('/') + QString::number(takeNumber);
}

QString TakePhotoFolders::stillFilePath(const QString &takeFolder, const QString &slates, qint64 takeNumber,
                                        const QDateTime &moment)
{
    // The take is padded here but not in its folder name: take 7 of slate "12A" lies in folder "7"
    // and its file name starts with "12A007". All four values go into one arg call, so a "%2"
    // inside a slate or path is not taken for a placeholder.
    return QStringLiteral("%1/%2%3%4.jpg")
        .arg(takeFolder, slateFolderName(slates),
             QStringLiteral("%1").arg(takeNumber, 3, 10, QLatin1Char('0')),
             moment.toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss")));
}

bool TakePhotoFolders::isStill(const QFileInfo &entry)
{
    return entry.isFile() && entry.suffix().compare(QStringLiteral("jpg"), Qt::CaseInsensitive) == 0;
}

bool TakePhotoFolders::folderHoldsStills(const QString &folder)
{
    // Stops at the first match instead of listing the whole folder, since only a yes or no is
    // needed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        if (isStill(it.nextFileInfo()))
            return true;
    }
    return false;
}

QFileInfoList TakePhotoFolders::stillsInFolder(const QString &folder)
{
    QFileInfoList stills;
    // QDir with an empty path means the current directory, whose files must not pass for stills of
    // a take.
    if (folder.isEmpty())
        return stills;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (isStill(entry))
            stills << entry;
    return stills;
}

QStringList TakePhotoFolders::moveSlateFolders(const QString &productionFolder, const QString &oldSlates,
                                               const QString &newSlates,
                                               const QHash<qint64, qint64> &renumbered)
{
    QString from = slateFolder(productionFolder, oldSlates);
    const QString to = slateFolder(productionFolder, newSlates);
    QStringList stayed;
    // Equal paths are common when only the text after a comma changed; without renumbering there
    // is then nothing to move.
    if ((from == to && renumbered.isEmpty()) || !QFileInfo(from).isDir())
        return stayed;
    if (from == to) {
        // Renumbered in place: the folders step aside first, so take 3 becoming 1 never meets take 1
        // still waiting to become something else.
        QString staging = from + QStringLiteral(" renumbering");
        for (int n = 2; QFileInfo::exists(staging); ++n)
            staging = from + QStringLiteral(" renumbering %1").arg(n);
        // Nothing has moved yet at this point, so the answer is the whole slate folder rather than
        // single take folders.
        if (!QDir().rename(from, staging))
            return {from};
        from = staging;
    }
    // rename does not create missing parents, and after the staging step the target folder no
    // longer exists under its old name.
    QDir().mkpath(to);
    // Only folders are listed. A loose file stays behind, is not part of the answer and keeps the
    // old folder from being removed at the end.
    const QStringList takes = QDir(from).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &take : takes) {
        // A folder whose name is no number, such as one set aside under a take's UUID, keeps its
        // name, and so does a number absent from the map. With 3 mapped to 1, folder "3" arrives
        // as "1".
        bool isNumber = false;
        const qint64 number = take.toLongLong(&isNumber);
        const QString name =
            isNumber && renumbered.contains(number) ? QString::number(renumbered.value(number)) : take;
        const QString source = from + QLatin1Char('/') + take;
        const QString target = to + QLatin1Char('/') + name;
        // rename() of a folder onto an existing empty folder would replace it on some systems: check first.
        if (QFileInfo::exists(target) || !QDir().rename(source, target))
            stayed << source;
    }
    QDir().rmdir(from); // only when it is empty now
    return stayed;
}

QString TakePhotoFolders::moveTakeFolderAside(const QString &productionFolder, const QString &slates,
                                              qint64 takeNumber, const QString &takeUUID)
{
    const QString folder = takeFolder(productionFolder, slates, takeNumber);
    if (!QFileInfo(folder).isDir())
        return {};
    // A folder already set aside under this UUID is kept: the next one gets "-2", then "-3".
    QString target = slateFolder(productionFolder, slates) + QLatin1Char('/') + plainFolderName(takeUUID);
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = slateFolder(productionFolder, slates) + QLatin1Char('/') + plainFolderName(takeUUID) +
                 QStringLiteral("-%1").arg(n);
    // A failure throws instead of returning "", which callers would read as there having been no
    // folder.
    if (!QDir().rename(folder, target))
        throw std::runtime_error(
            QStringLiteral("The take folder %1 could not be moved aside").arg(folder).toStdString());
    return target;
}

// initWithProduction:masterDataFolder:
TakePhotoStates::TakePhotoStates(Production *production, QString masterDataFolder)
    : production_(production), masterDataFolder_(std::move(masterDataFolder))
{
}

QString TakePhotoStates::productionFolder() const
{
    // The title is read on each call, so a renamed production leads to new paths, and the cache
    // below, keyed by full path, does not answer with the old folder's result.
    return TakePhotoFolders::productionFolder(masterDataFolder_, production_->title());
}

TakePhotoStates::State TakePhotoStates::stateForCompleteClip(const CompleteClip &row)
{
    // Chosen photos win over the disk: a take with a record that is not deleted is View even if
    // its folder is empty or missing.
    if (!row.take)
        return State::None;
    const QString takeUUID = row.take->takeUUID();
    if (!chosenPhotosRead_) {
        // One query for every take with chosen photos, not one per row.
        Statement st = production_->database()->prepare(
            QStringLiteral("SELECT DISTINCT TakeUUID FROM %1 WHERE DeletedFlag = 0")
                .arg(TakePhoto::staticSchema().tableName()));
        while (st.step())
            takesWithChosenPhotos_.insert(st.text(0));
        // Set only after the last row, so a read that ends in an exception is repeated on the next
        // call.
        chosenPhotosRead_ = true;
    }
    if (takesWithChosenPhotos_.contains(takeUUID))
        return State::View;
    if (!row.shot || masterDataFolder_.isEmpty())
        return State::None; // no master data folder known: no take folders to look in
    const QString folder =
        TakePhotoFolders::takeFolder(productionFolder(), row.shot->slates(), row.take->takeNumber());
    // A negative result is kept too, so a first still saved later shows up only after refresh.
    auto stills = stillsInFolder_.constFind(folder);
    if (stills == stillsInFolder_.constEnd())
        stills = stillsInFolder_.insert(folder, TakePhotoFolders::folderHoldsStills(folder));
    return *stills ? State::Select : State::None;
}

QString TakePhotoStates::titleForState(State state)
{
    switch (state) {
    case State::View:
        return localized(QStringLiteral("VIEW"));
    case State::Select:
        return localized(QStringLiteral("SELECT"));
    case State::None:
        break;
    }
    return localized(QStringLiteral("NONE"));
}

QString TakePhotoStates::photosButtonTitleForCompleteClip(const CompleteClip &row)
{
    return titleForState(stateForCompleteClip(row));
}

void TakePhotoStates::refresh()
{
    // The set and its flag must be reset together: with the set cleared and the flag still true,
    // no query would run and takes with chosen photos would drop to Select or None.
    stillsInFolder_.clear();
    takesWithChosenPhotos_.clear();
    chosenPhotosRead_ = false;
}
