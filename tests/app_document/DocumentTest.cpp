/*
 * Takes production files through their life as documents: made new, opened, refused, upgraded,
 * closed and reopened. The tests queue answers for the dialogs before the step that asks, then
 * check what was asked, the document that came back and the file on disk. Refusals are held
 * against a hash taken just before opening, so a file that is turned away must stay byte for byte
 * the same. Documents go away some time after they close, which is why many checks wait or hold a
 * guarded pointer.
 */
#include "support/DocumentFixture.h"

#include "app/AppController.h"
#include "app/DocumentController.h"
#include "app/MainWindow.h"
#include "app/MainWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/ProductionFileFormat.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/UnitParticipant.h"
#include "support/FileChangeCounter.h"
#include "support/InstalledAppController.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <sqlite3.h>

namespace {
// Stands for a person with a login who was never added to the productions made here.
const QString otherAccount = QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002");

// A window of the production other than the main window, noting whether the database was open as it closed.
class SideWindowController : public WindowController {
public:
    // Neither pointer is owned. The log is written while the window closes, so it has to outlive
    // the window.
    SideWindowController(Document *document, QStringList *log)
        : WindowController(QStringLiteral("SideWindow")), document_(document), log_(log)
    {
    }

protected:
    void windowWillClose() override
    {
        // The document may already have dropped its database by then, so a null pointer and a
        // closed connection are both noted as closed.
        const auto db = document_->database();
        log_->append(db && db->isOpen() ? QStringLiteral("side window closed, database open")
                                        : QStringLiteral("side window closed, database closed"));
    }

private:
    Document *document_;
    QStringList *log_;
};

// How many of this process's open files are the file at `path`.
int handlesOn(const QString &path)
{
    // The links under /proc/self/fd name the resolved file, so the path is made canonical first; a
    // path through a symbolic link would otherwise match nothing.
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        count += fd.symLinkTarget() == target ? 1 : 0;
    return count;
}

// The statement's result is only expected, not asserted, so the connection is closed after a
// failure too. The error text is read before closing, while the connection still holds it.
void execSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}
} // namespace

// A new file is made whole in one write before it takes its place: its tables, its production and the
// records every production starts with.
TEST_F(DocumentTest, ANewProductionIsMadeInOneWrite)
{
    const QString path = dir.filePath(QStringLiteral("Pilot.korvaneqx"));
    // Filled in by the callback that newProduction runs, so the count is the one at that moment
    // and not the one after the document came back. If the callback did not run, the zero would
    // fail the check.
    quint32 writes = 0;
    Document *document = newProduction(path, QStringLiteral("Ada"), QStringLiteral("Lovelace"),
                                       [&] { writes = fileChangeCounter(path); });
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(writes, 1u);
    EXPECT_EQ(document->currentProduction()->episodes().size(), 1);
    // The new file is put together under this name beside its final place, and the name must be
    // gone once the file has moved there.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".new")));
}

// A production made new is worked on as one opened from its file: its connection keeps as many of the
// file's pages in memory between reads.
TEST_F(DocumentTest, ANewProductionKeepsAsManyPagesInMemoryAsAnOpenedOne)
{
    const QString path = dir.filePath(QStringLiteral("Pilot.korvaneqx"));
    Document *document = newProduction(path);
    ASSERT_NE(document, nullptr);
    // Read before the document is closed, since the connection goes with it.
    const qint64 made =
        document->currentProduction()->database()->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    document->close();
    Document *reopened = open(path);
    ASSERT_NE(reopened, nullptr);
    const qint64 opened =
        reopened->currentProduction()->database()->scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
    EXPECT_EQ(made, opened);
    // The sign turns the comparison round: -16 * 1024 is -16384, or 16 MiB, and a larger cache is
    // a smaller number. A value of -20000 passes, while -2000 fails.
    EXPECT_LE(opened, -16 * 1024) << "kibibytes, as a negative size gives them";
}

