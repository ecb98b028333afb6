// The departments window and its editors, on a real production file and a temp master database.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "crew/CrewListWidget.h"
#include "crew/DepartmentsDepartmentCellView.h"
#include "crew/DepartmentsTitleCellView.h"
#include "crew/DepartmentsViewController.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "ui/AppServices.h"

#include "platform/appkit/NamedColors.h"
#include "platform/data/Constants.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Services = StubAppServices;

// Drives DepartmentsViewController through its lists, checkboxes and editors, and checks both what
// the rows show and what reaches the records. The fixture opens a temporary master database,
// publishes it through AppServices, adds departments to a production and hands that production to
// the controller. Modal editors are answered by closures held in ScriptedModalRunner, so an answer
// has to be set up before the call that opens the editor. Results are read back through the
// controller's rows and cells, or from records of the production and the master database.
class DepartmentsWindow : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the directory outlives the services object whose
    // master database file lies inside it.
    TempDir dir;
    Services app;
    ProductionBuilder b;
    // Constructed before SetUp runs, and so before the shared services are set; the production
    // reaches it later, through setProduction.
    DepartmentsViewController vc;

    void SetUp() override
    {
        app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                                  dir.filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
        b.signInFirstParticipant();
        int order = 1;
        for (const char *title : {"Camera", "Grip", "Electric", "Sound", "Second Camera", "Art"})
            b.insert<Department>([&](Department &d) {
                d.setTitle(QString::fromLatin1(title));
                // The counter is raised before use, so Camera gets 2 and Art gets 7. Position 1 is
                // left to Continuity, which the search test expects in the first row.
                d.setSortOrder(++order);
            });
        vc.setProduction(b.production());
        vc.refreshView();
    }
    // Runs before the members are destroyed, so the shared pointer does not outlive app.
    void TearDown() override { AppServices::setShared(nullptr); }
    QStringList shown()
    {
        QStringList titles;
        for (int row = 0; row < vc.numberOfDepartments(); ++row)
            titles << vc.departmentTitleAtRow(row);
        return titles;
    }
    // The string that stands for a row in a drag: the reorder call identifies the moved department
    // by it, not by a row number.
    QString item(int row) { return vc.tvDepartments->itemStringForRow(row); }
    // Answers the editor: types the title, clicks Save.
    void answerEditor(const QString &typed)
    {
        // The title is captured by value because the closure runs later, when the controller opens
        // its editor and this method has already returned.
        ScriptedModalRunner::instance().answerWith([typed](const ModalRequest &request) {
            auto *field = request.widget->findChild<QLineEdit *>(QStringLiteral("tfTitle"));
            field->setText(typed);
            QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave")),
                              Qt::LeftButton);
            return 1;
        });
    }
};

} // namespace

TEST_F(DepartmentsWindow, SearchIsAPrefixMatchAndReorderRenumbers)
{
    EXPECT_EQ(shown().front(), QStringLiteral("Continuity"));
    vc.tfSearchDepartments->setText(QStringLiteral("cam"));
    // Case is ignored, and Second Camera stays out because "cam" is not at its start.
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Camera")});
    // A drag under a search would renumber only the shown departments: refused.
    EXPECT_FALSE(vc.performDragReorderOnDepartments({item(0)}, 1));
    vc.tfSearchDepartments->clear();

    // The drop row is a gap counted before the moved row is taken out. Row 0 dropped at 3 ends at
    // index 2, because the rows above the gap close up; row 3 dropped at 0 ends at 0; row 1
    // dropped at 7, below the last of the seven rows, ends at 6. Each case starts from the order
    // the previous one left.
    struct Case {
        int from, dropRow, expectedIndex;
    } cases[] = {{0, 3, 2}, {3, 0, 0}, {1, 7, 6}};
    for (const auto &c : cases) {
        const QString moved = vc.departmentTitleAtRow(c.from);
        ASSERT_TRUE(vc.performDragReorderOnDepartments({item(c.from)}, c.dropRow));
        EXPECT_EQ(vc.departmentTitleAtRow(c.expectedIndex), moved) << c.from << "->" << c.dropRow;
        RecordList<Department> stored;
        // Fetched from the production, not the list: the sort orders must run 1, 2, 3 and on
        // without a gap, and the stored order must match the rows shown.
        b.production()->retainDepartmentsAll(stored);
        QStringList order;
        for (int i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored.at(i)->sortOrder(), i + 1);
            order << stored.at(i)->title();
        }
        EXPECT_EQ(order, shown());
        b.production()->releaseDepartmentsAlsoDeleting(stored, false);
    }
    // Keeps what follows the first colon of a real department's string and changes what stands
    // before it, so the prefix alone has to cause the refusal.
    EXPECT_FALSE(vc.performDragReorderOnDepartments({QStringLiteral("Title:") + item(0).section(':', 1)}, 2))
        << "a title string is not a department";
}

