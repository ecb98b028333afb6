/*
 * Carries one production file through its life: checking and opening it, creating a new one,
 * showing it in the main window, sharing its changes and closing it. The file path, the database
 * connection and the loaded production are separate pieces of state: the connection can be closed
 * and reopened under a production that stays loaded. Opening runs the file check, then the table
 * upgrade, then the search for the current user, and the main window is filled afterwards by
 * setupWindowForProduction. Closing releases scenes, records and prepared statements before the
 * connection, and two flags steer it: closing_ means the decision is made, closed_ that
 * documentClosed has been sent. Work started by timers, notifications and replies runs inside
 * Alerts::guarded, so an exception is reported instead of escaping into the event loop.
 */
#include "app/Document.h"

#include "app/DocumentReports.h"
#include "app/DocumentSharing.h"
#include "crew/ParticipantsViewController.h"
#include "crew/UnitsViewController.h"

#include "app/DocumentController.h"
#include "app/FileOwnerWindowController.h"
#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "app/ProductionReset.h"
#include "app/SceneListModel.h"
#include "app/SharingStatusCheck.h"
#include "breakdown/NewCharactersViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/ProductionFileFormat.h"
#include "platform/data/SchedulingDatabaseTables.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/requests/QXScheduleRequests.h"
#include "platform/data/requests/ServiceEndpoint.h"
#include "platform/data/requests/ServiceReply.h"
#include "platform/data/sharing/ChangeBatchUpload.h"
#include "ui/Alerts.h"
#include "ui/AppServices.h"
#include "ui/ProgressWindowController.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtDebug>
#include <exception>
#include <optional>
#include <sqlite3.h>

namespace {

// The "Key" image of the title lock.
QPixmap keyImage()
{
    QPixmap pixmap(24, 24);
    // A new pixmap holds undefined pixels until it is filled, so the transparent fill has to
    // precede the drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x8a, 0x6d, 0x1f), 2.2);
    painter.setPen(pen);
    painter.setBrush(QColor(0xe8, 0xc3, 0x4a));
    painter.drawEllipse(QRectF(2, 7, 9, 9));
    painter.drawLine(QPointF(11, 11.5), QPointF(22, 11.5));
    painter.drawLine(QPointF(18, 11.5), QPointF(18, 16));
    painter.drawLine(QPointF(21, 11.5), QPointF(21, 15));
    return pixmap;
}
} // namespace

QStringList Document::writableTypes()
{
    return {productionDocumentType};
}

// The helpers are handed a document that is still under construction, so at this point they can do
// no more than keep the reference.
Document::Document()
    : sharing_(std::make_unique<DocumentSharing>(*this)), reports_(std::make_unique<DocumentReports>(*this))
{
    lastSceneSearchCriteria_ = QStringLiteral("");
    lastScriptSearchCriteria_ = QStringLiteral("");
}

// Makes a document for a production that has no file yet. startingNewFile_ later makes
// windowControllerDidLoadNib ask for a file name instead of showing a loaded production. An
// unsupported type gives null with an empty error text. The new document has no parent, so the
// caller takes it over.
Document *Document::initWithType(const QString &type, QString *error)
{
    // The given type is lowered before the comparison, so productionDocumentType has to be lower
    // case to match.
    if (type.toLower() != productionDocumentType) {
        if (error)
            error->clear();
        return nullptr;
    }
    auto *document = new Document;
    document->lastSceneSearchCriteria_.clear();
    document->lastScriptSearchCriteria_.clear();
    document->startingNewFile_ = true;
    return document;
}

Document::~Document()
{
    // The observers registered by this document capture its pointer and must be gone before the
    // object is.
    NotificationCenter::defaultCenter().removeObserver(this);
    if (dataUpdatesTimer_)
        dataUpdatesTimer_->stop();
    // An exception leaving a destructor would end the program, so a failure to close the database
    // is logged instead.
    try {
        closeCurrentProductionDatabase();
    } catch (const std::exception &e) {
        qWarning().noquote() << e.what();
    }
}

AppServices *Document::appDelegate() const
{
    return AppServices::shared();
}

QString Document::displayName() const
{
    // Drops the last suffix and keeps earlier dots: a file named "Harbor.v2" plus its extension
    // shows as "Harbor.v2".
    return QFileInfo(fileURL_).completeBaseName();
}

namespace {
// The full check of a file about to be opened, behind a progress window when the file is large enough for it
// to take a while. Damaged indexes are rebuilt, and the user is told what was repaired and where the copy of
// the file as it was is kept.
ProductionFileCheck checkProductionFileForOpening(const QString &path)
{
    // Stays null for a file below the size limit; keepPainted is then an empty function, and the
    // check and the repair are passed it all the same.
    ProgressWindowController *progress = nullptr;
    std::function<void()> keepPainted;
    if (QFileInfo(path).size() >= ProductionFileFormat::slowCheckFileSize) {
        progress = new ProgressWindowController;
        progress->beginSpinning(
            localized(QStringLiteral("Open Project")),
            localized(QStringLiteral("PRODUCTIONFILECHECKING")).arg(QFileInfo(path).fileName()));
        keepPainted = [progress] { progress->display(); };
    }
    ProductionFileCheck check =
        ProductionFileFormat::checkFile(path, ProductionFileFormat::currentFormatVersion, keepPainted);
    // Without a value no repair was called for. A repair that was refused or failed does have a
    // value, with an error in it, and the two cases part below.
    std::optional<ProductionFileRepair> repair;
    if (check.status == ProductionFileCheck::Status::IndexesDamaged) {
        // A file that may not be written is not repaired: it is refused as it is.
        if (ProductionFileFormat::isWritable(path))
            repair = ProductionFileFormat::repairIndexes(path, check.damagedIndexes, keepPainted);
        else
            repair = ProductionFileRepair{.error = localized(QStringLiteral("PRODUCTIONFILEREPAIRREADONLY"))};
    }
    // The progress window goes before an alert can come up, and keepPainted, which holds its
    // pointer, is not used after this.
    if (progress)
        progress->close();
    if (!repair)
        return check;
    const QString name = QFileInfo(path).fileName();
    if (!repair->repaired) {
        // A failed repair turns the result into plain damage with the reason in its message, which
        // readFromURL passes on as its error.
        check.status = ProductionFileCheck::Status::Damaged;
        check.message = localized(QStringLiteral("PRODUCTIONFILEREPAIRFAILED")).arg(name, repair->error);
        return check;
    }
    Alerts::systemAlert(QStringLiteral("Open Project"),
                        localized(QStringLiteral("PRODUCTIONFILEREPAIRED"))
                            .arg(name, check.damagedIndexes.join(QStringLiteral(", ")),
                                 QFileInfo(repair->copyPath).fileName()),
                        false);
    // After a repair the result is rewritten as a clean pass, so the caller needs no separate case
    // for a file that was mended on the way.
    check.status = ProductionFileCheck::Status::Ok;
    check.message.clear();
    check.damagedIndexes.clear();
    return check;
}
} // namespace

