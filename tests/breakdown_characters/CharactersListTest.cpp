// The characters list on real files: grouping, search, rights, the add sheet, deleting and renumbering by
// dragging.

#include "breakdown_characters/CastFixture.h"

#include "breakdown/AddCharacterViewController.h"
#include "breakdown/CharactersViewController.h"

#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace {

// Shared ground for the tests below: one list controller and helpers that find rows by what they
// show instead of by fixed index. Row numbers hold only until the list is rebuilt or renumbered,
// so tests look them up again after each show() or drop.
class CharactersList : public CastTest {
protected:
    // GoogleTest builds a new fixture object for each test, so search text, selection and drag
    // state do not carry over from one test to the next. Within a test the same controller lives
    // on through repeated show() calls.
    CharactersViewController vc;

    // Called after records are made, and again whenever the signed-in user or the records change
    // within a test, so that the rows match what the expectations are about.
    void show()
    {
        vc.setProduction(b.production());
        vc.refreshView();
    }
    // Matches the whole name, case included, and returns the first hit. It sees just the rows
    // listed now, so a character hidden by a search or deleted gives -1. The row kind is tested
    // before the character pointer is followed, because type rows are in the same list.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < vc.numberOfRowsInTableView(); ++row)
            if (vc.rowAt(row).kind == CharacterListRow::Kind::Character &&
                vc.rowAt(row).character->characterName() == name)
                return row;
        return -1;
    }
    // Several groups can bear the same title, as "Cast" does once per episode. Passing the
    // previous hit plus one as `from` finds the next such group; after a miss (-1) that sum is 0
    // and the search begins at the top again.
    int typeRowOf(const QString &title, int from = 0) const
    {
        for (int row = from; row < vc.numberOfRowsInTableView(); ++row)
            if (vc.rowAt(row).kind == CharacterListRow::Kind::Type && vc.rowAt(row).type->title() == title)
                return row;
        return -1;
    }
    // Keeps row order and leaves out the type rows, so a comparison with a list of names checks
    // both the filter and the order.
    QStringList listedNames() const
    {
        QStringList names;
        for (int row = 0; row < vc.numberOfRowsInTableView(); ++row)
            if (vc.rowAt(row).kind == CharacterListRow::Kind::Character)
                names << vc.rowAt(row).character->characterName();
        return names;
    }
    void search(const QString &text)
    {
        // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to stand
        // for the user leaving the field.
        vc.tfSearch->setText(text);
        Q_EMIT vc.tfSearch->editingFinished();
    }
    // Drags the named character's row to above `dropRow`, answering the question with `answer`.
    bool drag(const QString &name, int dropRow, int answer = 1)
    {
        // The row is looked up once and stays valid up to acceptDrop, since nothing before that
        // call moves rows.
        const int row = rowOf(name);
        // An empty pasteboard string is how the list says that a row may not be dragged. No
        // session has begun yet, so there is none to end on this path.
        if (vc.pasteboardStringForRow(row).isEmpty())
            return false;
        vc.draggingSessionWillBegin({row});
        // The drop is checked inside the session, because whether a place is allowed depends on
        // the row being dragged. A refusal still has to end the session, or the next drag would
        // start with the old one open.
        if (!vc.validateDrop(dropRow)) {
            vc.draggingSessionEnded();
            return false;
        }
        // The answer is queued before acceptDrop, which asks its question during the call. It is
        // queued only once the place is accepted, so a refused drag leaves no spare answer for a
        // later question. Here 1 goes ahead and 2 is No, the reverse of the delete popover.
        ScriptedModalRunner::instance().answer(answer);
        const bool done = vc.acceptDrop({vc.pasteboardStringForRow(row)}, dropRow);
        vc.draggingSessionEnded();
        return done;
    }
};

} // namespace

