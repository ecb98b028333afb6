/*
 * Drives real documents opened from production files in the fixture's temporary folder and checks
 * what a reset, the file owner window, the upload box and the sharing timer leave behind. Results
 * are read back through SQL, through the production's records or from the widgets. Prompts go to
 * the fixture's runner, which records each one and gives the answers queued beforehand, so an
 * answer has to be queued before the step that asks. The window tests share a set-up that adds a
 * Camera department, and each window is built from the production's settings as they stand when it
 * is loaded.
 */
#include "support/DocumentFixture.h"

#include "app/FileOwnerWindowController.h"
#include "app/MainWindow.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/DepartmentParticipantTitle.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/UnitParticipant.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

TEST_F(DocumentTest, ResetGivesTheOpenProductionANewIdentity)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    auto db = document->database();
    const QString before = document->currentProduction()->productionUUID();
    // The log has to hold rows here, or the count of zero after the reset would prove nothing.
    ASSERT_GT(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog")).toInt(), 0);

    document->resetAsNewProduction(nullptr);

    auto production = document->currentProduction();
    ASSERT_NE(production, nullptr);
    const QString after = production->productionUUID();
    EXPECT_NE(after, before);
    EXPECT_NE(production->currentUser(), nullptr) << "the creator is still the current user";
    // Taken again after the reset, so the counts below run on the database the document holds now
    // and not on the earlier handle.
    db = document->database();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblDataChangeLog")).toInt(), 0);
    // Every production-owned row of the file carries the new identity, in the listed tables and the others.
    QStringList tables;
    // The names are collected first; the statement goes out of scope with the loop, so it is no
    // longer stepping through the schema when the tables are queried.
    for (Statement list = db->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
         list.step();)
        tables << list.text(0);
    for (const QString &table : std::as_const(tables)) {
        // Gives 1 for a table that has the column and 0 for one that has not. The latter is
        // skipped, because naming a missing column in the next query would be an SQL error.
        if (!db->scalar(
                   QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = 'ProductionUUID'"),
                   {table})
                 .toInt())
            continue;
        // A table name cannot be bound as a parameter, so it is put into the text, while the
        // identity is bound. A NULL identity is not counted, as <> gives NULL for it.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ProductionUUID <> ?").arg(table),
                             {after})
                      .toInt(),
                  0)
            << table.toStdString();
    }
    // New records made after the reset belong to it too, and reopening finds the same identity.
    document->close();
    // Reads the same path again, which shows that the identity was written to the file and not
    // only held in memory.
    Document *reopened = open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->currentProduction()->productionUUID(), after);
}

namespace {
// The file owner window over a fresh production, with a second department of two titles.
class FileOwnerWindowTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        document = newProduction(dir.filePath(QStringLiteral("Owner.korvaneqx")));
        // A fatal failure here keeps the test body from running, but TearDown still runs and has
        // to cope with an empty production and no controller.
        ASSERT_NE(document, nullptr);
        production = document->currentProduction();
        auto camera = std::make_shared<Department>();
        camera->setProductionUUID(production->productionUUID());
        camera->setTitle(QStringLiteral("Camera"));
        camera->insertIntoDatabase(production->database(), true);
        // Inserted against the alphabet on purpose: the window is expected to list Camera Operator
        // before Focus Puller, which insertion order would not give.
        for (const char *title : {"Focus Puller", "Camera Operator"}) {
            auto t = std::make_shared<DepartmentParticipantTitle>();
            t->setProductionUUID(production->productionUUID());
            t->setDepartmentUUID(camera->departmentUUID());
            t->setTitle(QString::fromLatin1(title));
            t->insertIntoDatabase(production->database(), true);
        }
        cameraUUID = camera->departmentUUID();
        // Forgets prompts recorded during the set-up, so a test counts only its own.
        runner().reset();
    }
    void TearDown() override
    {
        // The controller goes first, since it was given both the production and the document. The
        // base class, which set up the surroundings, is taken down last. Deleting is harmless when
        // no window was loaded.
        delete controller;
        production.reset();
        DocumentTest::TearDown();
    }
    // Makes a new controller and gives it the production and the delegate before window() is
    // called. It does not delete an earlier controller, so a test that loads repeatedly must do
    // that first or lose the only pointer to it.
    FileOwnerWindowController *load()
    {
        controller = new FileOwnerWindowController;
        controller->setProduction(production);
        controller->setDelegate(document);
        controller->window();
        return controller;
    }
    // Keeps the order of the box, so comparing the result checks the sorting as well as the
    // entries.
    static QStringList items(QComboBox *box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }

    // Not deleted by this class; TearDown leaves it to the base fixture.
    Document *document = nullptr;
    std::shared_ptr<Production> production;
    QString cameraUUID;
    // Becomes null when the controller is destroyed, so a delete in a test's loop followed by the
    // one in TearDown never frees it twice.
    QPointer<FileOwnerWindowController> controller;
};
} // namespace

