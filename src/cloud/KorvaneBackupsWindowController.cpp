/*
 * Lists an account's backups in a modal window and deletes them or restores one to a file the user
 * chooses. The list is fetched when the window loads and again after a deletion; table rows and
 * korvaneBackupFiles_ share one order, by which a selection finds its entry. A download runs as a
 * chain of callbacks: the service readies the backup under names made here, the parts are fetched
 * into a file beside the destination, the service is told to clean up, and the fetched file is
 * checked and put in place. While that runs, downloading_ keeps the buttons disabled.
 */
#include "cloud/KorvaneBackupsWindowController.h"

#include "cloud/BlobTransferTask.h"
#include "cloud/KorvaneRequests.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/ProductionFileFormat.h"
#include "platform/util/StringCipher.h"
#include "ui/AlertWindowController.h"
#include "ui/OpenProductions.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Keys by which cellText() tells the columns apart, not the headings shown: the second heading
// reads "Backup Date".
const QString TitleColumn = QStringLiteral("Title");
const QString BackupDateColumn = QStringLiteral("BackupDate");
// Used for the list, the deletion and the clean-up; the request that readies a download passes a
// limit of its own.
constexpr int SessionTimeoutSeconds = 640;
// How the service writes a backup's date, such as "03/05/2024 02:07:09 PM". entriesFromReply()
// reads it with the C locale, so the user's language does not affect it.
const QString DatePattern = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");

const QString ProductionFileExtension = QStringLiteral("korvaneqx");

// Names the container and the file of one download: 36 characters in lower case, hyphens kept and
// braces left off.
QString lowerUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString userUUID()
{
    return UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID);
}

// A reply counts as a refusal when it did not come, is empty or holds "Failure".
bool refused(const ServiceReply &reply)
{
    return !reply.hasNoFailure() || reply.text().isEmpty();
}

} // namespace

KorvaneBackupsWindowController::KorvaneBackupsWindowController(QObject *parent)
    : ModalDialogWindowController(QStringLiteral("KorvaneBackupsWindowController"), parent)
{
}

QWidget *KorvaneBackupsWindowController::loadWindow()
{
    auto *view = new QDialog;
    view->resize(560, 360);
    auto *layout = new QVBoxLayout(view);
    tvBackups = new QTableView(view);
    tvBackups->setObjectName(QStringLiteral("tvBackups"));
    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Title")), localized(QStringLiteral("Backup Date"))});
    tvBackups->setModel(model_);
    tvBackups->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvBackups->setSelectionMode(QAbstractItemView::SingleSelection);
    tvBackups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvBackups->verticalHeader()->hide();
    // A backup's date and time stand on one line: the date column takes their whole width.
    tvBackups->setWordWrap(false);
    tvBackups->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tvBackups->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    layout->addWidget(tvBackups);

    auto *row = new QHBoxLayout;
    actDownloading = new QProgressBar(view);
    actDownloading->setObjectName(QStringLiteral("actDownloading"));
    // An empty range makes the bar a busy indicator without a percentage.
    actDownloading->setRange(0, 0);
    actDownloading->setFixedWidth(80);
    actDownloading->hide();
    lblDownloading = new QLabel(localized(QStringLiteral("Downloading backup...")), view);
    lblDownloading->setObjectName(QStringLiteral("lblDownloading"));
    lblDownloading->hide();
    cmdDelete = new QPushButton(localized(QStringLiteral("Delete")), view);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdDownload = new QPushButton(localized(QStringLiteral("Download")), view);
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), view);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    row->addWidget(actDownloading);
    row->addWidget(lblDownloading);
    row->addStretch();
    row->addWidget(cmdDelete);
    row->addWidget(cmdDownload);
    row->addWidget(cmdDone);
    layout->addLayout(row);

    connect(cmdDelete, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("delete:"), [this] { deleteBackup(cmdDelete); }); });
    connect(cmdDownload, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("download:"), [this] { download(cmdDownload); }); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(cmdDone); });
    // Must follow setModel(), which gives the view a new selection model; a connection made
    // earlier would listen to the wrong one.
    connect(tvBackups->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { tableViewSelectionDidChange(); });
    return view;
}

