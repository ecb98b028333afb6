// The colour codes of script notes and lines, reached through "Color Codes..." (a production's) and "Master
// Color Codes..." (the master settings): the wells show the stored colours, closing stores what changed, and
// a production tells the lining views once per group of colours that changed.

#include "app_windows/WindowsFixture.h"
#include "support/MenuItems.h"
#include "support/Screenshot.h"

#include "lining/NoteViewParts.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/util/StringUtil.h"
#include "takes/ColorCodingWindowController.h"
#include "ui/ColorWell.h"

#include <QColorDialog>
#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the colour window through the real menu items, with modal runs answered by callbacks, and
// checks three things: what the wells show, what closing writes, and which notifications go out. A
// test opens a production, then runs a menu item with a callback that reads or changes the wells
// while the window is up. The fixture records the names of the notifications as they arrive, so
// they can be compared after the window has closed. Position ties the data together: entry i here
// is stored under settingKeys().at(i) and shown in well i + 1.
const QStringList kStored = {QStringLiteral("#d35400"), QStringLiteral("#e67e22"), QStringLiteral("#2980b9"),
                             QStringLiteral("#27ae60"), QStringLiteral("#8e44ad"), QStringLiteral("#7f8c8d"),
                             QStringLiteral("#1f77b4"), QStringLiteral("#c0392b")};

class ColorCodingTest : public WindowsTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down last, so the observers
        // exist only inside its lifetime.
        WindowsTest::SetUp();
        for (const char *name :
             {"ActionNoteColorChanged", "DialogueNoteColorChanged", "CameraLineColorChanged"})
            NotificationCenter::defaultCenter().addObserver(
                &observer, QString::fromLatin1(name), [this](const Notification &n) { posted << n.name; });
    }
    void TearDown() override
    {
        // The callbacks capture this, so they must be gone before the fixture is destroyed.
        NotificationCenter::defaultCenter().removeObserver(&observer);
        WindowsTest::TearDown();
    }

    // Gives each of the eight keys its own distinct colour, so a well wired to the wrong key shows
    // up as a mismatch.
    Document *openStored()
    {
        return openProduction(QStringLiteral("Harbour"), [](ProductionBuilder &b) {
            for (int i = 0; i < kStored.size(); ++i)
                b.production()->setSettingValueForKey(kStored.at(i),
                                                      ColorCodingWindowController::settingKeys().at(i));
        });
    }

    // Chooses the menu item; inside the window's modal run `act` gets the window, then the window is closed
    // by Done (or by its close box).
    void runFromMenu(const QString &item, const std::function<void(QDialog *)> &act, bool closeBox = false)
    {
        controller->updateMenusForFrontDocument();
        QAction *action = menuItem(controller->mainMenu(), item);
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(action, nullptr) << item.toStdString();
        bool ran = false;
        // Registered before the item is chosen, because the window's modal run happens inside
        // choose() and needs its answer ready.
        runner().answerWith([&](const ModalRequest &request) {
            ran = true;
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            // The lambda returns int, so the fatal ASSERT macros can't be used here; the check is
            // an EXPECT followed by an early return.
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return 0;
            act(dialog);
            if (closeBox)
                dialog->close();
            else
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                                  Qt::LeftButton);
            return int(QDialog::Accepted);
        });
        choose(action);
        // Without this, an item that opened no window would skip every check inside act and still
        // pass.
        EXPECT_TRUE(ran);
    }

    // Clicks the well and picks the colour in the colour panel.
    void pick(QDialog *dialog, int well, const QColor &color)
    {
        // Runs while the colour window's own handler is still active: the click below opens the
        // panel, and this answer sets its colour and accepts it.
        runner().answerWith([color](const ModalRequest &request) {
            auto *panel = qobject_cast<QColorDialog *>(request.widget);
            EXPECT_NE(panel, nullptr);
            if (panel)
                panel->setCurrentColor(color);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(dialog->findChild<ColorWell *>(QStringLiteral("color%1").arg(well)),
                          Qt::LeftButton);
    }

    // Serves only as the identity under which the callbacks are added and removed.
    QObject observer;
    // Keeps arrival order and duplicates, so comparing it with an expected list checks both the
    // sequence and that nothing was posted twice.
    QStringList posted;
};

} // namespace

TEST_F(ColorCodingTest, TheWellsShowTheStoredColoursAndClosingUntouchedWritesNothing)
{
    Document *document = openStored();
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    QStringList shown;
    QString title;
    runFromMenu(QStringLiteral("Color Codes..."), [&](QDialog *dialog) {
        title = dialog->windowTitle();
        // Wells are numbered from 1 and the list from 0, so color1 must show kStored.at(0),
        // "#d35400".
        for (int i = 1; i <= 8; ++i)
            shown << stringFromColor(
                dialog->findChild<ColorWell *>(QStringLiteral("color%1").arg(i))->color());
        EXPECT_FALSE(saveScreenshot(dialog, QStringLiteral("ColorCodingWindowController")).isEmpty());
    });
    EXPECT_EQ(title, QStringLiteral("Production Preferences: Color Codes"));
    EXPECT_EQ(shown, kStored);
    EXPECT_TRUE(posted.isEmpty()) << posted.join(QLatin1Char(',')).toStdString();
    for (int i = 0; i < kStored.size(); ++i)
        EXPECT_EQ(production->settingValueForKey(ColorCodingWindowController::settingKeys().at(i)),
                  kStored.at(i));
}