TEST_F(CharactersList, SearchIsAPrefixOfTheNameAndGroupsStay)
{
    addCharacter(QStringLiteral("1"), QStringLiteral("BOB"));
    addCharacter(QStringLiteral("2"), QStringLiteral("Bobby"));
    // ROBOT holds "BO" in its middle, so it would be listed if the search matched anywhere in the
    // name; Bobby shows that case is ignored.
    addCharacter(QStringLiteral("3"), QStringLiteral("ROBOT"));
    show();
    search(QStringLiteral("BO"));
    EXPECT_EQ(listedNames(), (QStringList{QStringLiteral("BOB"), QStringLiteral("Bobby")}));
    search(QStringLiteral("xyz"));
    EXPECT_TRUE(listedNames().isEmpty());
    EXPECT_GE(typeRowOf(QStringLiteral("Cast")), 0) << "type rows stay while a search hides every character";
    // An empty search text lifts the filter, and all three characters are back.
    search(QString());
    EXPECT_EQ(listedNames().size(), 3);
}

TEST_F(CharactersList, CellsReadNumberNameAkaGenderAndCounts)
{
    auto bob = addCharacter(QStringLiteral("12A"), QStringLiteral("BOB"));
    bob->setAKA(QStringLiteral("BOBBY"));
    bob->save();
    auto scene = b.addScene(QStringLiteral("4"));
    // The two counts have different sources: the scene count comes from this link, the dialogue
    // count from a script part whose speaker text is the character's name. Each is given one
    // entry, and the scene is numbered 4 so that its number cannot pass for a count.
    link(bob, scene);
    auto part = b.addScriptPart(scene, 3, QStringLiteral("Hello."));
    part->setCharacterOnly(QStringLiteral("BOB"));
    part->save();
    show();
    const auto *labels = vc.labelsOfRow(rowOf(QStringLiteral("BOB")));
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->lblCharacterNumberName, QStringLiteral("12A - BOB (BOBBY)"));
    EXPECT_EQ(labels->lblGender, QStringLiteral("Unknown"));
    EXPECT_EQ(labels->lblScenes, QStringLiteral("1"));
    EXPECT_EQ(labels->lblDialogue, QStringLiteral("1"));
    EXPECT_FALSE(labels->cmdOpenActorShown);
}

// A character with an actor shows the actor's name and, beside it and never over it or the Open button, the
// actor's button, which opens the actor's sheet; a character without an actor shows neither.
TEST_F(CharactersList, TheActorsButtonStandsBesideTheNameAndOpensTheActor)
{
    // Both names are long on purpose: a short one would fit beside the button even if the label's
    // rectangle ran on underneath it.
    auto actor = b.insert<Actor>([](Actor &a) {
        a.setFirstName(QStringLiteral("Bartholomew-Alexander"));
        a.setLastName(QStringLiteral("Featherstonehaugh-Worthington"));
    });
    auto ferryman = addCharacter(QStringLiteral("3"), QStringLiteral("THE OLD FERRYMAN"));
    ferryman->setActorUUID(actor->actorUUID());
    ferryman->save();
    addCharacter(QStringLiteral("4"), QStringLiteral("THE PILOT"));
    show();
    // A fixed size and an exposed window come first, because the cell rectangles and the grabbed
    // picture below are only meaningful once the table has been laid out.
    vc.view()->resize(640, 360);
    vc.view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.view()));
    QTableView *table = vc.tvCharacters;
    const QRect cell = table->visualRect(table->model()->index(rowOf(QStringLiteral("THE OLD FERRYMAN")), 0));
    const QRect button = CharactersCharacterCellView::openActorButtonRect(cell);
    const QRect name = CharactersCharacterCellView::actorLabelRect(cell);
    EXPECT_TRUE(cell.contains(button));
    EXPECT_FALSE(button.intersects(name));
    EXPECT_FALSE(button.intersects(CharactersCharacterCellView::openButtonRect(cell)));
    // The button must be wide enough for its word in the table's own font, whatever font the
    // platform supplies.
    EXPECT_GE(button.width(), QFontMetrics(table->font()).horizontalAdvance(QStringLiteral("Actor")));
    ASSERT_TRUE(vc.labelsOfRow(rowOf(QStringLiteral("THE OLD FERRYMAN")))->cmdOpenActorShown);
    EXPECT_FALSE(vc.labelsOfRow(rowOf(QStringLiteral("THE PILOT")))->cmdOpenActorShown);

    // Drawn: the button's place holds more than the row's background; on the row without an actor it does
    // not.
    const QImage shown = table->viewport()->grab().toImage();
    // Counts the different colours in a rectangle of the picture. Cell rectangles are in logical
    // pixels and the grabbed image in device pixels, so position and size are both scaled: at a
    // ratio of 2, a 60 by 20 area at (100, 40) is read as 120 by 40 at (200, 80).
    const auto colours = [&](const QRect &area) {
        QSet<QRgb> seen;
        const QRect scaled(area.topLeft() * shown.devicePixelRatio(), area.size() * shown.devicePixelRatio());
        // QRect::right() and bottom() name the last pixel inside the rectangle, hence <= and not
        // <.
        for (int x = scaled.left(); x <= scaled.right(); ++x)
            for (int y = scaled.top(); y <= scaled.bottom(); ++y)
                seen.insert(shown.pixel(x, y));
        return seen.size();
    };
    const QRect pilot = table->visualRect(table->model()->index(rowOf(QStringLiteral("THE PILOT")), 0));
    EXPECT_GT(colours(button), 2);
    // One colour means that nothing but the background is painted where the button would be on a
    // row without an actor.
    EXPECT_EQ(colours(CharactersCharacterCellView::openActorButtonRect(pilot)), 1);

    // Clears what was asked earlier, so that the count of 1 below belongs to this click alone.
    ScriptedModalRunner::instance().reset();
    ScriptedModalRunner::instance().answer(0);
    // visualRect gives viewport coordinates, so the click goes to the viewport; sent to the table
    // itself it would be off by the frame and headers.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, button.center());
    ASSERT_EQ(ScriptedModalRunner::instance().asked().size(), 1);
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().name, QStringLiteral("AddActorViewController"));
}

