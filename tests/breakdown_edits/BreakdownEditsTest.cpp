/*
 * Checks the scene breakdown from both ends: the rows it shows, and the records and notices its
 * edits leave behind. Most tests store records, open the document, reach the view with openRow()
 * and breakdownOf(), and queue an answer on runner() before each click that asks something; the
 * chronology and shot tests use the classes without a window. rowTexts() gives what is shown,
 * stored() what is in the file. Row numbers count the headers too, so an edit that adds or removes
 * a row shifts those below it, and later steps in a test depend on the earlier ones.
 */
#include "BreakdownEditsFixture.h"

#include "breakdown/NoteRowDelegate.h"
#include "platform/data/records/Episode.h"
#include "platform/util/DateUtil.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
// The height a text should have in an element cell: its wrapped height in the cells' own label
// font plus 4, cut to a whole number, and 0 for no text. Measuring with the real font keeps the
// expected sums right whatever font the platform supplies.
int measured(const QString &text, int width)
{
    return text.isEmpty()
               ? 0
               : int(heightInWidthWithFont(text, width,
                                           StripDepartmentElementCellView::labelFont(QApplication::font())) +
                     4);
}
} // namespace

// An element row is as high as its texts: 24 alone; notes and description stacked upward from the bottom
// (notes at 2, the description above them); a named character adds a line of 19.
TEST_F(BreakdownEditsTest, ElementRowHeights)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto sceneProps = addToScene(scene, props, 1);
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    putInScene(mary, scene);
    // Has to wrap at the width the window gets, which the check on n below makes sure of; notes of
    // one line would not show that the row grows with them.
    const QString longNotes =
        QStringLiteral("Lit for the whole scene; the wick is trimmed between takes and the "
                       "glass is cleaned of soot before every set-up, as the DP asked.");
    // Three entries for three cases: no texts at all, notes with a description, and a description
    // with a character.
    place(sceneProps, addElement(props, QStringLiteral("Axe")));
    place(sceneProps, addElement(props, QStringLiteral("Lantern"), QStringLiteral("brass, hurricane")),
          longNotes);
    place(sceneProps, addElement(props, QStringLiteral("Shawl"), QStringLiteral("wool")), {},
          mary->characterUUID());
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    // Under the header at row 0 the elements stand by title, which puts Axe at 1, Lantern at 2 and
    // Shawl at 3. The descriptions are drawn in the cells but are not part of a row's text.
    ASSERT_EQ(rowTexts(breakdown),
              QStringList({"Props", "Axe", "Lantern\n" + longNotes, "Shawl\nMARY", "Characters", "1 MARY"}));
    // Taken from the viewport after the window is shown, since the texts wrap at the width the
    // table really has.
    const int width =
        StripDepartmentElementCellView::labelWidth(breakdown->tvDepartmentElements->viewport()->width());

    const auto &axe = breakdown->rowAt(1).elementCell;
    EXPECT_EQ(axe.height, 24);
    // The table's row is checked beside the cell's own figure, so a height that is worked out but
    // never given to the table is noticed.
    EXPECT_EQ(breakdown->tvDepartmentElements->rowHeight(1), 24);

    const auto &lantern = breakdown->rowAt(2).elementCell;
    const int n = measured(longNotes, width);
    const int d = measured(QStringLiteral("brass, hurricane"), width);
    ASSERT_GT(n, 20) << "the notes wrap to more than one line";
    // The notes turn the plain 24 into n + 26, and the description adds its height and a gap of 2.
    // With n = 40 and d = 20 the row would be 66 + 22 = 88 high.
    EXPECT_EQ(lantern.height, (n + 26) + (d + 2));
    EXPECT_EQ(lantern.notesY, 2);
    EXPECT_EQ(lantern.notesHeight, n);
    // The notes start at 2 and are n high, and a gap of 2 follows: with n = 40 the description
    // starts at 44.
    EXPECT_EQ(lantern.descriptionY, n + 4);
    EXPECT_EQ(lantern.descriptionHeight, d);
    EXPECT_EQ(breakdown->tvDepartmentElements->rowHeight(2), lantern.height);

    const auto &shawl = breakdown->rowAt(3).elementCell;
    const int wool = measured(QStringLiteral("wool"), width);
    // Without notes the sum is 24, the description with its gap of 2, and 19 for the name: 65 if
    // the description measures 20.
    EXPECT_EQ(shawl.height, 24 + wool + 2 + 19);
    EXPECT_EQ(shawl.lblCharacterName, QStringLiteral("MARY"));
    // With no notes beneath it the description takes the place at 2, and the name follows after a
    // gap of 2: at 24 if the description measures 20.
    EXPECT_EQ(shawl.characterY, 2 + wool + 2);
}

