// The departments window and its editors, on a real production file and a temp master database.

#include "support/ProductionBuilder.h"
#include "support/Screenshot.h"
#include "support/ScriptedModalRunner.h"
#include "support/StubAppServices.h"
#include "support/TempDir.h"

#include "crew/CrewListWidget.h"
#include "crew/DepartmentsViewController.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "ui/AppServices.h"

#include "platform/data/Constants.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Services = StubAppServices;

class DepartmentsWindow : public ::testing::Test {
protected:
    TempDir dir;
    Services app;
    ProductionBuilder b;
    DepartmentsViewController vc;

    void SetUp() override
    {
        app.master = std::make_shared<MasterData>(QStringLiteral("test-user"),
                                                  dir.filePath(QStringLiteral("M.korvanemd")));
        AppServices::setShared(&app);
        RecordList<Participant> all;
        b.production()->retainParticipantsAll(all);
        b.production()->setCurrentUser(all.front());
        int order = 1;
        for (const char *title : {"Camera", "Grip", "Electric", "Sound", "Second Camera", "Art"})
            b.insert<Department>([&](Department &d) {
                d.setTitle(QString::fromLatin1(title));
                d.setSortOrder(++order);
            });
        vc.setProduction(b.production());
        vc.refreshView();
    }
    void TearDown() override { AppServices::setShared(nullptr); }
    QStringList shown()
    {
        QStringList titles;
        for (int row = 0; row < vc.numberOfDepartments(); ++row)
            titles << vc.departmentTitleAtRow(row);
        return titles;
    }
    QString item(int row) { return vc.tvDepartments->itemStringForRow(row); }
    // Answers the editor: types the title, clicks Save.
    void answerEditor(const QString &typed)
    {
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
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Camera")});
    // A drag under a search would renumber only the shown departments: refused.
    EXPECT_FALSE(vc.performDragReorderOnDepartments({item(0)}, 1));
    vc.tfSearchDepartments->clear();

    struct Case {
        int from, dropRow, expectedIndex;
    } cases[] = {{0, 3, 2}, {3, 0, 0}, {1, 7, 6}};
    for (const auto &c : cases) {
        const QString moved = vc.departmentTitleAtRow(c.from);
        ASSERT_TRUE(vc.performDragReorderOnDepartments({item(c.from)}, c.dropRow));
        EXPECT_EQ(vc.departmentTitleAtRow(c.expectedIndex), moved) << c.from << "->" << c.dropRow;
        RecordList<Department> stored;
        b.production()->retainDepartmentsAll(stored);
        QStringList order;
        for (int i = 0; i < stored.size(); ++i) {
            EXPECT_EQ(stored.at(i)->sortOrder(), i + 1);
            order << stored.at(i)->title();
        }
        EXPECT_EQ(order, shown());
        b.production()->releaseDepartmentsAlsoDeleting(stored, false);
    }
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
    const int row = vc.tvDepartments->currentRow();
    ASSERT_EQ(vc.departmentTitleAtRow(row), QStringLiteral("Locations"));
    RecordList<Department> all;
    b.production()->retainDepartmentsAll(all);
    std::shared_ptr<Department> locations;
    for (const auto &d : all)
        if (d->title() == QStringLiteral("Locations"))
            locations = d;
    ASSERT_TRUE(locations);
    auto copy = app.master->getMasterDepartmentForUUID(locations->departmentUUID());
    ASSERT_TRUE(copy) << "the master copy keeps the department's UUID";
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
    ScriptedModalRunner::instance().answer(0); // the refusal's popover
    vc.addTitle();
    EXPECT_EQ(vc.numberOfTitles(), 1);
    bool refused = false;
    for (const auto &asked : ScriptedModalRunner::instance().asked())
        refused |= asked.message == QStringLiteral("New Title already exists.");
    EXPECT_TRUE(refused);
    b.production()->releaseDepartmentsAlsoDeleting(all, false);

    {
        vc.view()->resize(640, 420);
        saveScreenshot(vc.view(), QStringLiteral("DepartmentsWindowController"));
    }
}
