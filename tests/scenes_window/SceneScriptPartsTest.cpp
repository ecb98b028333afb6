/*
 * Drives a scene window through mouse clicks and checks both what it shows and what the database
 * then holds. Each test builds its scenes and parts first, then calls openBuilt and openRow, and
 * works on the window that comes back. Dialogs are answered ahead of time: a button number or a
 * handler is queued on runner(), and the click that follows makes the window ask for it, so the
 * answer has to come before the click. Most of the tests cover the script pane and the part
 * editor, where storedParts gives the rows to compare. The others cover the heading box, the
 * stopwatch and the notes tabs, which share the same fixture.
 */
#include "SceneWindowFixture.h"
#include "support/Screenshot.h"
#include "support/WindowClicks.h"

#include "lining/SceneScriptViewController.h"
#include "lining/ScriptPartWindowController.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Constants.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/ScriptPart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>

namespace {

// The helpers pair up: addPart fills the scene before the document is opened, viewOfText and pick
// find a part in the open window by its text, and storedParts reads the result back from the
// database.
class SceneScriptPartsTest : public SceneWindowTest {
protected:
    std::shared_ptr<ScriptPart> addPart(const std::shared_ptr<Scene> &scene, qint64 type, const QString &text,
                                        const QString &character = QString())
    {
        auto part = b().addScriptPart(scene, type, text);
        // The builder takes no character, so it is set on the finished part and needs the save
        // below to reach the database. Actions and headings leave it out and get a null string.
        part->setCharacter(character);
        part->save();
        return part;
    }
    // The scene's parts as stored: "order:type:text(dialogue number)".
    QStringList storedParts(Document *document, const std::shared_ptr<Scene> &scene)
    {
        QStringList rows;
        // Reads the table and not the loaded objects, so a change that was made in memory but
        // never saved fails the comparison. Rows flagged as deleted are left out, and a missing
        // and an empty dialogue number both read as 0.
        Statement st = document->database()->prepare(
            QStringLiteral("SELECT PageOrder, PartType, ScriptText, COALESCE(NULLIF(DialogueNumberText, ''), "
                           "'0'), PageNumber "
                           "FROM tblScriptPart "
                           "WHERE SceneUUID = ? AND DeletedFlag = 0 ORDER BY PageOrder"));
        // Parameters count from 1, while the columns read below count from 0.
        st.bind(1, scene->sceneUUID());
        // The page follows the dialogue number after a p: the second part, a speech "Yes."
        // numbered 1 on page 1, reads "2:3:Yes.(1)p1".
        while (st.step())
            rows << QStringLiteral("%1:%2:%3(%4)p%5")
                        .arg(st.integer(0))
                        .arg(st.integer(1))
                        .arg(st.text(2))
                        .arg(st.text(3))
                        .arg(st.text(4));
        return rows;
    }
    static ScriptTextView *viewOfText(SceneWindowController *window, const QString &text)
    {
        // Compares the end of the string because the first part is shown with the scene number
        // before it, as in "12 INT. BARN - DAY". Case counts, so "Rain." does not find "Heavy
        // rain.". With several matches the first view wins, so texts within one scene should have
        // different endings.
        for (ScriptTextView *view : window->sceneScriptViewController()->scriptTextViews())
            if (view->string().endsWith(text))
                return view;
        // Callers other than pick use the result without a check, so a text that is not shown ends
        // the whole run there and not just one expectation.
        return nullptr;
    }
    static void pick(SceneWindowController *window, const QString &text)
    {
        ScriptTextView *view = viewOfText(window, text);
        // A failed ASSERT leaves only this helper; the calling test goes on with whatever was
        // picked before.
        ASSERT_NE(view, nullptr) << text.toStdString();
        QTest::mouseClick(view->viewport(), Qt::LeftButton);
    }
    // Answers the script-part editor with a text of its own.
    void editorTypes(const QString &text, int type = 2)
    {
        // The handler runs later, when the window asks for the editor, so text and type are
        // captured by value: the caller's arguments are gone by then.
        runner().answerWith([text, type](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("ScriptPartWindowController"));
            auto *types = request.widget->findChild<QComboBox *>(QStringLiteral("cmbPartType"));
            // The kind is found by its data and not by its position, so the order of the list may
            // change. setCurrentIndex does not emit activated, which Qt keeps for a choice by the
            // user, so the signal is sent by hand.
            types->setCurrentIndex(types->findData(type));
            Q_EMIT types->activated(types->currentIndex());
            request.widget->findChild<QTextEdit *>(QStringLiteral("tvScriptText"))->setPlainText(text);
            // Here 1 accepts the editor. In the delete question 1 declines and 2 confirms, so the
            // numbers mean something only together with the dialog they answer.
            return 1;
        });
    }
};