// Copying another scene's breakdown adds what this scene lacks: the departments (with the notes the user may
// read) and elements; an element of a character not in this scene stays behind; nothing here is removed,
// changed or doubled.
TEST_F(BreakdownEditsTest, CopyFromScene)
{
    auto target = addScene(QStringLiteral("12"));
    auto source = addScene(QStringLiteral("13"));
    auto omitted = addScene(QStringLiteral("14"));
    // Left out of the production and saved before the document is opened, so the picker has a
    // scene it must not offer.
    omitted->setIncludedFlag(false);
    omitted->save();
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto lantern = addElement(props, QStringLiteral("Lantern"));
    auto axe = addElement(props, QStringLiteral("Axe"));
    auto coat = addElement(wardrobe, QStringLiteral("Coat"));
    auto boots = addElement(wardrobe, QStringLiteral("Boots"));
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    auto john = addCharacter(QStringLiteral("JOHN"), QStringLiteral("2"));
    // MARY is in both scenes and JOHN in the source alone. Coat, tied to MARY, can therefore be
    // copied, while Boots, tied to JOHN, cannot.
    putInScene(mary, target);
    putInScene(mary, source);
    putInScene(john, source);
    auto targetProps = addToScene(target, props, 1);
    // Lantern is in both scenes with different notes, which shows whether the copy leaves an entry
    // already here as it was.
    place(targetProps, lantern, QStringLiteral("lit here"));
    auto sourceProps = addToScene(source, props, 1);
    place(sourceProps, lantern, QStringLiteral("unlit there"));
    place(sourceProps, axe);
    auto sourceWardrobe = addToScene(source, wardrobe, 2);
    place(sourceWardrobe, coat, {}, mary->characterUUID());
    place(sourceWardrobe, boots, {}, john->characterUUID());
    // Two notes hang on the same source department, this one and a private one of another owner,
    // so the copy has to choose note by note and not by department.
    b().insert<Note>([&](Note &n) {
        n.setEntityUUID(sourceWardrobe->stripDepartmentUUID());
        n.setNote(QStringLiteral("Coat soaked by the rain"));
        n.setNoteOwnerUUID(creatorUUID());
    });
    b().insert<Note>([&](Note &n) {
        n.setEntityUUID(sourceWardrobe->stripDepartmentUUID());
        n.setNote(QStringLiteral("someone's private note"));
        n.setPrivateFlag(true);
        // No participant has this as a UUID, so the private note cannot belong to the user who
        // copies.
        n.setNoteOwnerUUID(QStringLiteral("someone else"));
    });
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    ASSERT_TRUE(breakdown->cmdCopyFromScene->isVisibleTo(breakdown->view()));

    QStringList offered;
    // Starts as true so that the check below fails if the answer never runs.
    bool saveEnabledAtFirst = true;
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("SelectScenesViewController"));
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvScenes"));
        auto *save = request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        saveEnabledAtFirst = save->isEnabled();
        // Choosing a scene is what enables Save. Its state is read before this line to show that
        // nothing can be copied with no scene chosen.
        list->setCurrentRow(0);
        EXPECT_TRUE(save->isEnabled());
        save->click();
        return 1;
    });
    breakdown->cmdCopyFromScene->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(offered, QStringList({"13 INT. BARN - DAY"})) << "neither the scene shown nor an omitted scene";
    EXPECT_FALSE(saveEnabledAtFirst);

    // Axe joins the Props already here, Lantern keeps its own notes, and Wardrobe comes with its
    // readable note but without Boots.
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Axe", "Lantern\nlit here", "Wardrobe", "Coat\nMARY",
                                                "Notes", "Coat soaked by the rain", "Characters", "1 MARY"}));
    const auto placed =
        stored<StripDepartmentElement>(document, QStringLiteral("SceneUUID = ?"), {target->sceneUUID()});
    // Lantern was here, Axe and Coat were added: 1 + 2 = 3.
    EXPECT_EQ(placed.size(), 3);
    // Two notes were stored to begin with and one was copied, which makes 3; the source keeps its
    // own.
    EXPECT_EQ(stored<Note>(document).size(), 3) << "the private note of someone else stays behind";
    // Copying again adds nothing.
    runner().answerWith([&](const ModalRequest &request) {
        // Row 0 is scene 13 again. All the target still lacks of it is Boots and the private note,
        // which stay behind this time too, so none of the counts below may grow.
        request.widget->findChild<QListWidget *>(QStringLiteral("tvScenes"))->setCurrentRow(0);
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    breakdown->cmdCopyFromScene->click();
    EXPECT_EQ(stored<StripDepartmentElement>(document, QStringLiteral("SceneUUID = ?"), {target->sceneUUID()})
                  .size(),
              3);
    EXPECT_EQ(
        stored<StripDepartment>(document, QStringLiteral("SceneUUID = ?"), {target->sceneUUID()}).size(), 2);
    EXPECT_EQ(stored<Note>(document).size(), 3);
}

// Departments added through the picker: only those the scene lacks are offered; two chosen join the end of
// the scene's order one after the other (past the highest order the scene has, not its count).
TEST_F(BreakdownEditsTest, AddDepartments)
{
    auto scene = addScene(QStringLiteral("12"));
    // The second argument is the department's place in the production's order, which the picker's
    // list is checked against; the one given to addToScene() below is its place in the scene.
    auto props = addDepartment(QStringLiteral("Props"), 1);
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"), 2);
    addDepartment(QStringLiteral("Camera"), 3);
    addDepartment(QStringLiteral("Sound"), 4);
    addToScene(scene, props, 1);
    // The orders 1 and 5 leave a gap. Counting the scene's two departments would give the next one
    // 3, the highest order gives it 6.
    addToScene(scene, wardrobe, 5);
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    QStringList offered;
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("SelectDepartmentsViewController"));
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        // All rows but Continuity are selected, which leaves that one for the second round of the
        // picker. Several rows can be selected together.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(list->item(i)->text() != QStringLiteral("Continuity"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    breakdown->cmdAddDepartment->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Props and Wardrobe are not offered because the scene has them.
    EXPECT_EQ(offered, QStringList({"Continuity", "Camera", "Sound"})) << "by the departments' order";
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Wardrobe", "Camera", "Sound", "Characters"}));
    const auto departments =
        stored<StripDepartment>(document, QStringLiteral("SceneUUID = ?"), {scene->sceneUUID()}, "SortOrder");
    ASSERT_EQ(departments.size(), 4);
    // The highest order was 5, so the first department added gets 5 + 1 and the second 5 + 2, in
    // the order they were offered.
    EXPECT_EQ(departments.at(2)->sortOrder(), 6);
    EXPECT_EQ(departments.at(3)->sortOrder(), 7);
    // A scene's strip has the scene's own UUID, so a department added through the picker must
    // carry it here as well.
    EXPECT_EQ(departments.at(2)->stripUUID(), scene->sceneUUID());
    // The picker now offers only the department the scene still lacks.
    runner().answerWith([&](const ModalRequest &request) {
        auto *list = request.widget->findChild<QListWidget *>(QStringLiteral("tvDepartments"));
        // EXPECT and not ASSERT, so the answer goes on to click Cancel even if the count is off.
        EXPECT_EQ(list->count(), 1);
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        return 0;
    });
    breakdown->cmdAddDepartment->click();
    // Two departments from the setup and two from the first round; the cancelled round wrote none.
    EXPECT_EQ(stored<StripDepartment>(document).size(), 4);
}