TEST_F(DepartmentsWindow, TitleEditorChecksEveryNewTitleAndMastersCopyWalkieChannel)
{
    vc.chkSaveToMaster->click();
    EXPECT_EQ(app.master->settingValueForKey(QXDepartmentSaveToMaster), QStringLiteral("Y"));

    // A new department with a master copy: every copied field, the walkie channel too.
    answerEditor(QStringLiteral("Locations"));
    vc.addDepartment();
    // Adding leaves the new department as the current row; editDepartment further down relies on
    // that selection.
    const int row = vc.tvDepartments->currentRow();
    ASSERT_EQ(vc.departmentTitleAtRow(row), QStringLiteral("Locations"));
    RecordList<Department> all;
    b.production()->retainDepartmentsAll(all);
    std::shared_ptr<Department> locations;
    for (const auto &d : all)
        if (d->title() == QStringLiteral("Locations"))
            locations = d;
    ASSERT_TRUE(locations);
    // This pointer is taken before the edit and read again after it, so the edit has to update the
    // very object handed out here, not just the stored row.
    auto copy = app.master->getMasterDepartmentForUUID(locations->departmentUUID());
    ASSERT_TRUE(copy) << "the master copy keeps the department's UUID";
    // The channel is set on the production's record, behind the editor's back. Saving the editor
    // with an unchanged title must then carry it to the master copy, and must not refuse the title
    // as a duplicate of itself.
    locations->setWalkieChannel(QStringLiteral("4"));
    locations->save();
    answerEditor(QStringLiteral("Locations"));
    vc.editDepartment();
    EXPECT_EQ(copy->walkieChannel(), QStringLiteral("4"));

    // Two new titles both left at "New Title": the second is refused.
    answerEditor(QStringLiteral("New Title"));
    vc.addTitle();
    EXPECT_EQ(vc.numberOfTitles(), 1);
    ScriptedModalRunner::instance().reset();
    answerEditor(QStringLiteral("New Title"));
    // Answers are used in order: the editor takes the first, the refusal takes this one.
    ScriptedModalRunner::instance().answer(0); // the refusal's popover
    vc.addTitle();
    EXPECT_EQ(vc.numberOfTitles(), 1);
    bool refused = false;
    // The count staying at 1 would also fit an editor that quietly did nothing, so the message
    // itself is looked for.
    for (const auto &asked : ScriptedModalRunner::instance().asked())
        refused |= asked.message == QStringLiteral("New Title already exists.");
    EXPECT_TRUE(refused);
    b.production()->releaseDepartmentsAlsoDeleting(all, false);

    {
        vc.view()->resize(640, 420);
        saveScreenshot(vc.view(), QStringLiteral("DepartmentsWindowController"));
    }
}

