// The report groups windows, reached through "Report Groups..." and "Master Report Groups...": the list, its
// buttons by the user's rights, the group editor's rows and what a save writes.

#include "reports_layouts/LayoutsFixture.h"
#include "support/Screenshot.h"

#include "dailies/AddEditReportGroupViewController.h"
#include "dailies/ReportGroupsViewController.h"
#include "dailies/ReportGroupsWindowController.h"
#include "platform/data/BuiltInReports.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the report groups windows as a user would, from the menu item to the stored records. A
// test builds a production in the callback of openProduction, opens the list with openList, queues
// a handler with runner().answerWith, and then clicks. The handler runs during that click, while
// the modal editor is up, so it must be queued first, and what it reads is copied into locals of
// the test for checking afterwards. The helpers turn a list widget into plain strings and tick its
// rows by text, which lets the tests compare whole lists. Saves and deletions are judged by
// reading the database again as well as by the rows shown.
class ReportGroupsTest : public LayoutsTest {
protected:
    ReportGroupsViewController *openList(Document *document)
    {
        QAction *item = menuItem(QStringLiteral("Report Groups..."));
        // EXPECT, because the fatal ASSERT macros return void and do not compile in a function
        // with a result. Failure is reported here and handed on as a null pointer, so callers must
        // check for it before using the list.
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        item->trigger();
        auto *window = document->windowControllerOfType<ReportGroupsWindowController>();
        EXPECT_NE(window, nullptr);
        return window ? window->reportGroupsViewController() : nullptr;
    }

    // Gives one string a row: a checked report reads "[x] Camera Wrap", an unchecked one "[ ]
    // Coverage", and a header without a check box just "Shoot Day". Indentation is trimmed away.
    static QStringList rows(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem *item = list->item(i);
            // The second condition catches rows whose box is fixed: they carry a check state but
            // lack the user-checkable flag, and would otherwise read as headers.
            const bool box =
                item->flags() & Qt::ItemIsUserCheckable || item->data(Qt::CheckStateRole).isValid();
            // The + binds tighter than the <<, so the prefix and the text are joined first and go
            // into the list as one string.
            texts << (box ? (item->checkState() == Qt::Checked ? QStringLiteral("[x] ")
                                                               : QStringLiteral("[ ] "))
                          : QString()) +
                         item->text().trimmed();
        }
        return texts;
    }

    // Finds the row by its trimmed text without the "[x] " prefix that rows() adds. The match is
    // exact, so "Editor's Log" does not pick "Editor's Log XML"; with equal texts the first row
    // wins.
    static void check(QListWidget *list, const QString &text, bool on)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().trimmed() == text) {
                // Setting the state in code works whatever the item's flags are, so a row the user
                // cannot tick is changed too. A real change makes the widget emit itemChanged,
                // which the code under test can react to.
                list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
                return;
            }
        // A missing row is recorded as a failure, but the test runs on, so later checks may fail
        // as a consequence.
        ADD_FAILURE() << "no row " << text.toStdString();
    }

    // A crew member with an address, in the continuity department.
    static std::shared_ptr<Participant> addCrew(ProductionBuilder &b, const QString &first,
                                                const QString &last)
    {
        // Department and job title are borrowed from the first participant, so the production must
        // already have one. That borrowed title is why Walter Murch is later listed as "Murch,
        // Walter - Script Supervisor".
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        const QString department = all.front()->departmentUUID();
        const QString title = all.front()->departmentParticipantTitleUUID();
        return b.insert<Participant>([&](Participant &p) {
            p.setFirstName(first);
            p.setLastName(last);
            p.setEmailAddress(first.toLower() + QStringLiteral("@example.com"));
            p.setDepartmentUUID(department);
            p.setDepartmentParticipantTitleUUID(title);
        });
    }
};