// A note written from a department's header is tied to the script text selected, in the order it was
// written; its owner edits it by double click, another user's note opens nothing; deleting is for the note's
// owner and the file owner, and takes the note's script links along.
TEST_F(BreakdownEditsTest, NotesOfADepartment)
{
    auto scene = addScene(QStringLiteral("12"));
    auto part = b().addScriptPart(scene, 2, QStringLiteral("He lights the lantern."));
    auto props = addDepartment(QStringLiteral("Props"));
    auto sceneProps = addToScene(scene, props, 1);
    auto other = addParticipant(QStringLiteral("Otto"));
    const QString creator = creatorUUID();
    b().insert<Note>([&](Note &n) {
        n.setEntityUUID(sceneProps->stripDepartmentUUID());
        n.setNote(QStringLiteral("Otto's note"));
        n.setNoteOwnerUUID(other->participantUUID());
        // Otto's note holds order 1, so the note written through the sheet is expected to get 2
        // and to be listed after it.
        n.setSortOrder(1);
    });
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    // The selection has to be there before the note is written, as Save ties the note to what is
    // selected at that time. Location 13 and the text are looked for again in the stored range
    // below.
    selectScriptText(window, part->scriptPartUUID(), {{13, 7, QStringLiteral("lantern")}});

    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("AddEditNoteViewController"));
        request.widget->findChild<QPlainTextEdit *>(QStringLiteral("txtNote"))->setPlainText("Trim the wick");
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    // Row 0 is the Props header, so the note must end up with that department's UUID as its
    // entity.
    ASSERT_TRUE(clickButton(breakdown, 0, QStringLiteral("cmdAddNote")));
    EXPECT_EQ(rowTexts(breakdown),
              QStringList({"Props", "Notes", "Otto's note", "Trim the wick", "Characters"}));
    const auto notes = stored<Note>(document, QStringLiteral("Note = ?"), {QStringLiteral("Trim the wick")});
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.front()->sortOrder(), 2);
    EXPECT_EQ(notes.front()->entityUUID(), sceneProps->stripDepartmentUUID());
    EXPECT_EQ(notes.front()->noteOwnerUUID(), creator);
    // The chain is followed record by record: the link has the note's UUID as its StripUUID, and
    // the range has the link's UUID. A range is thus reached from a note only by way of its link.
    const auto links =
        stored<StripScriptPart>(document, QStringLiteral("StripUUID = ?"), {notes.front()->noteUUID()});
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.front()->scriptPartUUID(), part->scriptPartUUID());
    const auto ranges = stored<StripScriptPartSelection>(document, QStringLiteral("StripScriptPartUUID = ?"),
                                                         {links.front()->stripScriptPartUUID()});
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges.front()->rangeLocation(), 13);
    EXPECT_EQ(ranges.front()->selectedText(), QStringLiteral("lantern"));

    // The owner's note opens by double click and keeps its links when edited; Otto's opens nothing.
    QStringList asked;
    // One answer is queued for two calls. The call on Otto's note must leave it unused, so one is
    // still pending, and the call on the creator's own note then takes it.
    runner().answerWith([&](const ModalRequest &request) {
        asked << request.name;
        request.widget->findChild<QPlainTextEdit *>(QStringLiteral("txtNote"))
            ->setPlainText("Trim the wick twice");
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    breakdown->editSomething(rowOf(breakdown, QStringLiteral("Otto's note")));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(runner().pendingAnswers(), 1);
    breakdown->editSomething(rowOf(breakdown, QStringLiteral("Trim the wick")));
    EXPECT_EQ(asked, QStringList({"AddEditNoteViewController"}));
    // The note keeps its place when edited: header at 0, Notes at 1, Otto's at 2 and this one at
    // 3. The steps below rely on row 3.
    EXPECT_EQ(rowOf(breakdown, QStringLiteral("Trim the wick twice")), 3);
    // Still the one link made with the note, so editing neither dropped it nor added another.
    EXPECT_EQ(stored<StripScriptPart>(document).size(), 1);

    // Otto, not the file owner, may delete only his own note.
    signIn(document, other->participantUUID());
    asked.clear();
    runner().answerWith([&](const ModalRequest &request) {
        asked << request.name;
        return 1;
    });
    // The handler is called directly, with a cell made for the purpose, so the refusal is tested
    // on the handler itself and does not depend on whether Otto's row draws a trash button.
    breakdown->noteCellWantsToDeleteNote([&] {
        // Static, because the lambda returns the cell's address and the handler uses it after the
        // lambda has ended.
        static NoteCellView cell(nullptr, Qt::black);
        cell.setNote(breakdown->rowAt(3).note);
        return &cell;
    }());
    // A user without the right to delete gets a plain message. The request named deleteNote, seen
    // further down, is the question put to those who have it.
    EXPECT_EQ(asked, QStringList({"messageOnly"}));
    EXPECT_EQ(stored<Note>(document).size(), 2);
    // The file owner deletes it through its row's trash button: the note and its script links go.
    signIn(document, creator);
    // The rows are built anew for the user now signed in before row 3 is asked for its buttons.
    breakdown->refreshView();
    asked.clear();
    runner().answerWith([&](const ModalRequest &request) {
        asked << request.name;
        return 1;
    });
    // Both buttons of the note row show their whole captions, drawn in the note font.
    for (const auto &[name, caption] : {std::pair{"cmdEdit", "Edit"}, std::pair{"cmdTrash", "Delete"}}) {
        // The cells draw their buttons instead of holding widgets, so a style option with the
        // drawn rectangle stands in for one. The style then tells how much of that rectangle its
        // frame and margins leave for the caption.
        QStyleOptionButton button;
        button.initFrom(breakdown->tvDepartmentElements);
        button.rect = breakdown->buttonRectOfRow(3, QString::fromLatin1(name));
        const QRect contents =
            breakdown->tvDepartmentElements->style()->subElementRect(QStyle::SE_PushButtonContents, &button);
        const QFontMetrics metrics(NoteRowDelegate::noteFont(breakdown->tvDepartmentElements->font()));
        // The button's name goes with the message, as both captions are checked in the same loop
        // and a failure has to tell which one did not fit.
        EXPECT_GE(contents.width(), metrics.horizontalAdvance(QString::fromLatin1(caption))) << name;
    }
    ASSERT_TRUE(clickButton(breakdown, 3, QStringLiteral("cmdTrash")));
    EXPECT_EQ(asked, QStringList({"deleteNote"}));
    EXPECT_EQ(stored<Note>(document).size(), 1);
    // Otto's note never had links, so once the links of the deleted note are gone both tables must
    // be empty.
    EXPECT_TRUE(stored<StripScriptPart>(document).isEmpty());
    EXPECT_TRUE(stored<StripScriptPartSelection>(document).isEmpty());
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Notes", "Otto's note", "Characters"}));
}

// Deletes: an element from its row; a department from this scene, with its elements and notes under one
// delete group; and from all scenes, only where the user could remove it scene by scene.
TEST_F(BreakdownEditsTest, DeletesFromThisAndAllScenes)
{
    auto first = addScene(QStringLiteral("12"));
    auto second = addScene(QStringLiteral("13"));
    auto third = addScene(QStringLiteral("14"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto camera = addDepartment(QStringLiteral("Camera"));
    auto lantern = addElement(props, QStringLiteral("Lantern"));
    auto axe = addElement(props, QStringLiteral("Axe"));
    auto firstProps = addToScene(first, props, 1);
    // Four entries are placed in all: Lantern and Axe in the first scene, and Lantern in each of
    // the other two. The counts below go down from there.
    place(firstProps, lantern);
    place(firstProps, axe);
    b().insert<Note>([&](Note &n) {
        n.setEntityUUID(firstProps->stripDepartmentUUID());
        n.setNote(QStringLiteral("Trim the wick"));
    });
    place(addToScene(second, props, 1), lantern);
    place(addToScene(third, props, 1), lantern);
    // The third scene's strip belongs to the camera department: the file owner cannot remove props there.
    addStrip(third, QString(), camera->departmentUUID());
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    ASSERT_EQ(rowTexts(breakdown),
              QStringList({"Props", "Axe", "Lantern", "Notes", "Trim the wick", "Characters"}));

    // The number is the button answered, and its meaning belongs to the dialog: 1 confirms the
    // delete of an element here, but cancels the delete of a department below.
    runner().answer(1);
    ASSERT_TRUE(clickButton(breakdown, 1, QStringLiteral("cmdDeleteElement")));
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("deleteElement"));
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Lantern", "Notes", "Trim the wick", "Characters"}));
    // Four entries were placed and Axe's is gone; Lantern stays in all three scenes.
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 3);

    // "Cancel" keeps everything.
    runner().answer(1);
    ASSERT_TRUE(clickButton(breakdown, 0, QStringLiteral("cmdDeleteDepartment")));
    EXPECT_EQ(stored<StripDepartment>(document).size(), 3);
    // "This Scene": the department, its element and its note, one delete group.
    runner().answer(2);
    ASSERT_TRUE(clickButton(breakdown, 0, QStringLiteral("cmdDeleteDepartment")));
    // The Characters header remains even though the scene has no characters.
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Characters"}));
    // One of three departments and one of three remaining entries went, so the other scenes'
    // records are untouched.
    EXPECT_EQ(stored<StripDepartment>(document).size(), 2);
    EXPECT_EQ(stored<StripDepartmentElement>(document).size(), 2);
    EXPECT_TRUE(stored<Note>(document).isEmpty());
    // Counts the different delete groups logged for the three tables. Axe makes one, and the
    // department, Lantern's entry and the note share another. If each record had a group of its
    // own, the count would be 4.
    const qint64 groups =
        document->database()
            ->scalar(QStringLiteral(
                         "SELECT count(DISTINCT DeleteGroupUUID) FROM tblDataChangeLog WHERE ChangeType = "
                         "'D' AND TableName IN (?, ?, ?)"),
                     {StripDepartment::staticSchema().tableName(), Note::staticSchema().tableName(),
                      StripDepartmentElement::staticSchema().tableName()})
            .toLongLong();
    EXPECT_EQ(groups, 2) << "the element deleted alone, then the department with its records";

    // "All Scenes" from the second scene: the third keeps its props.
    window->setScene(document->currentProduction()->getSceneForUUID(second->sceneUUID()));
    breakdown->refreshView();
    runner().answer(3);
    ASSERT_TRUE(clickButton(breakdown, 0, QStringLiteral("cmdDeleteDepartment")));
    // Scenes 13 and 14 still had Props. Only 13 loses it, because the strip of 14 belongs to
    // another department.
    const auto left = stored<StripDepartment>(document);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.front()->sceneUUID(), third->sceneUUID());
}