// Rows are cells: a locked department's title field is read-only, a master department of the scene breakdown
// is white on cyan, a title in report headers shows the call-sheet image; a double-click on a row edits
// that row's record through its cell.
TEST_F(DepartmentsWindow, RowsAreCellsThatShowTheirRecordAndAskToEditIt)
{
    b.insert<Department>([&](Department &d) {
        d.setTitle(QStringLiteral("Script"));
        d.setSortOrder(1);
        d.setSystemLockedFlag(1);
    });
    vc.refreshView();
    int locked = -1, open = -1;
    for (int row = 0; row < vc.numberOfDepartments(); ++row) {
        auto *cell = vc.departmentCellAtRow(row);
        ASSERT_TRUE(cell) << row;
        // Compares the cell with the controller's own title for that row, so the two ways of
        // reading a row cannot drift apart.
        EXPECT_EQ(cell->tfTitle->text(), vc.departmentTitleAtRow(row));
        (cell->department()->systemLockedFlag() == 1 ? locked : open) = row;
    }
    // Both indexes start at -1, so a kind of row that never turned up stops the test here.
    // Otherwise each holds the last row of its kind.
    ASSERT_GE(locked, 0);
    ASSERT_GE(open, 0);
    EXPECT_TRUE(vc.departmentCellAtRow(locked)->tfTitle->isReadOnly());
    EXPECT_FALSE(vc.departmentCellAtRow(open)->tfTitle->isReadOnly());
    // One past the last row gives null instead of a cell.
    EXPECT_EQ(vc.departmentCellAtRow(vc.numberOfDepartments()), nullptr);

    // Titles: the image follows the flag (1 shows, 0 hides, anything else leaves it).
    vc.tvDepartments->setCurrentRow(open);
    // The title belongs to the department just made current, whose titles the list shows. It is
    // inserted directly, without the controller, hence the explicit refreshTitles below.
    auto title = b.insert<DepartmentParticipantTitle>([&](DepartmentParticipantTitle &t) {
        t.setDepartmentUUID(vc.departmentCellAtRow(open)->department()->departmentUUID());
        t.setTitle(QStringLiteral("Key Grip"));
        t.setSortOrder(1);
        t.setKorvaneIncludeInReportHeaderFlag(1);
    });
    vc.refreshTitles();
    auto *titleCell = vc.titleCellAtRow(0);
    ASSERT_TRUE(titleCell);
    EXPECT_EQ(titleCell->tfTitle->text(), QStringLiteral("Key Grip"));
    // The window has not been shown yet, so isVisible would be false for each child; isHidden
    // tells whether the image itself was hidden.
    EXPECT_FALSE(titleCell->imgCallSheetHeader->isHidden());
    // The order matters, as each step starts from the image state the last one left: 7 keeps it
    // shown, 0 hides it, and the second 7 keeps it hidden.
    for (const auto &[flag, hidden] : {std::pair{qint64(7), false}, {qint64(0), true}, {qint64(7), true}}) {
        title->setKorvaneIncludeInReportHeaderFlag(flag);
        // Handing the same record over again makes the cell read the changed flag.
        titleCell->setDepartmentParticipantTitle(title);
        EXPECT_EQ(titleCell->imgCallSheetHeader->isHidden(), hidden) << flag;
    }

    // A double-click on a row opens the editor of that row's department.
    QString edited;
    // Records the title the editor opened with and answers 0 without clicking Save.
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        edited = request.widget->findChild<QLineEdit *>(QStringLiteral("tfTitle"))->text();
        return 0;
    });
    vc.view()->resize(640, 420);
    // The view must be on screen first: the clicks below need its native window handle and a
    // finished layout.
    vc.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.view()));
    // With no current row, the check at the end can pass only if the click itself selected the
    // row.
    vc.tvDepartments->setCurrentRow(-1);
    const QRect rect = vc.tvDepartments->visualItemRect(vc.tvDepartments->item(open));
    // Sent to the window, so the click finds its widget as a real one does: over the cell, it reaches the
    // list.
    const QPoint at = vc.tvDepartments->viewport()->mapTo(vc.view()->window(), rect.center());
    QTest::mouseClick(vc.view()->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(vc.view()->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(edited, vc.departmentTitleAtRow(open));
    EXPECT_EQ(vc.tvDepartments->currentRow(), open) << "the click went through the cell to the list";
    vc.view()->hide();
}

TEST_F(DepartmentsWindow, MasterDepartmentsOfTheSceneBreakdownShowOnCyan)
{
    for (const auto &[title, flag] : {std::pair{"Props", qint64(1)}, {"Catering", qint64(0)}}) {
        auto m = std::make_shared<MasterDepartment>();
        m->setTitle(QString::fromLatin1(title));
        // Props gets 2 and Catering 1, the reverse of the order they are written in. The checks
        // below go by each cell's record, so they do not depend on the row order.
        m->setSortOrder(flag + 1);
        m->setIncludeInSceneBreakdownFlag(flag);
        m->insertIntoDatabase(app.master->database(), true);
    }
    DepartmentsViewController master;
    // This controller is given no production; the mode has to be set before refreshView for the
    // rows to come from the master database.
    master.setManagingMasterDepartments(true);
    master.refreshView();
    ASSERT_EQ(master.numberOfDepartments(), 2);
    for (int row = 0; row < 2; ++row) {
        auto *cell = master.departmentCellAtRow(row);
        ASSERT_TRUE(cell && cell->masterDepartment());
        const bool inBreakdown = cell->masterDepartment()->includeInSceneBreakdownFlag() == 1;
        // Tested for both rows, so a department outside the breakdown must not paint a background
        // of its own.
        EXPECT_EQ(cell->autoFillBackground(), inBreakdown) << row;
        if (inBreakdown) {
            EXPECT_EQ(cell->palette().color(QPalette::Window), namedColor(korvaneCyan));
            EXPECT_EQ(cell->tfTitle->palette().color(QPalette::Text), QColor(Qt::white));
        }
    }
}