// A dual dialogue is two speeches side by side: each counts for its speaker, as a speech of its own does.
TEST_F(CharactersList, DualDialogueSpeechesCountForTheirSpeakers)
{
    addCharacter(QStringLiteral("1"), QStringLiteral("BOB"));
    addCharacter(QStringLiteral("2"), QStringLiteral("ALICE"));
    auto scene = b.addScene(QStringLiteral("4"));
    // Type 3 is the single speech and the two parts of type 5 are the halves of the dual one. BOB
    // speaks once in each kind, 1 + 1 = 2, and ALICE only in the dual one, so 1. Counting the dual
    // pair as one speech, or for one speaker, would break one of the two totals.
    const struct {
        int type;
        const char *speaker, *text;
    } speeches[] = {{3, "BOB", "Hello."}, {5, "BOB", "Now!"}, {5, "ALICE", "Not now!"}};
    for (const auto &speech : speeches) {
        auto part = b.addScriptPart(scene, speech.type, QString::fromLatin1(speech.text));
        part->setCharacterOnly(QString::fromLatin1(speech.speaker));
        part->save();
    }
    show();
    for (const auto &[name, count] : {std::pair{"BOB", "2"}, std::pair{"ALICE", "1"}}) {
        const auto *labels = vc.labelsOfRow(rowOf(QString::fromLatin1(name)));
        ASSERT_TRUE(labels) << name;
        EXPECT_EQ(labels->lblDialogue, QString::fromLatin1(count)) << name;
    }
}