TEST_F(ReportGroupsTest, TheOwnerAddsAGroupWithReportsAndParticipants)
{
    // Declared outside the callback because the participant's UUID is compared with the stored
    // link near the end of the test.
    std::shared_ptr<Participant> editor;
    Document *document = openProduction(QStringLiteral("Alpha"), [&](ProductionBuilder &b) {
        auto me = b.signInFirstParticipant();
        me->setFirstName(QStringLiteral("Ada"));
        me->setLastName(QStringLiteral("Lovelace"));
        me->save();
        editor = addCrew(b, QStringLiteral("Walter"), QStringLiteral("Murch"));
    });
    ASSERT_NE(document, nullptr);
    ReportGroupsViewController *list = openList(document);
    ASSERT_NE(list, nullptr);
    // The notices' own groups, by title.
    ASSERT_EQ(list->itemCount(), 3);
    EXPECT_EQ(list->titleAtRow(0), QStringLiteral("Camera Wrap"));
    EXPECT_EQ(list->titleAtRow(1), QStringLiteral("First Shot After Lunch"));
    // isVisibleTo asks whether the button would show if the view did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(list->cmdAdd->isVisibleTo(list->view()));
    EXPECT_FALSE(list->cmdDelete->isVisibleTo(list->view())) << "no row selected";

    // Filled by the handler, which holds them by reference. They start empty, and the width at 0,
    // so the checks below fail if the editor never opens.
    QStringList reportRows, participantRows;
    int width = 0;
    runner().answerWith([&](const ModalRequest &request) {
        auto *e = list->editor();
        EXPECT_EQ(request.name, QStringLiteral("AddEditReportGroupViewController"));
        width = e->view()->width();
        // Read before anything is ticked, which is why the rows expected below have empty boxes.
        reportRows = rows(e->tvTable);
        participantRows = rows(e->tvParticipants);
        EXPECT_FALSE(e->tfTitle->isReadOnly());
        // An empty title saves nothing and leaves the editor open.
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
        EXPECT_FALSE(e->korvaneReportGroup()->isInDatabase());
        QTest::keyClicks(e->tfTitle, QStringLiteral("Editorial"));
        e->tfDescription->setText(QStringLiteral("Editor and assistants"));
        // These two ticks become the links 0117 (Editor's Log) and 0106 (Editor's Log XML) checked
        // below.
        check(e->tvTable, QStringLiteral("Editor's Log"), true);
        check(e->tvTable, QStringLiteral("Editor's Log XML"), true);
        check(e->tvParticipants, QStringLiteral("Murch, Walter - Script Supervisor"), true);
        // Taken before the second click on save, while the dialog is still up with its fields
        // filled in.
        saveScreenshot(e->dialog(), QStringLiteral("AddEditReportGroupViewController"));
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
        return 1;
    });
    QTest::mouseClick(list->cmdAdd, Qt::LeftButton);
    // Twice the 381 that the master list's editor measures in the last test, where the
    // participants list is hidden.
    EXPECT_EQ(width, 762);
    // The e-mailed group's reports: the shoot day's, under their headers; no notices.
    ASSERT_GE(reportRows.size(), 4);
    // at() must stay within the list, hence the size check before it.
    EXPECT_EQ(reportRows.at(0), QStringLiteral("Shoot Day"));
    EXPECT_EQ(reportRows.at(1), QStringLiteral("Emailed Reports"));
    EXPECT_TRUE(reportRows.contains(QStringLiteral("Exports")));
    EXPECT_TRUE(reportRows.contains(QStringLiteral("[ ] Lunch Report")));
    EXPECT_FALSE(reportRows.contains(QStringLiteral("[ ] Camera Wrap")));
    EXPECT_FALSE(reportRows.contains(QStringLiteral("[ ] Scene Editor's Log"))) << "not of the shoot day";
    EXPECT_LT(reportRows.indexOf(QStringLiteral("[ ] Coverage")),
              reportRows.indexOf(QStringLiteral("Exports")));
    // value(0) gives an empty string for an empty list, so a missing list shows as a failed
    // comparison.
    EXPECT_EQ(participantRows.value(0), QStringLiteral("Continuity"));
    EXPECT_TRUE(participantRows.contains(QStringLiteral("[ ] Murch, Walter - Script Supervisor")));

    // The new group takes its place by title, and is stored with its links.
    ASSERT_EQ(list->itemCount(), 4);
    EXPECT_EQ(list->titleAtRow(0), QStringLiteral("Camera Wrap"));
    // "Editorial" sorts between "Camera Wrap" and "First Shot After Lunch", so it lands on row 1.
    // The second edit and the screenshot below rely on that row number.
    EXPECT_EQ(list->titleAtRow(1), QStringLiteral("Editorial"));
    const auto db = document->currentProduction()->database();
    auto group =
        getRecordWhere<KorvaneReportGroup>(db, QStringLiteral("Title = ?"), {QStringLiteral("Editorial")});
    ASSERT_TRUE(group);
    EXPECT_EQ(group->reportGroupType(), 2);
    EXPECT_EQ(group->reportSection(), 2);
    EXPECT_EQ(group->description(), QStringLiteral("Editor and assistants"));
    RecordList<KorvaneReportGroupReport> links;
    retainRecords(db, links, QStringLiteral("KorvaneReportGroupUUID = ?"), {group->korvaneReportGroupUUID()});
    QStringList linked;
    // Links hold report UUIDs; they are turned into the four-digit form so that the comparison can
    // be read.
    for (const auto &link : links)
        linked << BuiltInReports::digitsForUUID(link->korvaneReportUUID());
    // The query names no order, so the digits are sorted before they are compared with a fixed
    // list.
    linked.sort();
    EXPECT_EQ(linked, (QStringList{QStringLiteral("0106"), QStringLiteral("0117")}));
    RecordList<KorvaneReportGroupParticipant> people;
    retainRecords(db, people, QStringLiteral("KorvaneReportGroupUUID = ?"),
                  {group->korvaneReportGroupUUID()});
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people.front()->participantUUID(), editor->participantUUID());

    // Editing it again: one report checked and one unchecked in one save.
    runner().answerWith([&](const ModalRequest &) {
        auto *e = list->editor();
        // Shows that the editor opened on the stored group and not on a new one.
        EXPECT_EQ(e->tfTitle->text(), QStringLiteral("Editorial"));
        check(e->tvTable, QStringLiteral("Editor's Log"), false);
        check(e->tvTable, QStringLiteral("Timecode Log"), true);
        QTest::mouseClick(e->cmdSave, Qt::LeftButton);
        return 1;
    });
    // The widget in the second column of row 1 opens the editor for that row's group; the handler
    // above runs inside this click.
    QTest::mouseClick(list->tvTableView->cellWidget(1, 1), Qt::LeftButton);
    // Emptied so that the comparison rests on the second read alone.
    links.clear();
    retainRecords(db, links, QStringLiteral("KorvaneReportGroupUUID = ?"), {group->korvaneReportGroupUUID()});
    linked.clear();
    for (const auto &link : links)
        linked << BuiltInReports::digitsForUUID(link->korvaneReportUUID());
    linked.sort();
    // Unticking Editor's Log removed 0117, ticking Timecode Log added 0123, and 0106, left alone
    // in this edit, must survive the save.
    EXPECT_EQ(linked, (QStringList{QStringLiteral("0106"), QStringLiteral("0123")}));

    list->tvTableView->selectRow(1);
    saveScreenshot(list->view()->window(), QStringLiteral("ReportGroupsWindowController"));
}