// The element sheet: a character that is not among the scene's stays unless the user changes the box; a name
// typed exactly picks the character; a changed title tells open sheets, a changed character tells both
// characters' windows.
TEST_F(BreakdownEditsTest, EditElementKeepsAndTellsCharacters)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto sceneProps = addToScene(scene, props, 1);
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    // Stored in the production but never put in the scene, so the entry below names a character
    // that the sheet's box does not show.
    auto ghost = addCharacter(QStringLiteral("GHOST"), QStringLiteral("9"));
    putInScene(mary, scene);
    auto hat = addElement(props, QStringLiteral("Hat"));
    auto use = place(sceneProps, hat, QStringLiteral("dusty"), ghost->characterUUID());
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    // Both counters run through the whole test: the first save must leave the title count at 0 and
    // the second take it to 1.
    NoticeCounter titles(QXElementTitleChangedNotification);
    NoticeCounter characters(QXCharacterElementsChangedNotification);

    // Saved at once: GHOST stays, the title is unchanged, GHOST's window is told of the notes.
    runner().answerWith([&](const ModalRequest &request) {
        auto *combo = request.widget->findChild<QComboBox *>(QStringLiteral("cmbCharacter"));
        // The box is empty although the entry has a character. Saving an untouched box must
        // therefore not be taken as a wish to remove the character.
        EXPECT_EQ(combo->currentText(), QString());
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfNotes"))->setText(QStringLiteral("clean"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    ASSERT_TRUE(clickButton(breakdown, 1, QStringLiteral("cmdEditElement")));
    auto stored1 = stored<StripDepartmentElement>(document);
    ASSERT_EQ(stored1.size(), 1);
    EXPECT_EQ(stored1.front()->characterUUID(), ghost->characterUUID());
    EXPECT_EQ(stored1.front()->notes(), QStringLiteral("clean"));
    // The sheet was saved, but a title that stays the same sends no title notice.
    EXPECT_EQ(titles.count, 0);
    EXPECT_EQ(characters.objects, QStringList({ghost->characterUUID()}));

    // "mary" matches nothing (case counts), "MARY" picks her; the title changes too.
    characters.objects.clear();
    runner().answerWith([&](const ModalRequest &request) {
        auto *combo = request.widget->findChild<QComboBox *>(QStringLiteral("cmbCharacter"));
        combo->setEditText(QStringLiteral("mary"));
        // No entry is current after "mary", so the match minds case. Typing the exact name next is
        // enough to pick the character, with no choice made from the list.
        EXPECT_EQ(combo->currentIndex(), -1);
        combo->setEditText(QStringLiteral("MARY"));
        request.widget->findChild<QLineEdit *>(QStringLiteral("tfTitle"))->setText(QStringLiteral("Bonnet"));
        request.widget->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
        return 1;
    });
    // Opens the same sheet for the row as its edit button did above, so the same widgets are
    // found.
    breakdown->editSomething(1);
    EXPECT_EQ(stored<StripDepartmentElement>(document).front()->characterUUID(), mary->characterUUID());
    EXPECT_EQ(titles.count, 1);
    // The character that loses the element is told first, then the one that gets it; the
    // comparison holds them to that order.
    EXPECT_EQ(characters.objects, QStringList({ghost->characterUUID(), mary->characterUUID()}));
    EXPECT_EQ(breakdown->textOfRow(1), QStringLiteral("Bonnet\nclean\nMARY"));
}

// The element rows hold no records: the on-call-sheet box stores its tick on the entry as the file has it; an
// entry or element whose record is held elsewhere with changes not yet saved shows those, a deletion not yet
// saved included, until the record is let go.
TEST_F(BreakdownEditsTest, ElementRowsReadTheFileUnlessARecordHeldHasChanges)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto sceneProps = addToScene(scene, props, 1);
    auto lantern = place(sceneProps, addElement(props, QStringLiteral("Lantern")), QStringLiteral("lit"));
    auto axe = place(sceneProps, addElement(props, QStringLiteral("Axe")));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    ASSERT_EQ(rowTexts(breakdown), QStringList({"Props", "Axe", "Lantern\nlit", "Characters"}));
    // Reads the flag from the table itself, past any record held in memory, so a change that is
    // only held cannot pass for a stored one.
    const auto storedFlag = [&](const std::shared_ptr<StripDepartmentElement> &entry) {
        return document->database()
            ->scalar(QStringLiteral("SELECT IncludeOnCallSheetFlag FROM tblStripDepartmentElement WHERE "
                                    "StripDepartmentElementUUID = ?"),
                     {entry->stripDepartmentElementUUID()})
            .toLongLong();
    };

    // Two clicks take the flag from 0 to 1 and back to 0, and each time the file and the row are
    // both checked: the row must follow what was stored.
    ASSERT_TRUE(clickButton(breakdown, 1, QStringLiteral("chkOnCallSheet")));
    EXPECT_EQ(storedFlag(axe), 1);
    EXPECT_TRUE(breakdown->rowAt(1).elementCell.onCallSheet);
    ASSERT_TRUE(clickButton(breakdown, 1, QStringLiteral("chkOnCallSheet")));
    EXPECT_EQ(storedFlag(axe), 0);
    EXPECT_FALSE(breakdown->rowAt(1).elementCell.onCallSheet);

    // Keeping this pointer is what the following steps turn on. Its setters are called without a
    // save, so the file goes on holding the notes "lit" and the flag 0.
    auto held =
        getRecordForUUID<StripDepartmentElement>(document->database(), lantern->stripDepartmentElementUUID());
    ASSERT_NE(held, nullptr);
    held->setNotes(QStringLiteral("trimmed"));
    held->setIncludeOnCallSheetFlag(true);
    breakdown->refreshView();
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Axe", "Lantern\ntrimmed", "Characters"}));
    EXPECT_TRUE(breakdown->rowAt(2).elementCell.onCallSheet);
    // The row shows the box ticked while the file still has 0, so the refresh took the held value
    // and did not store it.
    EXPECT_EQ(storedFlag(lantern), 0);
    // The element itself, held with a title not yet saved, shows it too.
    auto element = document->currentProduction()->getElementForUUID(held->elementUUID());
    ASSERT_NE(element, nullptr);
    element->setTitle(QStringLiteral("Storm Lantern"));
    breakdown->refreshView();
    EXPECT_EQ(breakdown->textOfRow(2), QStringLiteral("Storm Lantern\ntrimmed"));
    EXPECT_EQ(breakdown->rowAt(2).elementCell.lblElementTitle, QStringLiteral("Storm Lantern"));
    // Let go without a save, so its new title is dropped, and the last check of the test finds the
    // plain "Lantern" again.
    element.reset();
    // Only marked, not saved: the row disappears while the entry is still in the file.
    held->setDeletedFlag(true);
    breakdown->refreshView();
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Axe", "Characters"}));
    // With the record gone, the refresh has only the file to read, where the entry was neither
    // changed nor deleted, and the row is back with its first notes.
    held.reset();
    breakdown->refreshView();
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Props", "Axe", "Lantern\nlit", "Characters"}));
}