TEST_F(ColorCodingTest, EachChangedGroupIsPostedOnceInOrder)
{
    // The wells are picked in the order listed, while posted is the order expected on closing.
    // Picking 4 and then 2 still expects the action group first, so the order follows the groups
    // and not the clicks; 1 and 2 share a group and expect a single post. Well 8 is stored but
    // expects no post.
    const struct Case {
        const char *name;
        QList<int> wells;
        QStringList posted;
    } cases[] = {
        {"breakdown heading only", {8}, {}},
        {"both action notes", {1, 2}, {QStringLiteral("ActionNoteColorChanged")}},
        {"dialogue then action",
         {4, 2},
         {QStringLiteral("ActionNoteColorChanged"), QStringLiteral("DialogueNoteColorChanged")}},
        {"wild-track line", {7}, {QStringLiteral("CameraLineColorChanged")}},
    };
    // Differs from every stored colour, so each pick is a real change; it is stored as "#123456".
    const QColor picked(0x12, 0x34, 0x56);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Document *document = openStored();
        ASSERT_NE(document, nullptr);
        // The list belongs to the fixture and would otherwise carry one case's posts into the
        // next.
        posted.clear();
        runFromMenu(QStringLiteral("Color Codes..."), [&](QDialog *dialog) {
            for (int well : c.wells)
                pick(dialog, well, picked);
        });
        EXPECT_EQ(posted, c.posted);
        auto production = document->currentProduction();
        // Checks the untouched wells as well: in the {4, 2} case, keys 3 and 1 hold the new colour
        // and the other six keep theirs.
        for (int i = 1; i <= 8; ++i)
            EXPECT_EQ(production->settingValueForKey(ColorCodingWindowController::settingKeys().at(i - 1)),
                      c.wells.contains(i) ? QStringLiteral("#123456") : kStored.at(i - 1))
                << "well " << i;
        document->close();
    }
}

TEST_F(ColorCodingTest, TheCloseBoxStoresAsDoneAndUnsetNotesKeepTheirColours)
{
    Document *document = openProduction(QStringLiteral("Unset"));
    ASSERT_NE(document, nullptr);
    auto production = document->currentProduction();
    // An empty string stands for "no value" under every key.
    for (const QString &key : ColorCodingWindowController::settingKeys())
        production->setSettingValueForKey(QString(), key);
    runFromMenu(
        QStringLiteral("Color Codes..."), [&](QDialog *dialog) { pick(dialog, 3, QColor(Qt::red)); }, true);
    EXPECT_EQ(production->settingValueForKey(KORVANEAlternateDialogueColor), QStringLiteral("#ff0000"));
    // A key with no value is written: notes with the colour they were drawn in, the rest as no text reads.
    EXPECT_EQ(production->settingValueForKey(KORVANEActionNoteColor),
              stringFromColor(NoteColors::defaultColorForKey(KORVANEActionNoteColor)));
    EXPECT_EQ(production->settingValueForKey(KORVANEWildTrackLineColor),
              stringFromColor(colorFromColorString(QString())));
    // Only well 3 was picked, yet all three groups are posted, since closing also turned the other
    // empty values into colours.
    EXPECT_EQ(posted, (QStringList{QStringLiteral("ActionNoteColorChanged"),
                                   QStringLiteral("DialogueNoteColorChanged"),
                                   QStringLiteral("CameraLineColorChanged")}));
}

TEST_F(ColorCodingTest, TheMasterWindowStoresMasterColoursAndPostsNothing)
{
    Document *document = openStored();
    ASSERT_NE(document, nullptr);
    auto master = app.master;
    ASSERT_NE(master, nullptr);
    // Unlike the production's "#7f8c8d" under the same key, so the colour shown in well 6 tells
    // which settings the window reads.
    master->setSettingValueForKey(QStringLiteral("#000080"), KORVANEScriptedDialogueColor);
    QString title, shown;
    runFromMenu(QStringLiteral("Master Color Codes..."), [&](QDialog *dialog) {
        title = dialog->windowTitle();
        shown = stringFromColor(dialog->findChild<ColorWell *>(QStringLiteral("color6"))->color());
        pick(dialog, 6, QColor(0, 0x80, 0));
        pick(dialog, 1, QColor(0, 0x80, 0));
    });
    EXPECT_EQ(title, QStringLiteral("Master Preferences: Color Codes"));
    EXPECT_EQ(shown, QStringLiteral("#000080"));
    EXPECT_EQ(master->settingValueForKey(KORVANEScriptedDialogueColor), QStringLiteral("#008000"));
    EXPECT_EQ(master->settingValueForKey(KORVANEFirstShotActionNoteColor), QStringLiteral("#008000"));
    // Well 6 did change, from "#000080" to "#008000", so the silence is not for lack of a change.
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(document->currentProduction()->settingValueForKey(KORVANEScriptedDialogueColor), kStored.at(5))
        << "the open production keeps its colours";
}
