/*
 * Builds a scene with its characters through the fixture, opens its window and checks which
 * characters end up linked to it, with which in-scene type and which number. Records go in through
 * b() before openBuilt(); from then on results are read from the opened document. A dialog runs
 * inside the call that brings it up, so its answer has to be queued on runner() before that call.
 * The change notifications gathered in SetUp serve as a second count next to the links read back
 * from the production. The numbering test alone opens no window, as it calls a static function on
 * the production.
 */
#include "SceneWindowFixture.h"

#include "breakdown/BreakdownCharacterCellView.h"
#include "breakdown/DepartmentBreakdownViewController.h"
#include "lining/SceneScriptViewController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "scenes/SceneAddCharactersWindowController.h"
#include "support/PaintRecorder.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The characters of a scene: the numbering of a new character, the add-characters window and the links.
class SceneCharactersTest : public SceneWindowTest {
protected:
    void SetUp() override
    {
        SceneWindowTest::SetUp();
        // The callback appends the string each notification carries, which for a link made by the
        // window is the character's UUID. It holds a pointer to this test object, so it is only
        // meaningful while the test is alive.
        NotificationCenter::defaultCenter().addObserver(
            &observer, QXCharacterInSceneChangedNotification,
            [this](const Notification &n) { noticed << n.objectAs<QString>(); });
    }

    // Only the types given (none for an empty list), first by sort order.
    void setCharacterTypes(const QList<std::pair<qint64, QString>> &types)
    {
        // Releasing the list with true deletes the records, so whatever types the production had
        // are gone before the given ones are inserted.
        RecordList<CharacterType> all;
        b().production()->retainCharacterTypesAll(all);
        b().production()->releaseCharacterTypesAlsoDeleting(all, true);
        int order = 0;
        for (const auto &[first, suffix] : types)
            b().insert<CharacterType>([&](CharacterType &t) {
                t.setTitle(QStringLiteral("Type %1").arg(order));
                t.setFirstNumber(first);
                t.setSuffix(suffix);
                // The increment stands last because the title above reads the same counter: the
                // first type becomes "Type 0" with sort order 0, the second "Type 1" with 1.
                t.setSortOrder(order++);
            });
    }
    // The character takes the first type the production returns, or an empty type UUID when there
    // is none, so types have to be set before characters are added. An empty episodeUUID makes a
    // character that belongs to no single episode.
    std::shared_ptr<Character> addCharacter(const QString &name, const QString &number,
                                            const QString &episodeUUID = {})
    {
        RecordList<CharacterType> types;
        b().production()->retainCharacterTypesAll(types);
        const QString type = types.empty() ? QString() : types.front()->characterTypeUUID();
        // False gives the list back without deleting the types; the UUID needed below was taken
        // out before this.
        b().production()->releaseCharacterTypesAlsoDeleting(types, false);
        return b().insert<Character>([&](Character &c) {
            c.setCharacterName(name);
            c.setCharacterNumber(number);
            c.setCharacterTypeUUID(type);
            c.setEpisodeUUID(episodeUUID);
        });
    }
    // Inserts the link directly, without the window, so that a test can start with a character
    // already in the scene. The tests here use type 1 for such links, which tells them apart from
    // the 3 that the window stores.
    void link(const std::shared_ptr<Scene> &scene, const std::shared_ptr<Character> &character, qint64 type)
    {
        b().insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setSceneUUID(scene->sceneUUID());
            l.setCharacterUUID(character->characterUUID());
            l.setCharacterInSceneType(type);
        });
    }
    // name → in-scene type of the scene's links
    QMap<QString, qint64> linksOf(Document *document, const std::shared_ptr<Scene> &scene)
    {
        // The map holds one entry per name: a later link of the same name replaces the earlier
        // one.
        QMap<QString, qint64> links;
        // Read from the document's production and not from b(), because the window under test
        // writes to the document.
        auto production = document->currentProduction();
        RecordList<CharacterInScene> list;
        production->retainCharacterInScenesForSceneUUID(list, scene->sceneUUID());
        for (const auto &l : list) {
            auto character = production->getCharacterForUUID(l->characterUUID());
            // A link whose character cannot be found appears as "?", so a comparison with the
            // expected names fails instead of the helper crashing.
            links.insert(character ? character->characterName() : QStringLiteral("?"),
                         l->characterInSceneType());
        }
        production->releaseCharacterInScenesAlsoDeleting(list, false);
        return links;
    }
    // Selects that text of the scene's script, as a drag in a part does.
    static void selectScriptText(SceneWindowController *window, const QString &text)
    {
        // The part carries nothing but a selection with its text, which is enough for the window
        // to take a name from.
        auto part = std::make_shared<StripScriptPart>();
        auto selection = std::make_shared<StripScriptPartSelection>();
        selection->setSelectedText(text);
        part->scriptPartSelections.push_back(selection);
        // The part goes straight into the controller's own list and stays there until the
        // controller empties it. The window does so after linking a character and leaves it alone
        // after an answer of NO, which the tests below rely on.
        window->sceneScriptViewController()->selectedScriptParts().push_back(part);
    }

    // The identity under which the callback is registered; it has no behaviour of its own.
    QObject observer;
    // Strings carried by the notifications, in order of arrival, so both their count and their
    // order can be checked.
    QStringList noticed;
};