// The in-scene type box: the type a row shows is selected without being stored again; a type the user picks
// is stored.
TEST_F(BreakdownEditsTest, InSceneTypeBox)
{
    auto scene = addScene(QStringLiteral("12"));
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    putInScene(mary, scene);
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    ASSERT_EQ(rowTexts(breakdown), QStringList({"Characters", "1 MARY"}));
    // Made before the box opens, so that a store set off by the box taking on the row's type would
    // be counted.
    NoticeCounter changed(QXCharacterInSceneChangedNotification);
    // The box is drawn like the buttons until its place is clicked; the real widget is then looked
    // for among the viewport's children.
    ASSERT_TRUE(clickButton(breakdown, 1, QStringLiteral("cmbInSceneType")));
    auto *box =
        breakdown->tvDepartmentElements->viewport()->findChild<QComboBox *>(QStringLiteral("cmbInSceneType"));
    ASSERT_NE(box, nullptr);
    // putInScene() stored type 1, which stands at index 0. Key Down moves the box to index 1, and
    // type 2 is stored.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(changed.count, 0) << "the box's own selection stores nothing";
    box->setFocus();
    // A key press goes the way of a user's own choice, which is to be stored, where the box's
    // first selection was not.
    QTest::keyClick(box, Qt::Key_Down);
    // Delivers what the key press may have posted before the file is read.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(stored<CharacterInScene>(document).front()->characterInSceneType(), 2);
    EXPECT_EQ(changed.count, 1);
}