// Opening a production.
// readFromURL:ofType:error:
bool Document::readFromURL(const QString &path, const QString &type, QString *error)
{
    // The error starts out empty. A false return that leaves it empty means there is no text to
    // show: the type was not a production's, or the user has already been told in an alert.
    if (error)
        error->clear();
    if (type.toLower() != productionDocumentType)
        return false;

    // The file must be a production this version can open; anything else is refused untouched, except that
    // indexes out of step with their tables are rebuilt (after a copy of the file is put aside).
    const ProductionFileCheck check = checkProductionFileForOpening(path);
    if (!check.ok()) {
        if (error)
            *error = check.message;
        return false;
    }
    // The absolute path is kept because the file is reopened from it later and compared with the
    // paths of other open documents.
    fileURL_ = QFileInfo(path).absoluteFilePath();
    // A file that may not be written is opened read-only: SQLite then refuses every write to it.
    readOnly_ = !ProductionFileFormat::isWritable(fileURL_);
    // Depends on readOnly_ set just above, which decides the mode the connection is opened in.
    if (!openDatabaseAt(fileURL_, error))
        return false;

    // Bring the tables up to date; a failed upgrade is rolled back and the file stays as it was. A read-only
    // file whose tables are current goes through without a write; one that needs an upgrade is refused.
    try {
        // An immediate transaction takes SQLite's write lock at the start, so a file in use
        // elsewhere fails here, before a table has been changed. A deferred one takes no lock
        // until a statement needs it, which lets a read-only file that is up to date pass.
        Transaction transaction(*database_,
                                readOnly_ ? Transaction::Kind::Deferred : Transaction::Kind::Immediate);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*database_);
        // The stamp is skipped when the version already agrees; writing it regardless would make
        // every read-only file fail.
        if (ProductionFileFormat::formatVersion(*database_) != ProductionFileFormat::currentFormatVersion)
            ProductionFileFormat::stampCurrentFormat(*database_);
        transaction.commit();
        // Built after the commit, so the production reads the upgraded tables.
        currentProduction_ = std::make_shared<Production>(database_, false);
    } catch (const std::exception &e) {
        // The transaction went out of scope when the exception left the block, so it has ended
        // before the connection is closed here.
        currentProduction_.reset();
        database_->close();
        database_.reset();
        // The pointer form of the cast gives null for an exception of another kind, and the tests
        // below check for that before asking for a code.
        const auto *databaseError = dynamic_cast<const DatabaseError *>(&e);
        const QString name = QFileInfo(path).fileName();
        // A busy file is named first, then a read-only file that needed an upgrade, and whatever
        // remains gets the general message with the exception's text.
        if (error)
            *error = databaseError && databaseError->isBusy()
                         ? localized(QStringLiteral("PRODUCTIONFILEBUSY")).arg(name)
                     : readOnly_ && databaseError && databaseError->code() == SQLITE_READONLY
                         ? localized(QStringLiteral("PRODUCTIONFILEREADONLYOUTDATED")).arg(name)
                         : localized(QStringLiteral("PRODUCTIONFILEUPGRADEFAILED"))
                               .arg(name, QString::fromUtf8(e.what()));
        return false;
    }

    setCurrentUserForCurrentProduction();
    // With nobody logged in the main window asks for a log-in (and closes the document) instead.
    if (!currentProduction_->currentUser() && !currentAccount().isEmpty()) {
        // The connection is closed while the production still exists, because closing needs it to
        // release its records and statements. After close() the document counts as closed.
        closeCurrentProductionDatabase();
        currentProduction_.reset();
        close();
        Alerts::systemAlert(QStringLiteral("Open Project"),
                            QStringLiteral("You are not a user in this project."), true);
        // The error text is left empty since the alert above has said why.
        return false;
    }
    if (readOnly_)
        Alerts::systemAlert(
            QStringLiteral("Open Project"),
            localized(QStringLiteral("PRODUCTIONFILEREADONLY")).arg(QFileInfo(path).fileName()), false);
    checkParticipantDataSharingStatus();
    return true;
}

bool Document::openDatabaseAt(const QString &path, QString *error)
{
    // The file may be missing when the mode allows creation. A failure leaves database_ null, and
    // the message joins the localized text to the database's own words.
    try {
        database_ = Database::open(path, readOnly_ ? Database::OpenMode::ReadOnly
                                                   : Database::OpenMode::ReadWriteCreate);
        return true;
    } catch (const std::exception &e) {
        database_.reset();
        if (error)
            *error = localized(QStringLiteral("PRODUCTIONFILEUNREADABLE")).arg(QFileInfo(path).fileName()) +
                     QStringLiteral("\n\n") + QString::fromUtf8(e.what());
        return false;
    }
}

QString Document::currentAccount()
{
    // The stored account takes precedence and the temporary one is used when it is empty. Both are
    // lowered so that the letter case of a stored UUID does not matter to the comparison.
    UserDefaults &defaults = UserDefaults::standard();
    const QString account = defaults.stringForKey(QXScheduleSystemUserUUID).toLower();
    return account.isEmpty() ? defaults.stringForKey(QXTempScheduleSystemUserUUID).toLower() : account;
}

void Document::setCurrentUserForCurrentProduction()
{
    if (!currentProduction_)
        return;
    // No account is no one: crew members without an account of their own must not match it.
    const QString account = currentAccount();
    if (account.isEmpty())
        return;
    RecordList<Participant> participants;
    currentProduction_->retainParticipantForScheduleSystemUserUUID(participants, account);
    if (participants.isEmpty())
        return;
    // The first match becomes the current user. The shared pointer keeps the record alive when the
    // list is emptied.
    auto user = participants.first();
    currentProduction_->setCurrentUser(user);
    participants.clear();

    RecordList<UnitParticipant> memberships;
    currentProduction_->retainUnitParticipantsForParticipantUUID(memberships, user->participantUUID());
    // Someone in several units takes the permissions of the first unit in sort order, so the sort
    // has to come before first(). Without a membership the permissions department is left as it
    // was.
    if (!memberships.isEmpty()) {
        currentProduction_->sortByUnit(memberships);
        user->setPermissionsDepartmentUUID(memberships.first()->departmentUUID());
    }
    // The false argument gives the memberships back without deleting them from the file.
    currentProduction_->releaseUnitParticipantsAlsoDeleting(memberships, false);
    memberships.clear();
}

// The sharing-status check of a production received from its creator. Opening does not wait for it.
void Document::checkParticipantDataSharingStatus()
{
    AppServices *app = appDelegate();
    if (!app || !app->hasInternetConnection() || !currentProduction_)
        return;
    // There is nothing to ask for a production that was never published, or for the person who
    // created the file.
    auto user = currentProduction_->currentUser();
    if (!user || currentProduction_->publishedDate().isEmpty() || user->fileCreatorFlag())
        return;
    SharingStatusCheck::send(currentProduction_->productionUUID(), user->participantUUID(), this,
                             [this](const ServiceReply &reply) {
                                 Alerts::guarded(QStringLiteral("Document, sharing status reply"),
                                                 [this, &reply] { applySharingStatusReply(reply); });
                             });
}

