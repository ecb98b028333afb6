/*
 * Tests the window that chooses the default take type, pick-up take type and shutter angle, for
 * one production or for the master. Each combo box offers records by title, while the stored
 * setting is the UUID of the chosen record. The window reads the settings when it is constructed
 * and writes them when it is closed or Done is pressed, so each test stores records and settings
 * first, builds the window, changes the boxes and then reads the settings back. A box that names
 * no record leaves its setting alone.
 */
#include "WindowsFixture.h"

#include "app/DefaultsWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/records/MasterShutterAngleType.h"
#include "platform/data/records/MasterTakeType.h"
#include "platform/data/records/ShutterAngleType.h"
#include "platform/data/records/TakeType.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A production with take types and shutter angles of its own, sorted against their insertion order.
class DefaultsWindowTest : public WindowsTest {
protected:
    // The caller's settings run last, after the three records are inserted, so they can already
    // use those records' UUIDs. The sort orders run against the insertion order, 902 before 901,
    // so a list in insertion order would show.
    Document *openWithLists(const std::function<void(ProductionBuilder &)> &settings)
    {
        return openProduction(QStringLiteral("Defaults"), [&](ProductionBuilder &b) {
            regular = b.insert<TakeType>([](TakeType &t) {
                t.setTitle(QStringLiteral("Take Regular"));
                t.setSortOrder(902);
            });
            pickup = b.insert<TakeType>([](TakeType &t) {
                t.setTitle(QStringLiteral("Take Pick Up"));
                t.setSortOrder(901);
            });
            wide = b.insert<ShutterAngleType>([](ShutterAngleType &s) {
                s.setTitle(QStringLiteral("Angle 172.8"));
                s.setSortOrder(900);
            });
            settings(b);
        });
    }
    // Gives -1 for a missing title. Passed on to setCurrentIndex, that would clear the box, so a
    // wrong title shows up as a setting that was not stored.
    static int indexOf(QComboBox *combo, const QString &text)
    {
        return combo->findText(text, Qt::MatchExactly);
    }

    // Filled by openWithLists and empty until then; the tests compare stored settings with their
    // UUIDs.
    std::shared_ptr<TakeType> regular, pickup;
    std::shared_ptr<ShutterAngleType> wide;
};

TEST_F(DefaultsWindowTest, OpensWithTheStoredDefaultsAndClosingStoresTheChoices)
{
    Document *document = openWithLists([&](ProductionBuilder &b) {
        b.production()->setSettingValueForKey(QString(), KORVANERegularTakeTypeUUID);
        // A UUID that matches no record, like that of a deleted take type. It must neither select
        // an entry nor be lost when the window saves.
        b.production()->setSettingValueForKey(QStringLiteral("no-such-take-type"), KORVANEPickupTakeTypeUUID);
        b.production()->setSettingValueForKey(wide->shutterAngleTypeUUID(), KORVANEShutterAngleTypeUUID);
    });
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    DefaultsWindowController window(QStringLiteral("DefaultsWindowController"), document);
    EXPECT_EQ(window.dialog()->windowTitle(), localized(QStringLiteral("PRODUCTIONPREFERENCES")));
    EXPECT_EQ(window.cmbDefaultTakeType->currentIndex(), -1) << "no default stored";
    EXPECT_EQ(window.cmbPickupTakeType->currentIndex(), -1) << "the stored take type is gone";
    EXPECT_EQ(window.cmbDefaultShutterAngle->currentText(), QStringLiteral("Angle 172.8"));
    // Sorted by sort order: the pick-up (901) before the regular take type (902).
    EXPECT_LT(indexOf(window.cmbDefaultTakeType, QStringLiteral("Take Pick Up")),
              indexOf(window.cmbDefaultTakeType, QStringLiteral("Take Regular")));
    // The count the controller reports and the count of entries in the box have to agree.
    EXPECT_EQ(window.numberOfItemsInComboBox(window.cmbPickupTakeType), window.cmbPickupTakeType->count());

    window.cmbDefaultTakeType->setCurrentIndex(
        indexOf(window.cmbDefaultTakeType, QStringLiteral("Take Regular")));
    // The window's close button saves as Done does; the box left empty keeps its stored value.
    window.dialog()->show();
    window.dialog()->close();
    // The three settings cover three outcomes: a new choice is stored, an unresolved value stays,
    // and an untouched choice is written back as it was.
    EXPECT_EQ(production->settingValueForKey(KORVANERegularTakeTypeUUID), regular->takeTypeUUID());
    EXPECT_EQ(production->settingValueForKey(KORVANEPickupTakeTypeUUID), QStringLiteral("no-such-take-type"));
    EXPECT_EQ(production->settingValueForKey(KORVANEShutterAngleTypeUUID), wide->shutterAngleTypeUUID());
}

