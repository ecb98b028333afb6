/*
 * Drives the scene window through real widgets and checks three things against each other: what
 * the window shows, what the scene object holds and what the open file's database stores. A
 * typical test first builds rows with the fixture, then calls openBuilt() for the document and
 * openRow() for a window on one scene of the list. Modal questions and pickers are answered by
 * runner(), so an answer has to be queued before the click or edit that raises the question.
 * Calling setScene() again with the same scene redraws the window, which is how a changed user,
 * flag or production type reaches its controls. Raw SQL run on document->database() changes the
 * stored rows behind the window's back, to show what it reads afresh.
 */
#include "SceneWindowFixture.h"

#include "lining/FullScriptWindowController.h"
#include "lining/SceneScriptViewController.h"
#include "lining/ScriptTextView.h"
#include "lists/LookupListDeclaration.h"
#include "lists/LookupListRecordFields.h"
#include "lists/LookupListRegistry.h"
#include "lists/LookupListViewController.h"
#include "lists/LookupListWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/StringUtil.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

namespace {
// Gives an invalid colour when the widget doesn't fill its own background, so isValid() tells a
// window in its default look from one that was given a colour. The palette alone would not do,
// since it holds a window colour in both cases.
QColor background(QWidget *widget)
{
    return widget->autoFillBackground() ? widget->palette().color(QPalette::Window) : QColor();
}
} // namespace