// Checks the new production in memory first, then closes it and opens the file again, so that what
// was only right in the running document would show up as a difference.
TEST_F(DocumentTest, NewProductionHasItsRecordsItsOwnerAndReopensTheSame)
{
    const QString path = dir.filePath(QStringLiteral("Pilot.korvaneqx"));
    Document *document = newProduction(path);
    ASSERT_NE(document, nullptr);

    // The first request is taken, not the last, because the save panel comes before anything else
    // that may be asked while the production is made.
    const ModalRequest panel = runner().asked().first();
    EXPECT_EQ(panel.kind, ModalRequest::Kind::SavePanel);
    EXPECT_EQ(panel.proposedFileName, QStringLiteral("New Production.korvaneqx"));
    EXPECT_EQ(panel.fileTypes, QStringList{QStringLiteral("korvaneqx")});
    EXPECT_EQ(panel.title, localized(QStringLiteral("STARTNEWFILETITLE")));

    auto production = document->currentProduction();
    // The title comes from the chosen file name without its extension: Pilot.korvaneqx gives
    // "Pilot".
    EXPECT_EQ(production->title(), QStringLiteral("Pilot"));
    EXPECT_EQ(document->mainWindow()->windowTitle(), QStringLiteral("Pilot"));
    EXPECT_FALSE(document->mainWindow()->tfTitle->isReadOnly());
    auto user = production->currentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->fileCreatorFlag());
    EXPECT_TRUE(user->fileOwnerFlag());
    EXPECT_EQ(user->scheduleSystemUserUUID(), app.account);
    EXPECT_EQ(user->fullName(), QStringLiteral("Ada Lovelace"));

    // The settings hold the UUIDs of the built-in department and title. The creator's membership
    // of the main unit is compared with the same two values below, so the records and the settings
    // must agree.
    const QString continuity = production->settingValueForKey(QXContinuityDepartmentUUID);
    const QString supervisor = production->settingValueForKey(QXScriptSupervisorTitleUUID);
    EXPECT_EQ(production->getDepartmentForUUID(continuity)->title(), QStringLiteral("Continuity"));
    EXPECT_EQ(production->getDepartmentParticipantTitleForUUID(supervisor)->title(),
              QStringLiteral("Script Supervisor"));
    auto membership = production->getUnitParticipantForParticipantUUIDForUnitUUID(user->participantUUID(),
                                                                                  production->mainUnitUUID());
    ASSERT_NE(membership, nullptr);
    EXPECT_EQ(membership->departmentUUID(), continuity);
    EXPECT_EQ(membership->departmentParticipantTitleUUID(), supervisor);
    EXPECT_EQ(production->episodes().size(), 1);

    // Copied as plain strings, because the records they come from are released before the reopened
    // file is compared with them.
    const QString productionUUID = production->productionUUID();
    const QString participantUUID = user->participantUUID();
    // The test's own shared pointers are let go before closing, so that they don't keep the
    // production and its records alive past their document.
    production.reset();
    user.reset();
    membership.reset();
    document->close();
    EXPECT_EQ(ProductionFileFormat::checkFile(path).formatVersion,
              ProductionFileFormat::currentFormatVersion);

    Document *reopened = open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->currentProduction()->productionUUID(), productionUUID);
    EXPECT_EQ(reopened->currentProduction()->currentUser()->participantUUID(), participantUUID);
    EXPECT_EQ(reopened->currentProduction()->currentUser()->fullName(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(reopened->mainWindow()->tfTitle->text(), QStringLiteral("Pilot"));
    EXPECT_TRUE(reopened->mainWindow()->tfTitle->isReadOnly());
    // The same pointer has to come back, and the count below shows that no second document was
    // registered on the way.
    EXPECT_EQ(open(path), reopened) << "a file open already is brought to the front, not opened twice";
    EXPECT_EQ(DocumentController::sharedDocumentController().documents().size(), 1);
}

// The same path is used three times: over a file that is no production, over a production that is
// open, and with the panel cancelled. Only the first may change what is on disk.
TEST_F(DocumentTest, NewProductionReplacesTheChosenFileAndCancelLeavesNothing)
{
    const QString path = dir.filePath(QStringLiteral("Old.korvaneqx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Plain text, so the format check can pass later only if the whole file was replaced.
    old.write("not a production");
    old.close();
    Document *document = newProduction(path);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(ProductionFileFormat::checkFile(path).ok());
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".new")));
    document->close();

    // Not over a production that is open.
    Document *first = open(path);
    ASSERT_NE(first, nullptr);
    const QByteArray openBytes = fileHash(path);
    runner().reset();
    // Two answers for two questions: the panel returns the path of the open file, then the message
    // saying so is dismissed. The wait below is for exactly these two requests.
    runner().answerPanel(path);
    runner().answer(1);
    DocumentController::sharedDocumentController().openUntitledDocumentAndDisplay();
    EXPECT_TRUE(waitFor([&] { return runner().asked().size() == 2; }));
    EXPECT_EQ(runner().lastAsked().message,
              localized(QStringLiteral("PRODUCTIONFILEISOPEN")).arg(QStringLiteral("Old.korvaneqx")));
    EXPECT_TRUE(
        waitFor([] { return DocumentController::sharedDocumentController().documents().size() == 1; }));
    // The hash was taken with the document already open, so opening's own writes can't be mistaken
    // for a change made by the refused command.
    EXPECT_EQ(fileHash(path), openBytes);
    first->close();

    // An empty list of files is how a cancelled panel answers.
    runner().answerPanel(QStringList{});
    Document *cancelled = DocumentController::sharedDocumentController().openUntitledDocumentAndDisplay();
    EXPECT_TRUE(
        waitFor([&] { return DocumentController::sharedDocumentController().documents().isEmpty(); }));
    Q_UNUSED(cancelled);
    // The trailing star in the pattern also catches names such as Old.korvaneqx.new and
    // Old.korvaneqx-journal, so leftovers of the replaced or cancelled files would show here.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.korvaneqx*")}, QDir::Files),
              QStringList{QStringLiteral("Old.korvaneqx")});
}