// A shot's chronology rows: the scene number (with its episode's number once the production has two
// episodes), the script day, the date in the long style, its weekday and the time of day.
TEST_F(BreakdownEditsTest, SceneChronologyRows)
{
    auto scene = addScene(QStringLiteral("12"));
    scene->setScriptDay(QStringLiteral("3"));
    // The month comes first: this is 14 October 1962, as the date expected below shows.
    scene->setScriptDate(QStringLiteral("10/14/1962"));
    scene->setScriptTime(QStringLiteral("Night"));
    scene->setScriptDayOfWeek(1);
    scene->save();
    auto undated = addScene(QStringLiteral("13"));
    // The stored weekdays count from Sunday as 1, those of Qt from Monday as 1. The 4 here is
    // Wednesday, Qt's dayName(3), and the 1 above is Sunday, Qt's dayName(7).
    undated->setScriptDayOfWeek(4);
    undated->save();
    auto unknown = addScene(QStringLiteral("14"));
    // Beyond the seven days of the week, so the row must leave the weekday empty instead of naming
    // some day.
    unknown->setScriptDayOfWeek(9);
    unknown->save();
    auto none = addScene(QStringLiteral("15"));
    Document *document = openBuilt();
    auto production = document->currentProduction();
    // The scenes made above are looked up again in the open document by UUID, so the state is
    // built from what was saved and no window is needed.
    const auto stateOf = [&](const std::shared_ptr<Scene> &s) {
        return SceneChronologyCellView::stateFor(*production, *production->getSceneForUUID(s->sceneUUID()));
    };
    const auto dated = stateOf(scene);
    EXPECT_EQ(dated.lblSceneNumber, QStringLiteral("12"));
    EXPECT_EQ(dated.lblHeading, QStringLiteral("INT. BARN - DAY"));
    EXPECT_EQ(dated.lblScriptDay, QStringLiteral("Day 3"));
    // The expected date is formatted by the same locale, so the test does not depend on the
    // language it runs under.
    EXPECT_EQ(dated.lblScriptDate, QLocale().toString(QDate(1962, 10, 14), QLocale::LongFormat));
    EXPECT_EQ(dated.lblWeekday, QLocale().dayName(7)) << "14 October 1962 was a Sunday";
    EXPECT_EQ(dated.lblScriptTime, QStringLiteral("Night"));
    const auto bare = stateOf(undated);
    EXPECT_TRUE(bare.lblScriptDay.isEmpty());
    EXPECT_TRUE(bare.lblScriptDate.isEmpty());
    EXPECT_EQ(bare.lblWeekday, QLocale().dayName(3)) << "the stored weekday, without a date";
    EXPECT_TRUE(stateOf(unknown).lblWeekday.isEmpty()) << "a weekday number out of the week";
    EXPECT_TRUE(stateOf(none).lblWeekday.isEmpty()) << "no weekday given";

    // With a second episode the number carries its episode's.
    auto second = std::make_shared<Episode>();
    second->setProductionUUID(production->productionUUID());
    second->setEpisodeNumber(QStringLiteral("102"));
    second->insertIntoDatabase(document->database(), true);
    // Added to the list the open production holds as well as to the file, so that this production
    // has two episodes from here on.
    production->episodes().append(second);
    const QString first = production->getEpisodeForUUID(scene->episodeUUID())->episodeNumber();
    // The number in brackets is that of the episode the scene belongs to, not the 102 just added.
    EXPECT_EQ(stateOf(scene).lblSceneNumber, QStringLiteral("12 (%1)").arg(first));
}