// Episodic series: who may add, delete and drag, group by group.
TEST_F(CharactersList, RightsByUserForAddDeleteAndDrag)
{
    makeEpisodic();
    const auto episode1 = p().getEpisodeForUUID(b.episodeUUID());
    episode1->setEpisodeNumber(QStringLiteral("1"));
    episode1->save();
    auto episode2 = addEpisode(QStringLiteral("2"), 2);
    p().episodes().append(episode2);
    // One character in each group: SAM belongs to the series, as no episode is given, ONA to
    // episode 1 and TWYLA to episode 2. Deleting and dragging are tried on ONA.
    auto series = addCharacter(QStringLiteral("1"), QStringLiteral("SAM"));
    auto inOne = addCharacter(QStringLiteral("101"), QStringLiteral("ONA"), nullptr, episode1->episodeUUID());
    auto inTwo =
        addCharacter(QStringLiteral("201"), QStringLiteral("TWYLA"), nullptr, episode2->episodeUUID());
    Q_UNUSED(series);
    Q_UNUSED(inTwo);

    // The rights differ by group: a script manager of episode 1 may add to and delete from that
    // episode, but not add to the series or to episode 2. Dragging stays with the file owner, so
    // deleteOne and dragOne part ways in the second case.
    struct Case {
        const char *user;
        bool seriesAdd, episodeOneAdd, episodeTwoAdd, deleteOne, dragOne;
    } cases[] = {
        {"file owner", true, true, true, true, true},
        {"script manager of episode 1", false, true, false, true, false},
        {"other", false, false, false, false, false},
    };
    // The cases share one set of records and differ in the signed-in user, so ONA has to survive
    // each round for the next to mean anything.
    for (const auto &c : cases) {
        const std::string user = c.user;
        if (user == "file owner")
            p().setCurrentUser(owner);
        else if (user == "other")
            signInOther();
        else
            signInOther(episode1);
        show();
        // The groups come as series, episode 1, episode 2, all titled "Cast", so each search
        // starts just below the previous hit.
        const int seriesType = typeRowOf(QStringLiteral("Cast"));
        const int oneType = typeRowOf(QStringLiteral("Cast"), seriesType + 1);
        const int twoType = typeRowOf(QStringLiteral("Cast"), oneType + 1);
        EXPECT_EQ(vc.addButtonShownForRow(seriesType), c.seriesAdd) << c.user;
        EXPECT_EQ(vc.addButtonShownForRow(oneType), c.episodeOneAdd) << c.user;
        EXPECT_EQ(vc.addButtonShownForRow(twoType), c.episodeTwoAdd) << c.user;
        // The delete button follows the selection, so the row is selected before the button is
        // looked at.
        vc.selectRow(rowOf(QStringLiteral("ONA")));
        // The window is never shown in this test, so isVisible() would be false for every user.
        // isVisibleTo() tells whether the button itself has been hidden inside its view.
        EXPECT_EQ(vc.cmdDelete->isVisibleTo(vc.view()), c.deleteOne) << c.user;
        EXPECT_EQ(!vc.pasteboardStringForRow(rowOf(QStringLiteral("ONA"))).isEmpty(), c.dragOne) << c.user;
        // The handler holds the rule too: a hidden delete button is not the only guard.
        const int before = ScriptedModalRunner::instance().asked().size();
        vc.deleteCharacter();
        EXPECT_EQ(ScriptedModalRunner::instance().asked().size() > before, c.deleteOne) << c.user;
        // An allowed delete leaves a question open. On this popover 1 is No, which closes it and
        // keeps the character.
        if (c.deleteOne)
            answerPopover(1);
        // The type row's add request is refused where its button is hidden.
        if (!c.episodeTwoAdd)
            vc.charactersTypeCellWantsToAddCharacterAtRow(twoType); // no sheet is asked for
    }
    EXPECT_TRUE(stored(inOne->characterUUID())) << "every question was answered No";
}

TEST_F(CharactersList, DeleteAsksAndIsRefusedWhileTheCharacterIsInUse)
{
    auto used = addCharacter(QStringLiteral("1"), QStringLiteral("USED"));
    auto spare = addCharacter(QStringLiteral("2"), QStringLiteral("SPARE"));
    link(used, b.addScene(QStringLiteral("1")));
    // The note is tied to SPARE through its entity UUID and to nothing else; it does not block the
    // deletion as a scene does, but is deleted along with the character.
    auto note = b.insert<Note>([&](Note &n) {
        n.setEntityUUID(spare->characterUUID());
        n.setNote(QStringLiteral("Limps."));
    });
    show();
    vc.selectRow(rowOf(QStringLiteral("USED")));
    EXPECT_FALSE(vc.cmdDelete->isVisibleTo(vc.view())) << "a character in a scene cannot be deleted";
    vc.selectRow(rowOf(QStringLiteral("SPARE")));
    ASSERT_TRUE(vc.cmdDelete->isVisibleTo(vc.view()));
    vc.cmdDelete->click();
    EXPECT_EQ(lastPopoverName(), QStringLiteral("deleteCharacter"));
    answerPopover(1);
    EXPECT_TRUE(stored(spare->characterUUID())) << "No deletes nothing";
    // The selection has outlived the No, so the button works again without another selectRow.
    vc.cmdDelete->click();
    answerPopover(2);
    EXPECT_FALSE(stored(spare->characterUUID()));
    // No show() comes between the answer and this check: the list has to drop the row by itself
    // after a deletion.
    EXPECT_EQ(rowOf(QStringLiteral("SPARE")), -1);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tblNote WHERE NoteUUID = ? AND DeletedFlag = 0"),
                   {note->noteUUID()}),
              0)
        << "its notes go with it";
    // Counts the different delete groups in the change log for the two records. 0 would mean that
    // no deletion was logged under a group, 2 that note and character were logged as separate
    // deletions.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT count(DISTINCT DeleteGroupUUID) FROM tblDataChangeLog WHERE ChangeType = "
                            "'D' AND RecordUUID IN (?, ?)"),
             {note->noteUUID(), spare->characterUUID()}),
        1)
        << "under one delete group";
}