void Document::applySharingStatusReply(const ServiceReply &reply)
{
    // The status is read from field 1, so a reply with fewer than two fields has none to offer.
    if (!reply.hasNoFailure() || reply.fieldCount() < 2) {
        // The production stays as it is; the log keeps what the service said.
        if (reply.containsFailure())
            qWarning("The sharing status check was refused: %s", qPrintable(reply.field(1)));
        return;
    }
    const QString status = reply.field(1).trimmed();
    // Statuses other than these two leave the production alone. Both end the sharing, and "7" also
    // removes the file.
    if (status != QStringLiteral("6") && status != QStringLiteral("7"))
        return;
    // The reply can arrive after the document has closed, when there is no production left to
    // change.
    if (!currentProduction_ || closed_)
        return;
    Alerts::systemAlert(QStringLiteral("Data Sharing"),
                        QStringLiteral("Data sharing has been cancelled for this project."), true);
    sharingWithdrawn(status == QStringLiteral("7"));
}

// Called when the service reports that sharing has ended. Without removeFile the production is
// turned back into an unshared one and stays open; with it the file is moved to the trash and the
// document closes.
void Document::sharingWithdrawn(bool removeFile)
{
    if (!removeFile) {
        // The file stays open as an unshared production; all of it or none of it is stored.
        Alerts::guarded(QStringLiteral("Document, data sharing cancelled"), [this] {
            // An exception before the commit undoes the participants, the published date and the
            // emptied change log together.
            Transaction transaction(*database_);
            RecordList<Participant> sharing;
            currentProduction_->retainDataSharingParticipants(sharing);
            for (const auto &participant : std::as_const(sharing)) {
                participant->setDataSharingStatus(0);
                participant->save();
            }
            currentProduction_->releaseParticipantsAlsoDeleting(sharing, false);
            sharing.clear();
            // An empty published date is what marks a production as unshared: the update checks
            // and their timer both stop at it.
            currentProduction_->setPublishedDate(QString());
            currentProduction_->save();
            // Last, so that the changes just made leave nothing waiting to be shared either.
            database_->execute(QStringLiteral("DELETE FROM tblDataChangeLog"));
            transaction.commit();
        });
        if (MainWindow *w = mainWindow()) {
            w->bxChangesToUpload->hide();
            w->bxChangesToDownload->hide();
        }
        return;
    }
    // The owner removed the production: it goes to the desktop's trash, where the user can still find it.
    const QString path = fileURL_;
    // Raised first so that closing does not ask the user for confirmation.
    closing_ = true;
    // The connection has to be gone before the file is moved.
    Alerts::guarded(QStringLiteral("Document, data sharing cancelled"),
                    [this] { closeCurrentProductionDatabase(); });
    currentProduction_.reset();
    QString reason;
    if (!SharingStatusCheck::moveWithdrawnProductionToTrash(path, &reason)) {
        qWarning().noquote() << "The withdrawn production could not be moved to the trash:" << path << reason;
        Alerts::systemAlert(QStringLiteral("Data Sharing"),
                            localized(QStringLiteral("SHARINGWITHDRAWNNOTTRASHED")).arg(path, reason), true);
    }
    close();
}