TEST_F(SceneScriptPartsTest, TheScriptPaneShowsTheScene)
{
    auto scene = addScene(QStringLiteral("12"));
    addPart(scene, 1, QStringLiteral("INT. BARN - DAY"));
    addPart(scene, 2, QStringLiteral("Rain on the roof."));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *view = window->sceneScriptViewController();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(window->scrScript->widget(), view->view());
    ASSERT_EQ(view->scriptTextViews().size(), 2);
    // Only the shown string carries the scene number; the stored text stays "INT. BARN - DAY".
    EXPECT_EQ(view->scriptTextViews()[0]->string(), "12 INT. BARN - DAY");
    EXPECT_TRUE(view->allowHighlighting());

    // Edit switches the view's edit mode; it survives a refresh.
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    EXPECT_TRUE(window->sceneScriptViewController()->editing());
    window->refreshScript();
    // The controller is fetched from the window again after the refresh, so the check holds
    // whether the refresh keeps it or makes a new one. The text view is checked as well, since the
    // mode has to reach the parts and not just the controller.
    EXPECT_TRUE(window->sceneScriptViewController()->editing());
    EXPECT_TRUE(window->sceneScriptViewController()->scriptTextViews()[0]->inEditMode());
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    EXPECT_FALSE(window->sceneScriptViewController()->editing());
}

TEST_F(SceneScriptPartsTest, SearchMatchesAreMarkedUntilCleared)
{
    auto scene = addScene(QStringLiteral("3"));
    auto part = addPart(scene, 2, QStringLiteral("The lantern swings."));
    Document *document = openBuilt();
    // The match goes on the document's own scene object, found by UUID, and not on the one the
    // builder returned.
    auto shown = document->currentProduction()->getSceneForUUID(scene->sceneUUID());
    auto match = std::make_shared<StripScriptPart>();
    match->setScriptPartUUID(part->scriptPartUUID());
    // Locations count in the shown string, scene number included. In "3 The lantern swings." the l
    // of lantern is at 6, and 7 characters make up the word. The string is 21 long, so 15 + 40 =
    // 55 runs past its end.
    for (const auto &[location, length] : {std::pair{6, 7}, std::pair{15, 40}}) {
        auto range = std::make_shared<StripScriptPartSelection>();
        range->setRangeLocation(location);
        range->setRangeLength(length);
        match->scriptPartSelections.append(range);
    }
    // Added before the window is opened and with no refresh in between, so opening alone has to
    // mark the matches.
    shown->stripScriptPartsWithCriteriaMatch.append(match);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    ScriptTextView *view = window->sceneScriptViewController()->scriptTextViews().value(0);
    // "3 The lantern swings.": the first range inside, the second past the end and skipped.
    EXPECT_EQ(view->backgroundColorAt(6), QColor(Qt::yellow));
    auto &entries = window->sceneScriptViewController()->selectedScriptParts();
    ASSERT_EQ(entries.size(), 1);
    // Two ranges went in and one is left, which shows that the overlong range is dropped whole and
    // not cut to fit.
    ASSERT_EQ(entries[0]->scriptPartSelections.size(), 1);
    EXPECT_EQ(entries[0]->scriptPartSelections[0]->selectedText(), "lantern");

    window->clearScriptSelections(nullptr);
    EXPECT_TRUE(window->sceneScriptViewController()->selectedScriptParts().isEmpty());
    // Marks could come back when the pane is filled again, so the colour is checked after a
    // refresh. An invalid colour means that the character has no background of its own.
    window->refreshScript();
    view = window->sceneScriptViewController()->scriptTextViews().value(0);
    EXPECT_FALSE(view->backgroundColorAt(6).isValid());
}