TEST_F(CharactersList, AddSheetProposesTheNextNumberOfTheGroup)
{
    auto suffixA = addType(QStringLiteral("Day Player"), 5, 1, QStringLiteral("A"));
    // Fills the suffix group with 1A to 4A, so that the next free number is 5A.
    for (int n = 1; n <= 4; ++n)
        addCharacter(QStringLiteral("%1A").arg(n), QStringLiteral("PLAYER %1").arg(n), suffixA);
    // The starting number setting counts only inside an episode. With 100 an empty episode group
    // is offered 101, with a blank setting 1. The series group ignores it and goes on from 4A to
    // 5A, and a single production ignores it as well and offers 1. A drop into an empty episode
    // group, tested further down, starts at 100 itself.
    struct Case {
        bool episodic;
        bool inEpisode;
        QString setting;
        std::shared_ptr<CharacterType> type;
        QString proposed;
    } cases[] = {
        {true, false, QStringLiteral("100"), suffixA, QStringLiteral("5A")},
        {true, true, QStringLiteral("100"), castType(), QStringLiteral("101")},
        {true, true, QString(), castType(), QStringLiteral("1")},
        {false, false, QStringLiteral("100"), castType(), QStringLiteral("1")},
    };
    for (const auto &c : cases) {
        // Production type and setting are written anew for each case, because all cases work on
        // the same production and would otherwise inherit the values of the one before.
        p().setProductionType(c.episodic ? Production::EpisodicSeries : Production::SingleProduction);
        p().setSettingValueForKey(c.setting, QXStartingEpisodeCharacterNumber);
        AddCharacterViewController sheet;
        sheet.setProduction(b.production());
        sheet.setCharacterType(c.type);
        // An Episode object with nothing set stands for the series group. For a single production
        // no episode is given to the sheet at all.
        if (c.episodic)
            sheet.setEpisode(c.inEpisode ? p().getEpisodeForUUID(b.episodeUUID())
                                         : std::make_shared<Episode>());
        EXPECT_EQ(sheet.proposedNumber(), c.proposed) << c.type->title().toStdString() << c.inEpisode;
    }
}

// The add sheet opens with the cursor in the name field: what is typed first is the name.
TEST_F(CharactersList, AddSheetOpensWithTheCursorInTheName)
{
    AddCharacterViewController sheet;
    sheet.setProduction(b.production());
    sheet.setCharacterType(castType());
    QDialog *dialog = sheet.dialog();
    // Shown with show() and not exec(), which would block here until the dialog closed.
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->activateWindow();
    // The keys go to whichever widget the dialog itself has put the focus on. Typing straight into
    // tfName would pass wherever the cursor was.
    QWidget *typedInto = dialog->focusWidget();
    ASSERT_NE(typedInto, nullptr);
    QTest::keyClicks(typedInto, QStringLiteral("mary"));
    EXPECT_EQ(sheet.tfName->text(), QStringLiteral("MARY"));
    // The number field still holds its proposal, so none of the typed letters went there.
    EXPECT_EQ(sheet.tfNumber->text(), sheet.proposedNumber());
    dialog->hide();
}