// The group's participants stand under their department in sort order: by the rank of their job title in
// it, then by name; one without a job title of their own is labelled with their title in the main unit's
// crew, though a unit listed before the main unit gives them another.
TEST_F(ReportGroupsTest, ParticipantsStandInSortOrderLabelledByTheMainUnitsTitle)
{
    Document *document = openProduction(QStringLiteral("Alpha"), [&](ProductionBuilder &b) {
        auto me = b.signInFirstParticipant();
        me->setFirstName(QStringLiteral("Ada"));
        me->setLastName(QStringLiteral("Lovelace"));
        me->save();
        const QString department = me->departmentUUID();
        // Adds a job title to the signed-in participant's department and returns the record, whose
        // UUID the people below need.
        const auto title = [&](const QString &text, qint64 order) {
            return b.insert<DepartmentParticipantTitle>([&](DepartmentParticipantTitle &t) {
                t.setDepartmentUUID(department);
                t.setTitle(text);
                t.setSortOrder(order);
            });
        };
        // Ranks 2 and 3 put both new titles after Script Supervisor in the order expected below.
        const auto assistant = title(QStringLiteral("Continuity Assistant"), 2);
        const auto splinter = title(QStringLiteral("Script Supervisor, Splinter Unit"), 3);
        const auto person = [&](const QString &first, const QString &last, const QString &titleUUID) {
            return b.insert<Participant>([&](Participant &p) {
                p.setFirstName(first);
                p.setLastName(last);
                p.setDepartmentUUID(department);
                p.setDepartmentParticipantTitleUUID(titleUUID);
            });
        };
        // First by name but last but one in the list: the rank of the title counts before the
        // name.
        person(QStringLiteral("Aaron"), QStringLiteral("Abbott"),
               assistant->departmentParticipantTitleUUID());
        // Shares Ada's title, so the two tie on rank and the last name decides: Lovelace before
        // Young.
        person(QStringLiteral("Zara"), QStringLiteral("Young"), me->departmentParticipantTitleUUID());
        // The empty title UUID forces the label and the rank to come from the unit crews.
        auto brook = person(QStringLiteral("Imogen"), QStringLiteral("Brook"), QString());
        auto splinterUnit = b.insert<Unit>([](Unit &u) {
            u.setTitle(QStringLiteral("Splinter Unit"));
            // Places this unit ahead of the main unit, so code that took the first crew entry it
            // met would pick the wrong title.
            u.setSortOrder(0);
            u.setActiveFlag(true);
        });
        const auto place = [&](const QString &unitUUID, const QString &titleUUID) {
            b.insert<UnitParticipant>([&](UnitParticipant &m) {
                m.setUnitUUID(unitUUID);
                m.setParticipantUUID(brook->participantUUID());
                m.setDepartmentUUID(department);
                m.setDepartmentParticipantTitleUUID(titleUUID);
            });
        };
        // The splinter entry is also inserted first. A label of "Script Supervisor, Splinter Unit"
        // in the result would mean the main unit was not preferred.
        place(splinterUnit->unitUUID(), splinter->departmentParticipantTitleUUID());
        place(b.production()->mainUnitUUID(), assistant->departmentParticipantTitleUUID());
    });
    ASSERT_NE(document, nullptr);
    ReportGroupsViewController *list = openList(document);
    ASSERT_NE(list, nullptr);
    QStringList participantRows;
    runner().answerWith([&](const ModalRequest &) {
        participantRows = rows(list->editor()->tvParticipants);
        // Cancelled, since the test needs just the rows the editor shows for a new group.
        QTest::mouseClick(list->editor()->cmdCancel, Qt::LeftButton);
        return 0;
    });
    QTest::mouseClick(list->cmdAdd, Qt::LeftButton);
    // Two Script Supervisors by name, then two Continuity Assistants by name. Brook stands among
    // the latter through the main unit's title, with rank 2.
    const QStringList expected = {QStringLiteral("Continuity"),
                                  QStringLiteral("[ ] Lovelace, Ada - Script Supervisor"),
                                  QStringLiteral("[ ] Young, Zara - Script Supervisor"),
                                  QStringLiteral("[ ] Abbott, Aaron - Continuity Assistant"),
                                  QStringLiteral("[ ] Brook, Imogen - Continuity Assistant")};
    // Joined into one text so that a failure prints both lists in full, including missing or extra
    // rows.
    EXPECT_EQ(participantRows.join(QLatin1Char('\n')).toStdString(),
              expected.join(QLatin1Char('\n')).toStdString());
}