TEST_F(SceneScriptPartsTest, AddingAPartAfterThePickedOne)
{
    // Three parts, so that adding after the first can be told from adding at the end.
    auto scene = addScene(QStringLiteral("4"));
    addPart(scene, 1, QStringLiteral("INT. BARN - DAY"));
    addPart(scene, 2, QStringLiteral("Rain."));
    addPart(scene, 2, QStringLiteral("Thunder."));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);

    // Freshly opened: the new part goes after the first.
    editorTypes(QStringLiteral("A door bangs."));
    QTest::mouseClick(window->cmdScriptPartAdd, Qt::LeftButton);
    // The new part takes order 2 and both later parts move up by one, so the orders stay 1 to 4
    // without a gap.
    EXPECT_EQ(storedParts(document, scene), (QStringList{"1:1:INT. BARN - DAY(0)p1", "2:2:A door bangs.(0)p1",
                                                         "3:2:Rain.(0)p1", "4:2:Thunder.(0)p1"}));
    EXPECT_EQ(runner().lastAsked().name, "ScriptPartWindowController");
    EXPECT_NE(viewOfText(window, QStringLiteral("A door bangs.")), nullptr);
    // The highlight moves to the part just added.
    EXPECT_TRUE(viewOfText(window, QStringLiteral("A door bangs."))->drawsBackground());

    // Picking a part enables delete and the moves it allows.
    pick(window, QStringLiteral("Thunder."));
    EXPECT_TRUE(window->cmdScriptPartDelete->isEnabled());
    EXPECT_TRUE(window->cmdScriptPartUp->isEnabled());
    EXPECT_FALSE(window->cmdScriptPartDown->isEnabled());
    pick(window, QStringLiteral("INT. BARN - DAY"));
    EXPECT_FALSE(window->cmdScriptPartUp->isEnabled());
    EXPECT_TRUE(window->cmdScriptPartDown->isEnabled());

    // After a delete nothing is picked: a new part is appended with the last part's page.
    pick(window, QStringLiteral("Rain."));
    // 2 is the confirming answer to the delete question.
    runner().answer(2);
    QTest::mouseClick(window->cmdScriptPartDelete, Qt::LeftButton);
    // -1 stands for no part picked. The add button still works in that state, as the next click
    // shows.
    EXPECT_EQ(window->selectedScriptPartIndex(), -1);
    EXPECT_FALSE(window->cmdScriptPartDelete->isEnabled());
    editorTypes(QStringLiteral("Silence."));
    QTest::mouseClick(window->cmdScriptPartAdd, Qt::LeftButton);
    // Thunder has closed the gap left by Rain and moved from 4 to 3, so the appended part gets 4.
    EXPECT_EQ(storedParts(document, scene), (QStringList{"1:1:INT. BARN - DAY(0)p1", "2:2:A door bangs.(0)p1",
                                                         "3:2:Thunder.(0)p1", "4:2:Silence.(0)p1"}));
}

TEST_F(SceneScriptPartsTest, DeletingAndMovingActOnThePickedPart)
{
    // Numbering is a setting of the production and is switched on before the document is opened.
    // Without it the dialogue numbers expected below would not be assigned by a delete or a move.
    b().production()->setSettingValueForKey(QStringLiteral("1"), KORVANENumberDialogueFlag);
    auto scene = addScene(QStringLiteral("5"));
    // The action in front shows that only speeches are counted: it keeps 0 while the first speech
    // after it gets 1.
    addPart(scene, 2, QStringLiteral("They argue."));
    addPart(scene, 3, QStringLiteral("No."), QStringLiteral("MARA"));
    addPart(scene, 3, QStringLiteral("Yes."), QStringLiteral("DALE"));
    addPart(scene, 3, QStringLiteral("Maybe."), QStringLiteral("MARA"));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);

    // Declining the question deletes nothing.
    pick(window, QStringLiteral("No."));
    runner().answer(1);
    QTest::mouseClick(window->cmdScriptPartDelete, Qt::LeftButton);
    EXPECT_EQ(storedParts(document, scene).size(), 4);
    // A speech deleted with numbering on: the others are numbered again.
    runner().answer(2);
    // No new pick is made here: declining has to leave "No." picked, or this second click would
    // have nothing to delete.
    QTest::mouseClick(window->cmdScriptPartDelete, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("MESSAGE89TITLE")));
    // Yes and Maybe are numbered 1 and 2 from the start, with no hole where the deleted speech
    // was.
    EXPECT_EQ(storedParts(document, scene),
              (QStringList{"1:2:They argue.(0)p1", "2:3:Yes.(1)p1", "3:3:Maybe.(2)p1"}));

    // A move takes the part that was picked, even after the list changed under the old position.
    pick(window, QStringLiteral("Maybe."));
    QTest::mouseClick(window->cmdScriptPartUp, Qt::LeftButton);
    // Maybe goes from third to second place and the numbers follow the new order, so it becomes 1
    // and Yes becomes 2.
    EXPECT_EQ(storedParts(document, scene),
              (QStringList{"1:2:They argue.(0)p1", "2:3:Maybe.(1)p1", "3:3:Yes.(2)p1"}));
    EXPECT_TRUE(window->cmdScriptPartUp->isEnabled());
    EXPECT_TRUE(window->cmdScriptPartDown->isEnabled());
    // The click comes without a new pick, so the selection must have travelled with the part. If
    // it had stayed on the old position, Yes would move up and not Maybe.
    QTest::mouseClick(window->cmdScriptPartUp, Qt::LeftButton);
    EXPECT_EQ(storedParts(document, scene).first(), "1:3:Maybe.(1)p1");
    EXPECT_FALSE(window->cmdScriptPartUp->isEnabled());
    // An action moved leaves the dialogue numbers alone.
    pick(window, QStringLiteral("They argue."));
    QTest::mouseClick(window->cmdScriptPartDown, Qt::LeftButton);
    // Before this move the action stood between the two speeches. Passing Yes changes the page
    // order of both, but the speeches keep their order and so their numbers.
    EXPECT_EQ(storedParts(document, scene),
              (QStringList{"1:3:Maybe.(1)p1", "2:3:Yes.(2)p1", "3:2:They argue.(0)p1"}));
}