// A new production.
void Document::getFileNameForNewFile(WindowController *windowController)
{
    // The window is shown before the save panel, so the panel does not appear with nothing behind
    // it.
    if (windowController)
        windowController->showWindow();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const PanelResult panel = ModalRunner::current().savePanel(localized(QStringLiteral("STARTNEWFILETITLE")),
                                                               QStringLiteral("New Production.korvaneqx"),
                                                               {productionFileExtension}, documents);
    // A cancelled panel leaves a document with no file, so the document is closed.
    if (!panel.accepted || panel.path().isEmpty()) {
        close();
        return;
    }
    QString path = QFileInfo(panel.path()).absoluteFilePath();
    // The extension is compared without regard to case, so an upper-case one is not doubled. A
    // different suffix is treated as part of the name: "Harbor.v2" keeps its ".v2" and the
    // production extension is added after it.
    if (QFileInfo(path).suffix().compare(productionFileExtension, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + productionFileExtension;

    // A production open in another window is not replaced under it.
    if (Document *open = DocumentController::sharedDocumentController().documentForURL(path);
        open && open != this) {
        Alerts::systemAlert(QStringLiteral("New Production"),
                            localized(QStringLiteral("PRODUCTIONFILEISOPEN")).arg(QFileInfo(path).fileName()),
                            true);
        close();
        return;
    }

    // The user confirmed replacing an existing file. The new production is built in a file of its own beside
    // it and takes the old one's place only once it is complete, so the old file is never written into.
    const QString partial = path + QStringLiteral(".new");
    // A leftover from an earlier attempt would otherwise be opened and built upon.
    QFile::remove(partial);
    AppServices *app = appDelegate();
    try {
        auto database = Database::open(partial);
        // One transaction for the whole file: it is new and not yet in its place, so nothing is gained by
        // writing it through to the disk table by table.
        Transaction transaction(*database);
        SchedulingDatabaseTables::verifyTablesInDatabase(*database);
        SchedulingDatabaseTables::updateProductionTablesInDatabase(*database);
        ProductionFileFormat::stampCurrentFormat(*database);
        auto production = std::make_shared<Production>(database, true);
        production->setTitle(QFileInfo(path).completeBaseName());
        // Without application services the production is created as a single one, with no account
        // and no master data to copy defaults from.
        production->setProductionType(app ? app->startingNewProjectOfType() : Production::SingleProduction);
        production->insertIntoDatabase(database, true);
        SchedulingDatabaseTables::addDefaultRecordsForNewProduction(
            *production, app ? app->currentUserScheduleSystemUserUUID() : QString(),
            app ? app->masterData().get() : nullptr);
        transaction.commit();
        // The production and then the connection are let go before the rename, so the file is not
        // open while it changes its name.
        production.reset();
        database->close();
        database.reset();
        // QFile::rename does not overwrite, so the old file has to be removed first. This happens
        // after the new one is complete and closed.
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw std::runtime_error("The existing file could not be replaced.");
        if (!QFile::rename(partial, path))
            throw std::runtime_error("The new file could not be put in place.");
    } catch (const std::exception &e) {
        // An exception in the steps above ends here, and the half-built file is taken away again.
        QFile::remove(partial);
        Alerts::systemAlert(QStringLiteral("New Production"),
                            localized(QStringLiteral("PRODUCTIONFILECREATEFAILED"))
                                .arg(QFileInfo(path).fileName(), QString::fromUtf8(e.what())),
                            true);
        return;
    }

    // Set once the file is in place, so the document does not point at a path that creation failed
    // to fill.
    fileURL_ = path;
    QString error;
    if (!openDatabaseAt(path, &error)) {
        Alerts::systemAlert(QStringLiteral("New Production"), error, true);
        close();
        return;
    }
    // photos: the new file joins Open Recent as an opened one does
    DocumentController::sharedDocumentController().noteNewDocumentFile(path);
    Alerts::guarded(QStringLiteral("Document, getFileNameForNewFile:open"), [this] {
        // Works on the newly opened connection; the production used while building the file
        // belonged to the one closed above.
        currentProduction_ = std::make_shared<Production>(database_, true);
        currentProduction_->setupProductionForUse();
        setCurrentUserForCurrentProduction();
        // The creator sits in the main unit, in the continuity department with the script-supervisor title.
        if (auto user = currentProduction_->currentUser()) {
            const QString department = currentProduction_->settingValueForKey(QXContinuityDepartmentUUID);
            // The membership can be missing, and then the user's department is still set.
            if (auto membership = currentProduction_->getUnitParticipantForParticipantUUIDForUnitUUID(
                    user->participantUUID(), currentProduction_->mainUnitUUID())) {
                membership->setDepartmentUUID(department);
                membership->setDepartmentParticipantTitleUUID(
                    currentProduction_->settingValueForKey(QXScriptSupervisorTitleUUID));
                membership->save();
            }
            user->setDepartmentUUID(department);
        }
    });

    // Null when the production could not be constructed in the guarded step, which has already
    // been reported.
    if (!currentProduction_)
        return;
    setupWindowForProduction();
    if (MainWindow *w = mainWindow()) {
        // The title is unlocked after setupWindowForProduction, which locks it. A new production
        // starts with the title field ready for typing.
        w->tfTitle->setReadOnly(false);
        w->imgTitleLock->setPixmap(keyImage());
        w->tfTitle->setFocus();
    }
    runFileOwnerWindow();
}

void Document::runFileOwnerWindow()
{
    auto *controller = new FileOwnerWindowController(this);
    controller->setProduction(currentProduction_);
    controller->setDelegate(this);
    // Registering the controller with the document lets closeAllWindows find it.
    addWindowController(controller);
    QDialog *dialog = controller->dialog();
    ModalRunner::current().runDialog(dialog, QStringLiteral("FileOwnerWindowController"));
    // The controller may already have closed itself when Done was accepted, so its pointer is
    // looked up in the list before it is used again.
    if (windowControllers().contains(controller))
        controller->close();
}

// Answers the owner window run by runFileOwnerWindow. The name and department are saved first, and
// the window closes once that has worked; with no current user there is nothing to save and it
// simply closes.
void Document::fileOwnerWindowWantsUpdateUserDepartmentAndTitle(FileOwnerWindowController *controller)
{
    auto user = currentProduction_ ? currentProduction_->currentUser() : nullptr;
    if (user && !Alerts::guarded(QStringLiteral("File Owner Window, done:save owner"), [&] {
            user->setFirstName(controller->tfFirstName->text());
            user->setLastName(controller->tfLastName->text());
            user->save();
            AppServices *app = appDelegate();
            // The name is also copied to the matching person in the master data, which is looked
            // up by account, so a user without an account is skipped.
            if (auto master = app ? app->masterData() : nullptr;
                master && !user->scheduleSystemUserUUID().isEmpty()) {
                if (auto person = master->getMasterParticipantForScheduleSystemUserUUID(
                        user->scheduleSystemUserUUID())) {
                    person->setFirstName(controller->tfFirstName->text());
                    person->setLastName(controller->tfLastName->text());
                    person->save();
                }
            }
            RecordList<UnitParticipant> memberships;
            currentProduction_->retainUnitParticipantsForParticipantUUID(memberships,
                                                                         user->participantUUID());
            // The chosen department and title are applied to the user's memberships in every unit,
            // not just the main one.
            for (const auto &membership : std::as_const(memberships)) {
                membership->setDepartmentUUID(controller->selectedDepartmentUUID());
                membership->setDepartmentParticipantTitleUUID(controller->selectedTitleUUID());
                membership->save();
                user->setDepartmentUUID(controller->selectedDepartmentUUID());
            }
            currentProduction_->releaseUnitParticipantsAlsoDeleting(memberships, false);
            memberships.clear();
        }))
        return;
    // Ends the modal run in runFileOwnerWindow before the controller is closed.
    controller->dialog()->done(QDialog::Accepted);
    controller->close();
}

// The database connection.
void Document::closeCurrentProductionDatabase()
{
    // The scenes go back first, then the other records, then the prepared statements. SQLite does
    // not fully close a connection that still has unfinalized statements, so this has to come
    // before the close below. The production object itself remains, which lets
    // reopenCurrentProductionDatabase attach a new connection to it; callers that are finished
    // with it reset it themselves.
    if (currentProduction_) {
        currentProduction_->releaseScenesAlsoDeleting(scenes_, false);
        scenes_.clear();
        shownScenes().setWhole();
        currentProduction_->removeAllObjects();
        currentProduction_->finalizeAllProductionStatements();
    }
    scenes_.clear();
    if (database_) {
        // The local copy keeps the connection alive while the member is cleared, so database_ is
        // null even if close() throws. A second call then finds nothing to close.
        const auto database = database_;
        database_.reset();
        database->close();
    }
}

void Document::reopenCurrentProductionDatabase()
{
    // Relies on the production object that closeCurrentProductionDatabase leaves in place.
    if (!currentProduction_ || fileURL_.isEmpty())
        return;
    // The file must still be there: a production is never reopened onto a new, empty file.
    if (!Alerts::guarded(QStringLiteral("Document, reopenCurrentProductionDatabase"), [this] {
            database_ = Database::open(fileURL_, Database::OpenMode::ReadWrite);
            currentProduction_->setDatabase(database_);
        }))
        database_.reset();
}

// The main window.
void Document::makeWindowControllers()
{
    // Called again, this keeps the existing main window controller.
    if (mainWindowController())
        return;
    addWindowController(new MainWindowController(this));
}

void Document::showWindows()
{
    if (MainWindowController *controller = mainWindowController()) {
        // Loading the window can already decide to close the document, as it does when nobody is
        // logged in, so the flags and the controller are looked at again before showing.
        controller->window();
        if (!closed_ && !closing_ && mainWindowController())
            controller->showWindow();
    }
}

MainWindowController *Document::mainWindowController() const
{
    return windowControllerOfType<MainWindowController>();
}

MainWindow *Document::mainWindow() const
{
    MainWindowController *controller = mainWindowController();
    // Null until the window has been loaded. The test comes before the access, so asking for the
    // main window does not load it as a side effect.
    return controller && controller->isWindowLoaded() ? controller->mainWindow() : nullptr;
}

void Document::windowControllerDidLoadNib(WindowController *windowController)
{
    auto *w = qobject_cast<MainWindow *>(windowController->window());
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, namedColor(windowColor));
    w->setPalette(palette);

    AppServices *app = appDelegate();
    // Nobody is logged in when both the services' account and the temporary one are empty.
    const bool noAccount = (!app || app->currentUserScheduleSystemUserUUID().isEmpty()) &&
                           UserDefaults::standard().stringForKey(QXTempScheduleSystemUserUUID).isEmpty();
    if (noAccount) {
        Alerts::systemAlert(
            QStringLiteral("Open Project"),
            startingNewFile_
                ? QStringLiteral("In order to identify you as the file owner of the new file, please log "
                                 "in to your account first. After logging in, restart the new file.")
                : QStringLiteral("In order to determine your permissions in this file, please log in to "
                                 "the your account first. After logging in, reopen the file."),
            true);
        if (app)
            QTimer::singleShot(0, qApp, [] {
                Alerts::guarded(QStringLiteral("Document, windowControllerDidLoadNib - log in"), [] {
                    if (AppServices *services = AppServices::shared())
                        services->loginToScheduleSystem();
                });
            });
        // Closing is put off to the event loop, since this runs while the window is still being
        // loaded. closing_ is raised right away so that showWindows does not show the window and
        // no confirmation is asked.
        QTimer::singleShot(0, this, [this] { close(); });
        closing_ = true;
        return;
    }

    synchronizeScrolling(true);
    if (startingNewFile_) {
        // The controller may be deleted before the timer fires; the QPointer then reads as null
        // and the save panel is not shown.
        QPointer<WindowController> controller(windowController);
        // The save panel runs its own event loop, so it waits until the loading of the window has
        // returned.
        QTimer::singleShot(0, this, [this, controller] {
            Alerts::guarded(QStringLiteral("Document, getFileNameForNewFile"), [this, controller] {
                if (controller && !closed_)
                    getFileNameForNewFile(controller);
            });
        });
    } else if (currentProduction_) {
        setupWindowForProduction();
        w->tfTitle->setFocus();
    }
    refreshTimecode();
    // Removed again in windowWillClose, and by the destructor for a document that never reached
    // it.
    NotificationCenter::defaultCenter().addObserver(
        this, KorvaneSceneCreditedNotification, [this](const Notification &n) {
            Alerts::guarded(QStringLiteral("Document, sceneCredited:"), [this, &n] { sceneCredited(n); });
        });
}

// Fills the main window from the loaded production. It runs after opening, after creating a file
// and after a reset, so its steps must bear repetition: lists are cleared before filling, the
// timer and the observer are replaced, and the publish button is connected once.
void Document::setupWindowForProduction()
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return;
    const bool episodic = currentProduction_->productionType() == Production::EpisodicSeries;
    auto showEpisodeControls = [w, episodic] {
        w->lblEpisode->setVisible(episodic);
        w->cmbEpisode->setVisible(episodic);
        w->cmdAddEpisode->setVisible(episodic);
    };
    showEpisodeControls();
    w->tfTitle->setText(currentProduction_->title());
    w->tfTitle->setReadOnly(true);
    w->imgTitleLock->setPixmap(keyImage());
    // The windows of other productions of the same title now name their files too.
    for (Document *document : DocumentController::sharedDocumentController().documents())
        document->refreshWindowTitle();
    refreshWindowTitle();

    scenesCurrentSortOrderIdentifier_ = QStringLiteral("sceneNumber");
    const RecordList<Episode> &episodes = currentProduction_->episodes();
    skipIt_ = true;
    {
        // Filling the box moves its current row; the blocker keeps that from being taken as the
        // user changing episodes.
        const QSignalBlocker blocker(w->cmbEpisode);
        w->cmbEpisode->clear();
        for (const auto &episode : episodes)
            w->cmbEpisode->addItem(episode->episodeNumber());
        const QString key =
            QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction_->productionUUID());
        UserDefaults &defaults = UserDefaults::standard();
        const QString stored = defaults.stringForKey(key);
        // Brings back the episode last selected in this production. With three episodes and the
        // third one stored, the loop ends with index 2; a stored UUID that matches none falls back
        // to 0, and a list without episodes gives -1.
        if (!stored.isEmpty() && episodes.size() != 1) {
            int index = 0;
            for (int i = 0; i < episodes.size(); ++i) {
                if (episodes.at(i)->episodeUUID() == stored) {
                    index = i;
                    break;
                }
            }
            w->cmbEpisode->setCurrentIndex(episodes.isEmpty() ? -1 : index);
        } else {
            w->cmbEpisode->setCurrentIndex(episodes.isEmpty() ? -1 : 0);
            // The first episode is recorded when nothing was stored under the key; a value that
            // exists is not overwritten.
            if (!defaults.hasStoredValue(key) && !episodes.isEmpty())
                defaults.setString(episodes.first()->episodeUUID(), key);
        }
    }
    // Hidden first and shown again for a file owner whose selected episode may be deleted. The
    // episode has to be selected in the box before this point.
    w->cmdDeleteEpisode->hide();
    auto user = currentProduction_->currentUser();
    if (auto episode = selectedEpisode(); episode && user && user->fileOwnerFlag() &&
                                          currentProduction_->episodeCanBeDeleted(episode->episodeUUID()))
        w->cmdDeleteEpisode->show();
    skipIt_ = false;

    currentScenesList_ = 1;
    {
        // The tab is moved without its signal because displaySceneList is called for the same list
        // just below.
        const QSignalBlocker blocker(w->tbScenes);
        w->tbScenes->setCurrentIndex(0);
    }
    connectSceneLists();
    displaySceneList(1);
    configureForCurrentUser();
    // Repeated after the list and the user's rights have been applied, so that the production type
    // decides last on the episode controls.
    showEpisodeControls();

    // Data sharing. A whole copy owed to those who accepted, which did not go up before the file was closed,
    // goes up with the next publish.
    fileUploadRequiredAfterNextPost_ =
        fileUploadRequiredAfterNextPost_ || sharing_->copyOwedToAcceptedParticipants();
    // A running timer would make startCheckForUpdatesTimer return without doing anything, so the
    // old one is stopped first.
    stopDataUpdatesTimer();
    // Removing before adding keeps a second call from leaving two observers that would both answer
    // the notification.
    NotificationCenter::defaultCenter().removeObserver(this, QXPostChangesFrequenceyChangedNotification);
    NotificationCenter::defaultCenter().addObserver(
        this, QXPostChangesFrequenceyChangedNotification, [this](const Notification &n) {
            Alerts::guarded(QStringLiteral("Document, publishFrequencyChanged"),
                            [this, &n] { publishFrequencyChanged(n); });
        });
    // Qt cannot recognise a repeated connection to a lambda, so a flag remembers it. Without it,
    // one click after a reset would publish twice.
    if (!publishConnected_) {
        publishConnected_ = true;
        connect(w->cmdPublish, &QPushButton::clicked, this, [this] {
            Alerts::guarded(QStringLiteral("Document, publish:"), [this] { publish(nullptr); });
        });
    }
    // The download offer waits for the service's count of waiting changes, however long it takes to come.
    checkForDataUpdates(nullptr, [this] {
        Alerts::guarded(QStringLiteral("Document, shouldUpdatesBeDownloaded"),
                        [this] { sharing_->shouldUpdatesBeDownloaded(); });
    });
    startCheckForUpdatesTimer();
}