// A new character's number: after its type's highest number, from the type's first number, with the
// suffix; an episode-only character from the episodes' starting number; without types after the highest
// number in use, also in an episodic production.
TEST_F(SceneCharactersTest, NewCharactersAreNumberedAfterTheRuleOfTheirType)
{
    // In each row, answer 2 asks for an episode-only character and 1 for one of the whole series
    // or production; typed tells whether a type UUID is expected back. For example, 104D and 100D
    // under a type starting at 100 with suffix D give 105D: the highest number counts, not the
    // last one added.
    const struct {
        const char *name;
        int productionType;
        QList<std::pair<qint64, QString>> types;
        QStringList existing;
        int answer;
        const char *expected;
        bool typed;
    } cases[] = {
        {"type with suffix, highest 104D", 1, {{100, "D"}}, {"104D", "100D"}, 1, "105D", true},
        {"type with suffix, none yet", 1, {{100, "D"}}, {}, 1, "100D", true},
        {"episode only, first number 1, setting 30", 2, {{1, ""}}, {}, 2, "30", true},
        {"episode only continues the episode", 2, {{1, ""}}, {"31"}, 2, "32", true},
        {"series character, first number 1", 2, {{1, ""}}, {}, 1, "1", true},
        {"single production without types", 1, {}, {"7", "12"}, 1, "13", false},
        {"episodic production without types", 2, {}, {"7", "12"}, 2, "13", false},
    };
    // Set for all the cases, though it decides only one of them. The series character still gets
    // 1, and the episodic production without types goes from 12 to 13, so the setting must not
    // leak into those.
    b().production()->setSettingValueForKey(QStringLiteral("30"), QXStartingEpisodeCharacterNumber);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Characters of the previous case are deleted first, since their numbers would otherwise
        // count towards the highest number in use.
        RecordList<Character> all;
        b().production()->retainCharactersAll(all);
        b().production()->releaseCharactersAlsoDeleting(all, true);
        b().production()->setProductionType(c.productionType);
        // Has to come before the characters are added, because addCharacter() gives them the type
        // it finds at that moment.
        setCharacterTypes(c.types);
        for (const QString &number : c.existing)
            addCharacter(QStringLiteral("X") + number, number, c.answer == 2 ? b().episodeUUID() : QString());
        // Filled by the call below. It is declared inside the loop so that a UUID from an earlier
        // case cannot pass for this one's.
        QString typeUUID;
        EXPECT_EQ(SceneWindowController::nextCharacterNumber(*b().production(), c.answer, b().episodeUUID(),
                                                             typeUUID),
                  QString::fromLatin1(c.expected));
        EXPECT_EQ(!typeUUID.isEmpty(), c.typed);
    }
}