// The file is made under the fixture's account, then opened under another one, and at last with
// only the fallback account set.
TEST_F(DocumentTest, AUserWhoIsNotAParticipantIsTurnedAway)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    runner().reset();

    logInAs(otherAccount);
    runner().answer(1);
    EXPECT_EQ(open(path), nullptr);
    // Asked straight after the refusal and before any waiting, so a connection that was released
    // only when the document is deleted later would be counted.
    EXPECT_EQ(handlesOn(path), 0) << "the database is closed again at once";
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Open Project"));
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("You are not a user in this project."));
    EXPECT_TRUE(waitFor([] { return DocumentController::sharedDocumentController().documents().isEmpty(); }));

    // With no logged-in account the fallback account decides.
    UserDefaults::standard().setString(QString(), QXScheduleSystemUserUUID);
    UserDefaults::standard().setString(QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001"),
                                       QXTempScheduleSystemUserUUID);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->currentProduction()->currentUser()->fileCreatorFlag());
    // Shows that the count of zero above means something: the same function does find the file
    // once it is open. How many handles there are is left open.
    EXPECT_GT(handlesOn(path), 0);
}

// Each case spoils a freshly made production in its own way and names the message expected. The
// file's hash must be the same before and after, also where an upgrade was begun.
TEST_F(DocumentTest, FilesThatAreNotProductionsAreRefusedUntouched)
{
    struct Case {
        const char *name;
        // Changes the file at the given path, with no document open on it. It runs before the hash
        // is taken, so its own writes don't count.
        std::function<void(const QString &)> spoil;
        const char *messageKey;
    };
    const Case cases[] = {
        {"text file renamed",
         [](const QString &p) {
             // The file object closes at the end of the lambda, which writes the text out before
             // the hash is taken.
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("FADE IN:\n\nINT. OFFICE - DAY\n");
         },
         "PRODUCTIONFILENOTPRODUCTION"},
        {"truncated file",
         [](const QString &p) {
             // 4196 bytes are cut off. SQLite pages are a multiple of 512 bytes and 4196 leaves
             // 100 over, so the file no longer ends on a page boundary whatever its page size:
             // 40960 bytes become 36764.
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(f.size() - 4096 - 100));
         },
         "PRODUCTIONFILEDAMAGED"},
        {"newer format", [](const QString &p) { execSql(p, "PRAGMA user_version = 4;"); },
         "PRODUCTIONFILENEWERFORMAT"},
        // A table the upgrade must extend is something else in this file (a view): refused before any
        // upgrade.
        {"view in place of a table",
         [](const QString &p) {
             // Setting the version back to 0 makes the file look like one that needs the upgrade,
             // so the refusal has to come before the upgrade reaches the view.
             execSql(p, "PRAGMA user_version = 0; DROP TABLE tblScene; CREATE VIEW tblScene AS SELECT 1 AS "
                        "SceneUUID;");
         },
         "PRODUCTIONFILEFOREIGNSCHEMA"},
        // A table of ours whose rows the upgrade cannot write (a column it must be given and we never give):
        // the upgrade fails and is undone.
        {"cannot be upgraded",
         [](const QString &p) {
             // Signature may not be null and has no default, so an insert that doesn't name the
             // column fails. The table's own columns and keys are allowed, which lets the file get
             // as far as the upgrade.
             execSql(p, "PRAGMA user_version = 0; DROP TABLE tblKorvaneReport; CREATE TABLE tblKorvaneReport "
                        "(KorvaneReportUUID TEXT PRIMARY KEY, Signature TEXT NOT NULL);");
         },
         "PRODUCTIONFILEUPGRADEFAILED"},
        // A check constraint of the file's own on a table of ours is refused before anything is written.
        {"check of its own",
         [](const QString &p) {
             // A length is never below zero, so the constraint would turn down any report with a
             // UUID. The expected message is the one for a foreign schema, not for a failed
             // upgrade, which shows that it was found first.
             execSql(p, "PRAGMA user_version = 0; DROP TABLE tblKorvaneReport; CREATE TABLE tblKorvaneReport "
                        "(KorvaneReportUUID TEXT PRIMARY KEY CHECK (length(KorvaneReportUUID) < 0));");
         },
         "PRODUCTIONFILEFOREIGNSCHEMA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".korvaneqx"));
        makeProductionFile(path);
        c.spoil(path);
        const QByteArray before = fileHash(path);
        runner().reset();

        runner().answer(1);
        EXPECT_EQ(open(path), nullptr);
        ASSERT_EQ(runner().asked().size(), 1);
        EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Open Project"));
        // Filling in the file name replaces %1 and leaves a %2 in place if the text has one. Only
        // the part before it is compared: "Cannot open %1: %2" for a.korvaneqx would be checked as
        // "Cannot open a.korvaneqx: ". Without a %2 the whole text counts.
        const QString expected = localized(QString::fromLatin1(c.messageKey)).arg(QFileInfo(path).fileName());
        EXPECT_TRUE(runner().lastAsked().message.startsWith(expected.section(QStringLiteral("%2"), 0, 0)))
            << runner().lastAsked().message.toStdString();
        EXPECT_EQ(fileHash(path), before);
        // SQLite keeps its rollback journal under this name, and one left behind would mean a
        // write that was neither finished nor undone.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-journal")));
        EXPECT_TRUE(
            waitFor([] { return DocumentController::sharedDocumentController().documents().isEmpty(); }));
    }
}