std::shared_ptr<Episode> Document::selectedEpisode() const
{
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return nullptr;
    const int index = w->cmbEpisode->currentIndex();
    const RecordList<Episode> &episodes = currentProduction_->episodes();
    // The box was filled in the order of the episodes, so its row is the index in the list. Null
    // means no window, no production or no selection.
    return index >= 0 && index < episodes.size() ? episodes.at(index) : nullptr;
}

void Document::configureForCurrentUser()
{
    MainWindow *w = mainWindow();
    auto user = currentProduction_ ? currentProduction_->currentUser() : nullptr;
    if (!w || !user)
        return;
    // Lists 2 and 3 have just the scripts button hidden here. In list 1 the scripts and scene
    // editing buttons follow the user's rights: the file's creator has them, and so does the
    // script manager of the selected episode.
    if (currentScenesList_ == 2 || currentScenesList_ == 3) {
        w->cmdScripts->hide();
    } else if (currentScenesList_ == 1) {
        const auto episode = selectedEpisode();
        const bool allowed = user->fileCreatorFlag() ||
                             (episode && episode->scriptManagerParticipantUUID() == user->participantUUID());
        for (QWidget *button :
             std::initializer_list<QWidget *>{w->cmdScripts, w->cmdSceneUp, w->cmdSceneDown, w->cmdSceneAdd,
                                              w->cmdSceneDelete, w->cmdSceneRevise})
            button->setVisible(allowed);
    }
    w->cmdUnlockTitle->setVisible(user->fileOwnerFlag());
    w->imgTitleLock->setVisible(user->fileOwnerFlag());
}