TEST_F(CharactersList, AddSheetRefusesEmptyFieldsAndNumbersTheGroupsListsHold)
{
    makeEpisodic();
    auto episode2 = addEpisode(QStringLiteral("2"), 2);
    // SAM's 7 is a series number, so it is taken in every episode; ED's 201 is taken in episode 2
    // and, for a new series character, in the series too, but free for a character of episode 1.
    addCharacter(QStringLiteral("7"), QStringLiteral("SERIES SAM"));
    addCharacter(QStringLiteral("201"), QStringLiteral("EPISODE ED"), nullptr, episode2->episodeUUID());
    struct Case {
        bool series;
        QString number, name, refusal;
    } cases[] = {
        {false, {}, QStringLiteral("X"), QStringLiteral("You must enter a character number.")},
        {false, QStringLiteral("9"), {}, QStringLiteral("You must enter a character name.")},
        {false, QStringLiteral("7"), QStringLiteral("NEW"),
         QStringLiteral("Another character has this number.")},
        // A series character joins every episode's lists: its number and name are tested against them too.
        {true, QStringLiteral("201"), QStringLiteral("NEW"),
         QStringLiteral("Another character has this number.")},
        {true, QStringLiteral("8"), QStringLiteral("EPISODE ED"),
         QStringLiteral("Another character has this name.")},
        {false, QStringLiteral("201"), QStringLiteral("NEW ONE"), {}},
    };
    for (const auto &c : cases) {
        // Records whether the sheet handed over a character. A new delegate is made for each case,
        // so `saved` is null unless this very sheet passed its checks.
        struct Delegate : AddCharacterViewDelegate {
            std::shared_ptr<Character> saved;
            void addCharacterViewWantsToCancel(AddCharacterViewController *) override {}
            void addCharacterViewWantsToSaveCharacter(AddCharacterViewController *,
                                                      const std::shared_ptr<Character> &character) override
            {
                saved = character;
            }
        } delegate;
        AddCharacterViewController sheet;
        sheet.setDelegate(&delegate);
        sheet.setProduction(b.production());
        sheet.setCharacterType(castType());
        sheet.setEpisode(c.series ? std::make_shared<Episode>() : p().getEpisodeForUUID(b.episodeUUID()));
        sheet.view();
        sheet.tfNumber->setText(c.number);
        // Typed as key presses in lower case, so the upper case expected below has to come from
        // the field and not from the test's data.
        QTest::keyClicks(sheet.tfName, c.name.toLower());
        EXPECT_EQ(sheet.tfName->text(), c.name) << "typed in upper case";
        EXPECT_TRUE(sheet.cmdSave->isEnabled() || c.name.isEmpty());
        // save() is called directly and not through the button, so the check for an empty name is
        // reached whether or not the button is enabled.
        sheet.save();
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(delegate.saved) << c.number.toStdString();
            EXPECT_EQ(delegate.saved->episodeUUID(), b.episodeUUID())
                << "a number of another episode is free";
        } else {
            EXPECT_FALSE(delegate.saved) << c.number.toStdString();
            EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message, c.refusal);
            // Closes the refusal's alert before the next case opens a sheet of its own.
            answerPopover(1);
        }
    }
}