// The buttons are brought to their disabled state first, since the list arrives only after the
// window is up.
void KorvaneBackupsWindowController::windowDidLoad()
{
    window()->setWindowTitle(QStringLiteral("Korvane Backups"));
    korvaneBackupFiles_.clear();
    tableViewSelectionDidChange();
    loadKorvaneBackupFiles();
}

// Ends the modal run with code 0; outside a modal run there is nothing to end and the call does
// nothing.
void KorvaneBackupsWindowController::done(QObject *)
{
    if (isRunningModal())
        dialog()->done(0);
}

// Turns a list reply into entries, three values each: backup number, encrypted name, date. A name
// that cannot be decrypted becomes empty and the entry is kept, so it can still be selected by its
// number.
QList<ProductionFolder> KorvaneBackupsWindowController::entriesFromReply(const QString &text)
{
    QList<ProductionFolder> entries;
    // Skips the first eight characters, the length of "SUCCESS|". A reply with nothing after them
    // is an empty list, not an error.
    const QString rest = text.mid(8);
    if (rest.isEmpty())
        return entries;
    const QStringList values = rest.split(QLatin1Char('|'));
    // Takes whole triples only. With five values, i = 0 passes (2 < 5) and i = 3 fails (5 < 5), so
    // the two left over are dropped.
    for (qsizetype i = 0; i + 2 < values.size(); i += 3) {
        ProductionFolder entry;
        entry.backupID = values.at(i).toLongLong();
        entry.folderName = stringWithDecryption(values.at(i + 1)).value_or(QString());
        entry.lastModifiedDateString = values.at(i + 2);
        entry.lastModifiedDate = QLocale::c().toDateTime(entry.lastModifiedDateString, DatePattern);
        entries.append(entry);
    }
    return entries;
}