void Document::synchronizeScrolling(bool synchronize)
{
    // The former connections go first, so turning the link on twice does not double it.
    for (const auto &connection : std::as_const(scrollConnections_))
        disconnect(connection);
    scrollConnections_.clear();
    MainWindow *w = mainWindow();
    if (!synchronize || !w)
        return;
    QScrollBar *scenes = w->scrScenes->verticalScrollBar();
    QScrollBar *details = w->scrDetails->verticalScrollBar();
    // The two bars drive each other without looping, because setValue signals nothing when the
    // value is unchanged: scenes moves to 40, details follows to 40, and the call back to scenes
    // finds 40 already there.
    scrollConnections_ << connect(scenes, &QScrollBar::valueChanged, details, &QScrollBar::setValue)
                       << connect(details, &QScrollBar::valueChanged, scenes, &QScrollBar::setValue);
}

void Document::sceneCredited(const Notification &notification)
{
    MainWindow *w = mainWindow();
    const auto scene = notification.objectAs<std::shared_ptr<Scene>>();
    if (!w || !scene)
        return;
    // The notification may carry another object for the same scene, so the UUID is compared rather
    // than the pointer. The row found serves both tables.
    for (int row = 0; row < scenes_.size(); ++row) {
        if (scenes_.at(row)->sceneUUID() != scene->sceneUUID())
            continue;
        // The cached row is dropped before the tables reload it; otherwise they could draw the old
        // contents again.
        if (sceneRowCache_)
            sceneRowCache_->forget(scene->sceneUUID());
        for (QTableView *table : {w->tvScenesCurrentScenes, w->tvDetails})
            if (SceneListModel *model = modelForTable(table))
                model->reloadRow(row);
        break;
    }
    // The totals count the episode's scenes, listed or not.
    fillStatistics();
}

void Document::refreshTimecode()
{
    MainWindow *w = mainWindow();
    if (!w)
        return;
    const QDateTime start = appDelegate() ? appDelegate()->timecodeStart() : QDateTime();
    if (!start.isValid()) {
        MainWindow::setLabelText(w->lblTimecode, localized(QStringLiteral("Not set")), Qt::white);
        return;
    }
    const QString text = localized(QStringLiteral("Started: %1 %2"))
                             .arg(QLocale().toString(start.date(), QLocale::ShortFormat),
                                  start.time().toString(QStringLiteral("HH:mm:ss")));
    const QString format = QStringLiteral("MM/dd/yyyy");
    // A start from today is shown in red and one from another day in yellow, so a timecode left
    // over from yesterday stands out.
    const bool today = start.date().toString(format) == QDate::currentDate().toString(format);
    MainWindow::setLabelText(w->lblTimecode, text, namedColor(today ? korvaneRed : korvaneYellow));
}

void Document::refreshWindowTitle()
{
    // Does nothing before the window is loaded; setupWindowForProduction sets the title later.
    if (MainWindowController *controller = mainWindowController(); controller && controller->isWindowLoaded())
        controller->window()->setWindowTitle(windowTitleForDocumentDisplayName(displayName()));
}

QString Document::windowTitleForDocumentDisplayName(const QString &displayName) const
{
    if (!currentProduction_)
        return displayName;
    // Two open files of one production (a shared copy beside the original) are told apart by their files:
    // the file's name, or its whole path where the names are the same too.
    const QString title = currentProduction_->title();
    bool sameTitle = false, sameName = false;
    // Compares with the other open documents that have a production. If two are titled "Harbor" in
    // files "a" and "b", they show "Harbor - a" and "Harbor - b"; if both files are named "a" in
    // different folders, the full paths are shown.
    for (const Document *other : DocumentController::sharedDocumentController().documents())
        if (other != this && other->currentProduction_ && other->currentProduction_->title() == title) {
            sameTitle = true;
            sameName = sameName || QFileInfo(other->fileURL_).fileName() == QFileInfo(fileURL_).fileName();
        }
    if (!sameTitle)
        return title;
    return QStringLiteral("%1 - %2").arg(title, sameName ? QDir::toNativeSeparators(fileURL_)
                                                         : QFileInfo(fileURL_).fileName());
}

bool Document::windowShouldClose()
{
    // The decision was made earlier, by close() or by a previous answer, so the user is not asked
    // again.
    if (closing_)
        return true;
    // The file is being uploaded or replaced: the production closes once the publish has ended.
    if (publishInProgress_ || publishing_) {
        Alerts::messageOnly(publishingRefusalTitle(),
                            QStringLiteral("The production is being published. It can be closed once the "
                                           "publish is done."));
        return false;
    }
    const int answer =
        Alerts::alert(QStringLiteral("messageOnly"), QStringLiteral("MESSAGE1026TITLE"),
                      QStringLiteral("MESSAGE1026"), {QStringLiteral("NO"), QStringLiteral("YES")}, 1, false);
    // Answer 1 keeps the window open. Otherwise closing_ is raised, and a further request to close
    // passes without a question.
    if (answer == 1)
        return false;
    closing_ = true;
    return true;
}