// Starts from a current file and takes things away from it, so that the upgrade has both a whole
// table and a single column to bring back.
TEST_F(DocumentTest, AnOlderFileIsBroughtUpToDateOnOpeningAndKeepsItsRecords)
{
    const QString path = dir.filePath(QStringLiteral("Old.korvaneqx"));
    makeProductionFile(path);
    // As an earlier version left it: no format marks, a table and a column it did not have yet.
    execSql(path, "PRAGMA user_version = 0; PRAGMA application_id = 0; DROP TABLE tblSceneNote; "
                  "ALTER TABLE tblParticipant DROP COLUMN InvitationAcceptedDate;");
    runner().reset();
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(runner().asked().isEmpty());
    auto db = document->database();
    EXPECT_TRUE(db->tableExists(QStringLiteral("tblSceneNote")));
    // The count must be exactly 1: zero would mean that the column was not added again.
    EXPECT_EQ(
        db->scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('tblParticipant') WHERE name = "
                                  "'InvitationAcceptedDate'"))
            .toInt(),
        1);
    EXPECT_EQ(document->currentProduction()->currentUser()->fullName(), QStringLiteral("Ada Lovelace"));
    // Closed first, so the version read next is what the upgrade left in the file itself.
    document->close();
    EXPECT_EQ(ProductionFileFormat::checkFile(path).formatVersion,
              ProductionFileFormat::currentFormatVersion);
}