TEST_F(ReportGroupsTest, ANotificationGroupKeepsItsTitleAndReports)
{
    Document *document =
        openProduction(QStringLiteral("Alpha"), [](ProductionBuilder &b) { b.signInFirstParticipant(); });
    ASSERT_NE(document, nullptr);
    ReportGroupsViewController *list = openList(document);
    ASSERT_NE(list, nullptr);
    QStringList before, after;
    runner().answerWith([&](const ModalRequest &) {
        auto *e = list->editor();
        EXPECT_TRUE(e->tfTitle->isReadOnly());
        before = rows(e->tvTable);
        // Tries to add a second notice to the group. The tick is made in code, so the editor
        // itself has to undo it for the comparison at the end to hold.
        check(e->tvTable, QStringLiteral("First Shot of the Day"), true);
        after = rows(e->tvTable);
        QTest::mouseClick(e->cmdCancel, Qt::LeftButton);
        return 0;
    });
    // Camera Wrap, by a double click on its row.
    list->view()->window()->resize(420, 380);
    // visualItemRect answers in viewport coordinates, so the clicks go to the viewport and not to
    // the table. The position is worked out after the resize, which can move the cells.
    const QPoint row = list->tvTableView->visualItemRect(list->tvTableView->item(0, 0)).center();
    QTest::mouseClick(list->tvTableView->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->tvTableView->viewport(), Qt::LeftButton, {}, row);
    // Every notice, by section; the group's own checked and fixed.
    EXPECT_EQ(before,
              (QStringList{QStringLiteral("Shoot Day"), QStringLiteral("Notifications"),
                           QStringLiteral("[ ] First Shot of the Day"),
                           QStringLiteral("[ ] First Shot After Lunch"), QStringLiteral("Wrap Reports"),
                           QStringLiteral("Notifications"), QStringLiteral("[x] Camera Wrap")}));
    EXPECT_EQ(after, before);
}