// In edit mode a part answers clicks by the double-click views' rule, each when the button comes up: a
// click picks and highlights the part, a double click picks it and opens it in the editor once.
TEST_F(SceneScriptPartsTest, AClickPicksThePartAndADoubleClickOpensItsEditorOnce)
{
    auto scene = addScene(QStringLiteral("9"));
    addPart(scene, 1, QStringLiteral("INT. BARN - DAY"));
    addPart(scene, 2, QStringLiteral("Fog rolls in."));
    addPart(scene, 2, QStringLiteral("A bell rings."));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // Returns false if the window has not appeared in time, so the test stops here and does not
    // click at a window that is not on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    // Counts requests by name, so other dialogs do not disturb it. The count runs on through the
    // test: 0 after the single click, 1 after the first double click, 2 after the second.
    const auto editorsAsked = [this] {
        qsizetype n = 0;
        for (const ModalRequest &request : runner().asked())
            n += request.name == QLatin1String("ScriptPartWindowController");
        return n;
    };
    // Needs the background to be drawn and to be the highlight colour, so a view with some other
    // background is not taken for the picked one.
    const auto highlighted = [window] {
        QStringList texts;
        for (ScriptTextView *view : window->sceneScriptViewController()->scriptTextViews())
            if (view->drawsBackground() && view->backgroundColor() == namedColor(korvaneYellow))
                texts << view->string();
        return texts;
    };
    runner().reset();

    // A click: the part is picked and highlighted, and nothing is opened.
    clickThroughWindow(viewOfText(window, QStringLiteral("A bell rings."))->viewport(), {30, 6});
    // Comparing the whole list also proves that no second part is highlighted.
    EXPECT_EQ(highlighted(), QStringList{"A bell rings."});
    // The index counts from 0 while the stored page order counts from 1, so index 2 is the part
    // stored as 3.
    EXPECT_EQ(window->selectedScriptPartIndex(), 2);
    EXPECT_TRUE(window->cmdScriptPartDelete->isEnabled());
    EXPECT_FALSE(window->cmdScriptPartDown->isEnabled());
    EXPECT_EQ(editorsAsked(), 0);
    saveScreenshot(window->window(), QStringLiteral("SceneWindowController-pickedPart"));

    // A double click on another part: its first click picks it, its second opens the editor, once.
    editorTypes(QStringLiteral("Thick fog rolls in."));
    doubleClickThroughWindow(viewOfText(window, QStringLiteral("Fog rolls in."))->viewport(), {30, 6});
    EXPECT_EQ(editorsAsked(), 1);
    // The queued handler was used up, so the one editor that opened is the one that got the new
    // text.
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_EQ(
        storedParts(document, scene),
        (QStringList{"1:1:INT. BARN - DAY(0)p1", "2:2:Thick fog rolls in.(0)p1", "3:2:A bell rings.(0)p1"}));
    EXPECT_EQ(window->selectedScriptPartIndex(), 1);
    EXPECT_TRUE(window->sceneScriptViewController()->editing());

    // The editor waits for the button to come up: the toolkit's press, release, double-click and release,
    // one by one, as it delivers a double click to the part.
    editorTypes(QStringLiteral("A bell tolls."));
    // Looked up once before the events, since after the edit no view ends with this text any more.
    QWidget *bell = viewOfText(window, QStringLiteral("A bell rings."))->viewport();
    // sendEvent hands the event over directly and returns when it has been handled, so the state
    // can be checked between two events. On a release no button is held any longer, hence NoButton
    // for the held buttons.
    const auto deliver = [bell](QEvent::Type type, quint64 ms) {
        const QPointF at(30, 6);
        QMouseEvent event(type, at, bell->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        event.setTimestamp(ms);
        QApplication::sendEvent(bell, &event);
    };
    // A time in milliseconds, unlike the position of the same name inside the lambda. Only the
    // distances matter: the second press comes 120 ms after the first, and its release 40 ms
    // later.
    const quint64 at = 1000000;
    deliver(QEvent::MouseButtonPress, at);
    deliver(QEvent::MouseButtonRelease, at + 40);
    // Qt delivers the second press of a double click as this event, so there is no second
    // MouseButtonPress in the sequence.
    deliver(QEvent::MouseButtonDblClick, at + 120);
    // The 1 is left from the earlier double click; this one has not asked for an editor yet.
    EXPECT_EQ(editorsAsked(), 1) << "opened before the button came up";
    deliver(QEvent::MouseButtonRelease, at + 160);
    EXPECT_EQ(editorsAsked(), 2);
    EXPECT_EQ(storedParts(document, scene).value(2), QStringLiteral("3:2:A bell tolls.(0)p1"));

    // Out of edit mode a double click opens nothing.
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    // The part is found by its new text, which also shows that the pane was filled again after the
    // edit.
    doubleClickThroughWindow(viewOfText(window, QStringLiteral("A bell tolls."))->viewport(), {30, 6});
    EXPECT_EQ(editorsAsked(), 2);
}

TEST_F(SceneScriptPartsTest, DoubleClickOpensTheEditor)
{
    auto scene = addScene(QStringLiteral("6"));
    scene->setScriptPageNumber(QStringLiteral("3"));
    scene->save();
    auto first = addPart(scene, 2, QStringLiteral("Rain."));
    auto second = addPart(scene, 2, QStringLiteral("Thunder."));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    // The editor changes the page: the later part on the same page goes with it.
    runner().answerWith([](const ModalRequest &request) {
        auto *page = request.widget->findChild<QLineEdit *>(QStringLiteral("tfPageNumber"));
        page->setText(QStringLiteral("3A"));
        // setText does not emit editingFinished, so the signal is sent by hand to make the editor
        // take the page as if the user had left the field.
        Q_EMIT page->editingFinished();
        request.widget->findChild<QTextEdit *>(QStringLiteral("tvScriptText"))
            ->setPlainText(QStringLiteral("Heavy rain."));
        return 1;
    });
    doubleClickThroughWindow(viewOfText(window, QStringLiteral("Rain."))->viewport());
    // Only the first part was edited, yet both rows now end in p3A. The text changed in the first
    // row alone.
    EXPECT_EQ(storedParts(document, scene), (QStringList{"1:2:Heavy rain.(0)p3A", "2:2:Thunder.(0)p3A"}));
    EXPECT_TRUE(window->sceneScriptViewController()->editing());
    EXPECT_EQ(window->sceneScriptViewController()->scriptTextViews()[0]->string(), "6 Heavy rain.");
    // Out of edit mode typing in the script stores nothing.
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    ScriptTextView *view = viewOfText(window, QStringLiteral("Thunder."));
    view->setFocus();
    QTest::keyClicks(view, QStringLiteral("typed"));
    // Reading the database shows that the typed keys were not stored, whatever the view itself
    // displays.
    EXPECT_EQ(storedParts(document, scene).last(), "2:2:Thunder.(0)p3A");
}

TEST_F(SceneScriptPartsTest, TheHeadingParagraphFollowsTheBox)
{
    auto scene = addScene(QStringLiteral("7"));
    scene->setHasHeadingFlag(false);
    scene->setExtension(QStringLiteral("DAY"));
    scene->save();
    addPart(scene, 2, QStringLiteral("Rain."));
    auto bare = addScene(QStringLiteral("8"));
    bare->setHasHeadingFlag(false);
    // An empty location is what sets this scene apart: it has nothing to build a heading from.
    bare->setSceneLocationUUID(QString());
    bare->save();
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);

    // Ticked with a location, INT/EXT and extension: the heading paragraph comes at the top at once.
    QTest::mouseClick(window->chkHasHeading, Qt::LeftButton);
    // The heading becomes a part of kind 1 at order 1 and pushes Rain to 2. Its text is put
    // together from INT., the location and the extension DAY set above.
    EXPECT_EQ(storedParts(document, scene), (QStringList{"1:1:INT. BARN - DAY(0)p1", "2:2:Rain.(0)p1"}));
    EXPECT_TRUE(window->chkHasHeading->isChecked());
    // Cleared and declined: it stays; cleared and confirmed: it goes.
    runner().answer(1);
    QTest::mouseClick(window->chkHasHeading, Qt::LeftButton);
    // The click has already cleared the box when the question comes, so declining must tick it
    // again.
    EXPECT_TRUE(window->chkHasHeading->isChecked());
    EXPECT_EQ(storedParts(document, scene).size(), 2);
    runner().answer(2);
    QTest::mouseClick(window->chkHasHeading, Qt::LeftButton);
    EXPECT_EQ(storedParts(document, scene), QStringList{"1:2:Rain.(0)p1"});
    // The flag on the loaded scene is checked too, so box, rows and object all agree that the
    // heading is gone.
    EXPECT_FALSE(document->currentProduction()->getSceneForUUID(scene->sceneUUID())->hasHeadingFlag());

    // Without a location the box cannot be ticked.
    SceneWindowController *other = openRow(document, 1);
    ASSERT_NE(other, nullptr);
    runner().answer(1);
    QTest::mouseClick(other->chkHasHeading, Qt::LeftButton);
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("MESSAGE95TITLE")));
    // The message is shown and the box springs back, and the scene is left without any part.
    EXPECT_FALSE(other->chkHasHeading->isChecked());
    EXPECT_TRUE(storedParts(document, bare).isEmpty());
}