// Takes the production apart as the main window closes. The order matters: timers and scenes
// first, then the other windows, which may still show records, and the database last. The steps
// are guarded one by one, so a failure in one does not keep the rest from running.
void Document::windowWillClose()
{
    closing_ = true;
    Alerts::guarded(QStringLiteral("Document, windowWillClose - step 1"), [this] {
        stopDataUpdatesTimer();
        // The production has to be there to take its scenes back, so this comes before it is
        // reset.
        if (currentProduction_)
            currentProduction_->releaseScenesAlsoDeleting(scenes_, false);
        scenes_.clear();
        shownScenes().setWhole();
        synchronizeScrolling(false);
        if (MainWindow *w = mainWindow()) {
            w->tvScenesCurrentScenes->reset();
            w->tvDetails->reset();
        }
    });
    NotificationCenter::defaultCenter().removeObserver(this, QXPostChangesFrequenceyChangedNotification);
    NotificationCenter::defaultCenter().removeObserver(this, KorvaneSceneCreditedNotification);
    Alerts::guarded(QStringLiteral("Document, windowWillClose - step 3"), [this] { closeAllWindows(); });
    Alerts::guarded(QStringLiteral("Document, windowWillClose - step 2"), [this] {
        closeCurrentProductionDatabase();
        currentProduction_.reset();
    });
    // Done again outside the guard, so both are let go even when the step above was cut short by
    // an exception.
    currentProduction_.reset();
    database_.reset();
    finishClosing();
}

void Document::closeAllWindows()
{
    // The list of controllers is read afresh on each round because closing one changes it, and may
    // close others too.
    for (;;) {
        WindowController *other = nullptr;
        for (WindowController *controller : windowControllers()) {
            // The main window's controller is recognised by its nib name and left open; a reset
            // still needs it.
            if (controller->windowNibName() != windowNibName()) {
                other = controller;
                break;
            }
        }
        if (!other)
            return;
        other->close();
        // A controller that would not close is let go, so the walk always ends.
        if (windowControllers().contains(other))
            removeWindowController(other);
    }
}

void Document::windowDidBecomeKey()
{
    DocumentController::sharedDocumentController().setKeyDocument(this);
    configureMenus();
    Q_EMIT becameKey(this);
}

// Data sharing.
void Document::checkForDataUpdates(QObject *, const std::function<void()> &answered)
{
    // Used where no request is sent. The callback is posted rather than called, so it does not run
    // inside this function, just as it would not with a real reply.
    const auto notAsked = [this, &answered] {
        if (answered)
            QTimer::singleShot(0, this, answered);
    };
    MainWindow *w = mainWindow();
    if (!w || !currentProduction_)
        return notAsked();
    if (currentProduction_->publishedDate().isEmpty()) {
        w->bxChangesToUpload->hide();
        w->bxChangesToDownload->hide();
        return notAsked();
    }
    // Rows of a batch whose end was never heard are still to send, as the unsent ones are.
    const qint64 waiting = database_ ? ChangeBatchUpload::rowsToSend(*currentProduction_) : 0;
    w->bxChangesToUpload->setVisible(waiting > 0);
    // Batches of the others waiting on the service: asked only while the box does not already say so, and
    // only from a machine that is online and signed in.
    AppServices *app = appDelegate();
    const QString account = UserDefaults::standard().stringForKey(QXScheduleSystemUserUUID);
    if (!w->bxChangesToDownload->isHidden() || account.isEmpty() || (app && !app->hasInternetConnection()))
        return notAsked();
    // The reply may come after the window is gone, and the QPointer shows that.
    QPointer<MainWindow> window(w);
    QXScheduleRequests::send(
        QXScheduleRequests::checkForDataUpdates(
            withSignedInDevice({{QXSOAPProductionUUID, currentProduction_->productionUUID()},
                                {QXSOAPLastDownloadedBatchID,
                                 QString::number(currentProduction_->lastDataSharingBatchIDDownloaded())},
                                {QXScheduleSystemUserUUID, account}})),
        QXScheduleRequests::checkForDataUpdatesResult, 600, this,
        [window, answered](const URLResponse &response, const ServiceReply &reply) {
            // A failed or empty reply leaves the box as it is, yet the callback still runs, so the
            // caller learns that the wait is over. It is dropped when the window no longer exists.
            if (window && !response.transportError && reply.hasNoFailure() && !reply.text().isEmpty())
                window->bxChangesToDownload->setVisible(reply.field(1).toLongLong() != 0);
            if (answered && window)
                answered();
        });
}

void Document::startCheckForUpdatesTimer()
{
    if (!currentProduction_ || currentProduction_->publishedDate().isEmpty() || dataUpdatesTimer_)
        return;
    AppServices *app = appDelegate();
    const auto master = app ? app->masterData() : nullptr;
    const QString frequency = master ? master->settingValueForKey(QXPublishFrequency) : QString();
    // The stored setting chooses the pace: "0" gives 60 seconds, "1" gives 600 and "2" gives 1800.
    // Another value, or no master data, leaves 0 and no timer is started. The interval is in
    // milliseconds, so 600 becomes 600000.
    int seconds = 0;
    if (frequency == QStringLiteral("0"))
        seconds = 60;
    else if (frequency == QStringLiteral("1"))
        seconds = 600;
    else if (frequency == QStringLiteral("2"))
        seconds = 1800;
    if (seconds == 0)
        return;
    dataUpdatesTimer_ = new QTimer(this);
    dataUpdatesTimer_->setInterval(seconds * 1000);
    // Every minute the tick looks for waiting changes; at the slower paces it publishes (asking first).
    const bool publishes = seconds != 60;
    connect(dataUpdatesTimer_, &QTimer::timeout, this, [this, publishes] {
        if (publishes) {
            // A publish that throws is reported once and stops the timer, so the same alert does
            // not return at each interval.
            if (!Alerts::guarded(QStringLiteral("Document, publish: - timer"),
                                 [this] { publish(dataUpdatesTimer_); }))
                stopDataUpdatesTimer();
            return;
        }
        // A check that failed once fails again: it is reported once and the checks stop.
        if (!Alerts::guarded(QStringLiteral("Document, checkForDataUpdates - timer"),
                             [this] { checkForDataUpdates(dataUpdatesTimer_); }))
            stopDataUpdatesTimer();
    });
    dataUpdatesTimer_->start();
}

void Document::stopDataUpdatesTimer()
{
    if (!dataUpdatesTimer_)
        return;
    dataUpdatesTimer_->stop();
    // This can be called from the timer's own timeout handler, where deleting it at once would
    // destroy an object still in use. Clearing the pointer lets startCheckForUpdatesTimer make a
    // new one.
    dataUpdatesTimer_->deleteLater();
    dataUpdatesTimer_.clear();
}

void Document::publishFrequencyChanged(const Notification &)
{
    // The interval is fixed when the timer is made, so a new frequency means a new timer.
    stopDataUpdatesTimer();
    startCheckForUpdatesTimer();
}