TEST_F(ReportGroupsTest, OnlyTheOwnerChangesTheList)
{
    Document *document = openProduction(QStringLiteral("Alpha"), [](ProductionBuilder &b) {
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        // Done while the production is built, so the right is already gone when the list opens.
        all.front()->setFileOwnerFlag(false);
        all.front()->save();
    });
    ASSERT_NE(document, nullptr);
    ReportGroupsViewController *list = openList(document);
    ASSERT_NE(list, nullptr);
    // With a row selected, a hidden delete button is down to the missing right and not to an empty
    // selection.
    list->tvTableView->selectRow(0);
    EXPECT_FALSE(list->cmdAdd->isVisibleTo(list->view()));
    EXPECT_FALSE(list->cmdDelete->isVisibleTo(list->view()));
    EXPECT_FALSE(list->chkSaveToMaster->isVisibleTo(list->view()));
    // The commands check the rights themselves.
    list->deleteItem();
    list->addItem();
    // Neither a confirmation nor the editor came up, so both commands stopped before asking
    // anything.
    EXPECT_EQ(runner().asked().size(), 0);
    RecordList<KorvaneReportGroup> groups;
    retainRecords(document->currentProduction()->database(), groups);
    EXPECT_EQ(groups.size(), 3);
}

TEST_F(ReportGroupsTest, DeletingWithSaveToMasterTakesTheMasterTwin)
{
    // The production's group and the master's group carry the same UUID, and that is what makes
    // them twins.
    const QString shared = QStringLiteral("5E1F0000-0000-4000-8000-000000000042");
    // The first round must leave the twin in place and the second must delete it. Each round has a
    // production title of its own.
    for (const bool alsoMaster : {false, true}) {
        SCOPED_TRACE(alsoMaster);
        auto twin = std::make_shared<MasterKorvaneReportGroup>();
        twin->setUuid(shared);
        twin->setTitle(QStringLiteral("Editorial"));
        twin->setReportGroupType(2);
        twin->setReportSection(2);
        twin->insertIntoDatabase(app.master->database(), false);
        // Written before the list is opened, as the check box is expected to show the stored
        // setting straight away.
        app.master->setSettingValueForKey(alsoMaster ? QStringLiteral("Y") : QStringLiteral("N"),
                                          QStringLiteral("KORVANESaveToMasterReportGroups"));
        Document *document = openProduction(alsoMaster ? QStringLiteral("Beta") : QStringLiteral("Alpha"),
                                            [&](ProductionBuilder &b) {
                                                b.signInFirstParticipant();
                                                auto g = std::make_shared<KorvaneReportGroup>();
                                                g->setUuid(shared);
                                                g->setProductionUUID(b.production()->productionUUID());
                                                g->setTitle(QStringLiteral("Editorial"));
                                                g->setReportGroupType(2);
                                                g->setReportSection(2);
                                                g->insertIntoDatabase(b.db(), false);
                                            });
        ASSERT_NE(document, nullptr);
        ReportGroupsViewController *list = openList(document);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->chkSaveToMaster->isChecked(), alsoMaster);
        // Row 1 again by title order, between the two notices; the title check after it guards
        // against deleting another group.
        list->tvTableView->selectRow(1);
        ASSERT_EQ(list->titleAtRow(1), QStringLiteral("Editorial"));
        EXPECT_TRUE(list->cmdDelete->isVisibleTo(list->view()));
        // Answering No must leave the four rows as they are; the same click is then repeated with
        // Yes.
        runner().answer(2); // No
        QTest::mouseClick(list->cmdDelete, Qt::LeftButton);
        EXPECT_EQ(list->itemCount(), 4);
        runner().answer(1); // Yes
        QTest::mouseClick(list->cmdDelete, Qt::LeftButton);
        EXPECT_EQ(runner().lastAsked().name, QStringLiteral("deleteReportGroup"));
        EXPECT_EQ(list->itemCount(), 3);
        EXPECT_FALSE(getRecordForUUID<KorvaneReportGroup>(document->currentProduction()->database(), shared));
        // With alsoMaster false the twin must still be found, with true it must be gone. bool()
        // turns the returned pointer into a value that can be compared.
        EXPECT_EQ(bool(getRecordForUUID<MasterKorvaneReportGroup>(app.master->database(), shared)),
                  !alsoMaster);
        // The twin outlives the first round, and a second insert would meet a record with the same
        // UUID.
        if (!alsoMaster) // the next round makes the twin again
            app.master->database()->execute(QStringLiteral("DELETE FROM tblMasterKorvaneReportGroup"));
        document->close();
    }
}