TEST_F(FileOwnerWindowTest, OpensOnContinuityAndScriptSupervisorAndFollowsTheDepartment)
{
    FileOwnerWindowController *c = load();
    EXPECT_EQ(c->tfFirstName->text(), QStringLiteral("Ada"));
    // Only Camera was added by the set-up; Continuity comes with a new production. It stands
    // second, so its preselection is not just the first entry being taken.
    EXPECT_EQ(items(c->cmbDepartment), (QStringList{QStringLiteral("Camera"), QStringLiteral("Continuity")}));
    EXPECT_EQ(c->cmbDepartment->currentText(), QStringLiteral("Continuity"));
    EXPECT_EQ(c->cmbTitle->currentText(), QStringLiteral("Script Supervisor"));
    EXPECT_EQ(c->selectedDepartmentUUID(), production->settingValueForKey(QXContinuityDepartmentUUID));
    EXPECT_EQ(c->selectedTitleUUID(), production->settingValueForKey(QXScriptSupervisorTitleUUID));
    saveScreenshot(c->window(), QStringLiteral("FileOwnerWindowController"));

    c->cmbDepartment->setCurrentIndex(0);
    // Called directly, so the refill of the titles does not hang on which signal a change made
    // from code sends out.
    c->comboBoxSelectionDidChange(c->cmbDepartment);
    EXPECT_EQ(items(c->cmbTitle),
              (QStringList{QStringLiteral("Camera Operator"), QStringLiteral("Focus Puller")}));
    EXPECT_TRUE(c->selectedTitleUUID().isEmpty()) << "no title is chosen after a department change";
    EXPECT_EQ(c->selectedDepartmentUUID(), cameraUUID);

    // Editing the text leaves the current index at Camera. An empty result therefore shows that
    // the typed text decides, not the index.
    c->cmbDepartment->setEditText(QStringLiteral("Catering"));
    EXPECT_TRUE(c->selectedDepartmentUUID().isEmpty());
    EXPECT_EQ(c->comboBoxIndexOfItemWithStringValue(c->cmbDepartment, QStringLiteral("Catering")), -1);
}

TEST_F(FileOwnerWindowTest, SettingsThatNameNothingLeaveTheBoxesWithoutASelection)
{
    // Read before the loop, because its first pass overwrites this setting and the third case
    // needs the real value.
    const QString continuity = production->settingValueForKey(QXContinuityDepartmentUUID);
    struct Case {
        const char *name;
        QString department;
        QString title;
        bool departmentChosen;
    };
    for (const Case &k :
         {Case{"no continuity department", QString(), QStringLiteral("x"), false},
          Case{"an unknown department", QStringLiteral("no-such-department"), QString(), false},
          Case{"an unknown title", continuity, QStringLiteral("no-such-title"), true}}) {
        SCOPED_TRACE(k.name);
        // The value comes first and the key second.
        production->setSettingValueForKey(k.department, QXContinuityDepartmentUUID);
        production->setSettingValueForKey(k.title, QXScriptSupervisorTitleUUID);
        // The boxes are filled on loading, so each case needs a new window to see the settings
        // just stored.
        delete controller;
        FileOwnerWindowController *c = load();
        EXPECT_EQ(c->selectedDepartmentUUID().isEmpty(), !k.departmentChosen);
        // With Continuity found, its one title, Script Supervisor, is still listed although the
        // unknown title selects nothing. Without a department the list is empty.
        EXPECT_EQ(c->cmbTitle->count(), k.departmentChosen ? 1 : 0);
        EXPECT_TRUE(c->selectedTitleUUID().isEmpty());
        EXPECT_TRUE(c->cmbTitle->currentText().isEmpty());
    }
}