// The breakdown and the scene's notes list keep one selection between them; a new department order shows
// at once.
TEST_F(BreakdownEditsTest, SelectionNoticesAndDepartmentOrder)
{
    auto scene = addScene(QStringLiteral("12"));
    auto props = addDepartment(QStringLiteral("Props"));
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"));
    auto sceneProps = addToScene(scene, props, 1);
    auto sceneWardrobe = addToScene(scene, wardrobe, 2);
    place(sceneProps, addElement(props, QStringLiteral("Lantern")));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    auto *breakdown = breakdownOf(window);
    ASSERT_EQ(rowTexts(breakdown), QStringList({"Props", "Lantern", "Wardrobe", "Characters"}));
    // Made before the click, as it is the click on a row that should tell the notes list to drop
    // its selection.
    NoticeCounter deselectNotes(QStringLiteral("KORVANEDeselectNotes"));
    QTableView *table = breakdown->tvDepartmentElements;
    // Row 1 is Lantern; a click in the middle of the row selects it as a user would.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    EXPECT_EQ(deselectNotes.count, 1);
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 1);
    NotificationCenter::defaultCenter().post(QStringLiteral("KORVANEDeselectBreakdown"));
    EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
    // Clearing the selection because of a notice must not send one in return, or the two lists
    // would go on answering each other.
    EXPECT_EQ(deselectNotes.count, 1);

    auto production = document->currentProduction();
    auto moved = production->getStripDepartmentForUUID(sceneWardrobe->stripDepartmentUUID());
    // An order of 0 comes before the 1 of Props, which puts Wardrobe at the top.
    moved->setSortOrder(0);
    // Saved before the notice goes out, so a view that reads the file on hearing it finds the new
    // order.
    moved->save();
    NotificationCenter::defaultCenter().post(QXDepartmentOrderChangedNotification);
    // No refreshView() was called, so the notice alone brought the new order, and Lantern moved
    // along under Props.
    EXPECT_EQ(rowTexts(breakdown), QStringList({"Wardrobe", "Props", "Lantern", "Characters"}));
}