// Only the last extension is cut from a title, so "Film.v2.ext" shows as "Film.v2". An unknown
// column gives an empty text.
QString KorvaneBackupsWindowController::cellText(const ProductionFolder &entry, const QString &column)
{
    if (column == TitleColumn)
        return QFileInfo(entry.folderName).completeBaseName();
    // The day is written in the user's short format, while the time is kept as the service sent
    // it: everything after the first space, "02:07:09 PM" in "03/05/2024 02:07:09 PM".
    if (column == BackupDateColumn)
        return QLocale().toString(entry.lastModifiedDate.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
               entry.lastModifiedDateString.section(QLatin1Char(' '), 1);
    return {};
}

// Rebuilds the rows in the order of korvaneBackupFiles_. selectedEntry() uses a row number as an
// index into that list, so sorting or filtering the table would need a mapping between the two.
void KorvaneBackupsWindowController::reloadTable()
{
    model_->removeRows(0, model_->rowCount());
    for (const ProductionFolder &entry : korvaneBackupFiles_) {
        model_->appendRow({new QStandardItem(cellText(entry, TitleColumn)),
                           new QStandardItem(cellText(entry, BackupDateColumn))});
    }
    // The list comes in after the window is up: the date column is sized to what it now holds.
    tvBackups->resizeColumnToContents(1);
    tableViewSelectionDidChange();
}

void KorvaneBackupsWindowController::tableViewSelectionDidChange()
{
    // The flag is tested along with the selection, because the table stays usable during a
    // download and a new selection would otherwise enable the buttons again.
    const bool selected = selectedEntry() != nullptr && !downloading_;
    cmdDelete->setEnabled(selected);
    cmdDownload->setEnabled(selected);
}

// Points into korvaneBackupFiles_, so the result holds only until that list is cleared or
// replaced; code that runs later must copy what it needs.
const ProductionFolder *KorvaneBackupsWindowController::selectedEntry() const
{
    if (!tvBackups || !tvBackups->selectionModel())
        return nullptr;
    const QModelIndexList rows = tvBackups->selectionModel()->selectedRows();
    // The list is cleared before the table's rows are, so a selection change in between can name a
    // row the list no longer has.
    if (rows.isEmpty() || rows.first().row() >= korvaneBackupFiles_.size())
        return nullptr;
    return &korvaneBackupFiles_.at(rows.first().row());
}

void KorvaneBackupsWindowController::showAlert(const QString &message)
{
    AlertWindowController::runAlert(QStringLiteral("Backup"), localized(QStringLiteral("Korvane Backup")),
                                    localized(message), localized(QStringLiteral("OK")));
}

void KorvaneBackupsWindowController::loadKorvaneBackupFiles()
{
    // Emptied before the request goes out, so no old entry can be picked while the answer is
    // awaited, and a failed request leaves an empty table.
    korvaneBackupFiles_.clear();
    reloadTable();
    const auto request = KorvaneRequests::retrieveBackupsList(
        withSignedInDevice({{KorvaneUserIdentity, userUUID()}, {QXSOAPProductionUUID, QString()}}));
    if (!request) {
        showAlert(QStringLiteral("Unable to retrieve backup file list."));
        return;
    }
    URLSession::dataTask(*request, SessionTimeoutSeconds, this, [this](const URLResponse &response) {
        guarded(QStringLiteral("loadKorvaneBackupFiles"), [&] {
            const ServiceReply reply =
                ServiceReply::fromResponse(response, KorvaneRequests::retrieveBackupsListResult);
            if (refused(reply)) {
                showAlert(QStringLiteral("Unable to retrieve backup file list."));
                return;
            }
            korvaneBackupFiles_ = entriesFromReply(reply.text());
            reloadTable();
        });
    });
}

void KorvaneBackupsWindowController::deleteBackup(QObject *)
{
    const ProductionFolder *entry = selectedEntry();
    if (!entry)
        return;
    const int answer = AlertWindowController::runAlert(
        QStringLiteral("Backup"), localized(QStringLiteral("Korvane Backup")),
        localized(QStringLiteral("Are you sure you want to delete this backup?")),
        localized(QStringLiteral("Yes")), localized(QStringLiteral("No")));
    // Answer 1 is the first button, Yes; anything else keeps the backup.
    if (answer != 1)
        return;
    const auto request = KorvaneRequests::deleteBackup(withSignedInDevice(
        {{KorvaneUserIdentity, userUUID()}, {QXSOAPBackupID, QString::number(entry->backupID)}}));
    if (!request) {
        showAlert(QStringLiteral("Unable to delete this backup.."));
        return;
    }
    URLSession::dataTask(*request, SessionTimeoutSeconds, this, [this](const URLResponse &response) {
        guarded(QStringLiteral("delete:"), [&] {
            // After a deletion the whole list is fetched again rather than one row removed, so the
            // table shows what the service now holds. A refusal leaves the list as it is.
            if (refused(ServiceReply::fromResponse(response, KorvaneRequests::deleteBackupResult)))
                showAlert(QStringLiteral("Unable to delete this backup.."));
            else
                loadKorvaneBackupFiles();
        });
    });
}

// Switches the window between idle and downloading. Done is disabled too, so that button cannot
// end the modal run while callbacks are still to come. The flag is set before the last call, which
// reads it.
void KorvaneBackupsWindowController::setDownloading(bool downloading)
{
    downloading_ = downloading;
    actDownloading->setVisible(downloading);
    lblDownloading->setVisible(downloading);
    cmdDone->setEnabled(!downloading);
    tableViewSelectionDidChange();
}

// Restores the selected backup. The destination is settled first, so cancelling a panel costs no
// transfer; the rest happens in callbacks after this method has returned.
void KorvaneBackupsWindowController::download(QObject *)
{
    const ProductionFolder *entry = selectedEntry();
    if (!entry)
        return;
    // The Documents folder, or the home folder when there is none yet: where the panel opens, and so where
    // the proposed name must be new.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QString destination;
    // A name of its own is proposed, so that one Return never puts an older copy over the production; a
    // production open in a window is not replaced, and the user is asked for another place before anything
    // is fetched.
    QString proposed = proposedRestoreName(*entry, folder);
    // Repeats until the chosen file is not open in a window, or the user cancels the panel or the
    // alert.
    for (;;) {
        // A production file and nothing else: a name typed without the extension gets it, so the copy is
        // one the open panel offers.
        const PanelResult chosen = ModalRunner::current().savePanel(
            localized(QStringLiteral("Select File Location")), proposed, {ProductionFileExtension}, folder);
        if (!chosen.accepted || chosen.path().isEmpty())
            return;
        if (!OpenProductions::isOpen(chosen.path())) {
            destination = chosen.path();
            break;
        }
        const int answer = AlertWindowController::runAlert(
            QStringLiteral("Backup"), localized(QStringLiteral("Korvane Backup")),
            localized(QStringLiteral("BACKUPRESTOREOPEN")).arg(QFileInfo(chosen.path()).fileName()) +
                QStringLiteral("\n\n") + localized(QStringLiteral("Choose another name for the backup?")),
            localized(QStringLiteral("Choose Another Name")), localized(QStringLiteral("Cancel")));
        if (answer != 1)
            return;
        // The next proposal is worked out for the folder the user had just picked, where other
        // names may be taken.
        proposed = proposedRestoreName(*entry, QFileInfo(chosen.path()).absolutePath());
    }
    // The backup arrives beside the chosen file and takes its place only once it is checked.
    const QString incoming = ProductionFileFormat::incomingPathFor(destination);
    // Copied because entry points into the list, and the callbacks that show this name run later.
    const QString shownName = entry->folderName;
    setDownloading(true);
    // Both names are new for each download and go to the service in the request. The same pair is
    // used again to fetch the file and to have it cleaned up, so the three must agree.
    const QString container = lowerUuid();
    const QString fileName = lowerUuid();
    const auto request = KorvaneRequests::downloadBackup(
        withSignedInDevice({{KorvaneUserIdentity, userUUID()},
                            {QXSOAPBackupID, QString::number(entry->backupID)},
                            {QXSOAPContainerName, container},
                            {QXSOAPFileName, fileName}}));
    if (!request) {
        setDownloading(false);
        return;
    }
    URLSession::dataTask(
        *request, 240, this,
        [this, container, fileName, destination, incoming, shownName](const URLResponse &response) {
            const ServiceReply reply =
                ServiceReply::fromResponse(response, KorvaneRequests::downloadBackupResult);
            // Field 1 holds the access parameters for the storage. They are read before the
            // refusal test, and the test below covers both, so the dereference in the transfer has
            // a value behind it.
            const std::optional<QStringList> parameters = BlobTransfer::accessQueryParameters(reply.field(1));
            if (refused(reply) || !parameters) {
                setDownloading(false);
                return;
            }
            const int parts = reply.field(2).toInt();
            const QUrl endpoint = BlobTransfer::backupStorageEndpoint();
            // The transfer closure works on copies and touches nothing of the window; the
            // interface is dealt with in the second closure, once the result is there.
            runBlobTransfer(
                this,
                [=] {
                    return BlobTransfer::downloadFile(endpoint, container, fileName, *parameters, parts,
                                                      incoming);
                },
                [this, container, fileName, parts, destination, incoming,
                 shownName](const BlobTransferResult &fetched) {
                    // The service cleans up after a download whether or not every part arrived.
                    const auto cleanUp = KorvaneRequests::backupDownloaded(withSignedInDevice(
                        {{KorvaneUserIdentity, userUUID()},
                         {QXSOAPContainerName, container},
                         {QXSOAPFileName, fileName},
                         {QStringLiteral("NumberOfFiles"), QString::number(std::max(1, parts))}}));
                    // Holds the last step back until the clean-up request is answered. The
                    // transfer's result travels along in fetched, because the response given here
                    // tells only about the clean-up.
                    const auto finished = [this, fetched, destination, incoming,
                                           shownName](const URLResponse &cleaned) {
                        guarded(QStringLiteral("download:"), [&] {
                            // A failed transfer may have left part of a file, so it is removed
                            // before the alert and the destination stays untouched. Otherwise the
                            // file is put in place first, whatever the clean-up answered; the
                            // success alert needs both.
                            if (!fetched.ok) {
                                ProductionFileFormat::removeWithJournal(incoming);
                                showAlert(QStringLiteral("The backup could not be downloaded: %1")
                                              .arg(fetched.error));
                            } else if (putRestoredBackupInPlace(incoming, destination, shownName) &&
                                       !refused(ServiceReply::fromResponse(
                                           cleaned, KorvaneRequests::backupDownloadedResult))) {
                                showAlert(QStringLiteral("Backup file downloaded successfully."));
                            }
                            setDownloading(false);
                        });
                    };
                    // With no clean-up request to send, the last step runs at once with an empty
                    // response, so a fetched backup is still put in place and the buttons come
                    // back.
                    if (!cleanUp) {
                        finished(URLResponse{});
                        return;
                    }
                    URLSession::dataTask(*cleanUp, SessionTimeoutSeconds, this, finished);
                });
        });
}

// A backup of "Film" dated 5 March 2024 is proposed as "Film Backup 2024-03-05" plus the
// extension; if that is taken, " 2" follows the date, then " 3" and so on.
QString KorvaneBackupsWindowController::proposedRestoreName(const ProductionFolder &entry,
                                                            const QString &folder)
{
    // The backed-up file's name with the backup's date, numbered when a file of that name is there already.
    QString base = QFileInfo(entry.folderName).completeBaseName();
    // A name that is only an extension, such as ".ext", has an empty base name; the full name is
    // used then.
    if (base.isEmpty())
        base = entry.folderName;
    // A date the service sent in another form does not parse, and today's date stands in for it.
    const QString date = entry.lastModifiedDate.isValid()
                             ? entry.lastModifiedDate.date().toString(Qt::ISODate)
                             : QDate::currentDate().toString(Qt::ISODate);
    const QString stem = QStringLiteral("%1 Backup %2").arg(base, date);
    QString name = stem + QLatin1Char('.') + ProductionFileExtension;
    // Starts at 2 because the name without a number counts as the first. A name open in a window
    // is passed over even if no such file exists on disk.
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)) ||
                    OpenProductions::isOpen(QDir(folder).filePath(name));
         ++n)
        name = QStringLiteral("%1 %2.%3").arg(stem).arg(n).arg(ProductionFileExtension);
    return name;
}