// The add-characters window lists the characters not in the scene (of any in-scene type), narrows them by a
// name prefix when the search ends, and stores the picked rows as non-speaking links, telling of each.
TEST_F(SceneCharactersTest, TheAddCharactersWindowLinksThePickedCharacters)
{
    auto scene = addScene(QStringLiteral("12"));
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    addCharacter(QStringLiteral("MARK"), QStringLiteral("2"));
    addCharacter(QStringLiteral("EMMA"), QStringLiteral("3"));
    auto dale = addCharacter(QStringLiteral("DALE"), QStringLiteral("4"));
    // DALE is in the scene with a type other than the one the window stores, so the test shows
    // both that he is not offered and that his link is left as it was.
    link(scene, dale, 1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);

    QStringList listed, narrowed, again;
    // Starts as true so that the check for a disabled button fails if the answer below never runs.
    bool saveEnabledAtFirst = true;
    // Queued now and run while the window is up, when request.widget and its children exist.
    // Whatever is to be checked after the window has closed is copied into the variables outside.
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("SceneAddCharactersWindowController"));
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters"));
        auto *search = request.widget->findChild<QLineEdit *>(QStringLiteral("tfSearch"));
        auto *save = request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"));
        // Reads the rows afresh on each call, since the window changes the list's contents with
        // the search.
        auto texts = [list] {
            QStringList t;
            for (int i = 0; i < list->count(); ++i)
                t << list->item(i)->text();
            return t;
        };
        listed = texts();
        saveEnabledAtFirst = save->isEnabled();
        // The lower-case "ma" must find MARY and MARK but not EMMA, which has the letters only at
        // its end: the match ignores case and starts at the name's first letter.
        search->setText(QStringLiteral("ma"));
        // setText() does not emit editingFinished in Qt, so the signal is sent by hand to set off
        // the search.
        Q_EMIT search->editingFinished();
        narrowed = texts();
        search->clear();
        Q_EMIT search->editingFinished();
        again = texts();
        // Two rows are selected one after the other. The first must still be ticked afterwards,
        // which holds only if the list allows several selected rows and the tick follows the
        // selection.
        list->item(0)->setSelected(true);
        list->item(1)->setSelected(true);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
        EXPECT_TRUE(save->isEnabled());
        save->click();
        return 1;
    });
    // Returns only after the queued answer has run, so the copied lists can be compared right
    // away.
    window->departmentBreakdownViewWantsToAddCharacter(nullptr);
    EXPECT_EQ(listed, QStringList({"1 MARY", "2 MARK", "3 EMMA"}));
    EXPECT_FALSE(saveEnabledAtFirst);
    EXPECT_EQ(narrowed, QStringList({"1 MARY", "2 MARK"}));
    EXPECT_EQ(again, listed);
    EXPECT_EQ(linksOf(document, scene), (QMap<QString, qint64>{{"DALE", 1}, {"MARY", 3}, {"MARK", 3}}));
    // One notification for each of the two picked rows. The link to DALE was inserted before the
    // document was opened and is not among them; MARY comes first, as in the list.
    EXPECT_EQ(noticed.size(), 2);
    EXPECT_EQ(noticed.value(0), mary->characterUUID());
}

// Add Character closes the window and brings up the characters window; Cancel stores nothing.
TEST_F(SceneCharactersTest, AddCharacterAndCancelStoreNothing)
{
    auto scene = addScene(QStringLiteral("12"));
    addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    for (const char *button : {"cmdCancel", "cmdAddCharacter"}) {
        runner().answerWith([&](const ModalRequest &request) {
            auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters"));
            // A row is picked before either button is pressed, so there is something that would be
            // stored if the button saved.
            list->item(0)->setSelected(true);
            request.widget->findChild<QPushButton *>(QString::fromLatin1(button))->click();
            return 0;
        });
        window->departmentBreakdownViewWantsToAddCharacter(nullptr);
        EXPECT_TRUE(linksOf(document, scene).isEmpty()) << button;
    }
    // Checked once after the loop, so it covers both buttons.
    EXPECT_TRUE(noticed.isEmpty());
}