// Closes the main window twice, answering no and then yes. The side window writes down the state
// of the database as it closes, which is how the order of the two is seen.
TEST_F(DocumentTest, ClosingAsksThenClosesTheOtherWindowsBeforeTheDatabase)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    QStringList log;
    auto *side = new SideWindowController(document, &log);
    // The test doesn't delete the side window; from here on it is closed along with the document.
    document->addWindowController(side);
    side->showWindow();
    runner().reset();

    runner().answer(1); // "NO"
    document->mainWindow()->close();
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly"));
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("MESSAGE1026TITLE")));
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE1026")));
    // Answers are numbered from 1 in this order, so 1 is NO and 2 is YES; the third button has no
    // text.
    EXPECT_EQ(runner().lastAsked().buttons, (QStringList{localized("NO"), localized("YES"), QString()}));
    EXPECT_TRUE(document->mainWindow()->isVisible());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_NE(document->currentProduction(), nullptr);

    runner().answer(2); // "YES"
    // Becomes null when the document is deleted. The checks right after closing still use the
    // document itself, so they rely on the deletion coming later, once events are handled.
    QPointer<Document> guard(document);
    document->mainWindow()->close();
    EXPECT_EQ(log, QStringList{QStringLiteral("side window closed, database open")});
    EXPECT_EQ(document->currentProduction(), nullptr);
    EXPECT_EQ(document->database(), nullptr);
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());
    // The requests were not reset between the two closes, so these are the two confirmations and
    // nothing else.
    EXPECT_EQ(runner().asked().size(), 2) << "closing never asks to save";
}

TEST_F(DocumentTest, AFailedClosingStepIsReportedWithItsReasonAndClosingGoesOn)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    // A statement left open on the connection: SQLite refuses to close it.
    sqlite3_stmt *pending = nullptr;
    // sqlite3_close answers SQLITE_BUSY while a prepared statement has not been finalized, so this
    // one statement is enough to make the closing step fail.
    ASSERT_EQ(sqlite3_prepare_v2(document->database()->handle(), "SELECT 1", -1, &pending, nullptr),
              SQLITE_OK);
    runner().reset();
    // Both answers are queued ahead: the first confirms closing, the second dismisses the error
    // message that follows from inside the same call.
    runner().answer(2); // "YES"
    runner().answer(1); // "OK"
    QPointer<Document> guard(document);
    document->mainWindow()->close();
    // The refused close left the connection in being, so the statement is still valid here and can
    // be finalized.
    sqlite3_finalize(pending);

    ASSERT_EQ(runner().asked().size(), 2);
    const ModalRequest error = runner().lastAsked();
    EXPECT_EQ(error.title, QStringLiteral("Error"));
    EXPECT_TRUE(error.message.startsWith(
        QStringLiteral("Document, windowWillClose - step 2\n\nname:DatabaseError\n")))
        << error.message.toStdString();
    EXPECT_TRUE(
        error.message.contains(QStringLiteral("\nreason:Error: failed to close _database with message '")))
        << error.message.toStdString();
    // The error is reported but doesn't stop the rest: the document is still deleted and taken off
    // the list.
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
    EXPECT_TRUE(DocumentController::sharedDocumentController().documents().isEmpty());
}