// Renumbering by a drop, one type group numbered from 1.
TEST_F(CharactersList, ADropRenumbersAroundTheMovedCharacter)
{
    // Numbers are listed by letter, not by final row order. Moving B above E gives the order A, C,
    // D, B, E, so C and D step down to 2 and 3 and B takes 4: {1, 4, 2, 3, 5}. A locked number
    // stays put: D dropped above C, locked at 3, becomes 3A, and A dropped behind it leaves B with
    // 1, C with 3, A with 4 and D with 5. A type's suffix is kept on every new number.
    struct Case {
        const char *what;
        QStringList numbers; // of A, B, C ... in row order
        QString suffix;
        int locked; // index of the locked one, -1 for none
        QString moved;
        QString dropAbove;    // the name whose row the drop goes above
        QStringList expected; // numbers of A, B, C ... afterwards
    } cases[] = {
        {"down over a run", {"1", "2", "3", "4", "5"}, {}, -1, "B", "E", {"1", "4", "2", "3", "5"}},
        {"up over a run", {"1", "2", "3", "4", "5"}, {}, -1, "D", "B", {"1", "3", "4", "2", "5"}},
        {"onto a locked number", {"1", "2", "3", "4"}, {}, 2, "D", "C", {"1", "2", "3", "3A"}},
        {"past a locked number", {"1", "2", "3", "4"}, {}, 2, "A", "D", {"4", "1", "3", "5"}},
        {"with the type's suffix", {"1B", "2B", "3B"}, "B", -1, "C", "B", {"1B", "3B", "2B"}},
    };
    // The window fetches the types once: every group is made before it opens.
    QList<RecordList<Character>> made;
    for (const auto &c : cases) {
        // made.size() is read before this case's list is appended, so the groups get the positions
        // 10, 11, 12 and so on, in the order of the cases.
        auto type =
            addType(QStringLiteral("Group %1").arg(QLatin1String(c.what)), 10 + made.size(), 1, c.suffix);
        made.append(RecordList<Character>());
        for (int i = 0; i < c.numbers.size(); ++i) {
            // The case's text is part of the name, as in "Bdown over a run", because rowOf
            // searches the whole list and a bare "B" would turn up in more than one group.
            made.last() << addCharacter(c.numbers.at(i), QString(QChar(u'A' + i)) + QLatin1String(c.what),
                                        type);
            if (i == c.locked) {
                made.last().last()->setNumberLockedFlag(true);
                made.last().last()->save();
            }
        }
    }
    show();
    int index = 0;
    for (const auto &c : cases) {
        const QString movedName = c.moved + QLatin1String(c.what);
        const QString aboveName = c.dropAbove + QLatin1String(c.what);
        // A new log for each case, made before the drag, so that it holds the notices of this drop
        // only.
        NoticeLog log({QXCharacterNumberChangedNotification});
        ASSERT_TRUE(drag(movedName, rowOf(aboveName))) << c.what;
        QStringList numbers;
        // Read in the order of creation, A, B, C and on, to line up with `expected`; the rows
        // themselves have changed places by now.
        for (const auto &character : std::as_const(made.at(index)))
            numbers << numberOf(character);
        EXPECT_EQ(numbers, c.expected) << c.what;
        // One notice for the whole drop, however many characters got a new number, and with
        // nothing after the colon.
        EXPECT_EQ(log.seen, QStringList{QXCharacterNumberChangedNotification + QLatin1Char(':')}) << c.what;
        ++index;
    }
}

TEST_F(CharactersList, DropsThatAreRefused)
{
    auto a = addCharacter(QStringLiteral("1"), QStringLiteral("ANN"));
    auto letters = addCharacter(QStringLiteral("A"), QStringLiteral("ALPHA"));
    auto locked = addCharacter(QStringLiteral("3"), QStringLiteral("LOCKED"));
    locked->setNumberLockedFlag(true);
    locked->save();
    addCharacter(QStringLiteral("4"), QStringLiteral("DAN"));
    show();
    EXPECT_TRUE(vc.pasteboardStringForRow(rowOf(QStringLiteral("ALPHA"))).isEmpty())
        << "a number of letters only";
    EXPECT_TRUE(vc.pasteboardStringForRow(rowOf(QStringLiteral("LOCKED"))).isEmpty());
    EXPECT_TRUE(vc.pasteboardStringForRow(typeRowOf(QStringLiteral("Cast"))).isEmpty()) << "a type row";
    const int row = rowOf(QStringLiteral("ANN"));
    // validateDrop is called directly here, so the session that tells it which row is being
    // dragged has to be opened by hand. Dropping above `row` or above `row + 1` would leave ANN
    // where she is.
    vc.draggingSessionWillBegin({row});
    EXPECT_FALSE(vc.validateDrop(row)) << "right above itself";
    EXPECT_FALSE(vc.validateDrop(row + 1)) << "right below itself";
    EXPECT_FALSE(vc.validateDrop(0));
    EXPECT_FALSE(vc.validateDrop(row + 3, false)) << "from another table";
    vc.draggingSessionEnded();
    // The place is the one right below DAN. Answer 2 declines the question, so the drop reports
    // false and ANN keeps number 1.
    EXPECT_FALSE(drag(QStringLiteral("ANN"), rowOf(QStringLiteral("DAN")) + 1, 2)) << "answered No";
    EXPECT_EQ(numberOf(a), QStringLiteral("1"));
    signInOther();
    // Built again for the new user before the row is asked whether it may be dragged.
    show();
    EXPECT_TRUE(vc.pasteboardStringForRow(rowOf(QStringLiteral("ANN"))).isEmpty())
        << "only the file owner drags";
}