TEST_F(SceneWindowTest, OneWindowPerScene)
{
    addScene(QStringLiteral("1"));
    addScene(QStringLiteral("2"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *first = openRow(document, 0);
    ASSERT_NE(first, nullptr);
    // Opening the row again must bring back the same controller. Two windows on one scene would
    // each hold their own field contents for the same stored row.
    EXPECT_EQ(openRow(document, 0), first);
    EXPECT_EQ(sceneWindowCount(document), 1);
    SceneWindowController *second = openRow(document, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(sceneWindowCount(document), 2);
    // The same scene shown again still holds one use of it.
    const int uses = first->scene()->userCount();
    first->setScene(first->scene());
    EXPECT_EQ(first->scene()->userCount(), uses);
    first->close();
    EXPECT_EQ(sceneWindowCount(document), 1);
}

// The colours and the Omit button by the scene's version and state.
TEST_F(SceneWindowTest, ColoursOfTheScenesState)
{
    // The arguments are the scene number, its eighths and whether it is the current version. Scene
    // 2 is stored before scene 1 here, which decides the row used at the end.
    auto omitted = addScene(QStringLiteral("2"), 5);
    omitted->setIncludedFlag(false);
    omitted->save();
    addScene(QStringLiteral("1"), 8);
    auto previous = addScene(QStringLiteral("1"), 8, false);
    auto wish = addScene(QString(), 1, false);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // An empty box means that the box colour is not checked for that case. The two versions that
    // are not current have an Omit button that reads OMIT but is disabled; the omitted current
    // scene offers INCLUDE instead.
    struct Case {
        QString sceneUUID;
        QColor window;
        QString box;
        QString omit;
        bool omitEnabled;
    } cases[] = {
        {omitted->sceneUUID(), namedColor(korvaneOrange), korvaneOrange, localized("INCLUDE"), true},
        {previous->sceneUUID(), namedColor(korvaneRed), QString(), localized("OMIT"), false},
        {wish->sceneUUID(), namedColor(korvaneCyan), QString(), localized("OMIT"), false},
    };
    for (const Case &c : cases) {
        // A previous version and a wish are not rows of the list of current scenes, so the
        // controller is made directly and given its scene by UUID rather than through openRow().
        SceneWindowController window(QStringLiteral("SceneWindowController"), false, document);
        window.setScene(document->currentProduction()->getSceneForUUID(c.sceneUUID));
        EXPECT_EQ(background(window.window()), c.window) << c.omit.toStdString();
        if (!c.box.isEmpty()) {
            // rgb() compares the red, green and blue parts alone; comparing the QColor objects
            // would also take in alpha and the way the colour is specified.
            EXPECT_EQ(background(window.vChronology).rgb(), namedColor(c.box).rgb());
        }
        EXPECT_EQ(window.cmdOmit->text(), c.omit);
        EXPECT_EQ(window.cmdOmit->isEnabled(), c.omitEnabled);
        window.close();
    }
    // An included current scene: default window, blue boxes.
    SceneWindowController *current = openRow(document, 1);
    ASSERT_NE(current, nullptr);
    // Row 1 is scene 1 because it was stored after the omitted scene 2: the list goes by the
    // stored order, not by the number.
    EXPECT_EQ(current->tfSceneNumber->text(), "1");
    EXPECT_FALSE(background(current->window()).isValid());
    EXPECT_EQ(background(current->vERT).rgb(), namedColor(korvaneBlue).rgb());
}

// Walks one window through four states: the creator, a user without rights, the same user made
// script manager, and an omitted scene. The production's current user is swapped in place, and
// setScene() is called after a swap wherever the controls are meant to follow it.
TEST_F(SceneWindowTest, RightsAndOmitLocks)
{
    // The two acts give the act combo box a second entry. With a single entry the wheel and the
    // keys could not move it, and the lock would go unproved.
    for (const auto &[number, act] : {std::pair{"1", "ONE"}, std::pair{"2", "TWO"}}) {
        auto scene = addScene(QString::fromLatin1(number));
        scene->setAct(QString::fromLatin1(act));
        scene->save();
    }
    // A second revision of the episode, a second act: a locked combo box has somewhere to go.
    b().insert<ScriptRevision>([&](ScriptRevision &r) {
        r.setEpisodeUUID(b().episodeUUID());
        r.setImportOrder(2);
        r.setTitle(QStringLiteral("Blue"));
    });
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The file's creator edits.
    EXPECT_FALSE(window->tfSceneNumber->isReadOnly());
    EXPECT_FALSE(window->tfScriptedEighths->isReadOnly());
    EXPECT_FALSE(window->cmdEditScript->isHidden());
    EXPECT_TRUE(window->chkHasHeading->isEnabled());

    // Another user reads; the episode's script manager edits again.
    auto production = document->currentProduction();
    auto creator = production->currentUser();
    auto other = std::make_shared<Participant>();
    other->setUuid(QStringLiteral("OTHER-USER"));
    production->setCurrentUser(other);
    // Swapping the user does not touch the controls by itself; showing the scene again works out
    // the rights anew and locks the fields.
    window->setScene(window->scene());
    for (QLineEdit *field :
         {window->tfSceneNumber, window->tfScriptDay, window->tfScriptDate, window->tfScriptedEighths,
          window->tfEstimatedMinutes, window->tfScriptPageNumber})
        EXPECT_TRUE(field->isReadOnly()) << field->objectName().toStdString();
    EXPECT_TRUE(window->cmdEditScript->isHidden());
    EXPECT_FALSE(window->chkHasHeading->isEnabled());
    EXPECT_TRUE(window->cmbDayNight->lineEdit()->isReadOnly());
    // Neither the wheel nor the keys change a locked choice.
    const std::shared_ptr<Scene> scene = window->scene();
    // Hides the fixture's stored() within this test. It reads the scene object rather than the
    // database, so a choice that reached the object without being saved would show up as well. The
    // six values match the six combo boxes tried below.
    const auto stored = [&] {
        return QStringList{
            scene->scriptRevisionUUID(), scene->intExtUUID(), scene->sceneLocationUUID(),
            scene->dayNightUUID(),       scene->act(),        QString::number(scene->scriptDayOfWeek())};
    };
    const QStringList before = stored();
    // Puts a combo box through the inputs that could move it without a click and expects its text
    // to stay as it was. It is used for the locked boxes and again for the revision box, which
    // must not move for the creator either.
    const auto turnAndPress = [&](QComboBox *combo) {
        const QString shown = combo->currentText();
        // A delta of 120 is one notch of an ordinary wheel, and a negative one turns towards the
        // user, to the next entry. Turning both ways means a box standing on its first or its last
        // entry still has a direction in which it could move.
        for (int delta : {-120, 120, -120}) {
            const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
            QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &wheel);
        }
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home})
            QTest::keyClick(combo, key);
        // Alt+Down is the key that opens a combo box's list. A locked box must keep it shut,
        // because an entry could be picked from an open list.
        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
        EXPECT_EQ(combo->currentText(), shown) << combo->objectName().toStdString();
        EXPECT_FALSE(combo->view()->isVisible()) << combo->objectName().toStdString();
    };
    for (QComboBox *combo :
         {window->cmbRevisionDescription, window->cmbIntExtDescription, window->cmbLocationDescription,
          window->cmbDayNight, window->cmbAct, window->cmbScriptDayOfWeek})
        turnAndPress(combo);
    EXPECT_EQ(stored(), before);

    // Rights taken away while the window shows an editable scene: the command itself refuses the choice.
    production->setCurrentUser(creator);
    window->setScene(scene);
    EXPECT_FALSE(window->cmbDayNight->lineEdit()->isReadOnly());
    // There is no setScene() after this swap, on purpose: the combo box is still unlocked and
    // accepts the wheel, so the refusal has to come from the code that handles the choice. The
    // scene must keep its DAY, and the box must go back to showing it.
    production->setCurrentUser(other);
    const QPointF at(window->cmbDayNight->width() / 2.0, window->cmbDayNight->height() / 2.0);
    QWheelEvent wheel(at, window->cmbDayNight->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->cmbDayNight, &wheel);
    EXPECT_EQ(scene->dayNightUUID(), day->dayNightUUID());
    EXPECT_EQ(window->cmbDayNight->currentText(), QStringLiteral("DAY"));
    window->setScene(scene);

    // The file's creator turns the wheel too, and the scene keeps the revision it was imported with.
    production->setCurrentUser(creator);
    window->setScene(scene);
    turnAndPress(window->cmbRevisionDescription);
    // The creator has full rights here, so the lock on the revision box does not depend on the
    // user. A scene's revision is not something the window lets one choose.
    EXPECT_EQ(scene->scriptRevisionUUID(), revision->scriptRevisionUUID());
    production->setCurrentUser(other);
    window->setScene(scene);

    auto episode = production->getEpisodeForUUID(window->scene()->episodeUUID());
    // The manager is recorded by UUID, so giving the episode the UUID of the user made above is
    // enough to return the editing rights once the scene is shown again.
    episode->setScriptManagerParticipantUUID(QStringLiteral("OTHER-USER"));
    window->setScene(window->scene());
    EXPECT_FALSE(window->tfScriptedEighths->isReadOnly());

    // An omitted scene's heading, chronology, timing and credit controls are off whoever looks.
    production->setCurrentUser(creator);
    // The flag is set on the object and not saved. The window takes the state from the scene
    // object it is handed, so showing it again is enough to switch the controls off.
    window->scene()->setIncludedFlag(false);
    window->setScene(window->scene());
    for (QWidget *control : std::initializer_list<QWidget *>{
             window->cmbIntExtDescription, window->cmbLocationDescription, window->cmbDayNight,
             window->tfScriptDay, window->tfScriptDate, window->cmbScriptDayOfWeek, window->tfScriptTime,
             window->tfScriptedEighths, window->tfEstimatedMinutes, window->tfEstimatedSeconds,
             window->cmdCreditScene, window->tfSceneNumber})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

// A field being edited when the user's rights go: however the edit ends, the scene keeps what it had and the
// field shows it again.
TEST_F(SceneWindowTest, AnEditEndedAfterTheRightsWentIsNotStored)
{
    // The scene is given values that differ from the texts typed later, such as DAWN against DUSK.
    // Were they equal, a wrongly stored edit could not be told from a refused one.
    auto scene = addScene(QStringLiteral("4"));
    scene->setScriptTime(QStringLiteral("DAWN"));
    scene->setScriptDay(QStringLiteral("D1"));
    scene->setScriptPageNumber(QStringLiteral("3"));
    scene->save();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    const std::shared_ptr<Scene> shown = window->scene();
    QWidget *top = window->window();
    top->show();
    // A widget has keyboard focus only in the active window. Without this the clicks below would
    // not give the fields focus, and no edit would begin or end.
    QApplication::setActiveWindow(top);
    auto production = document->currentProduction();
    const auto creator = production->currentUser();
    auto other = std::make_shared<Participant>();
    other->setUuid(QStringLiteral("OTHER-USER"));

    // A line edit reports the end of editing when Return is pressed and when it loses focus. Tab
    // and a click elsewhere take the second way, Return the first, so both have to refuse the
    // text.
    enum class End { Tab, Return, ClickAway };
    // Ties a field to the column of tblScene it writes to. The estimated minutes field maps to
    // EstimatedRunningTime, which is kept in seconds, so the check compares the stored value
    // before and after and not the typed text.
    struct Case {
        QLineEdit *field;
        const char *column;
        QString typed;
        End end;
    };
    const Case cases[] = {
        {window->tfScriptTime, "ScriptTime", QStringLiteral("DUSK"), End::Tab},
        {window->tfScriptDay, "ScriptDay", QStringLiteral("D9"), End::Return},
        {window->tfScriptedEighths, "ScriptedEighths", QStringLiteral("21"), End::ClickAway},
        {window->tfScriptPageNumber, "ScriptPageNumber", QStringLiteral("12A"), End::Tab},
        {window->tfSceneNumber, "SceneNumber", QStringLiteral("40"), End::Return},
        {window->tfEstimatedMinutes, "EstimatedRunningTime", QStringLiteral("9"), End::ClickAway},
    };
    for (const Case &c : cases) {
        const QString name = c.field->objectName();
        // A column name cannot be a bound value in SQL, so it is put into the text with arg(); the
        // UUID is bound as usual.
        const QString sql = QStringLiteral("SELECT %1 FROM tblScene WHERE SceneUUID = ?").arg(c.column);
        production->setCurrentUser(creator);
        // Shown as the creator again, which unlocks the fields that the case before left with a
        // user without rights.
        window->setScene(shown);
        ASSERT_FALSE(c.field->isReadOnly()) << name.toStdString();
        const QString before = stored(document, sql, {shown->sceneUUID()});
        const QString showing = c.field->text();
        runner().reset();
        QTest::mouseClick(c.field, Qt::LeftButton);
        ASSERT_TRUE(c.field->hasFocus()) << name.toStdString();
        // Typing then replaces the old text. Without the selection, 40 would be added to the 4
        // already in the scene number field, and the check on the typed text would fail.
        c.field->selectAll();
        QTest::keyClicks(c.field, c.typed);
        ASSERT_EQ(c.field->text(), c.typed);
        // The rights go while the text is typed.
        production->setCurrentUser(other);
        switch (c.end) {
        case End::Tab:
            QTest::keyClick(c.field, Qt::Key_Tab);
            break;
        case End::Return:
            QTest::keyClick(c.field, Qt::Key_Return);
            break;
        case End::ClickAway:
            // Focus has to land on another field that accepts it. The script time field serves,
            // and the script day field takes its place should script time itself be the one under
            // edit.
            QTest::mouseClick(window->tfScriptTime == c.field ? window->tfScriptDay : window->tfScriptTime,
                              Qt::LeftButton);
            break;
        }
        EXPECT_EQ(stored(document, sql, {shown->sceneUUID()}), before) << name.toStdString();
        EXPECT_EQ(c.field->text(), showing) << name.toStdString();
        // With rights, a new scene number brings a question and new eighths bring the shoot day
        // picker. The rights must be tested before either, so that the user is not asked about a
        // change that will be refused.
        EXPECT_TRUE(runner().asked().isEmpty())
            << name.toStdString() << ": " << runner().lastAsked().message.toStdString();
    }
}

// The title is the file name, then the word for scene and its number. An episodic series puts the
// episode between them, as in "Ep. 1"; for the type the fixture starts with, the episode field is
// hidden instead.
TEST_F(SceneWindowTest, TitleAndEpisodeFieldsByProductionType)
{
    addScene(QStringLiteral("12"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->window()->windowTitle(),
              QStringLiteral("Scenes.korvaneqx - %1 12").arg(localized(QStringLiteral("SCENE"))));
    EXPECT_TRUE(window->tfEpisode->isHidden());
    EXPECT_EQ(window->cmbRevisionDescription->currentText(), "White");
    EXPECT_TRUE(window->cmbRevisionDescription->lineEdit()->isReadOnly());

    document->currentProduction()->setProductionType(Production::EpisodicSeries);
    // The production type is read when the scene is shown, so the title changes with this call and
    // not with the setter above.
    window->setScene(window->scene());
    EXPECT_EQ(window->window()->windowTitle(),
              QStringLiteral("Scenes.korvaneqx - Ep. 1 - %1 12").arg(localized(QStringLiteral("SCENE"))));
}

// The window's choices complete nothing; a list opens with every entry, scrolling with a scroll bar when
// it is long. Each choice is as wide as its minimum contents length and an icon, whatever its entries, as a
// combo box sized by AdjustToMinimumContentsLengthWithIcon is, and makes its list when it first opens.
TEST_F(SceneWindowTest, TheLocationChoiceOpensItsWholeListAndCompletesNothing)
{
    // Far longer than the 22 characters the location box is sized for. A box that took its width
    // from its entries would grow with this title and fail the size checks below.
    b().insert<SceneLocation>([](SceneLocation &l) {
        l.setTitle(QStringLiteral("THE LONG ROAD OUT PAST THE CREEK AND THE OLD MILL"));
    });
    for (int i = 1; i <= 40; ++i)
        b().insert<SceneLocation>([&](SceneLocation &l) { l.setTitle(QStringLiteral("YARD %1").arg(i)); });
    addScene(QStringLiteral("1"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    window->window()->show();
    QCoreApplication::processEvents();
    for (QComboBox *combo :
         {window->cmbRevisionDescription, window->cmbIntExtDescription, window->cmbLocationDescription,
          window->cmbDayNight, window->cmbAct, window->cmbScriptDayOfWeek}) {
        SCOPED_TRACE(combo->objectName().toStdString());
        EXPECT_TRUE(combo->isEditable());
        EXPECT_EQ(combo->completer(), nullptr);
        // A plain combo box with the same font, an edit line and the stated size policy works out
        // the expected size. Comparing with it avoids pixel numbers, which change with the
        // platform's style and font.
        QComboBox sized;
        sized.setLineEdit(new QLineEdit(&sized));
        sized.setFont(combo->font());
        sized.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        sized.setMinimumContentsLength(combo == window->cmbLocationDescription ? 22 : 6);
        EXPECT_EQ(combo->minimumContentsLength(), sized.minimumContentsLength());
        EXPECT_EQ(combo->sizeHint(), sized.sizeHint());
        EXPECT_EQ(combo->minimumSizeHint(), sized.minimumSizeHint());
        // The list is looked up with findChild() because calling view() would create it, and the
        // check would then find a list it had made itself. For the same reason this loop has to
        // come before the location box is opened.
        EXPECT_EQ(combo->findChild<QAbstractItemView *>(), nullptr) << "a list made before it opens";
    }
    QComboBox *locations = window->cmbLocationDescription;
    EXPECT_EQ(locations->currentText(), "BARN");
    QTest::keyClick(locations, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = locations->view();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QStringList shown;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        shown << list->model()->index(row, 0).data().toString();
    // 40 yards, the long road, BARN and DINER make 43. Nothing is filtered by the text BARN
    // standing in the edit line.
    EXPECT_EQ(shown.size(), 43);
    EXPECT_TRUE(shown.contains("THE LONG ROAD OUT PAST THE CREEK AND THE OLD MILL"));
    EXPECT_TRUE(shown.contains("DINER"));
    EXPECT_TRUE(shown.contains("YARD 40"));
    // Escape goes to the open list and closes it without a choice, so the box must still show
    // BARN.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(locations->currentText(), "BARN");
}

TEST_F(SceneWindowTest, NavigationButtonsFollowTheList)
{
    addScene(QStringLiteral("1"));
    addScene(QStringLiteral("2"));
    addScene(QStringLiteral("3"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The first row has nothing before it and the last nothing after it. The buttons show this by
    // being disabled, and they have to be set again with every step, as the clicks below check.
    EXPECT_FALSE(window->cmdScenePrevious->isEnabled());
    EXPECT_TRUE(window->cmdSceneNext->isEnabled());
    QTest::mouseClick(window->cmdSceneNext, Qt::LeftButton);
    EXPECT_EQ(window->scene()->sceneNumber(), "2");
    EXPECT_TRUE(window->cmdScenePrevious->isEnabled());
    QTest::mouseClick(window->cmdSceneNext, Qt::LeftButton);
    EXPECT_EQ(window->scene()->sceneNumber(), "3");
    EXPECT_FALSE(window->cmdSceneNext->isEnabled());
    EXPECT_TRUE(window->window()->windowTitle().endsWith(QStringLiteral(" 3")));
    // Calls the action directly, past the disabled button. At the end of the list it must stay on
    // scene 3 and not wrap round to the first or lose the scene.
    window->sceneNext(nullptr);
    EXPECT_EQ(window->scene()->sceneNumber(), "3");
    QTest::mouseClick(window->cmdScenePrevious, Qt::LeftButton);
    EXPECT_EQ(window->scene()->sceneNumber(), "2");
    EXPECT_EQ(window->tfSceneNumber->text(), "2");
}

// Scenes that share a place in the running order step in the order they were stored, each once; a deleted
// scene or a replaced version is passed over.
TEST_F(SceneWindowTest, ScenesSharingAPlaceInTheRunningOrderStepEachOnce)
{
    for (const char *number : {"1", "2", "3", "4", "5"})
        addScene(QString::fromLatin1(number));
    addScene(QStringLiteral("3"), 8, false); // an older version of scene 3
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // The update goes by number, so the older version of scene 3 gets place 7 too. Place 7 then
    // holds scene 2, both versions of 3 and scene 4, which is deleted next; what is left to visit
    // is 2 and the current 3, between 1 and 5.
    document->database()->exec(
        QStringLiteral("UPDATE tblScene SET SortOrder = 7 WHERE SceneNumber IN ('2', '3', '4')"));
    document->database()->exec(QStringLiteral("UPDATE tblScene SET DeletedFlag = 1 WHERE SceneNumber = '4'"));
    document->database()->exec(QStringLiteral("UPDATE tblScene SET SortOrder = 9 WHERE SceneNumber = '5'"));
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QStringList visited{window->tfSceneNumber->text()};
    // The limit of 10 ends the walk if the stepping goes round in a circle, as it could between
    // scenes with equal places if the place alone decided which is next. The comparison below then
    // fails instead of the loop running for ever.
    while (window->cmdSceneNext->isEnabled() && visited.size() < 10) {
        QTest::mouseClick(window->cmdSceneNext, Qt::LeftButton);
        visited << window->tfSceneNumber->text();
    }
    EXPECT_EQ(visited, QStringList({"1", "2", "3", "5"}));
    EXPECT_TRUE(window->scene()->currentVersionFlag());
    QStringList back{window->tfSceneNumber->text()};
    while (window->cmdScenePrevious->isEnabled() && back.size() < 10) {
        QTest::mouseClick(window->cmdScenePrevious, Qt::LeftButton);
        back << window->tfSceneNumber->text();
    }
    EXPECT_EQ(back, QStringList({"5", "3", "2", "1"}));
}

// Going from one number to another asks first, and then checks that no other scene has the new
// one. The log rows carry a copy of the number, so they must be changed along with the scene.
TEST_F(SceneWindowTest, RenumberingAsksAndChecks)
{
    auto twelve = addScene(QStringLiteral("12"));
    addScene(QStringLiteral("13"));
    addLogRow(twelve, QStringLiteral("12"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    const QString sql = QStringLiteral("SELECT SceneNumber FROM tblScene WHERE SceneUUID = ?");
    const QVariantList key{twelve->sceneUUID()};
    // In this question 1 is NO and 2 is YES, the other way round from the question on omitting a
    // scene, where 1 is yes. Check which button stands first before copying an answer to another
    // test.
    struct Case {
        QString typed;
        QList<int> answers; // the question, then the in-use alert
        QString shown;
        QString stored;
    } cases[] = {
        {QStringLiteral("12A"), {1}, QStringLiteral("12"), QStringLiteral("12")},   // NO
        {QStringLiteral("13"), {2, 1}, QStringLiteral("12"), QStringLiteral("12")}, // YES, in use
        {QStringLiteral(" 12 "), {}, QStringLiteral("12"), QStringLiteral("12")},   // the same number
        {QStringLiteral("12A"), {2}, QStringLiteral("12A"), QStringLiteral("12A")}, // YES
    };
    // The cases share one scene and run in order. The first three have to leave 12 in place, so
    // that the last can turn 12 into 12A; blanks round a number are trimmed, so " 12 " counts as
    // no change and asks nothing.
    for (const Case &c : cases) {
        for (int answer : c.answers)
            runner().answer(answer);
        type(window->tfSceneNumber, c.typed);
        // An answer left over means that a question did not come. It would also be given to the
        // next question and upset the cases that follow.
        EXPECT_EQ(runner().pendingAnswers(), 0) << c.typed.toStdString();
        EXPECT_EQ(window->tfSceneNumber->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(stored(document, sql, key), c.stored) << c.typed.toStdString();
    }
    // Index 2 is the in-use alert: the refused 12A asked question 0, and 13 asked question 1 and
    // then raised this alert.
    EXPECT_EQ(runner().asked().at(2).message,
              localized(QStringLiteral("MESSAGE98")).replace(QStringLiteral("%@"), QStringLiteral("13")));
    // The earlier log rows follow the number.
    const auto rows = logRows(document);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->sceneNumber(), "12A");
}

// Giving a wish its first number makes it a current scene. Three attempts follow: a number in use,
// a cancelled shoot day and a completed one; the first two must leave the scene a wish without a
// number and without a log row.
TEST_F(SceneWindowTest, AWishListSceneGetsItsFirstNumber)
{
    addScene(QStringLiteral("30"));
    auto wish = addScene(QString(), 1, false);
    auto shootDay = b().addShootDay(1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // List 3 is the wish list. It holds the one wish, since scene 30 is a current scene, and row 0
    // below is therefore the wish.
    document->displaySceneList(3);
    ASSERT_EQ(document->scenes().size(), 1);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->tfSceneNumber->isReadOnly());

    // A number already used is refused, the first one too.
    runner().answer(1);
    type(window->tfSceneNumber, QStringLiteral("30"));
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("MESSAGE98TITLE")));
    EXPECT_EQ(window->tfSceneNumber->text(), QString());
    // The flag must still be off: a refused number may not leave the scene half promoted, current
    // but without a number.
    EXPECT_FALSE(window->scene()->currentVersionFlag());

    // Cancelling the shoot day leaves the wish as it was.
    runner().answer(1); // MESSAGE1009
    runner().answer(0); // the picker
    type(window->tfSceneNumber, QStringLiteral("31"));
    EXPECT_EQ(window->tfSceneNumber->text(), QString());
    EXPECT_TRUE(logRows(document).isEmpty());

    // The order of the two answers is the order of the modal runs: first the question, then the
    // picker for the shoot day.
    runner().answer(1);
    pickShootDay(shootDay->stripBoardDayUUID());
    type(window->tfSceneNumber, QStringLiteral("31"));
    EXPECT_TRUE(window->scene()->currentVersionFlag());
    // Joins three columns into one value so that a single query checks them together: current
    // version, number 31, 1 eighth. The eighth is the one the wish was made with, unchanged by the
    // promotion.
    EXPECT_EQ(stored(document,
                     QStringLiteral("SELECT CurrentVersionFlag || '/' || SceneNumber || '/' || "
                                    "ScriptedEighths FROM tblScene WHERE SceneUUID = ?"),
                     {wish->sceneUUID()}),
              "1/31/1");
    // The document still shows the wish list, and the scene has just left it. The window's colour
    // for a wish goes at the same time, although the window was not opened anew.
    EXPECT_TRUE(document->scenes().isEmpty());
    EXPECT_FALSE(background(window->window()).isValid());
    const auto rows = logRows(document);
    ASSERT_EQ(rows.size(), 1);
    // In the log rows checked in these tests, type 1 stands for a scene that came in, 2 for one
    // omitted, 3 for eighths added and 4 for eighths taken away. A promoted wish comes in with its
    // full length.
    EXPECT_EQ(rows.first()->changeType(), 1);
    EXPECT_EQ(rows.first()->eighths(), 1);
    EXPECT_EQ(rows.first()->stripBoardDayUUID(), shootDay->stripBoardDayUUID());
}

TEST_F(SceneWindowTest, EighthsChangesAreLogged)
{
    addScene(QStringLiteral("1"), 8);
    // The date given is that of shoot day 1. Day 3 falls two days later, on 4 March, which is the
    // change date expected in the log rows below.
    auto shootDay = addDatedShootDay(3, QDate(2026, 3, 2));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // A time that is already set must survive the changes of length. At 7.5 seconds an eighth, 11
    // eighths would give 82.5 seconds; the check after the loop expects the 60 to stand.
    window->scene()->setEstimatedRunningTime(60);
    // The cases build on each other: 8 to 11 logs type 3 with 3 eighths, and 11 back to 8 logs
    // type 4 with 3. The amount has no sign, so the type alone tells the direction.
    struct Case {
        QString typed;
        qint64 type;
        qint64 eighths;
    } cases[] = {{QStringLiteral("11"), 3, 3}, {QStringLiteral("8"), 4, 3}};
    for (const Case &c : cases) {
        pickShootDay(shootDay->stripBoardDayUUID());
        type(window->tfScriptedEighths, c.typed);
        const auto rows = logRows(document);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.last()->changeType(), c.type);
        EXPECT_EQ(rows.last()->eighths(), c.eighths);
        EXPECT_EQ(rows.last()->method(), "M");
        EXPECT_EQ(rows.last()->changeDate(), "03/04/2026 00:00:00");
    }
    EXPECT_EQ(window->tfScriptedPages->text(), stringWithPages(8));
    EXPECT_EQ(window->scene()->estimatedRunningTime(), 60);

    // Cancelled: nothing changes.
    runner().answer(0);
    type(window->tfScriptedEighths, QStringLiteral("20"));
    EXPECT_EQ(window->tfScriptedEighths->text(), "8");
    EXPECT_EQ(logRows(document).size(), 2);

    // No estimated time yet: 7.5 seconds an eighth.
    window->scene()->setEstimatedRunningTime(0);
    pickShootDay(shootDay->stripBoardDayUUID());
    type(window->tfScriptedEighths, QStringLiteral("12"));
    // 12 eighths at 7.5 seconds are 90 seconds, shown as 1 minute and 30 seconds. The time is
    // filled in here because the scene had none.
    EXPECT_EQ(window->scene()->estimatedRunningTime(), 90);
    EXPECT_EQ(window->tfEstimatedMinutes->text(), "1");
    EXPECT_EQ(window->tfEstimatedSeconds->text(), "30");
}

TEST_F(SceneWindowTest, WithoutAnActiveBoardNoPickerRuns)
{
    addScene(QStringLiteral("1"), 5);
    // Takes the approval from the strip boards before the file is opened, so there is no active
    // board to pick a shoot day from. The omission has to be logged all the same.
    b().db()->exec(QStringLiteral("UPDATE tblStripBoard SET ApprovedFlag = 0"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    runner().answer(1); // omit: yes
    QTest::mouseClick(window->cmdOmit, Qt::LeftButton);
    // One question was asked, whether to omit, and no picker followed it. The row then has an
    // empty shoot day and today's date, without the time part that the date of a picked day
    // carries.
    EXPECT_EQ(runner().asked().size(), 1);
    const auto rows = logRows(document);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->changeType(), 2);
    EXPECT_EQ(rows.first()->stripBoardDayUUID(), QString());
    EXPECT_EQ(rows.first()->changeDate(), QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

// Each change of state writes a row of its own with the scene's 5 eighths: type 2 when it is
// omitted, type 1 when it is included again. The second row is added beside the first, so the log
// keeps the whole history.
TEST_F(SceneWindowTest, OmitAndIncludeKeepTheLog)
{
    addScene(QStringLiteral("1"), 5);
    auto shootDay = addDatedShootDay(1, QDate(2026, 3, 2));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);

    // Here 2 is NO and 1 is yes. After NO there must be no log row and the scene must stay
    // included.
    runner().answer(2); // NO
    QTest::mouseClick(window->cmdOmit, Qt::LeftButton);
    EXPECT_TRUE(logRows(document).isEmpty());
    EXPECT_TRUE(window->scene()->includedFlag());
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE92")));

    runner().answer(1);
    // The yes queued above is used by the question and this pick by the picker that follows. Both
    // must be waiting before the click, which returns after the modal runs have ended.
    pickShootDay(shootDay->stripBoardDayUUID());
    QTest::mouseClick(window->cmdOmit, Qt::LeftButton);
    EXPECT_FALSE(window->scene()->includedFlag());
    EXPECT_EQ(stored(document, QStringLiteral("SELECT IncludedFlag FROM tblScene")), "0");
    EXPECT_EQ(window->cmdOmit->text(), localized(QStringLiteral("INCLUDE")));
    EXPECT_EQ(background(window->window()), namedColor(korvaneOrange));
    EXPECT_FALSE(window->tfScriptedEighths->isEnabled());
    auto rows = logRows(document);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->changeType(), 2);
    EXPECT_EQ(rows.first()->eighths(), 5);
    EXPECT_EQ(rows.first()->changeDate(), "03/02/2026 00:00:00");

    // Including the scene asks a question and a shoot day as well, so two answers are needed
    // again.
    runner().answer(1);
    pickShootDay(shootDay->stripBoardDayUUID());
    QTest::mouseClick(window->cmdOmit, Qt::LeftButton);
    EXPECT_TRUE(window->scene()->includedFlag());
    EXPECT_EQ(window->cmdOmit->text(), localized(QStringLiteral("OMIT")));
    EXPECT_TRUE(window->tfScriptedEighths->isEnabled());
    rows = logRows(document);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.last()->changeType(), 1);
    EXPECT_EQ(rows.last()->eighths(), 5);
}

// The scene and its log row have to be written together or not at all. The log insert is made to
// fail, and then the database, the scene object and the field are each checked for the old value.
TEST_F(SceneWindowTest, AFailedWriteRollsBack)
{
    addScene(QStringLiteral("1"), 8);
    auto shootDay = b().addShootDay(1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // Planted on the open file's own connection: a file that comes with a trigger of its own is refused.
    document->database()->exec(QStringLiteral("CREATE TRIGGER refuseLog BEFORE INSERT ON tblEighthsChanged "
                                              "BEGIN SELECT RAISE(ABORT, 'the log is full'); END"));
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    pickShootDay(shootDay->stripBoardDayUUID());
    // This alert comes from the failing insert, after the picker. It must carry the database's own
    // message, which is the text raised by the trigger.
    runner().answer(1); // the Error alert
    type(window->tfScriptedEighths, QStringLiteral("11"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("the log is full")));
    // RAISE(ABORT) undoes just the failing insert and leaves the transaction open, so a scene
    // update made before it stays until the code rolls it back. Expected are the old 8 eighths and
    // a running time of 0.
    EXPECT_EQ(stored(document,
                     QStringLiteral("SELECT ScriptedEighths || '/' || EstimatedRunningTime FROM tblScene")),
              "8/0");
    // A rollback restores the database and knows nothing of objects in memory. The scene object
    // has to be set back separately, or a later save would write the 11 after all.
    EXPECT_EQ(window->scene()->scriptedEighths(), 8);
    EXPECT_EQ(window->tfScriptedEighths->text(), "8");
}

TEST_F(SceneWindowTest, RunningTimesFromMinutesAndSeconds)
{
    addScene(QStringLiteral("1"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // 2 minutes and 75 seconds are 195 seconds, shown as 3 and 15. 3 and 60 make 240, shown as 4
    // and 00. A text that is not a number counts as 0, so x and 7 give 7 seconds; note that zero
    // seconds are shown as 00 but 7 without a leading zero.
    struct Case {
        QString minutes, seconds;
        QString shownMinutes, shownSeconds;
        qint64 stored;
    } cases[] = {{"2", "75", "3", "15", 195}, {"3", "60", "4", "00", 240}, {"x", "7", "0", "7", 7}};
    for (const Case &c : cases) {
        // The two fields make one stored number, and each is typed and ended on its own. The check
        // waits for both, because the first of them is combined with the seconds left by the case
        // before.
        type(window->tfEstimatedMinutes, c.minutes);
        type(window->tfEstimatedSeconds, c.seconds);
        EXPECT_EQ(window->tfEstimatedMinutes->text(), c.shownMinutes) << c.seconds.toStdString();
        EXPECT_EQ(window->tfEstimatedSeconds->text(), c.shownSeconds) << c.seconds.toStdString();
        EXPECT_EQ(stored(document, QStringLiteral("SELECT EstimatedRunningTime FROM tblScene")).toLongLong(),
                  c.stored);
    }
}

TEST_F(SceneWindowTest, ANewDayNightFromTheHeading)
{
    addScene(QStringLiteral("1"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The count is taken first, so that a refused entry can be shown to leave the list alone and
    // an accepted one to add exactly one.
    const qint64 entries = window->dayNights().size();
    // A title that is not in the list brings a question. NO has to put DAY back into the box,
    // since the scene still holds it.
    runner().answer(2); // NO
    type(window->cmbDayNight, QStringLiteral("twilight"));
    EXPECT_EQ(window->cmbDayNight->currentText(), "DAY");
    EXPECT_EQ(window->dayNights().size(), entries);

    runner().answer(1);
    type(window->cmbDayNight, QStringLiteral("twilight"));
    ASSERT_EQ(window->dayNights().size(), entries + 1);
    // The new entry goes to the end of the list in upper case, although it was typed in lower
    // case.
    EXPECT_EQ(window->dayNights().last()->title(), "TWILIGHT");
    EXPECT_EQ(window->cmbDayNight->currentText(), "TWILIGHT");
    EXPECT_EQ(window->scene()->dayNightUUID(), window->dayNights().last()->dayNightUUID());
    // The stored heading is put together again from the parts, so the new title must appear in it
    // without a separate edit.
    EXPECT_EQ(stored(document, QStringLiteral("SELECT SceneHeading FROM tblScene")), "INT. BARN - TWILIGHT");

    // A change of the list elsewhere reloads it and keeps the scene's value.
    document->database()->exec(QStringLiteral("UPDATE tblDayNight SET SortOrder = 0 WHERE Title = 'NIGHT'"));
    // The SQL above tells nobody about the change, so the notification is posted by hand. NIGHT,
    // with sort order 0, must then come first, while the box keeps TWILIGHT although its index may
    // have moved.
    NotificationCenter::defaultCenter().post(DayNightsChangedNotification);
    EXPECT_EQ(window->cmbDayNight->itemText(0), "NIGHT");
    EXPECT_EQ(window->cmbDayNight->currentText(), "TWILIGHT");
}

// A heading is kept in two places, in the scene and as a script part of type 1. A choice in the
// window must rewrite the script part too, or the script would go on showing the old place.
TEST_F(SceneWindowTest, LocationsFromTheHeadingRewriteTheHeadingPart)
{
    auto scene = addScene(QStringLiteral("1"));
    // Page order 1 makes this the scene's first script part. Its text equals the heading the
    // fixture's scene starts with, so each change below alters one piece of it.
    b().insert<ScriptPart>([&](ScriptPart &p) {
        p.setSceneUUID(scene->sceneUUID());
        p.setPartType(1);
        p.setPageOrder(1);
        p.setScriptText(QStringLiteral("INT. BARN - DAY"));
    });
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    const QString headingPart = QStringLiteral("SELECT ScriptText FROM tblScriptPart WHERE PartType = 1");

    // An existing location chosen from the list; INT/EXT too.
    choose(window->cmbLocationDescription, 1);
    EXPECT_EQ(stored(document, headingPart), "INT. DINER - DAY");
    choose(window->cmbIntExtDescription, 1);
    EXPECT_EQ(stored(document, headingPart), "EXT. DINER - DAY");

    // A new one typed in lower case is added in upper case, the list kept by title.
    window->cmbLocationDescription->lineEdit()->clear();
    // Typed key by key, because the upper case is applied while typing: the box must already read
    // ATTIC before the edit has ended.
    QTest::keyClicks(window->cmbLocationDescription->lineEdit(), QStringLiteral("attic"));
    EXPECT_EQ(window->cmbLocationDescription->currentText(), "ATTIC");
    runner().answer(1);
    // Ends the edit without depending on keyboard focus, which a window that is not shown may not
    // get. The yes queued above answers the question about the new location.
    Q_EMIT window->cmbLocationDescription->lineEdit()->editingFinished();
    QStringList titles;
    for (const auto &location : window->sceneLocations())
        titles << location->title();
    EXPECT_EQ(titles, (QStringList{"ATTIC", "BARN", "DINER"}));
    // ATTIC sorts before BARN and DINER, so the new entry is at index 0 and the old ones have
    // moved down. The selected index has to follow the entry and not stay where it was.
    EXPECT_EQ(window->cmbLocationDescription->currentIndex(), 0);
    EXPECT_EQ(stored(document, headingPart), "EXT. ATTIC - DAY");
    // The script view in the same window is refreshed as well. It puts the scene number in front
    // of the heading, hence the leading 1.
    EXPECT_EQ(window->sceneScriptViewController()->scriptTextViews().value(0)->string(),
              "1 EXT. ATTIC - DAY");

    // With the previous versions shown, a choice is not stored.
    document->setCurrentScenesList(2);
    // Entry 0 is INT., so a stored choice would turn the heading into INT. ATTIC - DAY.
    choose(window->cmbIntExtDescription, 0);
    EXPECT_EQ(stored(document, headingPart), "EXT. ATTIC - DAY");
}

// Scenes of one episode that carry the same script day are taken to play on the same date. A date
// typed into one of them is written to the others, and a scene joining the day takes over the date
// it already has.
TEST_F(SceneWindowTest, ContinuityDaysShareTheirDate)
{
    auto first = addScene(QStringLiteral("1"));
    auto second = addScene(QStringLiteral("2"));
    auto third = addScene(QStringLiteral("3"));
    auto loose = addScene(QStringLiteral("4"));
    for (const auto &scene : {first, second})
        scene->setScriptDay(QStringLiteral("D2"));
    first->save();
    second->save();
    // A scene of another episode on a day of the same name keeps its own date.
    auto episode = b().insert<Episode>([](Episode &e) {
        e.setEpisodeNumber(QStringLiteral("2"));
        e.setSortOrder(2);
    });
    // The same day name and the same scene number as in the first episode, so nothing but the
    // episode keeps the two apart. Its date must stay empty to the end.
    auto elsewhere = b().insert<Scene>([&](Scene &s) {
        s.setEpisodeUUID(episode->episodeUUID());
        s.setSceneNumber(QStringLiteral("1"));
        s.setCurrentVersionFlag(true);
        s.setIncludedFlag(true);
        s.setScriptDay(QStringLiteral("D2"));
    });
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    const QString dateOf =
        QStringLiteral("SELECT ScriptDate || '/' || ScriptDayOfWeek FROM tblScene WHERE SceneUUID = ?");

    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    type(window->tfScriptDate, QStringLiteral("3/4/2026"));
    // The field shows the long form of the user's locale, while the column keeps month, day and
    // year in digits. Neither form is the text that was typed.
    EXPECT_EQ(window->tfScriptDate->text(), QLocale().toString(QDate(2026, 3, 4), QLocale::LongFormat));
    // The weekdays run from Sunday as 1, so Wednesday is 4. Index 0 means that no weekday is set,
    // which is the 0 in the untouched scene's "/0".
    EXPECT_EQ(window->cmbScriptDayOfWeek->currentIndex(), 4); // a Wednesday
    EXPECT_EQ(stored(document, dateOf, {first->sceneUUID()}), "03/04/2026/4");
    EXPECT_EQ(stored(document, dateOf, {second->sceneUUID()}), "03/04/2026/4");
    EXPECT_EQ(stored(document, dateOf, {elsewhere->sceneUUID()}), "/0");

    // A scene typed into the day takes the date of its first scene.
    SceneWindowController *thirdWindow = openRow(document, 2);
    ASSERT_NE(thirdWindow, nullptr);
    // Typed in lower case, stored as D2. The day has to be brought to upper case before the other
    // scenes of that day are looked for, or d2 would match none of them and no date would be taken
    // over.
    type(thirdWindow->tfScriptDay, QStringLiteral("d2"));
    EXPECT_EQ(stored(document, QStringLiteral("SELECT ScriptDay FROM tblScene WHERE SceneUUID = ?"),
                     {third->sceneUUID()}),
              "D2");
    EXPECT_EQ(stored(document, dateOf, {third->sceneUUID()}), "03/04/2026/4");

    // A scene without a day gives its date to no one.
    SceneWindowController *looseWindow = openRow(document, 3);
    ASSERT_NE(looseWindow, nullptr);
    // The year-first form is read as well as the month-first one used above. 1 May 2026 is a
    // Friday, which gives weekday 6.
    type(looseWindow->tfScriptDate, QStringLiteral("2026-05-01"));
    EXPECT_EQ(stored(document, dateOf, {loose->sceneUUID()}), "05/01/2026/6");
    EXPECT_EQ(stored(document, dateOf, {elsewhere->sceneUUID()}), "/0");
    EXPECT_EQ(stored(document, dateOf, {first->sceneUUID()}), "03/04/2026/4");

    // An unreadable date keeps the stored one.
    runner().answer(1);
    type(looseWindow->tfScriptDate, QStringLiteral("someday"));
    EXPECT_EQ(runner().lastAsked().message, localized(QStringLiteral("MESSAGE81")));
    // The field goes back to the long form of the stored date, so the unreadable text does not
    // stay behind as if it had been accepted.
    EXPECT_EQ(looseWindow->tfScriptDate->text(), QLocale().toString(QDate(2026, 5, 1), QLocale::LongFormat));
    EXPECT_EQ(stored(document, dateOf, {loose->sceneUUID()}), "05/01/2026/6");
}

TEST_F(SceneWindowTest, NoteTabsMarkTheirNotes)
{
    auto scene = addScene(QStringLiteral("1"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tbNotesTabs->tabText(2), localized(QStringLiteral("Set")));
    // Writes a note straight to the database, as another part of the program might. The window
    // learns of it through the notification posted after the last one.
    const auto addNote = [&](qint64 type) {
        auto note = std::make_shared<SceneNote>();
        note->setProductionUUID(document->currentProduction()->productionUUID());
        note->setSceneUUID(scene->sceneUUID());
        note->setSceneNoteType(type);
        note->insertIntoDatabase(document->database(), true);
        return note;
    };
    addNote(1);
    addNote(6);
    addNote(1);
    addNote(2)->deleteFromDatabaseWithGroupUUID(QString());
    NotificationCenter::defaultCenter().post(SceneNoteAddedDeletedNotification);
    // Only the kinds that have notes are marked, each once; a deleted note marks nothing.
    const QStringList labels = {"Extras", "Set", "Effects", "Transition", "Tracking", "Editor", "?"};
    // Note type n belongs to label n of the list above, which stands on tab n + 1. The two notes
    // of type 1 give "* Set" on tab 2, with a single star; type 6 gives "* ?" on tab 7; the
    // deleted note of type 2 leaves Effects plain.
    const QSet<QString> marked = {"Set", "?"};
    for (int i = 0; i < labels.size(); ++i) {
        const QString label = localized(labels.at(i));
        EXPECT_EQ(window->tbNotesTabs->tabText(i + 1),
                  marked.contains(labels.at(i)) ? QStringLiteral("* %1").arg(label) : label);
    }
}

// One button switches script editing on and off. Its text and the script part buttons have to
// change together with the state that isEditingScript() reports.
TEST_F(SceneWindowTest, EditTogglesTheScriptPartButtons)
{
    addScene(QStringLiteral("1"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    EXPECT_TRUE(window->isEditingScript());
    EXPECT_FALSE(window->cmdScriptPartAdd->isHidden());
    EXPECT_EQ(window->cmdEditScript->text(), localized(QStringLiteral("Done")));
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    EXPECT_TRUE(window->cmdScriptPartAdd->isHidden());
    EXPECT_EQ(window->cmdEditScript->text(), localized(QStringLiteral("Edit")));
    // Done while editing leaves editing and closes the window.
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    // The window closes from within editing; the user need not leave editing first. The count of 0
    // shows that the document has let go of the controller too.
    QTest::mouseClick(window->cmdDone, Qt::LeftButton);
    EXPECT_EQ(sceneWindowCount(document), 0);
}

TEST_F(SceneWindowTest, SearchMatchesAndPlaceholders)
{
    auto scene = addScene(QStringLiteral("1"));
    scene->setPlaceholderSceneFlag(true);
    scene->save();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // A placeholder scene has its pages and times hidden. No message came up on opening, because
    // the scene has no search matches yet.
    EXPECT_TRUE(window->vPagesAndTime->isHidden());
    EXPECT_TRUE(runner().asked().isEmpty());
    // Each display of a scene found by a search says where.
    window->scene()->matchesFound = {QStringLiteral("Scene Number"), QStringLiteral("Description")};
    // The message comes with every display and not once per scene, so the number of questions
    // asked must rise by one in each pass.
    for (int shown = 1; shown <= 2; ++shown) {
        runner().answer(1);
        window->setScene(window->scene());
        ASSERT_EQ(runner().asked().size(), shown);
        EXPECT_EQ(runner().lastAsked().message,
                  localized(QStringLiteral("Your search criteria was found in:\n\n%@"))
                      .replace(QStringLiteral("%@"), QStringLiteral("Scene Number, Description")));
    }
}

// Script parts carry their own page numbers. A new page number for the scene may be passed on to
// the parts at its start but must stop at the part where the next page begins.
TEST_F(SceneWindowTest, PageNumberAndAct)
{
    auto scene = addScene(QStringLiteral("1"));
    for (const char *page : {"1", "", "2"})
        b().insert<ScriptPart>([&](ScriptPart &p) {
            p.setSceneUUID(scene->sceneUUID());
            p.setPartType(2);
            p.setPageNumber(QString::fromLatin1(page));
            // The order is one more than the highest stored so far. Each insert must be finished
            // before the next part is filled in, or two parts would get the same place.
            p.setPageOrder(b().production()->maxScriptPartPageOrderForSceneUUID(scene->sceneUUID()) + 1);
        });
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    runner().answer(1);
    type(window->tfScriptPageNumber, QStringLiteral("7"));
    EXPECT_EQ(runner().lastAsked().title, localized(QStringLiteral("MESSAGE1009TITLE")));
    // The part on page 1 and the unnumbered one after it become 7; the part on page 2 keeps its
    // number. The inner query sorts the parts first, so the joined text follows the page order.
    EXPECT_EQ(stored(document, QStringLiteral("SELECT group_concat(PageNumber, ',') FROM "
                                              "(SELECT PageNumber FROM tblScriptPart ORDER BY PageOrder)")),
              "7,7,2");
    EXPECT_EQ(stored(document, QStringLiteral("SELECT ScriptPageNumber FROM tblScene")), "7");

    // A new act is kept in upper case and offered from then on.
    window->cmbAct->lineEdit()->clear();
    QTest::keyClicks(window->cmbAct->lineEdit(), QStringLiteral("two"));
    Q_EMIT window->cmbAct->lineEdit()->editingFinished();
    EXPECT_EQ(stored(document, QStringLiteral("SELECT Act FROM tblScene")), "TWO");
    // The act must be known to the production and not just to this box, since other scenes are to
    // be offered it as well.
    EXPECT_TRUE(document->currentProduction()->acts().contains(QStringLiteral("TWO")));
    EXPECT_GE(window->cmbAct->findText(QStringLiteral("TWO")), 0);
}

// Next and previous step through the scene's own list: previous versions by number and revision, the wish
// list as it is kept.
TEST_F(SceneWindowTest, StepsThroughTheListOfTheScene)
{
    addScene(QStringLiteral("1"));
    auto older = addScene(QStringLiteral("2"), 8, false);
    addScene(QStringLiteral("1"), 8, false);
    auto firstWish = addScene(QString(), 1, false);
    auto secondWish = addScene(QString(), 1, false);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController window(QStringLiteral("SceneWindowController"), false, document);
    window.setScene(document->currentProduction()->getSceneForUUID(older->sceneUUID()));
    // Among the previous versions, scene 1 comes before scene 2 although it was stored later, so
    // the step back goes by number.
    window.scenePrevious(nullptr);
    EXPECT_EQ(window.scene()->sceneNumber(), "1");
    // There is also a current scene with the number 1. The flag shows that the step stayed among
    // the previous versions and did not cross into the current list.
    EXPECT_FALSE(window.scene()->currentVersionFlag());
    EXPECT_FALSE(window.cmdScenePrevious->isEnabled());
    EXPECT_TRUE(window.cmdSceneNext->isEnabled());

    window.setScene(document->currentProduction()->getSceneForUUID(firstWish->sceneUUID()));
    window.sceneNext(nullptr);
    // The wishes have no number to compare, so the UUID has to tell them apart.
    EXPECT_EQ(window.scene()->sceneUUID(), secondWish->sceneUUID());
    EXPECT_FALSE(window.cmdSceneNext->isEnabled());
    window.close();
}

// Current scenes step in the main window's order: the running order, or the order of the column the list
// is sorted by.
TEST_F(SceneWindowTest, CurrentScenesStepInTheMainWindowsOrder)
{
    QHash<QString, QString> uuids;
    for (const char *number : {"1", "2", "3"})
        uuids.insert(QString::fromLatin1(number), addScene(QString::fromLatin1(number))->sceneUUID());
    auto first = b().production()->getSceneForUUID(uuids.value(QStringLiteral("1")));
    // Moves scene 1 to DINER while 2 and 3 stay in BARN. Sorted by location, scene 1 then comes
    // last, which makes the two orders below different.
    first->setSceneLocationUUID(diner->sceneLocationUUID());
    first->save();
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController window(QStringLiteral("SceneWindowController"), false, document);
    const struct {
        const char *column;
        QStringList order;
    } cases[] = {{"sceneNumber", {"1", "2", "3"}}, {"locationTitle", {"2", "3", "1"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // Clicking the column header is what sorts the main window's list. The scene window is
        // told nothing, so it must ask for the current order when it steps.
        document->tableViewDidClickTableColumn(document->mainWindow()->tvScenesCurrentScenes,
                                               QString::fromLatin1(c.column));
        window.setScene(document->currentProduction()->getSceneForUUID(uuids.value(c.order.first())));
        QStringList stepped{window.scene()->sceneNumber()};
        // Three steps over three scenes, one more than there is room for. The last step must stay
        // put, so the visited numbers are the order with its last entry repeated, such as 1, 2, 3,
        // 3.
        for (int i = 0; i < 3; ++i) {
            window.sceneNext(nullptr);
            stepped << window.scene()->sceneNumber();
        }
        EXPECT_EQ(stepped, c.order + QStringList{c.order.last()});
        EXPECT_FALSE(window.cmdSceneNext->isEnabled());
        window.scenePrevious(nullptr);
        EXPECT_EQ(window.scene()->sceneNumber(), c.order.at(1));
        EXPECT_TRUE(window.cmdScenePrevious->isEnabled());
    }
    window.close();
}

// showScene() goes by UUID and must find an open window in the same way as a row of the list does,
// so the second call makes no new one.
TEST_F(SceneWindowTest, ShowSceneOpensOneWindowAndLocationChangesShowAgain)
{
    auto scene = addScene(QStringLiteral("5"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    document->showScene(scene->sceneUUID());
    document->showScene(scene->sceneUUID());
    EXPECT_EQ(sceneWindowCount(document), 1);
    auto *window = document->windowControllerOfType<SceneWindowController>();
    ASSERT_NE(window, nullptr);
    document->currentProduction()
        ->getSceneLocationForUUID(barn->sceneLocationUUID())
        ->setTitle(QStringLiteral("HAYLOFT"));
    // The title was changed on the production's own location object and not saved. The refresh has
    // to take it from there and redraw the open window.
    document->refreshSceneWindowsForLocationChanges();
    EXPECT_EQ(window->cmbLocationDescription->currentText(), "HAYLOFT");
}

// A current scene without a number gets its first one without a question; the log rows of other scenes
// without a number keep theirs.
TEST_F(SceneWindowTest, AFirstNumberLeavesOtherLogRowsAlone)
{
    auto scene = addScene(QString());
    auto other = addScene(QStringLiteral("2"));
    // This log row belongs to the other scene and has an empty number, the same as the number
    // scene 40 is about to give up.
    addLogRow(other, QString());
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->scene()->sceneUUID(), scene->sceneUUID());
    type(window->tfSceneNumber, QStringLiteral("40"));
    EXPECT_TRUE(runner().asked().isEmpty());
    EXPECT_EQ(stored(document, QStringLiteral("SELECT SceneNumber FROM tblScene WHERE SceneUUID = ?"),
                     {scene->sceneUUID()}),
              "40");
    // The rows have to be matched by scene as well as by old number. An update that went by the
    // old number alone would find this empty one and write 40 into another scene's row.
    EXPECT_EQ(stored(document, QStringLiteral("SELECT SceneNumber FROM tblEighthsChanged")), QString());
}

// A DAY/NIGHT deleted in the production's list leaves the open scene window's choices.
TEST_F(SceneWindowTest, ADeletedDayNightLeavesTheOpenWindow)
{
    // The lists read the master settings.
    app.master = std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
    addScene(QStringLiteral("1"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // Reads the texts from the combo box itself. The list behind dayNights() could be up to date
    // while the box still shows the deleted entry.
    const auto titlesOf = [](SceneWindowController *w) {
        QStringList titles;
        for (int i = 0; i < w->cmbDayNight->count(); ++i)
            titles << w->cmbDayNight->itemText(i);
        return titles;
    };
    ASSERT_TRUE(titlesOf(window).contains("DUSK"));

    LookupListWindowController *list = LookupListRegistry::openProductionList(
        document, LookupLists::dayNights().storyboard, LookupLists::dayNights().identifier);
    ASSERT_NE(list, nullptr);
    LookupListViewController *vc = list->contentViewController();
    int row = -1;
    for (int i = 0; i < vc->items().size(); ++i)
        if (LookupListRecordFields::text(vc->items().at(i), LookupListRecordFields::Title) == "DUSK")
            row = i;
    // The row stays at -1 when the title is not found. Stopping here keeps the delete below from
    // acting on whatever row happened to be selected.
    ASSERT_GE(row, 0);
    vc->selectRow(row);
    runner().answer(1);
    QTest::mouseClick(vc->cmdDelete, Qt::LeftButton);

    EXPECT_FALSE(titlesOf(window).contains("DUSK"));
    // A choice is matched to its record by index, so the box and the list must stay equally long
    // after the deletion.
    EXPECT_EQ(titlesOf(window).size(), window->dayNights().size());
    // The scene's own DAY/NIGHT stays selected.
    EXPECT_EQ(window->cmbDayNight->currentText(), "DAY");
}

TEST_F(SceneWindowTest, CharacterTypeCellAndCreditAndScript)
{
    // The character-type cell offers the three kinds in the user's language, upper case.
    const QString nonSpeaking = localized(QStringLiteral("NONSPEAKING")).toUpper();
    EXPECT_EQ(SceneWindowController::numberOfItemsInComboBoxCell(201), 3);
    // Reading an entry by index and finding the index of a text are the reverse of each other:
    // index 2 gives the non-speaking kind, and its text gives 2 again. A text outside the three
    // gives -1.
    EXPECT_EQ(SceneWindowController::comboBoxCellObjectValueForItemAtIndex(201, 2), nonSpeaking);
    EXPECT_EQ(SceneWindowController::comboBoxCellIndexOfItemWithStringValue(201, nonSpeaking), 2);
    EXPECT_EQ(SceneWindowController::comboBoxCellIndexOfItemWithStringValue(201, QStringLiteral("EXTRA")),
              -1);
    // A cell tag that stands for no choices gets a count of 0 and an empty text, not an error.
    EXPECT_EQ(SceneWindowController::numberOfItemsInComboBoxCell(7), 0);
    EXPECT_TRUE(SceneWindowController::comboBoxCellObjectValueForItemAtIndex(7, 0).isEmpty());

    auto scene = addScene(QStringLiteral("4"), 6);
    auto shootDay = b().addShootDay(2);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->tfEighthsCredited->text(), "0");
    // The credit window records a credit; the window shows it when it closes.
    runner().answerWith([&](const ModalRequest &request) {
        // This runs inside the click below, in place of the modal window. It checks which window
        // was asked for and then stores a credit, as the user would have done there.
        EXPECT_EQ(request.name, QStringLiteral("SceneCreditWindowController"));
        auto credit = std::make_shared<SceneCredited>();
        credit->setProductionUUID(document->currentProduction()->productionUUID());
        credit->setSceneUUID(scene->sceneUUID());
        credit->setStripBoardDayUUID(shootDay->stripBoardDayUUID());
        credit->setEighthsCredited(6);
        // 75 seconds, expected further down as 1 minute and 15 seconds in the actual time fields.
        credit->setSecondsCredited(75);
        credit->insertIntoDatabase(document->database(), true);
        // The run ends with 0, and the new credit must still appear. The window therefore has to
        // read the credits again after the run, whatever it returned.
        return 0;
    });
    QTest::mouseClick(window->cmdCreditScene, Qt::LeftButton);
    EXPECT_EQ(window->tfEighthsCredited->text(), "6");
    EXPECT_EQ(window->tfActualMinutes->text(), "1");
    EXPECT_EQ(window->tfActualSeconds->text(), "15");

    // Show in Script leaves script editing and opens the full script.
    QTest::mouseClick(window->cmdEditScript, Qt::LeftButton);
    // The click comes while the script is being edited, so it has to end the editing before it
    // opens the full script.
    QTest::mouseClick(window->cmdShowScript, Qt::LeftButton);
    EXPECT_FALSE(window->isEditingScript());
    EXPECT_NE(document->windowControllerOfType<FullScriptWindowController>(), nullptr);
}

// The script-changes button compares this scene alone, shown first, in a modal run that the window ends.
TEST_F(SceneWindowTest, ScriptChangesCompareTheSceneAlone)
{
    // Scene 11 is there so that the comparison would have a second scene to step to if it took in
    // more than the one in the window.
    addScene(QStringLiteral("11"));
    auto scene = addScene(QStringLiteral("12"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 1);
    ASSERT_NE(window, nullptr);
    // The label's text is copied during the run, because the comparison window's widgets cannot be
    // relied on once the run has ended.
    QString shown;
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("ScriptComparisonWindowController"));
        auto *label = request.widget->findChild<QLabel *>(QStringLiteral("lblScene"));
        auto *next = request.widget->findChild<QPushButton *>(QStringLiteral("cmdNext"));
        shown = label ? label->text() : QString();
        // A missing button fails here too, since next is tested before it is used. With one scene
        // to compare there is nothing to step to, so the button is hidden.
        EXPECT_TRUE(next && next->isHidden()) << "one scene only";
        return 0;
    });
    QTest::mouseClick(window->cmdShowScriptChanges, Qt::LeftButton);
    EXPECT_EQ(runner().asked().size(), 1);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("12"))) << shown.toStdString();
    EXPECT_EQ(window->scene()->sceneUUID(), scene->sceneUUID());
}

// The credited eighths and pages are coloured by how far the scene is credited: nothing red, part of it
// yellow, all of it (or a day that credited it fully) green.
TEST_F(SceneWindowTest, CreditedEighthsColourFollowsTheCredits)
{
    // Each scene is 8 eighths long: 0 of 8 is red, 4 yellow, 8 green. The last case credits just 2
    // of the 8 but is marked as fully credited, and the mark wins over the count.
    const struct {
        const char *name;
        qint64 eighths;
        bool fully;
        const QString &color;
    } cases[] = {{"nothing credited", 0, false, korvaneRed},
                 {"part of the scene", 4, false, korvaneYellow},
                 {"all its eighths", 8, false, korvaneGreen},
                 {"a day that credited it fully", 2, true, korvaneGreen}};
    int number = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto scene = addScene(QString::number(++number), 8);
        // The first case gets no credit record at all, which is not the same as a credit of 0
        // eighths.
        if (c.eighths > 0 || c.fully)
            creditScene(scene, 1, c.eighths, c.fully);
    }
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    // The scenes were stored in the order of the cases, so row n of the list shows case n.
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].name);
        SceneWindowController *window = openRow(document, row);
        ASSERT_NE(window, nullptr);
        // The colour is applied through the field's style sheet, so it is looked for there by its
        // #rrggbb name and not in the palette.
        for (QLineEdit *field : {window->tfEighthsCredited, window->tfPagesCredited})
            EXPECT_TRUE(field->styleSheet().contains(namedColor(cases[row].color).name()))
                << field->styleSheet().toStdString();
    }
}

// Stepping with Next and Previous, the credited fields and the variance take each scene's own colours, and
// a scene with no time credited shows no variance colour, whatever the scene before showed.
TEST_F(SceneWindowTest, ColoursFollowTheSceneSteppedTo)
{
    // The variance compares the credited seconds with the estimate of 120: 200 is over and red,
    // 120 is on time and green, 60 is under and yellow. No credited time means no colour. The
    // first and last cases are both without credit, so the walk ends on an uncoloured scene in
    // either direction.
    const struct {
        const char *name;
        qint64 eighths;
        qint64 seconds;
        const QString credited;
        const QString variance;
    } cases[] = {{"nothing credited", 0, 0, korvaneRed, QString()},
                 {"all its eighths, over its time", 8, 200, korvaneGreen, korvaneRed},
                 {"all its eighths, on time", 8, 120, korvaneGreen, korvaneGreen},
                 {"part of it, under its time", 4, 60, korvaneYellow, korvaneYellow},
                 {"nothing credited again", 0, 0, korvaneRed, QString()}};
    int number = 0;
    for (const auto &c : cases) {
        auto scene = addScene(QString::number(++number), 8);
        scene->setEstimatedRunningTime(120);
        scene->save();
        if (c.eighths > 0)
            creditScene(scene, number, c.eighths, false, c.seconds);
    }
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    window->window()->show();
    const auto check = [&](int row) {
        SCOPED_TRACE(cases[row].name);
        // Makes sure that the step really reached this scene, since a colour check on the wrong
        // one could pass by chance. A failed ASSERT leaves the lambda alone, so the walk goes on
        // to the next scene.
        ASSERT_EQ(window->tfSceneNumber->text(), QString::number(row + 1));
        for (QLineEdit *field : {window->tfEighthsCredited, window->tfPagesCredited})
            EXPECT_TRUE(field->styleSheet().contains(namedColor(cases[row].credited).name()))
                << field->styleSheet().toStdString();
        for (QLineEdit *field : {window->tfVarianceMinutes, window->tfVarianceSeconds}) {
            // The style sheet must be empty again, not merely free of red. Scene 5 is reached from
            // the yellow scene 4, and scene 1, on the way back, from the red scene 2.
            if (cases[row].variance.isEmpty())
                EXPECT_TRUE(field->styleSheet().isEmpty()) << field->styleSheet().toStdString();
            else
                EXPECT_TRUE(field->styleSheet().contains(namedColor(cases[row].variance).name()))
                    << field->styleSheet().toStdString();
        }
    };
    const int last = int(std::size(cases)) - 1;
    check(0);
    for (int row = 1; row <= last; ++row) {
        QTest::mouseClick(window->cmdSceneNext, Qt::LeftButton);
        check(row);
    }
    // The way back reaches the scenes from their other neighbour, so a colour that is set but not
    // cleared shows up in this direction too.
    for (int row = last - 1; row >= 0; --row) {
        QTest::mouseClick(window->cmdScenePrevious, Qt::LeftButton);
        check(row);
    }
}

// The attachments tab stands among the notes tabs and shows the scene's attachments there.
TEST_F(SceneWindowTest, TheAttachmentsTabIsANotesTab)
{
    auto scene = addScene(QStringLiteral("7"));
    addSceneAttachment(scene, QStringLiteral("Floor plan"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    QWidget *page = nullptr;
    // The tab is found by its identifier, as its title is translated and its position may change.
    // Selecting it is what puts the attachments view on the page.
    for (int i = 0; i < window->tbNotesTabs->count(); ++i)
        if (SceneWindowController::identifierOfTab(window->tbNotesTabs, i) ==
            QLatin1String("attachmentsTab")) {
            page = window->tbNotesTabs->widget(i);
            window->tbNotesTabs->setCurrentIndex(i);
        }
    ASSERT_NE(page, nullptr);
    // The same identifier must not turn up among the breakdown tabs: there is one attachments
    // view, and it can have just one parent.
    for (int i = 0; i < window->tbBreakdownTabs->count(); ++i)
        EXPECT_NE(SceneWindowController::identifierOfTab(window->tbBreakdownTabs, i), "attachmentsTab");
    AttachmentsViewController *attachments = window->attachmentsViewController();
    ASSERT_NE(attachments, nullptr);
    EXPECT_EQ(attachments->view()->parentWidget(), page);
    // Another notes tab takes the attachments out; the tab brings them back.
    window->tbNotesTabs->setCurrentIndex(1);
    // Either outcome will do once another tab is chosen: the controller is gone, or its view sits
    // under a different parent. The null test comes first so that the view is asked for only when
    // there is a controller.
    EXPECT_TRUE(!window->attachmentsViewController() ||
                window->attachmentsViewController()->view()->parentWidget() != page);
}