TEST_F(DocumentTest, ClosingTheDatabaseTwiceDoesNothingTheSecondTime)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    // Kept by the test so that the old connection can still be asked whether it is open after the
    // document has closed it.
    auto database = document->database();
    document->closeCurrentProductionDatabase();
    EXPECT_FALSE(database->isOpen());
    EXPECT_NO_THROW(document->closeCurrentProductionDatabase());
    document->reopenCurrentProductionDatabase();
    // Fetched again from the document, because the reopened database need not be the object held
    // above.
    ASSERT_NE(document->database(), nullptr);
    EXPECT_TRUE(document->database()->isOpen());
    // Production and document must share one connection after reopening; the setting read next
    // shows that the production's queries work through it.
    EXPECT_EQ(document->currentProduction()->database(), document->database());
    EXPECT_EQ(document->currentProduction()->settingValueForKey(QXPaperSize), QStringLiteral("LETTER"));
}

// One document goes through the label's states and then through changing rights. The label and the
// buttons are brought up to date by explicit calls, so each change is followed by its refresh.
TEST_F(DocumentTest, RightsAndTimecodeLabel)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    // A timecode set a day ago is shown in yellow. Further down, one set today is red and an
    // invalid one reads "Not set" in white.
    app.timecode = QDateTime::currentDateTime().addDays(-1);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    MainWindow *w = document->mainWindow();
    // isVisibleTo tells whether the control would show if its window did, so the answer doesn't
    // depend on the window being on screen.
    EXPECT_FALSE(w->cmbEpisode->isVisibleTo(w)) << "a single production hides the episode controls";
    EXPECT_TRUE(w->cmdSceneAdd->isVisibleTo(w));
    EXPECT_TRUE(w->cmdUnlockTitle->isVisibleTo(w));
    EXPECT_EQ(w->lblTimecode->palette().color(QPalette::WindowText), namedColor(korvaneYellow));
    EXPECT_TRUE(w->lblTimecode->text().contains(app.timecode.time().toString(QStringLiteral("HH:mm:ss"))));

    app.timecode = QDateTime::currentDateTime();
    document->refreshTimecode();
    EXPECT_EQ(w->lblTimecode->palette().color(QPalette::WindowText), namedColor(korvaneRed));
    app.timecode = QDateTime();
    document->refreshTimecode();
    EXPECT_EQ(w->lblTimecode->text(), QStringLiteral("Not set"));
    EXPECT_EQ(w->lblTimecode->palette().color(QPalette::WindowText), QColor(Qt::white));

    // Neither creator nor owner: no scene buttons, no title lock; the wish list hides the Scripts button.
    auto user = document->currentProduction()->currentUser();
    // Only the record in memory is changed. The controls keep their old state until
    // configureForCurrentUser reads the flags again.
    user->setFileCreatorFlag(false);
    user->setFileOwnerFlag(false);
    document->configureForCurrentUser();
    EXPECT_FALSE(w->cmdSceneAdd->isVisibleTo(w));
    EXPECT_FALSE(w->cmdScripts->isVisibleTo(w));
    EXPECT_FALSE(w->cmdUnlockTitle->isVisibleTo(w));
    EXPECT_FALSE(w->imgTitleLock->isVisibleTo(w));
    // The script manager of the selected episode may use them.
    document->currentProduction()->episodes().first()->setScriptManagerParticipantUUID(
        user->participantUUID());
    document->configureForCurrentUser();
    EXPECT_TRUE(w->cmdSceneAdd->isVisibleTo(w));
    // The user is still the script manager here, so it is the choice of list alone that hides the
    // Scripts button.
    document->setCurrentScenesList(3);
    document->configureForCurrentUser();
    EXPECT_FALSE(w->cmdScripts->isVisibleTo(w));
}

TEST_F(DocumentTest, MainWindowScreenshot)
{
    app.timecode =
        QDateTime(QDate(2026, 3, 2), QTime(7, 30)); // a fixed moment, so the picture stays the same
    Document *document = newProduction(dir.filePath(QStringLiteral("The Long Night.korvaneqx")));
    ASSERT_NE(document, nullptr);
    MainWindow *w = document->mainWindow();
    // Without the focus there is no text cursor in the title field, which would make the picture
    // differ from run to run.
    w->tfTitle->clearFocus();
    EXPECT_FALSE(saveScreenshot(w, QStringLiteral("MainWindowNewProduction")).isEmpty());
}