// A shot's characters: their own elements by department, then the scene elements tied to them in any scene of
// the shot, all listed once under the first of their listings.
TEST_F(BreakdownEditsTest, ShotCharactersOwnElements)
{
    auto first = addScene(QStringLiteral("12"));
    auto second = addScene(QStringLiteral("13"));
    // The departments' orders decide which own elements come first: Props with 1 goes before
    // Wardrobe with 2.
    auto props = addDepartment(QStringLiteral("Props"), 1);
    auto wardrobe = addDepartment(QStringLiteral("Wardrobe"), 2);
    auto mary = addCharacter(QStringLiteral("MARY"), QStringLiteral("1"));
    putInScene(mary, first);
    putInScene(mary, second);
    // Listed again in the second scene, off screen.
    b().insert<CharacterInScene>([&](CharacterInScene &l) {
        // A second link of MARY to the same scene, which is why two rows read "1 MARY (13)" below.
        l.setSceneUUID(second->sceneUUID());
        l.setCharacterUUID(mary->characterUUID());
        l.setCharacterInSceneType(2);
    });
    for (const auto &[department, title] :
         {std::pair{wardrobe, "Shawl"}, {props, "Pipe"}, {wardrobe, "Bonnet"}})
        b().insert<CharacterElementDepartment>([&](CharacterElementDepartment &e) {
            // The elements go in as Shawl, Pipe and Bonnet, so the expected rows cannot come from
            // the order of insertion: departments stand by their order, and the titles within one
            // by name.
            e.setCharacterUUID(mary->characterUUID());
            e.setDepartmentUUID(department->departmentUUID());
            e.setElementUUID(addElement(department, QString::fromLatin1(title))->elementUUID());
        });
    // Tied to MARY in scene 13 alone, and yet expected under her listing for scene 12, which is
    // her first.
    place(addToScene(second, props, 1), addElement(props, QStringLiteral("Lantern")), {},
          mary->characterUUID());
    Document *document = openBuilt();
    auto production = document->currentProduction();
    // The view is used without a window. It gets its production before the scenes, and with two
    // scenes each character row names its scene in brackets.
    DepartmentBreakdownViewController breakdown;
    breakdown.setProduction(production);
    breakdown.setScenes(
        {production->getSceneForUUID(first->sceneUUID()), production->getSceneForUUID(second->sceneUUID())});
    const QStringList rows = rowTexts(&breakdown);
    // The rows of the departments come first and are skipped, so the positions below count from
    // the Characters header.
    const QStringList characters = rows.mid(rows.indexOf(QStringLiteral("Characters")));
    // Seven rows are compared: the header, the first listing, the own elements of the two
    // departments, Lantern, and the two listings for scene 13, which repeat no elements.
    EXPECT_EQ(characters.mid(0, 7),
              QStringList({"Characters", "1 MARY (12)", "Props: Pipe", "Wardrobe: Bonnet, Shawl",
                           "Props: Lantern", "1 MARY (13)", "1 MARY (13)"}))
        << "every row of the character follows its first listing";
}