// Selected script text names the character: an existing one is linked once; a new name, answered YES, is
// created in capitals with the next number and linked as non-speaking; a name already in the scene and an
// answer of NO change nothing.
TEST_F(SceneCharactersTest, SelectedTextLinksOrCreatesTheCharacter)
{
    b().production()->setProductionType(1);
    b().production()->save();
    // Set before MARA is added so that she gets this type and her 104D counts as its highest
    // number.
    setCharacterTypes({{100, "D"}});
    auto scene = addScene(QStringLiteral("12"));
    addCharacter(QStringLiteral("MARA"), QStringLiteral("104D"));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);

    // MARA exists but is not in the scene yet, so she is linked without a question.
    selectScriptText(window, QStringLiteral("MARA"));
    window->departmentBreakdownViewWantsToAddCharacter(nullptr);
    EXPECT_EQ(linksOf(document, scene), (QMap<QString, qint64>{{"MARA", 3}}));
    EXPECT_TRUE(window->sceneScriptViewController()->selectedScriptParts().empty());
    // The first call emptied the selection, so the same text has to be selected again to try a
    // character who is already linked.
    selectScriptText(window, QStringLiteral("MARA"));
    window->departmentBreakdownViewWantsToAddCharacter(nullptr);
    EXPECT_EQ(linksOf(document, scene).size(), 1);
    // Covers both calls above: neither the link nor the repeat may bring up a dialog.
    EXPECT_EQ(runner().asked().size(), 0);

    // In lower case on purpose: the question repeats the text as selected, while the stored name
    // is JOHN.
    selectScriptText(window, QStringLiteral("john"));
    runner().answer(2); // NO
    window->departmentBreakdownViewWantsToAddCharacter(nullptr);
    EXPECT_EQ(linksOf(document, scene).size(), 1);
    EXPECT_FALSE(window->sceneScriptViewController()->selectedScriptParts().empty()) << "selection kept";

    // No new selection is made here; the call works on the one that the answer of NO left in
    // place.
    runner().answer(1); // YES
    window->departmentBreakdownViewWantsToAddCharacter(nullptr);
    EXPECT_EQ(runner().lastAsked().message, "john is not a character in the list. Would you like to add it?");
    EXPECT_EQ(linksOf(document, scene), (QMap<QString, qint64>{{"MARA", 3}, {"JOHN", 3}}));
    // The number comes from the rule for types: 104D is the highest, so the next one is 104 + 1
    // with the suffix D.
    EXPECT_EQ(stored(document,
                     QStringLiteral("SELECT CharacterNumber FROM tblCharacter WHERE CharacterName = 'JOHN'")),
              "105D");
    // One for MARA and one for JOHN; the repeated name and the answer of NO added none.
    EXPECT_EQ(noticed.size(), 2);
}