// The choice is kept in the user defaults under a key with the production's UUID in it. After a
// second episode is added, the file is opened with three stored values and the selected row is
// compared.
TEST_F(DocumentTest, AnEpisodicSeriesSelectsTheRememberedEpisode)
{
    // Set before the production is made, since that is when its type is decided.
    app.productionType = 2;
    const QString path = dir.filePath(QStringLiteral("Series.korvaneqx"));
    Document *document = newProduction(path);
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    EXPECT_TRUE(document->mainWindow()->cmbEpisode->isVisibleTo(document->mainWindow()));
    const QString key = QStringLiteral("QXLastSelectedEpisode%1").arg(production->productionUUID());
    const QString first = production->episodes().first()->episodeUUID();
    EXPECT_EQ(UserDefaults::standard().stringForKey(key), first) << "the first choice is remembered";
    auto second = std::make_shared<Episode>();
    second->setProductionUUID(production->productionUUID());
    second->setEpisodeNumber(QStringLiteral("2"));
    second->setTitle(QStringLiteral("The Second"));
    // Sorts after the first episode, which puts it at index 1 of the episode box.
    second->setSortOrder(2);
    second->insertIntoDatabase(production->database(), true);
    const QString secondUUID = second->episodeUUID();
    second.reset();
    production.reset();
    document->close();

    struct Case {
        QString stored;
        int selected;
    };
    // The second episode's UUID selects index 1; an unknown UUID falls back to index 0, the same
    // row as the first episode's own UUID.
    for (const Case &c : {Case{secondUUID, 1}, Case{QStringLiteral("no-such-episode"), 0}, Case{first, 0}}) {
        SCOPED_TRACE(c.stored.toStdString());
        UserDefaults::standard().setString(c.stored, key);
        Document *reopened = open(path);
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->mainWindow()->cmbEpisode->currentIndex(), c.selected);
        // For the unknown UUID this means that the fallback to the first episode is shown but not
        // stored.
        EXPECT_EQ(UserDefaults::standard().stringForKey(key), c.stored)
            << "opening never rewrites the choice";
        reopened->close();
    }
}

TEST_F(DocumentTest, TheApplicationDelegateKnowsTheOpenDocumentsAndReopensThem)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    InstalledAppController controller(&app);

    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(controller.documents().size(), 1);
    EXPECT_EQ(controller.documents().first()->documentFilePath(), path);

    // Replaced on disk: the delegate closes the document and opens the file again, with no question asked.
    runner().reset();
    // The document to be replaced may be freed at any time after the next call, so it is watched
    // through a guarded pointer and the new one is looked up by its path.
    QPointer<Document> before(document);
    controller.reopenFileWithFileName(path);
    EXPECT_TRUE(waitFor([&] { return before.isNull(); }));
    EXPECT_TRUE(runner().asked().isEmpty());
    ASSERT_EQ(controller.documents().size(), 1);
    Document *reopened = DocumentController::sharedDocumentController().documentForURL(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_NE(reopened->currentProduction(), nullptr);

    // The menu's Reset as New Production acts on the production in front, with no question asked.
    const QString identity = reopened->currentProduction()->productionUUID();
    // The UUID is taken as a copy beforehand. After the command the same document must hold a
    // production with a different UUID.
    controller.menuFResetAsNewProduction->trigger();
    EXPECT_TRUE(runner().asked().isEmpty());
    ASSERT_NE(reopened->currentProduction(), nullptr);
    EXPECT_NE(reopened->currentProduction()->productionUUID(), identity);

    // The New command asks where to make the file; cancelling leaves no document.
    reopened->close();
    // Queued before the command, which then finds its save panel cancelled.
    runner().answerPanel(QStringList{});
    controller.newDocument(nullptr);
    EXPECT_TRUE(waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::SavePanel; }));
    EXPECT_TRUE(waitFor([&] { return controller.documents().isEmpty(); }));
}