TEST_F(SceneScriptPartsTest, StopwatchOnASettableClock)
{
    addScene(QStringLiteral("1"));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The test's own clock in seconds. The lambda reads it by reference, so adding to it moves the
    // stopwatch on without waiting.
    double now = 100;
    window->setStopwatchClock([&now] { return now; });

    // Shown forms: rounded at a stop, cut while running.
    struct Case {
        double seconds;
        bool rounded;
        const char *shown;
    };
    // Rounding comes before the split into minutes: 59.996 becomes 60.00 and so "1:00.00". Cutting
    // turns 3.996 into "3.99", where rounding gives "4.00". Under a minute no minutes are shown,
    // so 9.5 is "9.50".
    for (const Case &c : {Case{75.25, true, "1:15.25"}, Case{9.5, true, "9.50"}, Case{1.234, true, "1.23"},
                          Case{3.996, true, "4.00"}, Case{3.996, false, "3.99"},
                          Case{59.996, true, "1:00.00"}, Case{60.5, false, "1:00.50"}})
        EXPECT_EQ(SceneWindowController::stopwatchText(c.seconds, c.rounded), c.shown) << c.seconds;

    QTest::mouseClick(window->cmdStartStopStopwatch, Qt::LeftButton);
    EXPECT_TRUE(window->stopwatchRuns());
    EXPECT_EQ(window->cmdResetStopwatch->text(), localized(QStringLiteral("Restart")));
    now += 3.996;
    // Called directly so that the tick comes exactly when the clock has been moved.
    window->timerFired();
    EXPECT_EQ(window->tfStopWatch->text(), "3.99");
    QTest::mouseClick(window->cmdStartStopStopwatch, Qt::LeftButton);
    // The clock has not moved since the tick: the same 3.996 s is now rounded and not cut.
    EXPECT_EQ(window->tfStopWatch->text(), "4.00");
    EXPECT_FALSE(window->stopwatchRuns());
    // Started again it resumes: 2 s more shows about 6.
    now += 50;
    QTest::mouseClick(window->cmdStartStopStopwatch, Qt::LeftButton);
    now += 2;
    QTest::mouseClick(window->cmdStartStopStopwatch, Qt::LeftButton);
    EXPECT_EQ(window->tfStopWatch->text(), "6.00");
    // Reset while stopped: zero, nothing runs; while running: zero and on from now.
    QTest::mouseClick(window->cmdResetStopwatch, Qt::LeftButton);
    // A reset shows "0:00", a form of its own and not the "0.00" that the pattern of the other
    // times would give.
    EXPECT_EQ(window->tfStopWatch->text(), "0:00");
    EXPECT_FALSE(window->stopwatchRuns());
    QTest::mouseClick(window->cmdStartStopStopwatch, Qt::LeftButton);
    // These 30 s must vanish with the reset. If they were kept, the text below would be 1:45.25
    // and not 1:15.25.
    now += 30;
    QTest::mouseClick(window->cmdResetStopwatch, Qt::LeftButton);
    EXPECT_TRUE(window->stopwatchRuns());
    now += 75.25;
    window->timerFired();
    EXPECT_EQ(window->tfStopWatch->text(), "1:15.25");
    // The timer really ticks, and stops when the window closes.
    window->setStopwatchClock({});
    EXPECT_TRUE(waitFor([&] { return window->tfStopWatch->text() != "1:15.25"; }));
    // Closing may delete the controller. The QPointer turns null in that case, so the check passes
    // for a deleted window as well as for one that lives on with its stopwatch halted.
    QPointer<SceneWindowController> closing(window);
    window->close();
    EXPECT_TRUE(!closing || !closing->stopwatchRuns());
}

} // namespace