// The cast of the farmhouse drama offered for a scene, two of them picked.
TEST_F(SceneCharactersTest, ScreenshotOfTheAddCharactersWindow)
{
    b().production()->setTitle(QStringLiteral("The Long Night"));
    b().production()->save();
    auto scene = addScene(QStringLiteral("12"));
    const char *const cast[][2] = {{"MARA HADLEY", "1"}, {"DALE HADLEY", "2"}, {"SHERIFF BOONE", "3"},
                                   {"JUNE", "4"},        {"OLD MILLER", "5"},  {"DEPUTY RUIZ", "6"}};
    for (const auto &member : cast)
        addCharacter(QString::fromLatin1(member[0]), QString::fromLatin1(member[1]));
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    runner().answerWith([&](const ModalRequest &request) {
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvCharacters"));
        // Rows count from 0, so with the list in the order of the numbers these are SHERIFF BOONE
        // and OLD MILLER.
        list->item(2)->setSelected(true);
        list->item(4)->setSelected(true);
        EXPECT_FALSE(
            saveScreenshot(request.widget, QStringLiteral("SceneAddCharactersWindowController")).isEmpty());
        // Cancel ends the dialog once the picture is taken, so the picked rows leave no links
        // behind.
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    window->departmentBreakdownViewWantsToAddCharacter(nullptr);
    EXPECT_TRUE(linksOf(document, scene).isEmpty());
}

// The scene window at the size it opens with: the revision box shows the revision's title from its first
// letter, whole, and in the breakdown each character's number and name stands on the line of its own
// ONSCREEN box, read whole.
TEST_F(SceneCharactersTest, TheRevisionAndEachNameReadWholeOnTheirOwnRows)
{
    revision->setTitle(QStringLiteral("WHITE DRAFT"));
    revision->save();
    auto scene = addScene(QStringLiteral("1"));
    // From a short name to one far too long for a single line, so that wrapping inside a row is
    // tried as well.
    const QStringList names{QStringLiteral("NELL"), QStringLiteral("MARGARET"),
                            QStringLiteral("FATHER AUGUSTINE"),
                            QStringLiteral("DETECTIVE INSPECTOR ROSALIND MONTGOMERY-ASHWORTH")};
    const QStringList numbers{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("6"),
                              QStringLiteral("14")};
    for (int i = 0; i < names.size(); ++i)
        link(scene, addCharacter(names.at(i), numbers.at(i)), 1);
    Document *document = openBuilt();
    ASSERT_NE(document, nullptr);
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    window->window()->show();
    // Positions and widths are measured below, so the window has to be on the screen and laid out
    // first. The short wait after the change of tab lets pending layout and paint events run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    showTab(window, QStringLiteral("breakdownTab"));
    QTest::qWait(50);

    QLineEdit *revisionShown = window->cmbRevisionDescription->lineEdit();
    ASSERT_NE(revisionShown, nullptr);
    EXPECT_EQ(revisionShown->text(), QStringLiteral("WHITE DRAFT"));
    EXPECT_EQ(revisionShown->cursorPosition(), 0);
    // With the cursor at position 0, its rectangle lies where the text begins. A left edge of at
    // most 4 pixels shows that the box has not scrolled the title sideways.
    EXPECT_LE(revisionShown->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 4)
        << "the box shows the title's first letter";
    EXPECT_LE(revisionShown->fontMetrics().horizontalAdvance(revisionShown->text()),
              revisionShown->contentsRect().width() - 4)
        << "the box is " << revisionShown->width() << " wide";

    ASSERT_NE(window->departmentBreakdownViewController(), nullptr);
    QTableView *rows = window->departmentBreakdownViewController()->tvDepartmentElements;
    QWidget *viewport = rows->viewport();
    // A paint device of the viewport's size that keeps a list of what is drawn on it, so the test
    // can ask for each run of text and its position instead of comparing pixels.
    PaintRecorder drawn(QSizeF(viewport->size()));
    {
        // The inner block ends the painter before the recorded operations are read.
        QPainter painter(&drawn);
        viewport->render(&painter);
    }
    for (int i = 0; i < names.size(); ++i) {
        const QString shown = numbers.at(i) + QLatin1Char(' ') + names.at(i);
        SCOPED_TRACE(shown.toStdString());
        // The runs drawn in the row whose first run begins the name.
        int row = -1;
        // Collects the runs of one table row in drawing order, starting with the run that begins
        // the name.
        QStringList words;
        QPointF first;
        for (const PaintRecorder::Op &op : drawn.ops()) {
            if (op.kind != PaintRecorder::Op::Kind::Text)
                continue;
            // For "14 DETECTIVE INSPECTOR ...", the run may hold just the part that fits on the
            // first line, so it is enough that the expected text starts with it. Blank runs are
            // left out because every string starts with an empty one.
            if (row < 0 && shown.startsWith(op.text.trimmed()) && !op.text.trimmed().isEmpty()) {
                row = rows->rowAt(int(op.bounds.top()));
                first = op.bounds.topLeft();
            }
            // Tested after the row is set, so the run that found the row is collected too. Later
            // lines of a wrapped name fall in the same table row and are added in turn.
            if (row >= 0 && rows->rowAt(int(op.bounds.top())) == row)
                words << op.text.trimmed();
        }
        ASSERT_GE(row, 0) << "not drawn";
        // Only the text before the ONSCREEN label belongs to the name: "2 NELL ONSCREEN" is cut to
        // "2 NELL". The label is looked up in its localized form, as the view draws it.
        EXPECT_EQ(words.join(QLatin1Char(' ')).section(localized(QStringLiteral("ONSCREEN")), 0, 0).trimmed(),
                  shown)
            << words.join(QStringLiteral(" | ")).toStdString();
        // The cell and the recorded runs are both in viewport coordinates, so the box computed
        // from the cell can be compared with the run directly.
        const QRect cell = rows->visualRect(rows->model()->index(row, 0));
        const QRect box =
            BreakdownCharacterCellView::buttonRect(cell, BreakdownCharacterCellView::Button::InSceneType);
        EXPECT_GE(first.y(), box.top()) << "the name's first line stands on its box's line";
        EXPECT_LE(first.y(), box.bottom()) << "the name's first line stands on its box's line";
        EXPECT_LT(first.x(), box.left()) << "left of its box";
    }
    saveScreenshot(window->window(), QStringLiteral("SceneWindowController-castRows"));
}