TEST_F(DefaultsWindowTest, ATypedTitleChoosesOnlyAnEntryOfExactlyThatTitle)
{
    Document *document = openWithLists([](ProductionBuilder &) {});
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    // A marker that belongs to no take type. If it is still there after Done, the box wrote
    // nothing.
    production->setSettingValueForKey(QStringLiteral("kept"), KORVANERegularTakeTypeUUID);
    DefaultsWindowController window(QStringLiteral("DefaultsWindowController"), document);
    // The lookup is case-sensitive, so the lower-case title finds no entry.
    EXPECT_EQ(
        window.comboBoxIndexOfItemWithStringValue(window.cmbPickupTakeType, QStringLiteral("take pick up")),
        -1);
    // The index is cleared before the text is set, because clearing it also empties the edit
    // field. Afterwards the typed text alone can identify an entry.
    window.cmbDefaultTakeType->setCurrentIndex(-1);
    window.cmbDefaultTakeType->lineEdit()->setText(QStringLiteral("take regular"));
    window.cmbPickupTakeType->setCurrentIndex(-1);
    window.cmbPickupTakeType->lineEdit()->setText(QStringLiteral("Take Pick Up"));
    window.done(window.cmdDone);
    EXPECT_EQ(production->settingValueForKey(KORVANERegularTakeTypeUUID), QStringLiteral("kept"));
    // Typing the exact title is enough; no entry was picked from the list.
    EXPECT_EQ(production->settingValueForKey(KORVANEPickupTakeTypeUUID), pickup->takeTypeUUID());
}

TEST_F(DefaultsWindowTest, TheMasterWindowReadsAndWritesMasterUUIDs)
{
    auto master = app.master;
    ASSERT_NE(master, nullptr);
    auto take = std::make_shared<MasterTakeType>();
    take->setTitle(QStringLiteral("Master Take"));
    take->setSortOrder(950);
    // Both records and the setting must be in place before the window is built, since it fills its
    // boxes then.
    take->insertIntoDatabase(master->database(), true);
    auto angle = std::make_shared<MasterShutterAngleType>();
    angle->setTitle(QStringLiteral("Master Angle"));
    angle->setSortOrder(950);
    angle->insertIntoDatabase(master->database(), true);
    master->setSettingValueForKey(angle->masterShutterAngleTypeUUID(), KORVANEShutterAngleTypeUUID);

    // Passing the application instead of a document makes the window work on the master.
    DefaultsWindowController window(QStringLiteral("DefaultsWindowController"), &app);
    EXPECT_EQ(window.dialog()->windowTitle(), localized(QStringLiteral("MASTERPREFERENCES")));
    EXPECT_EQ(window.cmbDefaultShutterAngle->currentText(), QStringLiteral("Master Angle"));
    window.cmbPickupTakeType->setCurrentIndex(
        indexOf(window.cmbPickupTakeType, QStringLiteral("Master Take")));
    QTest::mouseClick(window.cmdDone, Qt::LeftButton);
    // The setting keys are the same as for a production, but the values are UUIDs of master
    // records.
    EXPECT_EQ(master->settingValueForKey(KORVANEPickupTakeTypeUUID), take->masterTakeTypeUUID());
    EXPECT_EQ(master->settingValueForKey(KORVANEShutterAngleTypeUUID), angle->masterShutterAngleTypeUUID());
}

TEST_F(DefaultsWindowTest, TheProductionMenuRunsItModallyAndDoneEndsTheRun)
{
    Document *document = openWithLists([](ProductionBuilder &) {});
    ASSERT_NE(document, nullptr);
    // The answer has to be queued before the menu action, which doesn't return until the modal run
    // is over. The handler plays the user: it finds the controls by object name, chooses an angle
    // and clicks Done.
    runner().answerWith([](const ModalRequest &request) {
        auto *combo = request.widget->findChild<QComboBox *>(QStringLiteral("cmbDefaultShutterAngle"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Angle 172.8")));
        EXPECT_FALSE(saveScreenshot(request.widget, QStringLiteral("DefaultsWindowController")).isEmpty());
        QTest::mouseClick(request.widget->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    document->manageProductionDefaults(nullptr);
    // No answer left over means that the window really ran through the modal runner. Without this
    // check, an action that opened nothing would be noticed only by the missing setting.
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(document->currentProduction()->settingValueForKey(KORVANEShutterAngleTypeUUID),
              wide->shutterAngleTypeUUID());
}

} // namespace