// Checks the fetched file and moves it to the destination, returning true only when it stands
// there. On each path that returns false the incoming file has been removed, so the caller has
// nothing to clear up. The destination is not written before the final step.
bool KorvaneBackupsWindowController::putRestoredBackupInPlace(const QString &incoming,
                                                              const QString &destination,
                                                              const QString &shownName)
{
    // Returns false so that a failing check can remove the file, tell the reason and leave the
    // method in one statement.
    const auto refuse = [&](const QString &why) {
        ProductionFileFormat::removeWithJournal(incoming);
        showAlert(
            localized(QStringLiteral("BACKUPRESTOREREFUSED")).arg(QFileInfo(destination).fileName(), why));
        return false;
    };
    // Asked again although download() tested it: the production may have been opened while the
    // transfer ran.
    if (OpenProductions::isOpen(destination))
        return refuse(localized(QStringLiteral("BACKUPRESTOREOPEN")).arg(QFileInfo(destination).fileName()));
    const ProductionFileCheck check = ProductionFileFormat::checkIncoming(incoming, shownName);
    if (!check.ok())
        return refuse(check.message);
    // Over another production the user says whether it is to be replaced.
    const ProductionFileFormat::Identity replaced = ProductionFileFormat::productionIdentity(destination);
    // An empty UUID means no production was identified at the destination, so there is nothing to
    // ask about.
    if (!replaced.productionUUID.isEmpty()) {
        const ProductionFileFormat::Identity restored = ProductionFileFormat::productionIdentity(incoming);
        // The same production is replaced without a further question; only a differing UUID brings
        // up the alert, which names both titles.
        if (restored.productionUUID != replaced.productionUUID) {
            const int answer = AlertWindowController::runAlert(
                QStringLiteral("Backup"), localized(QStringLiteral("Korvane Backup")),
                localized(QStringLiteral("BACKUPRESTOREOTHERPRODUCTION"))
                    .arg(shownName, restored.title, QFileInfo(destination).fileName(), replaced.title),
                localized(QStringLiteral("Replace")), localized(QStringLiteral("Cancel")));
            // The user's own choice to cancel needs no refusal alert, so the file is removed here
            // directly and not through refuse().
            if (answer != 1) {
                ProductionFileFormat::removeWithJournal(incoming);
                return false;
            }
        }
    }
    QString error;
    if (!ProductionFileFormat::putInPlace(incoming, destination, &error))
        return refuse(error);
    return true;
}