// Reset as new production.
void Document::resetAsNewProduction(QObject *)
{
    if (!currentProduction_ || !database_)
        return;
    if (!Alerts::guarded(QStringLiteral("Document, resetAsNewProduction:reset"), [this] {
            // The prepared statements are released before the tables are rewritten under them. If
            // this step fails, the method returns and the loaded production is not exchanged.
            currentProduction_->finalizeAllProductionStatements();
            ProductionReset::resetDatabase(*database_, Record::newUUID());
        }))
        return;
    // The records loaded so far carry the former identity: the production's other windows close, and the
    // production is read again from the file under its new identity.
    Alerts::guarded(QStringLiteral("Document, resetAsNewProduction:reopen"), [this] {
        // The other windows close while the old production still exists, since they may be showing
        // its records.
        closeAllWindows();
        closeCurrentProductionDatabase();
        currentProduction_.reset();
        QString error;
        // Thrown so that the surrounding guard reports it and the remaining steps are skipped; the
        // production is null by then, which leads to the close below.
        if (!openDatabaseAt(fileURL_, &error))
            throw std::runtime_error(error.toStdString());
        currentProduction_ = std::make_shared<Production>(database_, false);
        setCurrentUserForCurrentProduction();
        setupWindowForProduction();
    });
    // Without its production the window has nothing to show.
    if (!currentProduction_)
        close();
}

// Closing the document.
void Document::close()
{
    // Closing can come round again through the main window or a posted timer, and a document
    // already closed has nothing left to do.
    if (closed_)
        return;
    closing_ = true;
    if (MainWindowController *controller = mainWindowController()) {
        // Closing the main window normally runs windowWillClose, which does the whole teardown and
        // sets closed_. The steps below serve a document that has no main window, or one whose
        // window did not finish the job.
        controller->close();
        if (closed_)
            return;
    }
    closeAllWindowControllers();
    Alerts::guarded(QStringLiteral("Document, close - closing the database"),
                    [this] { closeCurrentProductionDatabase(); });
    currentProduction_.reset();
    database_.reset();
    finishClosing();
}

void Document::finishClosing()
{
    // Both ways of closing end here, and the flag lets documentClosed be sent once.
    if (closed_)
        return;
    closed_ = true;
    Q_EMIT documentClosed(this);
}

// ---- characters after an import ----

void Document::letUserPickEpisodicForCharactersStartingCharactersForEpisode(
    RecordList<Character> &characters, const RecordList<Character> &startingCharacters,
    const std::shared_ptr<Episode> &episode)
{
    // Takes the characters that existed before the import out of the caller's own list, so the new
    // ones remain: A, B, C with A known before leaves B, C. Removing shifts the later indexes, so
    // the inner loop stops after a removal.
    for (const auto &starting : startingCharacters) {
        for (qsizetype i = 0; i < characters.size(); ++i) {
            if (characters.at(i)->characterUUID() == starting->characterUUID()) {
                characters.removeAt(i);
                break;
            }
        }
    }
    // When there were characters before, the new ones are first placed in the imported episode. In
    // a production that had none they keep the episode they came with, and the window lets the
    // user sort them out.
    if (!startingCharacters.isEmpty() && episode) {
        for (const auto &character : std::as_const(characters)) {
            character->setEpisodeUUID(episode->episodeUUID());
            character->save();
        }
    }
    auto *controller = new NewCharactersWindowController;
    addWindowController(controller);
    QWidget *window = controller->window();
    window->setWindowTitle(QStringLiteral("Configure Characters"));
    // The delegate is set before the window runs, because newCharactersViewIsDone is what numbers
    // the characters and ends the dialog.
    controller->contentViewController()->setDelegate(this);
    controller->contentViewController()->displayCharactersForEpisode(characters, episode);
    ModalRunner::current().runDialog(qobject_cast<QDialog *>(window), controller->windowNibName());
    controller->close();
}

void Document::newCharactersViewIsDone(NewCharactersViewController *controller)
{
    const auto production = currentProduction_;
    const QString episodeUUID = controller->episode() ? controller->episode()->episodeUUID() : QString();
    // The highest number among characters without an episode, those of the whole series.
    qint64 series = production->maxCharacterNumberForEpisodeUUID(QString());
    qint64 inEpisode = production->maxCharacterNumberForEpisodeUUID(episodeUUID);
    // No character of this episode has a number yet. With a starting number of 100 and a series
    // maximum of 12, inEpisode becomes 99 and the first character gets 100. If the setting is
    // missing, or not above the series maximum, counting goes on from the series.
    if (inEpisode == 0) {
        const qint64 starting = production->settingValueForKey(QXStartingEpisodeCharacterNumber).toLongLong();
        inEpisode = starting > series ? starting - 1 : series;
    }
    const RecordList<Character> &characters = controller->characters();
    for (const auto &character : characters) {
        if (character->episodeUUID().isEmpty()) {
            const qint64 before = series;
            character->setCharacterNumber(QString::number(++series));
            // Keeps the episode's numbers clear of the series numbers while they share a range.
            // From 12 and 12, two new series characters get 13 and 14 and pull inEpisode along to
            // 14, so the first episode character gets 15. With inEpisode at 99 nothing moves.
            if (inEpisode <= before)
                inEpisode = series;
        }
        character->save();
    }
    // A second pass, because the episode numbers can be given out once the series numbers above
    // are settled.
    for (const auto &character : characters) {
        if (!character->episodeUUID().isEmpty()) {
            character->setCharacterNumber(QString::number(++inEpisode));
            character->save();
        }
    }
    menuCharacters(controller);
    // Ends the modal run started by letUserPickEpisodicForCharactersStartingCharactersForEpisode,
    // which then closes the controller.
    if (auto *dialog = qobject_cast<QDialog *>(controller->view()->window()))
        dialog->done(QDialog::Accepted);
}

ParticipantsWindowController *Document::menuParticipants(QObject *)
{
    // The first function builds and fills a new window; the second refreshes the contents of the
    // participants window.
    return bringForwardOrOpen<ParticipantsWindowController>(
        [this] {
            auto *made = new ParticipantsWindowController;
            made->contentViewController()->setRequestContext(this);
            made->contentViewController()->setAcceptedInvitationsCheck(
                [document = QPointer<Document>(this)](QObject *sender) {
                    if (document)
                        document->sharing().checkForAcceptedInvitations(sender);
                });
            made->contentViewController()->setProduction(currentProduction_);
            made->window()->setWindowTitle(
                ParticipantsWindowController::windowTitleForDocumentDisplayName(displayName()));
            return made;
        },
        [](ParticipantsWindowController *made) { made->contentViewController()->refreshView(); });
}

UnitsWindowController *Document::menuPUnitManagement(QObject *)
{
    // Works like menuParticipants, but the units view needs no more than the production.
    return bringForwardOrOpen<UnitsWindowController>(
        [this] {
            auto *made = new UnitsWindowController;
            made->contentViewController()->setProduction(currentProduction_);
            made->window()->setWindowTitle(
                UnitsWindowController::windowTitleForDocumentDisplayName(displayName()));
            return made;
        },
        [](UnitsWindowController *made) { made->contentViewController()->refreshView(); });
}
