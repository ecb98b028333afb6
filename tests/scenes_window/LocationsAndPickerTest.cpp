/*
 * Drives the locations window and the scene picker through their widgets, with the fixture's
 * runner standing in for the user in modal dialogs. Each answer has to be queued before the click,
 * edit or runModal call that asks for it. Results are checked in the tables, in the last question
 * asked and, for locations, in the database too.
 */
#include "SceneWindowFixture.h"

#include "platform/appkit/Localized.h"
#include "scenes/LocationsWindowController.h"
#include "scenes/ScenePickerWindowController.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class LocationsWindowTest : public SceneWindowTest {
protected:
    static QStringList column(QTableWidget *table, int column)
    {
        // Every cell of the column needs an item, because item() returns null for a cell that was
        // never set and the call to text() would then crash.
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, column)->text();
        return texts;
    }
    static void editCell(LocationsWindowController &window, int row, int column, const QString &text)
    {
        // Changing the item's text makes the table emit its change signals, as a typed edit does.
        // The row counts in the order shown at the time of the call; an edited title can move its
        // row, so later calls must use the new order.
        window.lstLocations->item(row, column)->setText(text);
    }
};

TEST_F(LocationsWindowTest, AddEditAndDeleteLocations)
{
    addScene(QStringLiteral("1")); // uses BARN
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *scene = openRow(document, 0);
    ASSERT_NE(scene, nullptr);
    LocationsWindowController window(QStringLiteral("LocationsWindowController"), document,
                                     document->currentProduction());
    EXPECT_TRUE(window.window()->windowTitle().endsWith(localized(QStringLiteral("LOCATIONS"))));
    EXPECT_EQ(column(window.lstLocations, 0), (QStringList{"BARN", "DINER"}));
    // Nothing is selected yet, so there is nothing to delete.
    EXPECT_FALSE(window.cmdDelete->isEnabled());

    // A new location stands at the end until an edit of it is stored; titles go into capitals.
    QTest::mouseClick(window.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(column(window.lstLocations, 0), (QStringList{"BARN", "DINER", ""}));
    editCell(window, 2, 0, QStringLiteral("attic"));
    EXPECT_EQ(column(window.lstLocations, 0), (QStringList{"ATTIC", "BARN", "DINER"}));
    // The current row follows the edited location from row 2 to its sorted place at row 0.
    EXPECT_EQ(window.lstLocations->currentRow(), 0);

    // A title another location has is refused; the old title stays.
    runner().answer(1);
    // Row 0 is ATTIC here; the answer queued above closes the refusal.
    editCell(window, 0, 0, QStringLiteral("DINER"));
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("MESSAGE1015TITLE")));
    EXPECT_EQ(column(window.lstLocations, 0), (QStringList{"ATTIC", "BARN", "DINER"}));

    // Renaming the scene's location shows in its heading field at once; a description alone refreshes too.
    editCell(window, 1, 0, QStringLiteral("Old barn"));
    EXPECT_EQ(scene->cmbLocationDescription->currentText(), "OLD BARN");
    // OLD BARN sorts after DINER, so the renamed row moves from 1 to 2 and the next edit, at row
    // 1, is of DINER.
    EXPECT_EQ(column(window.lstLocations, 0), (QStringList{"ATTIC", "DINER", "OLD BARN"}));
    editCell(window, 1, 1, QStringLiteral("Route 9, open all night"));
    EXPECT_EQ(window.sceneLocations().at(1)->description(), "Route 9, open all night");
    // Reading the table with SQL shows that the edit reached the database and not only the
    // window's list.
    EXPECT_EQ(
        stored(document, QStringLiteral("SELECT Description FROM tblSceneLocation WHERE Title = 'DINER'")),
        "Route 9, open all night");

    // In use: not deleted. Unused: asked, then deleted.
    window.lstLocations->selectRow(2);
    // The button is enabled even for OLD BARN, which the scene uses; the refusal comes only after
    // the click.
    EXPECT_TRUE(window.cmdDelete->isEnabled());
    runner().answer(1);
    QTest::mouseClick(window.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE28")));
    EXPECT_EQ(window.lstLocations->rowCount(), 3);
    window.lstLocations->selectRow(0);
    runner().answer(1); // NO
    QTest::mouseClick(window.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(window.lstLocations->rowCount(), 3);
    runner().answer(2); // YES
    QTest::mouseClick(window.cmdDelete, Qt::LeftButton);
    EXPECT_EQ(column(window.lstLocations, 0), (QStringList{"DINER", "OLD BARN"}));
    // Counting rows with DeletedFlag = 0 gives 0 whether the record was removed or only flagged as
    // deleted.
    EXPECT_EQ(
        stored(document, QStringLiteral("SELECT COUNT(*) FROM tblSceneLocation WHERE Title = 'ATTIC' AND "
                                        "DeletedFlag = 0")),
        "0");
}

TEST_F(LocationsWindowTest, ThePickerReturnsThePickedScene)
{
    auto first = addScene(QStringLiteral("12"));
    auto second = addScene(QStringLiteral("13"));
    second->setSceneHeading(QStringLiteral("EXT. YARD - NIGHT"));
    // The heading is saved before the picker is built, which shows it in column 1 of its row.
    second->save();
    RecordList<Scene> scenes{first, second};
    {
        ScenePickerWindowController picker(QStringLiteral("ScenePickerWindowController"), scenes);
        ASSERT_EQ(picker.lstScenes->rowCount(), 2);
        EXPECT_EQ(picker.lstScenes->item(1, 1)->text(), "EXT. YARD - NIGHT");
        EXPECT_FALSE(picker.cmdSelect->isEnabled());
        // Select with nothing selected goes on; a double click on a row picks it.
        runner().answerWith([&picker](const ModalRequest &) {
            picker.selectScene(nullptr);
            picker.lstScenes->selectRow(1);
            EXPECT_TRUE(picker.cmdSelect->isEnabled());
            // The signal is emitted directly, with row 1, the second scene.
            Q_EMIT picker.lstScenes->cellDoubleClicked(1, 0);
            return picker.selectedSceneUUID().isEmpty() ? 0 : 1;
        });
        EXPECT_EQ(picker.runModal(), 1);
        picker.close();
        // The picked UUID can still be read after the picker has closed.
        EXPECT_EQ(picker.selectedSceneUUID(), second->sceneUUID());
    }
    // The caller's list was the picker's: emptied when it closed.
    EXPECT_TRUE(scenes.isEmpty());

    RecordList<Scene> none;
    // An empty list still gives a working picker: it has no rows, and ending it with 0 leaves the
    // picked UUID empty.
    ScenePickerWindowController empty(QStringLiteral("ScenePickerWindowController"), none);
    EXPECT_EQ(empty.lstScenes->rowCount(), 0);
    runner().answer(0);
    EXPECT_EQ(empty.runModal(), 0);
    EXPECT_TRUE(empty.selectedSceneUUID().isEmpty());
}

} // namespace