TEST_F(CharactersList, ADropIntoAnEmptyEpisodeGroupStartsFromTheSetting)
{
    makeEpisodic();
    p().setSettingValueForKey(QStringLiteral("100"), QXStartingEpisodeCharacterNumber);
    // The first number is the setting, 100, unless the highest series number is above it, in which
    // case it is one more than that: 40 gives 100 and 120 gives 121. A series maximum equal to the
    // setting does not count as above it, so 100 gives 100.
    struct Case {
        QString seriesNumber, expected;
    } cases[] = {{QStringLiteral("40"), QStringLiteral("100")},
                 {QStringLiteral("120"), QStringLiteral("121")},
                 {QStringLiteral("100"), QStringLiteral("100")}};
    for (const auto &c : cases) {
        // The series maximum is another series character's: the moved one is the episode's by then.
        auto other = addCharacter(c.seriesNumber, QStringLiteral("SERIES ") + c.seriesNumber);
        auto moved = addCharacter(QStringLiteral("1"), QStringLiteral("MOVER ") + c.seriesNumber);
        show();
        const int seriesType = typeRowOf(QStringLiteral("Cast"));
        const int episodeType = typeRowOf(QStringLiteral("Cast"), seriesType + 1);
        // The episode's group has no characters, so the place just below its type row is the only
        // one inside it.
        ASSERT_TRUE(drag(moved->characterName(), episodeType + 1)) << c.seriesNumber.toStdString();
        EXPECT_EQ(numberOf(moved), c.expected);
        // The drop does more than renumber: the character now belongs to the episode, and this is
        // checked on the stored record.
        EXPECT_EQ(stored(moved->characterUUID())->episodeUUID(), b.episodeUUID());
        // Out of the way of the next case: back into the series, unnumbered.
        moved->setEpisodeUUID(QString());
        moved->setCharacterNumber(QStringLiteral("X"));
        moved->save();
        // A number without digits does not count towards the series maximum. If 120 were left from
        // the second case, the third would give 121 and not 100.
        other->setCharacterNumber(QStringLiteral("X"));
        other->save();
    }
}

TEST_F(CharactersList, ADropThatFailsMidwayChangesNoNumber)
{
    RecordList<Character> made;
    for (int n = 1; n <= 5; ++n)
        made << addCharacter(QString::number(n), QStringLiteral("C%1").arg(n));
    show();
    // The disk refuses the second number written (C4 moving up to 3), after C3's is in.
    b.db()->exec(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF CharacterNumber ON tblCharacter WHEN "
                       "NEW.CharacterNumber = '3' AND OLD.CharacterNumber = '4' BEGIN SELECT RAISE(ABORT, "
                       "'disk full'); END"));
    // Both answers are queued in the order in which they are used up, since the question and the
    // alert both come up inside the one acceptDrop call.
    ScriptedModalRunner::instance().answer(1); // the question
    ScriptedModalRunner::instance().answer(1); // the "Error" alert that names the failure
    // Moving C2 above C5 means C3 to 2, C4 to 3 and C2 to 4. The failure therefore comes when C3
    // already shares number 2 with C2, which has not been renumbered yet, and that first write has
    // to be taken back.
    const int row = rowOf(QStringLiteral("C2"));
    vc.draggingSessionWillBegin({row});
    EXPECT_FALSE(vc.acceptDrop({vc.pasteboardStringForRow(row)}, rowOf(QStringLiteral("C5"))));
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().title, QStringLiteral("Error"));
    QStringList numbers;
    for (const auto &character : std::as_const(made))
        numbers << numberOf(character);
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4", "5"})) << "never two characters on one number";
    // Asks the table itself for any number held by more than one undeleted character.
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT count(*) FROM (SELECT CharacterNumber FROM tblCharacter WHERE DeletedFlag = "
                  "0 GROUP BY CharacterNumber HAVING count(*) > 1)")),
              0);
}