namespace {

// The fixture class can still be used here, since all unnamed namespaces in one source file are
// the same namespace.
TEST_F(SceneScriptPartsTest, NotesTabsAndOweNotes)
{
    auto scene = addScene(QStringLiteral("9"));
    addPart(scene, 2, QStringLiteral("Rain."));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The notes view is made only when a note tab is first chosen; until then there is none.
    EXPECT_EQ(window->sceneNotesViewController(), nullptr);
    // One notes view moves into the note tab chosen, showing its kind of note.
    for (const auto &[identifier, type] :
         {std::pair{"setTab", 1}, std::pair{"extrasTab", 7}, std::pair{"questionsTab", 6}}) {
        int index = -1;
        // Tabs are found by identifier, so their order may change. Only the description tab is
        // taken to be at 0 further down.
        for (int i = 0; i < window->tbNotesTabs->count(); ++i)
            if (SceneWindowController::identifierOfTab(window->tbNotesTabs, i) == identifier)
                index = i;
        ASSERT_GE(index, 0) << identifier;
        window->tbNotesTabs->setCurrentIndex(index);
        ASSERT_NE(window->sceneNotesViewController(), nullptr);
        EXPECT_EQ(window->sceneNotesViewController()->sceneNoteType(), type);
        EXPECT_EQ(window->sceneNotesViewController()->view()->parentWidget(),
                  window->tbNotesTabs->widget(index));
    }
    // The description tab takes it out.
    window->tbNotesTabs->setCurrentIndex(0);
    // The controller stays alive; only its view is without a parent until a note tab is chosen
    // again.
    EXPECT_EQ(window->sceneNotesViewController()->view()->parentWidget(), nullptr);

    // Owe inserts on: stored, and the owe notes shown.
    QTest::mouseClick(window->chkOweInserts, Qt::LeftButton);
    EXPECT_EQ(stored(document, QStringLiteral("SELECT OweInsertsFlag FROM tblScene WHERE SceneUUID = ?"),
                     {scene->sceneUUID()}),
              "1");
    EXPECT_EQ(SceneWindowController::identifierOfTab(window->tbBreakdownTabs,
                                                     window->tbBreakdownTabs->currentIndex()),
              "oweTab");
    ASSERT_NE(window->oweNotesViewController(), nullptr);
    EXPECT_EQ(window->oweNotesViewController()->sceneNoteType(), 8);
    // The owe view's last note gone: the box clears.
    window->sceneNotesViewDeletedLastOweNote(window->oweNotesViewController());
    EXPECT_FALSE(window->chkOweInserts->isChecked());
    EXPECT_EQ(stored(document, QStringLiteral("SELECT OweInsertsFlag FROM tblScene WHERE SceneUUID = ?"),
                     {scene->sceneUUID()}),
              "0");
}

} // namespace

