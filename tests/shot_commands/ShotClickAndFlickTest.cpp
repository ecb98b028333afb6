// Click and flick over the shot window's script: after a selection, a move of the mouse (no button held) of
// more than 40 points in one of five directions sends the note action of that direction to the window.

#include "ShotScriptFixture.h"
#include "support/ScriptedModalRunner.h"

#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "shot/ShotWindowController.h"

#include <QLabel>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class ShotClickAndFlick : public ShotScriptFixture {
protected:
    // where the flicks start, in the pane's view: over the script, well inside the visible pane
    const QPoint start{300, 200};

    void SetUp() override
    {
        b.production()->setSettingValueForKey(QStringLiteral("1"), KORVANEClickAndFlickEnabledFlag);
        ShotScriptFixture::SetUp();
        w->window()->resize(1440, 800);
        if (auto *split = w->window()->findChild<QSplitter *>())
            split->setSizes({840, 600});
        w->showWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    }
    ScriptTextView *actionView() { return viewOf(action); }
    // A word of the speech selected, and every note button on, so each direction's action can act.
    void selectWithEveryButtonOn()
    {
        viewOf(speech)->setSelectedRange(0, 0); // a selection of its own, whatever the last one was
        viewOf(speech)->setSelectedRange(24, 5);
        for (auto enable :
             {&ShotWindowController::actionNoteEnable, &ShotWindowController::omitActionNoteEnable,
              &ShotWindowController::insertDialogueNoteEnable,
              &ShotWindowController::alternateDialogueNoteEnable,
              &ShotWindowController::omitDialogueNoteEnable})
            (w.get()->*enable)(true);
    }
    void moveTo(QPoint point) { QTest::mouseMove(pane()->view(), point); }
    // An inserted line asks who speaks it: Ann, the scene's other character, is picked.
    void answerSpeakerPicker()
    {
        if (!speaker) {
            speaker = b.insert<Character>([](Character &c) {
                c.setCharacterNumber(QStringLiteral("1"));
                c.setCharacterName(QStringLiteral("ANN"));
            });
            b.insert<CharacterInScene>([this](CharacterInScene &l) {
                l.setCharacterUUID(speaker->characterUUID());
                l.setSceneUUID(scene->sceneUUID());
                l.setCharacterInSceneType(1);
            });
        }
        ScriptedModalRunner::instance().answerWith([](const ModalRequest &request) {
            if (auto *list = request.widget->findChild<QTableView *>(QStringLiteral("lstCharacters")))
                list->selectRow(0);
            return 1;
        });
    }
    std::shared_ptr<Character> speaker;
    // How many notes of each kind the file holds, by the note actions' names.
    QMap<QString, qint64> notes()
    {
        QMap<QString, qint64> counts;
        for (const auto &[name, type] : {std::pair{"actionNote", 1}, {"omitAction", 2}})
            counts[QLatin1String(name)] =
                countRecords<ActionNote>(b.db(), QStringLiteral("ChangeType = ?"), {type});
        for (const auto &[name, type] :
             {std::pair{"insertDialogue", 3}, {"alternateDialogue", 1}, {"omitDialogue", 2}})
            counts[QLatin1String(name)] =
                countRecords<DialogChange>(b.db(), QStringLiteral("ChangeType = ?"), {type});
        return counts;
    }
    // The note actions that made a note since `before` ("" when none did).
    QString madeSince(const QMap<QString, qint64> &before)
    {
        QStringList made;
        const auto now = notes();
        for (auto it = now.begin(); it != now.end(); ++it)
            if (it.value() != before.value(it.key()))
                made << QStringLiteral("%1 +%2").arg(it.key()).arg(it.value() - before.value(it.key()));
        return made.join(QStringLiteral(", "));
    }
};

} // namespace

TEST_F(ShotClickAndFlick, EachDirectionSendsItsNoteAction)
{
    struct Case {
        int dx, dy;
        const char *made; // the note action that made its note, or "" for none
        const char *what;
    } cases[] = {
        {-40, -40, "actionNote +1", "up and left (about 57 points)"},
        {-10, 60, "omitAction +1", "down and left"},
        {10, -60, "insertDialogue +1", "up and right, steeper than the diagonal"},
        {50, 0, "alternateDialogue +1", "straight right"},
        {10, 60, "omitDialogue +1", "down and right, steeper than the diagonal"},
        {-20, -20, "", "about 28 points: too short"},
        {40, 0, "", "exactly 40 points"},
        {45, -45, "", "on the up-right diagonal"},
        {45, 45, "", "on the down-right diagonal"},
        {0, 60, "", "straight down"},
        {-60, 0, "", "straight left"},
    };
    for (const Case &c : cases) {
        // a new inserted or alternate line took the focus and scrolled its note into sight: back to the
        // script
        QCoreApplication::processEvents();
        w->svShotScript->horizontalScrollBar()->setValue(0);
        w->svShotScript->verticalScrollBar()->setValue(0);
        QTest::keyClick(actionView(), Qt::Key_Escape); // the last case's gesture ends
        ASSERT_FALSE(pane()->readyForAction()) << c.what;
        selectWithEveryButtonOn();
        ASSERT_TRUE(pane()->readyForAction()) << c.what;
        const auto before = notes();
        if (QByteArray(c.made).startsWith("insertDialogue"))
            answerSpeakerPicker();
        moveTo(start); // marks the start
        moveTo(start + QPoint(c.dx, c.dy));
        EXPECT_EQ(madeSince(before), QString::fromLatin1(c.made)) << c.what;
        EXPECT_EQ(pane()->readyForAction(), *c.made == 0) << c.what << ": a flick ends the gesture";
    }
}

TEST_F(ShotClickAndFlick, MovesAreMeasuredFromTheFirstUntilAFlickEndsTheGesture)
{
    const auto before = notes();
    actionView()->setSelectedRange(5, 5); // action note, omitted action and inserted dialogue on
    moveTo(start);
    moveTo(start + QPoint(-20, -20));
    EXPECT_EQ(madeSince(before), QString());
    moveTo(start + QPoint(-40, -40)); // from the same start
    EXPECT_EQ(madeSince(before), QStringLiteral("actionNote +1"));
    EXPECT_FALSE(pane()->readyForAction());
    moveTo(start + QPoint(-90, -90));
    EXPECT_EQ(madeSince(before), QStringLiteral("actionNote +1")) << "nothing more until a new selection";
}

TEST_F(ShotClickAndFlick, AFlickTowardsADisabledNoteMakesNothingButEndsTheGesture)
{
    actionView()->setSelectedRange(5, 5); // alternate dialogue stays off for action text
    ASSERT_FALSE(w->lblAlternateDialogue->isEnabled());
    const auto before = notes();
    moveTo(start);
    moveTo(start + QPoint(60, 0));
    EXPECT_EQ(madeSince(before), QString());
    EXPECT_FALSE(pane()->readyForAction());
}

TEST_F(ShotClickAndFlick, WithTheSettingOffSelectionsEnableButtonsButMovesSendNothing)
{
    b.production()->setSettingValueForKey(QStringLiteral("0"), KORVANEClickAndFlickEnabledFlag);
    actionView()->setSelectedRange(5, 5);
    EXPECT_TRUE(w->lblActionNote->isEnabled());
    EXPECT_FALSE(pane()->readyForAction());
    const auto before = notes();
    moveTo(start);
    moveTo(start + QPoint(-40, -40));
    EXPECT_EQ(madeSince(before), QString());
}