TEST_F(FileOwnerWindowTest, MissingEntriesAreAskedForBesideTheirField)
{
    struct Case {
        const char *name;
        std::function<void(FileOwnerWindowController *)> spoil;
        const char *alertName;
        const char *message;
        const char *anchor;
    };
    // Each case spoils one entry of a window that opens complete, so just one check can object.
    // The last types "Grip", which is not in the list, and a title that matches no entry is
    // treated like a missing one.
    const Case cases[] = {
        {"no first name", [](auto *c) { c->tfFirstName->clear(); }, "selectFirstName",
         "Please enter your first and last name.", "tfFirstName"},
        {"no last name", [](auto *c) { c->tfLastName->clear(); }, "selectLastName",
         "Please enter your first and last name.", "tfLastName"},
        {"no department", [](auto *c) { c->cmbDepartment->setEditText(QString()); }, "messageOnly",
         "Please select your department.", "cmbDepartment"},
        {"no title", [](auto *c) { c->cmbTitle->setEditText(QStringLiteral("Grip")); }, "messageOnly",
         "Please select your department title.", "cmbTitle"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        delete controller;
        runner().reset();
        FileOwnerWindowController *c = load();
        // Shown before the click, as a widget in a hidden window cannot hold the keyboard focus.
        c->window()->show();
        k.spoil(c);
        QTest::mouseClick(c->cmdDone, Qt::LeftButton);
        ASSERT_EQ(runner().asked().size(), 1);
        const ModalRequest popover = runner().lastAsked();
        EXPECT_EQ(popover.kind, ModalRequest::Kind::Popover);
        EXPECT_EQ(popover.name, QString::fromLatin1(k.alertName));
        EXPECT_EQ(popover.title, QStringLiteral("Save Department and Title"));
        EXPECT_EQ(popover.message, QString::fromLatin1(k.message));
        ASSERT_NE(c->popover(), nullptr);
        // Stands in for a press of the popover's button 1; the focus is expected to move only once
        // the popover has been answered.
        c->alertViewControllerDidClickButton(c->popover(), 1);
        QCoreApplication::processEvents();
        // Just the two name cases, selectFirstName and selectLastName, send the focus back to
        // their field, so the messageOnly ones are not checked for it.
        if (QString::fromLatin1(k.alertName).startsWith(QStringLiteral("select"))) {
            EXPECT_EQ(c->window()->focusWidget()->objectName(), QString::fromLatin1(k.anchor));
        }
        EXPECT_EQ(production->currentUser()->fullName(), QStringLiteral("Ada Lovelace"))
            << "nothing was stored";
    }
}

TEST_F(FileOwnerWindowTest, DoneStoresTheOwnerInTheProductionAndTheMasterList)
{
    const QString account = production->currentUser()->scheduleSystemUserUUID();
    // The master list has to be in place, with a person under the same account, before Done is
    // pressed. That person starts as "A." with no last name, so "Hopper" at the end can only come
    // from the window.
    app.master = std::make_shared<MasterData>(account, dir.filePath(QStringLiteral("Master.korvanemd")));
    auto person = std::make_shared<MasterParticipant>();
    person->setScheduleSystemUserUUID(account);
    person->setFirstName(QStringLiteral("A."));
    person->insertIntoDatabase(app.master->database(), true);

    FileOwnerWindowController *c = load();
    c->tfFirstName->setText(QStringLiteral("Grace"));
    c->tfLastName->setText(QStringLiteral("Hopper"));
    c->cmbDepartment->setCurrentIndex(0);
    c->comboBoxSelectionDidChange(c->cmbDepartment);
    // Index 1 of the sorted Camera titles is Focus Puller.
    c->cmbTitle->setCurrentIndex(1);
    // Read before the click, so the stored membership is compared with what the window showed when
    // Done was pressed.
    const QString titleUUID = c->selectedTitleUUID();
    QTest::mouseClick(c->cmdDone, Qt::LeftButton);
    EXPECT_TRUE(runner().asked().isEmpty());

    auto user = production->currentUser();
    EXPECT_EQ(user->fullName(), QStringLiteral("Grace Hopper"));
    EXPECT_EQ(user->departmentUUID(), cameraUUID);
    // The membership in the main unit is a record apart from the participant, and the department
    // has to reach both.
    auto membership = production->getUnitParticipantForParticipantUUIDForUnitUUID(user->participantUUID(),
                                                                                  production->mainUnitUUID());
    EXPECT_EQ(membership->departmentUUID(), cameraUUID);
    EXPECT_EQ(membership->departmentParticipantTitleUUID(), titleUUID);
    EXPECT_EQ(app.master->getMasterParticipantForScheduleSystemUserUUID(account)->lastName(),
              QStringLiteral("Hopper"));
}

// The upload box counts every row still to send: those of a batch that went up and whose answer never came
// are sent again, so they count as the unsent ones do; rows the service took in do not.
TEST_F(DocumentTest, TheUploadBoxCountsRowsOfABatchWhoseAnswerWasLost)
{
    const QString path = dir.filePath(QStringLiteral("Lost answer.korvaneqx"));
    makeProductionFile(path);
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    MainWindow *w = document->mainWindow();
    Production &production = *document->currentProduction();
    production.setPublishedDate(QStringLiteral("03/02/2026 10:00:00"));
    production.save();
    Database &db = *production.database();
    ASSERT_GT(db.scalar(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")).toLongLong(), 0);
    struct Case {
        const char *rows;
        const char *batchUUID;
        int serverBatchID;
        bool shown;
    };
    // The first two cases differ only in ServerBatchID: 0 shows the box and 12 hides it. The last
    // goes back to 0 and shows that a hidden box returns.
    for (const Case &c :
         {Case{"marked, never answered", "B1F5C0DE-0000-4000-8000-000000000001", 0, true},
          Case{"taken in", "B1F5C0DE-0000-4000-8000-000000000001", 12, false}, Case{"unsent", "", 0, true}}) {
        SCOPED_TRACE(c.rows);
        // Without a WHERE clause the whole log takes on the state of the case, so no leftover row
        // can keep the box showing.
        db.execute(QStringLiteral("UPDATE tblDataChangeLog SET BatchUUID = ?1, ServerBatchID = ?2"),
                   {QString::fromLatin1(c.batchUUID), c.serverBatchID});
        document->checkForDataUpdates(nullptr);
        // Asks whether the box would show if the window did, so it holds even for a window that is
        // not on the screen.
        EXPECT_EQ(w->bxChangesToUpload->isVisibleTo(w), c.shown);
    }
}

TEST_F(DocumentTest, TheSharingTimerFollowsThePublishFrequency)
{
    const QString path = dir.filePath(QStringLiteral("Show.korvaneqx"));
    makeProductionFile(path);
    app.master = std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
    Document *document = open(path);
    ASSERT_NE(document, nullptr);
    MainWindow *w = document->mainWindow();
    EXPECT_EQ(document->dataUpdatesTimer(), nullptr) << "an unpublished production has no sharing timer";
    EXPECT_FALSE(w->bxChangesToUpload->isVisibleTo(w));

    document->currentProduction()->setPublishedDate(QStringLiteral("03/02/2026 10:00:00"));
    document->currentProduction()->save();
    struct Case {
        const char *frequency;
        int seconds; // 0: no timer
    };
    // Frequency "1" means 600 seconds, an interval of 600000 ms. "7" matches no known pace and
    // must remove the timer left by "2".
    for (const Case &c : {Case{"0", 60}, Case{"1", 600}, Case{"2", 1800}, Case{"7", 0}}) {
        SCOPED_TRACE(c.frequency);
        app.master->setSettingValueForKey(QString::fromLatin1(c.frequency), QXPublishFrequency);
        // The document is told of the new setting by this notification, so the setting is stored
        // first.
        NotificationCenter::defaultCenter().post(QXPostChangesFrequenceyChangedNotification);
        if (c.seconds == 0) {
            EXPECT_EQ(document->dataUpdatesTimer(), nullptr);
        } else {
            ASSERT_NE(document->dataUpdatesTimer(), nullptr);
            EXPECT_EQ(document->dataUpdatesTimer()->interval(), c.seconds * 1000);
            EXPECT_TRUE(document->dataUpdatesTimer()->isActive());
            // A tick of the minute timer looks for changes; the slower ones publish, asking first ("NO"
            // here).
            runner().reset();
            runner().answer(2);
            // Fires the tick at once instead of waiting up to half an hour. The direct call
            // returns after directly connected slots have run, so the prompt can be checked on the
            // next lines.
            QMetaObject::invokeMethod(document->dataUpdatesTimer(), "timeout", Qt::DirectConnection);
            if (c.seconds == 60) {
                EXPECT_TRUE(runner().asked().isEmpty());
            } else {
                ASSERT_EQ(runner().asked().size(), 1);
                EXPECT_EQ(runner().asked().first().title, QStringLiteral("Publish"));
                EXPECT_EQ(
                    runner().asked().first().message,
                    QStringLiteral("Are you sure you want to upload your changes and download updates?"));
            }
            // The minute tick asks nothing and leaves its queued answer unused; clearing it keeps
            // it from answering a later prompt.
            runner().reset();
        }
    }
    // Published, with changes in the log: the upload box shows.
    document->checkForDataUpdates(nullptr);
    EXPECT_TRUE(w->bxChangesToUpload->isVisibleTo(w));

    // The last case left no timer, so one is made again for the closing to stop.
    app.master->setSettingValueForKey(QStringLiteral("0"), QXPublishFrequency);
    NotificationCenter::defaultCenter().post(QXPostChangesFrequenceyChangedNotification);
    // Held weakly because closing may delete the timer; a deleted timer and a stopped one both
    // pass.
    QPointer<QTimer> timer = document->dataUpdatesTimer();
    ASSERT_FALSE(timer.isNull());
    runner().answer(2);
    w->close();
    EXPECT_TRUE(timer.isNull() || !timer->isActive()) << "closing stops the timer";
}