TEST_F(DocumentTest, WithNobodyLoggedInTheWindowAsksForALogInAndCloses)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    runner().reset();
    logInAs(QString());
    runner().answer(1);
    // Guarded, because the document may close and be deleted while the log-in request is dealt
    // with; the wait below accepts a null pointer as well as a closed document.
    QPointer<Document> document = open(path);
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_TRUE(
        runner().lastAsked().message.startsWith(QStringLiteral("In order to determine your permissions")));
    EXPECT_TRUE(waitFor([&] { return document.isNull() || document->isClosed(); }));
    EXPECT_EQ(app.loginRuns, 1);

    // A new production says why it cannot be made yet.
    runner().reset();
    runner().answer(1);
    DocumentController::sharedDocumentController().openUntitledDocumentAndDisplay();
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_TRUE(runner().lastAsked().message.startsWith(
        QStringLiteral("In order to identify you as the file owner")));
    EXPECT_TRUE(waitFor([] { return DocumentController::sharedDocumentController().documents().isEmpty(); }));
    // The count runs on from the first half, so 2 means one log-in for the opened file and one for
    // the new production.
    EXPECT_EQ(app.loginRuns, 2);
}

// The documents are made by hand and not through open(), so that the type name can be given to
// readFromURL directly.
TEST_F(DocumentTest, TheDocumentTypeIsMatchedWithoutRegardToLetterCase)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    struct Case {
        QString type;
        bool opens;
    };
    for (const Case &c :
         {Case{QStringLiteral("ORG.Korvane.Production"), true}, Case{QStringLiteral("public.text"), false}}) {
        SCOPED_TRACE(c.type.toStdString());
        auto *document = new Document;
        DocumentController::sharedDocumentController().addDocument(document);
        // Starts with a text so that an empty string afterwards proves that readFromURL cleared
        // it, on success and on failure.
        QString error = QStringLiteral("unchanged");
        EXPECT_EQ(document->readFromURL(path, c.type, &error), c.opens);
        EXPECT_TRUE(error.isEmpty()) << "a wrong type fails without a message";
        EXPECT_EQ(document->currentProduction() != nullptr, c.opens);
        document->close();
    }
    EXPECT_EQ(Document::writableTypes(), QStringList{Document::productionDocumentType});
}

// Two files of one production open at once (the crew's downloaded copy beside the original): their windows
// are told apart by the file, by its name or, where the names are the same too, by its path.
TEST_F(DocumentTest, TwoOpenFilesOfOneProductionHaveWindowsOfTheirOwnTitles)
{
    const QString original = dir.filePath(QStringLiteral("set/Harbour.korvaneqx"));
    QDir().mkpath(QFileInfo(original).absolutePath());
    makeProductionFile(original);
    // In the first case the file names differ, so the window reads "Harbour - Harbour from
    // Ada.korvaneqx". In the second both files are called Harbour.korvaneqx, so only the full path
    // tells them apart.
    const struct {
        const char *copy;
        bool wholePath;
    } cases[] = {{"crew/Harbour from Ada.korvaneqx", false}, {"crew/Harbour.korvaneqx", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.copy);
        const QString copy = dir.filePath(QString::fromLatin1(c.copy));
        QDir().mkpath(QFileInfo(copy).absolutePath());
        QFile::remove(copy);
        // A byte-for-byte copy, so both files hold the same production under the same UUID and
        // title; the path is all that differs.
        ASSERT_TRUE(QFile::copy(original, copy));
        Document *first = open(original);
        ASSERT_NE(first, nullptr);
        Document *second = open(copy);
        ASSERT_NE(second, nullptr);
        // Both windows name their file, the one opened first too.
        EXPECT_EQ(first->mainWindowController()->window()->windowTitle(),
                  QStringLiteral("Harbour - ") +
                      (c.wholePath ? QDir::toNativeSeparators(original) : QFileInfo(original).fileName()));
        EXPECT_EQ(second->mainWindowController()->window()->windowTitle(),
                  QStringLiteral("Harbour - ") +
                      (c.wholePath ? QDir::toNativeSeparators(copy) : QFileInfo(copy).fileName()));
        // The original is opened again in the next pass and would otherwise still be open, with a
        // title from this one. The events posted by closing are then given a turn.
        DocumentController::sharedDocumentController().closeAllDocuments();
        QCoreApplication::processEvents();
    }
}