TEST_F(ReportGroupsTest, TheMasterListRunsModallyWithReportsOnly)
{
    int width = 0;
    QStringList reportRows;
    // Starts as true so that the check for false fails if the inner handler never runs.
    bool participantsShown = true;
    runner().answerWith([&](const ModalRequest &request) {
        // The master list is itself modal, so the test works on it from inside the handler and
        // finds its widgets by object name.
        auto *window = qobject_cast<QWidget *>(request.widget);
        EXPECT_TRUE(window);
        auto *list = window ? window->findChild<QTableWidget *>(QStringLiteral("tvTableView")) : nullptr;
        auto *add = window ? window->findChild<QPushButton *>(QStringLiteral("cmdAdd")) : nullptr;
        EXPECT_TRUE(list && add);
        // The lambda returns a number, so ASSERT cannot be used; leaving here keeps the null
        // pointers from being used below.
        if (!list || !add)
            return 0;
        EXPECT_EQ(list->rowCount(), 0) << "no master groups yet, and no notices";
        EXPECT_FALSE(window->findChild<QCheckBox *>(QStringLiteral("chkSaveToMaster"))->isVisibleTo(window));
        // Queued from inside the outer handler, for the editor that the click on the add button
        // opens on top of the list.
        runner().answerWith([&](const ModalRequest &editorRequest) {
            auto *editor = qobject_cast<QWidget *>(editorRequest.widget);
            width = editor->findChild<QListWidget *>(QStringLiteral("tvTable"))->parentWidget()->width();
            participantsShown =
                editor->findChild<QListWidget *>(QStringLiteral("tvParticipants"))->isVisibleTo(editor);
            reportRows = rows(editor->findChild<QListWidget *>(QStringLiteral("tvTable")));
            QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("tfTitle")),
                             QStringLiteral("Dailies"));
            check(editor->findChild<QListWidget *>(QStringLiteral("tvTable")), QStringLiteral("Coverage"),
                  true);
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
            return 1;
        });
        QTest::mouseClick(add, Qt::LeftButton);
        // By the time the click returns the editor has saved and closed, and the list must already
        // show the new group.
        EXPECT_EQ(list->rowCount(), 1);
        return 0;
    });
    // trigger() comes back after both handlers have run, so the values they captured can be
    // checked from here on.
    menuItem(QStringLiteral("Master Report Groups..."))->trigger();
    EXPECT_EQ(width, 381);
    EXPECT_FALSE(participantsShown);
    EXPECT_EQ(reportRows.value(0), QStringLiteral("Shoot Day"));
    auto group = getRecordWhere<MasterKorvaneReportGroup>(app.master->database(), QStringLiteral("Title = ?"),
                                                          {QStringLiteral("Dailies")});
    ASSERT_TRUE(group);
    RecordList<MasterKorvaneReportGroupReport> links;
    retainRecords(app.master->database(), links, QStringLiteral("MasterKorvaneReportGroupUUID = ?"),
                  {group->masterKorvaneReportGroupUUID()});
    // Stops the test unless there is exactly one link, since front() on an empty list is not
    // allowed.
    ASSERT_EQ(links.size(), 1);
    // Coverage, the one report ticked, has the digits 0130. uuidForDigits goes the opposite way to
    // the digitsForUUID used in the first test.
    EXPECT_EQ(links.front()->masterKorvaneReportUUID(),
              BuiltInReports::uuidForDigits(QStringLiteral("0130")));
}

} // namespace