TEST_F(SceneScriptPartsTest, ThePartEditorKeepsAWrittenPartsKindAndOnlyAPickedCharacterSpeaks)
{
    auto scene = addScene(QStringLiteral("9"));
    auto line = addPart(scene, 3, QStringLiteral("Who's there?"), QStringLiteral("ANNA (V.O.)"));
    // The full character text holds name and modifier together, while this field holds the name
    // alone. The editor shows the two apart, as "10 ANNA" and "(V.O.)".
    line->setCharacterOnly(QStringLiteral("ANNA"));
    line->save();
    // BEN is number 2, ANNA number 10: the list goes by number; ANNA linked twice is listed once
    const auto character = [&](const QString &number, const QString &name) {
        auto c = b().insert<Character>([&](Character &r) {
            r.setCharacterNumber(number);
            r.setCharacterName(name);
        });
        // ANNA gets two links to the scene, of types 1 and 2, and BEN gets one.
        for (int i = 0; i < (name == QLatin1String("ANNA") ? 2 : 1); ++i)
            b().insert<CharacterInScene>([&](CharacterInScene &l) {
                l.setCharacterUUID(c->characterUUID());
                l.setSceneUUID(scene->sceneUUID());
                l.setCharacterInSceneType(i + 1);
            });
    };
    // ANNA is added first, and as text "10" also sorts before "2", so only an order by numeric
    // value puts BEN on top.
    character(QStringLiteral("10"), QStringLiteral("ANNA"));
    character(QStringLiteral("2"), QStringLiteral("BEN"));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    // Filled by the handler while the editor is open and checked after it has closed. If the
    // handler never ran, both would stay empty and the checks would fail.
    QStringList listed;
    QString stages;
    runner().answerWith([&](const ModalRequest &request) {
        auto *types = request.widget->findChild<QComboBox *>(QStringLiteral("cmbPartType"));
        EXPECT_FALSE(types->isEnabled()) << "a written part keeps its kind";
        auto *speakers = request.widget->findChild<QComboBox *>(QStringLiteral("cmbCharacter"));
        for (int i = 0; i < speakers->count(); ++i)
            listed << speakers->itemText(i);
        EXPECT_EQ(speakers->currentText(), QStringLiteral("10 ANNA"));
        auto *modifier = request.widget->findChild<QLineEdit *>(QStringLiteral("tfModifier"));
        EXPECT_EQ(modifier->text(), QStringLiteral("(V.O.)"));
        // Asks the database while the editor is still open, so it shows that each change is stored
        // at once and does not wait for the editor to be accepted.
        auto stored = [&] {
            return document->database()
                ->scalar(QStringLiteral("SELECT Character FROM tblScriptPart WHERE ScriptPartUUID = ?"),
                         {line->scriptPartUUID()})
                .toString();
        };
        speakers->setCurrentIndex(speakers->findText(QStringLiteral("2 BEN")));
        Q_EMIT speakers->activated(speakers->currentIndex());
        // A new speaker keeps the modifier that was there, so ANNA (V.O.) becomes BEN (V.O.).
        stages += stored() + QLatin1Char('|');
        modifier->setText(QStringLiteral("(cont'd)"));
        Q_EMIT modifier->editingFinished();
        stages += stored() + QLatin1Char('|');
        modifier->clear();
        Q_EMIT modifier->editingFinished();
        // With the modifier gone, the blank between name and modifier has to go too, so the stored
        // text is just BEN.
        stages += stored();
        return 1;
    });
    doubleClickThroughWindow(viewOfText(window, QStringLiteral("Who's there?"))->viewport());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("2 BEN"), QStringLiteral("10 ANNA")}));
    EXPECT_EQ(stages, QStringLiteral("BEN (V.O.)|BEN (cont'd)|BEN"))
        << "the modifier as typed, no blank left";
}

TEST_F(SceneScriptPartsTest, ThePartEditorsPicture)
{
    auto scene = addScene(QStringLiteral("14"));
    auto line = addPart(scene, 3, QStringLiteral("Somebody left the gate open again. Was it you?"),
                        QStringLiteral("MAGGIE (O.S.)"));
    line->setCharacterOnly(QStringLiteral("MAGGIE"));
    line->save();
    auto maggie = b().insert<Character>([](Character &r) {
        r.setCharacterNumber(QStringLiteral("1"));
        r.setCharacterName(QStringLiteral("MAGGIE"));
    });
    b().insert<CharacterInScene>([&](CharacterInScene &l) {
        l.setCharacterUUID(maggie->characterUUID());
        l.setSceneUUID(scene->sceneUUID());
        l.setCharacterInSceneType(1);
    });
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    runner().answerWith([](const ModalRequest &request) {
        // An empty result means that no picture was saved.
        EXPECT_FALSE(saveScreenshot(request.widget, QStringLiteral("ScriptPartWindowController")).isEmpty());
        return 1;
    });
    // The end of the speech is enough to find it, since the search compares only how the shown
    // string ends.
    doubleClickThroughWindow(viewOfText(window, QStringLiteral("Was it you?"))->viewport());
    // Makes sure that the handler ran: if the editor had not opened, the check inside it would
    // have been passed over without a failure.
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// The part editor shows the character row for a speech only: for an action it is hidden, not just disabled.
TEST_F(SceneScriptPartsTest, ThePartEditorShowsTheCharacterRowForASpeechOnly)
{
    auto scene = addScene(QStringLiteral("8"));
    addPart(scene, 2, QStringLiteral("Rain."));
    auto line = addPart(scene, 3, QStringLiteral("Who's there?"), QStringLiteral("ANNA"));
    line->setCharacterOnly(QStringLiteral("ANNA"));
    line->save();
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    for (const auto &[text, speech] : {std::pair{"Rain.", false}, {"Who's there?", true}}) {
        SCOPED_TRACE(text);
        // Both start with the wrong answer, so a handler that never runs fails the checks below.
        bool rowShown = !speech, labelShown = !speech;
        runner().answerWith([&](const ModalRequest &request) {
            auto *dialog = qobject_cast<QDialog *>(request.widget);
            // isVisible is false for every child of a dialog that is not on screen, so without
            // this the speech case would fail although its row is not hidden.
            dialog->show();
            rowShown = request.widget->findChild<QComboBox *>(QStringLiteral("cmbCharacter"))->isVisible() &&
                       request.widget->findChild<QLineEdit *>(QStringLiteral("tfModifier"))->isVisible();
            // Reset before the search, so a label that is not found counts as hidden: right for an
            // action, a failure for a speech.
            labelShown = false;
            for (QLabel *label : request.widget->findChildren<QLabel *>())
                if (label->text() == localized(QStringLiteral("Character:")))
                    labelShown = label->isVisible();
            return 1;
        });
        doubleClickThroughWindow(viewOfText(window, QString::fromLatin1(text))->viewport());
        EXPECT_EQ(rowShown, speech);
        EXPECT_EQ(labelShown, speech);
    }
}

// A new part's kind decides the character row: shown for dialogue, hidden again for a transition.
TEST_F(SceneScriptPartsTest, ANewPartShowsTheCharacterRowOnlyWhileItIsDialogue)
{
    auto scene = addScene(QStringLiteral("4"));
    addPart(scene, 2, QStringLiteral("Rain."));
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    QStringList seen;
    runner().answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        dialog->show();
        auto *kinds = dialog->findChild<QComboBox *>(QStringLiteral("cmbPartType"));
        auto *speaker = dialog->findChild<QComboBox *>(QStringLiteral("cmbCharacter"));
        EXPECT_TRUE(kinds->isEnabled()) << "a new part's kind may change";
        // The state before any choice is only recorded; no check depends on it, but it appears in
        // the message when one fails.
        seen << QStringLiteral("new:%1").arg(speaker->isVisible());
        for (int i = 0; i < kinds->count(); ++i) {
            kinds->setCurrentIndex(i);
            // The signal is what tells the editor of the choice; setting the index alone does not
            // emit it.
            Q_EMIT kinds->activated(i);
            // Each entry is the kind and then 1 or 0 for the row, so "3:1" means that dialogue
            // shows it and "4:0" that a transition hides it.
            seen << QStringLiteral("%1:%2").arg(kinds->currentData().toLongLong()).arg(speaker->isVisible());
        }
        return 1;
    });
    QTest::mouseClick(window->cmdScriptPartAdd, Qt::LeftButton);
    // Looks for single entries and not for the whole list, so more kinds or another order do not
    // break the test. All entries are printed when one is missing.
    EXPECT_TRUE(seen.contains(QStringLiteral("3:1"))) << seen.join(' ').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("4:0"))) << seen.join(' ').toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("2:0"))) << seen.join(' ').toStdString();
}
