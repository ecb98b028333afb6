// The character window on real files: details and rights, numbers, names and types, the lists of its tabs,
// the actor, previous and next, and merging.

#include "breakdown_characters/CastFixture.h"

#include "breakdown/ActorsViewController.h"
#include "breakdown/CharacterViewController.h"
#include "breakdown/SelectMergeCharacterViewController.h"
#include "lining/SelectCharacterWindowController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

namespace {

// Works the controls of a character window as a user would and then looks the records up again to
// see what was stored. A test fills the production through the builder, calls open to point vc at
// a character, and clicks or edits; a NoticeLog collects the notifications posted meanwhile.
// Questions do not block: an edit or click leaves one with the scripted runner, and answerPopover
// then presses a button by its number. The later tests use the same fixture for merging, once by
// calling the production directly, and for the pickers of actors and scene characters.
class CharacterWindow : public CastTest {
protected:
    // Each test gets its own, as GoogleTest builds a new fixture per test. Being a member of the
    // derived class, it is destroyed before the base fixture's builder and application.
    CharacterViewController vc;

    // The character is set last, when the production and the list to step through are already in
    // place. Calling this again points the same window at another character or, after a change of
    // user, at the same one.
    void open(const std::shared_ptr<Character> &character, const QStringList &list = {})
    {
        vc.setProduction(b.production());
        vc.setCharactersFrom(QStringLiteral("Characters List"));
        vc.setCharactersList(list);
        vc.setCharacterUUID(character->characterUUID());
    }
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand. This way
    // the field needs neither focus nor a visible window.
    void endEditing(QLineEdit *field, const QString &text)
    {
        field->setText(text);
        Q_EMIT field->editingFinished();
    }
    // Reads the text through the controller's own row functions, so header rows are counted and
    // returned along with the others.
    QStringList rowsOf(QTableView *table)
    {
        QStringList texts;
        for (int row = 0; row < vc.rowCount(table); ++row)
            texts << vc.textOfRow(table, row);
        return texts;
    }
};

} // namespace

// The steps build on each other in one window: BOB becomes BOBBY, and that name has to survive
// both refused edits that follow. A step moved or removed changes what the later ones expect.
TEST_F(CharacterWindow, DetailsShowTheRecordAndSaveAtOnce)
{
    auto bob = addCharacter(QStringLiteral("12"), QStringLiteral("BOB"));
    open(bob);
    EXPECT_EQ(vc.lblHeading->text(), QStringLiteral("12 BOB"));
    EXPECT_TRUE(vc.tfActor->text().isEmpty());
    // The view is never shown in this test, so isVisible would be false for every control.
    // isVisibleTo tells whether the control would show if the view did.
    EXPECT_FALSE(vc.cmdRemoveActor->isVisibleTo(vc.view()));
    EXPECT_TRUE(vc.chkNoDialogHighlightColor->isChecked());
    EXPECT_FALSE(vc.clrDialogHighlightColor->isVisibleTo(vc.view()));
    EXPECT_FALSE(vc.cmbType->isEnabled()) << "a character with a type keeps it";
    EXPECT_EQ(vc.cmbType->currentText(), QStringLiteral("Cast"));
    EXPECT_TRUE(vc.radUnknown->isChecked());

    // The log starts only now, so nothing posted while the window was opened is counted.
    NoticeLog log({QXCharacterChangedNotification});
    vc.radFemale->click();
    EXPECT_EQ(stored(bob->characterUUID())->gender(), QStringLiteral("F"));
    vc.chkHasStandIn->click();
    EXPECT_TRUE(stored(bob->characterUUID())->hasStandInFlag());
    EXPECT_EQ(log.seen.size(), 1) << "the gender posts once, the stand-in nothing";
    vc.chkNumberLocked->click();
    EXPECT_TRUE(stored(bob->characterUUID())->numberLockedFlag());
    EXPECT_FALSE(vc.tfNumber->isEnabled());
    // The second click takes the lock off again, so the record goes on unlocked.
    vc.chkNumberLocked->click();
    EXPECT_FALSE(stored(bob->characterUUID())->numberLockedFlag());

    // The name is typed in lower case and stored in capitals.
    endEditing(vc.tfName, QStringLiteral("bobby"));
    EXPECT_EQ(stored(bob->characterUUID())->characterName(), QStringLiteral("BOBBY"));
    // An empty name is answered with a message instead of being stored. Once button 1 has closed
    // it, the field shows the stored name again, so field and record agree.
    endEditing(vc.tfName, QString());
    EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
              QStringLiteral("You must enter a character name."));
    answerPopover(1);
    EXPECT_EQ(stored(bob->characterUUID())->characterName(), QStringLiteral("BOBBY"))
        << "an empty name is refused";
    EXPECT_EQ(vc.tfName->text(), QStringLiteral("BOBBY"));
    // ANN is added only now, so that the earlier renaming meets no other name. Typing a name that
    // another character has brings up the selectName question, and button 1 backs out of it with
    // BOBBY unchanged.
    addCharacter(QStringLiteral("13"), QStringLiteral("ANN"));
    endEditing(vc.tfName, QStringLiteral("ANN"));
    EXPECT_EQ(lastPopoverName(), QStringLiteral("selectName"));
    answerPopover(1);
    EXPECT_EQ(vc.tfName->text(), QStringLiteral("BOBBY"));
    endEditing(vc.tfAKA, QStringLiteral("BOB"));
    EXPECT_EQ(stored(bob->characterUUID())->aKA(), QStringLiteral("BOB"));

    // An empty UUID stands for no character: the fields must be emptied as well as disabled, or
    // BOBBY would still be readable.
    vc.setCharacterUUID(QString());
    EXPECT_FALSE(vc.tfName->isEnabled()) << "no character: the details are disabled";
    EXPECT_TRUE(vc.tfName->text().isEmpty());
}

// Runs the same checks for the production's owner and for another user, with the same record and
// the same window.
TEST_F(CharacterWindow, RightsByUserForTheWindowsControls)
{
    auto bob = addCharacter(QStringLiteral("1"), QStringLiteral("BOB"));
    struct Case {
        bool owner;
    } cases[] = {{true}, {false}};
    for (const auto &c : cases) {
        if (c.owner)
            p().setCurrentUser(owner);
        else
            signInOther();
        // Opened again on each pass, after the user has changed, so that the controls are checked
        // against the rights of the user now signed in.
        open(bob);
        // Without the right, name and number become read-only, while the buttons checked below are
        // disabled. The AKA field stays enabled for both users.
        EXPECT_EQ(vc.tfName->isReadOnly(), !c.owner);
        EXPECT_EQ(vc.tfNumber->isReadOnly(), !c.owner);
        for (QWidget *w :
             std::initializer_list<QWidget *>{vc.radMale, vc.cmdSearchActor, vc.chkHasStandIn, vc.cmdMerge})
            EXPECT_EQ(w->isEnabled(), c.owner) << w->objectName().toStdString();
        EXPECT_TRUE(vc.tfAKA->isEnabled());
        // A click that still reaches the handler is undone.
        vc.genderChanged(vc.radMale);
        // Compares two truths: for the owner the record holds M, and true equals true; for the
        // other user the gender is still empty, and false equals false.
        EXPECT_EQ(stored(bob->characterUUID())->gender() == QStringLiteral("M"), c.owner);
        // The owner's pass has stored M. Left in place, it would make the second pass find M and
        // fail although that user changed nothing.
        bob->setGender(QString());
        bob->save();
    }
}

// First a number is swapped between two characters, then a number is handed out when a character
// without a type is given one.
TEST_F(CharacterWindow, SwapAndTypeNumbers)
{
    auto five = addCharacter(QStringLiteral("5"), QStringLiteral("FIVE"));
    auto seven = addCharacter(QStringLiteral("7"), QStringLiteral("SEVEN"));
    open(seven);
    NoticeLog log({QXCharacterChangedNotification, QXCharacterNumberChangedNotification});
    endEditing(vc.tfNumber, QStringLiteral("7"));
    EXPECT_TRUE(log.seen.isEmpty()) << "a field ended as shown stores and posts nothing";
    // FIVE has this number, so typing it only raises the question. Button 2 agrees to the swap.
    endEditing(vc.tfNumber, QStringLiteral("5"));
    EXPECT_EQ(lastPopoverName(), QStringLiteral("swapCharacterNumber"));
    answerPopover(2);
    EXPECT_EQ(numberOf(five), QStringLiteral("7"));
    EXPECT_EQ(numberOf(seven), QStringLiteral("5"));
    // An entry is the notification's name, a colon and the UUID it concerns. FIVE, who gives up
    // the number, comes first, then SEVEN, then one number notification with no UUID. The
    // comparison is of whole lists, so an extra or reordered notification fails too.
    EXPECT_EQ(log.seen,
              (QStringList{QXCharacterChangedNotification + QLatin1Char(':') + five->characterUUID(),
                           QXCharacterChangedNotification + QLatin1Char(':') + seven->characterUUID(),
                           QXCharacterNumberChangedNotification + QLatin1Char(':')}));
    EXPECT_EQ(vc.tfNumber->text(), QStringLiteral("5"));

    // Type numbers: the type's next, with its suffix.
    auto stunt = addType(QStringLiteral("Stunt"), 5, 100, QStringLiteral("A"));
    // This type starts at 1, but TWELVE already has 12 in it, so the next number is 13. The stunt
    // type has no characters yet, so it gives its first number with its suffix, 100A.
    auto day = addType(QStringLiteral("Day Player"), 6, 1, QString());
    addCharacter(QStringLiteral("12"), QStringLiteral("TWELVE"), day);
    struct Case {
        std::shared_ptr<CharacterType> type;
        QString number;
    } cases[] = {{stunt, QStringLiteral("100A")}, {day, QStringLiteral("13")}};
    for (const auto &c : cases) {
        auto untyped = b.insert<Character>([](Character &ch) { ch.setCharacterName(QStringLiteral("NEW")); });
        // Each case opens a window of its own; vc goes on showing SEVEN.
        CharacterViewController window;
        window.setProduction(b.production());
        window.setCharacterUUID(untyped->characterUUID());
        EXPECT_TRUE(window.cmbType->isEnabled());
        EXPECT_FALSE(window.tfNumber->isEnabled()) << "no type, no number";
        const int index = window.cmbType->findText(c.type->title());
        // Setting the index in code does not emit activated, which QComboBox sends only for a
        // user's choice. The signal is therefore emitted by hand on the next line.
        window.cmbType->setCurrentIndex(index);
        Q_EMIT window.cmbType->activated(index);
        EXPECT_EQ(numberOf(untyped), c.number);
        EXPECT_EQ(stored(untyped->characterUUID())->characterTypeUUID(), c.type->characterTypeUUID());
    }
}

TEST_F(CharacterWindow, AFieldRefreshesWhenItsCharacterIsRenumberedElsewhere)
{
    auto ann = addCharacter(QStringLiteral("3"), QStringLiteral("ANN"));
    open(ann);
    // Another window swaps and renumbers: the same record, changed and saved.
    ann->setCharacterNumber(QStringLiteral("9"));
    ann->save();
    // The notification names no character, just as the swap posts it, so it does not say whose
    // number changed. The open window has to read its own character's number again.
    NotificationCenter::defaultCenter().post(QXCharacterNumberChangedNotification);
    EXPECT_EQ(vc.tfNumber->text(), QStringLiteral("9"));
    Q_EMIT vc.tfNumber->editingFinished();
    EXPECT_EQ(numberOf(ann), QStringLiteral("9")) << "ending the edit writes no stale text back";
}

// Builds one web of records and reads it through four tables: scenes, scene elements, the
// character's own elements, and notes. The expected texts depend on how the rows are linked, so a
// change to the data usually touches more than one of them.
TEST_F(CharacterWindow, TheListsOfTheTabs)
{
    makeEpisodic();
    const auto episode1 = p().getEpisodeForUUID(b.episodeUUID());
    // The builder's own episode becomes number 1 and sorts before episode 2. The scene added below
    // is listed under it.
    episode1->setEpisodeNumber(QStringLiteral("1"));
    episode1->setSortOrder(1);
    episode1->save();
    auto episode2 = addEpisode(QStringLiteral("2"), 2);
    auto bob = addCharacter(QStringLiteral("1"), QStringLiteral("BOB"));
    auto scene = b.addScene(QStringLiteral("12"));
    scene->setSlug(QStringLiteral("INT. KITCHEN - NIGHT"));
    scene->save();
    link(bob, scene);
    auto props = b.insert<Department>([](Department &d) {
        d.setTitle(QStringLiteral("PROPS"));
        d.setSortOrder(1);
    });
    auto element = [&](const QString &title, const QString &description) {
        return b.insert<Element>([&](Element &e) {
            e.setTitle(title);
            e.setDescription(description);
            e.setDepartmentUUID(props->departmentUUID());
        });
    };
    auto gun = element(QStringLiteral("GUN"), QStringLiteral("Revolver"));
    auto holster = element(QStringLiteral("HOLSTER"), QStringLiteral("Leather"));
    auto bullets = element(QStringLiteral("BULLETS"), QString());
    // HOLSTER is linked before BULLETS, yet the expected row names BULLETS first, so the list does
    // not follow the order of linking.
    for (const auto &linked : {holster, bullets})
        b.insert<ElementLink>([&](ElementLink &l) {
            l.setLinkedFromElementUUID(gun->elementUUID());
            l.setLinkedElementUUID(linked->elementUUID());
        });
    // Strip and scene share a UUID here. The element row that follows needs this row's UUID, so
    // the order of the two inserts matters.
    auto stripDepartment = b.insert<StripDepartment>([&](StripDepartment &s) {
        s.setStripUUID(scene->sceneUUID());
        s.setDepartmentUUID(props->departmentUUID());
    });
    b.insert<StripDepartmentElement>([&](StripDepartmentElement &e) {
        e.setStripDepartmentUUID(stripDepartment->stripDepartmentUUID());
        e.setElementUUID(gun->elementUUID());
        e.setCharacterUUID(bob->characterUUID());
        e.setSceneUUID(scene->sceneUUID());
        e.setNotes(QStringLiteral("Loaded"));
    });
    // The character's own elements: one of no department's, one a department keeps to itself.
    auto wardrobe = b.insert<Department>([](Department &d) {
        d.setTitle(QStringLiteral("WARDROBE"));
        d.setSortOrder(2);
    });
    b.insert<CharacterElementDepartment>([&](CharacterElementDepartment &e) {
        e.setCharacterUUID(bob->characterUUID());
        e.setElementUUID(holster->elementUUID());
        e.setDepartmentUUID(props->departmentUUID());
    });
    b.insert<CharacterElementDepartment>([&](CharacterElementDepartment &e) {
        e.setCharacterUUID(bob->characterUUID());
        e.setElementUUID(bullets->elementUUID());
        e.setDepartmentUUID(wardrobe->departmentUUID());
        // This owner is what keeps BULLETS out of the list. HOLSTER's row above names a department
        // but no owner, and it is listed.
        e.setDepartmentOwnerUUID(wardrobe->departmentUUID());
    });
    // Notes: the owner's, and another participant's private one.
    b.insert<Note>([&](Note &n) {
        n.setEntityUUID(bob->characterUUID());
        n.setNote(QStringLiteral("Left-handed."));
        n.setNoteOwnerUUID(owner->participantUUID());
    });
    b.insert<Note>([&](Note &n) {
        n.setEntityUUID(bob->characterUUID());
        n.setNote(QStringLiteral("Secret."));
        n.setNoteOwnerUUID(QStringLiteral("someone-else"));
        // The flag and the other owner together make the note private to someone else; the first
        // note has neither and is shown.
        n.setPrivateFlag(true);
    });
    open(bob);
    const QStringList scenes = rowsOf(vc.tvScenes);
    // An ASSERT, because the lines below index three rows: the header of episode 1, its one scene,
    // and the header of episode 2.
    ASSERT_EQ(scenes.size(), 3);
    EXPECT_EQ(scenes.at(0), QStringLiteral("Episode: 1"));
    EXPECT_TRUE(scenes.at(1).startsWith(scene->sceneNumberWithHeading())) << scenes.at(1).toStdString();
    EXPECT_TRUE(scenes.at(1).contains(QStringLiteral("Slug: INT. KITCHEN - NIGHT")));
    EXPECT_TRUE(scenes.at(1).contains(QStringLiteral("PROPS: GUN"))) << scenes.at(1).toStdString();
    EXPECT_EQ(scenes.at(2), QStringLiteral("Episode: 2")) << "an episode without scenes has its header";
    Q_UNUSED(episode2);

    const QStringList elements = rowsOf(vc.tvSceneElements);
    ASSERT_EQ(elements.size(), 2);
    // The first line is the element with the names linked to it, the second its description, and
    // then follow the linked elements that have a description. BULLETS has none, so only HOLSTER
    // gets a line.
    EXPECT_EQ(elements.at(0), QStringLiteral("GUN (BULLETS,HOLSTER)\nRevolver\nHOLSTER:Leather"));
    // Below the element comes a row for its use in a scene, with the scene's number, the
    // department and the notes of that use.
    EXPECT_EQ(elements.at(1), QStringLiteral("Sc. 12 - PROPS\nLoaded"));

    EXPECT_EQ(rowsOf(vc.tvCharacterElements),
              (QStringList{QStringLiteral("PROPS"), QStringLiteral("HOLSTER\nLeather")}))
        << "a department's own element is left out for a user of another department";
    EXPECT_TRUE(vc.isGroupRow(vc.tvCharacterElements, 0));
    EXPECT_EQ(vc.heightOfRow(vc.tvCharacterElements, 0), 30);
    EXPECT_EQ(vc.heightOfRow(vc.tvCharacterElements, 1), 40);

    EXPECT_EQ(rowsOf(vc.tvNotes), QStringList{QStringLiteral("Left-handed.")})
        << "another participant's private note is not listed";

    // The character's own element is deleted after the question; the scene elements list follows.
    NoticeLog log({QXStripCharacterElementsChangedNotification});
    // Row 0 is the PROPS header, so the HOLSTER is row 1. The delete button is expected to show
    // once an element is selected.
    vc.tvCharacterElements->selectRow(1);
    ASSERT_FALSE(vc.cmdDeleteCharacterElement->isHidden());
    vc.cmdDeleteCharacterElement->click();
    answerPopover(2);
    // The list is wholly empty: the department's header goes with its last element.
    EXPECT_EQ(rowsOf(vc.tvCharacterElements), QStringList{});
    EXPECT_EQ(log.seen.size(), 1);
}

// A revision that replaced a scene keeps the replaced version, archived, with its own links to the
// characters: the character's scene list is of the current script, each scene once, in script order, in a
// single production as in each episode of a series.
TEST_F(CharacterWindow, TheScenesListLeavesOutVersionsARevisionReplaced)
{
    // The single production has to come first, because makeEpisodic changes the production both
    // passes share and nothing here turns it back.
    for (const bool episodic : {false, true}) {
        SCOPED_TRACE(episodic ? "episodic" : "single");
        if (episodic)
            makeEpisodic();
        // The first pass leaves its MARA in the file with number 1, so the second pass takes 2.
        auto mara =
            addCharacter(episodic ? QStringLiteral("2") : QStringLiteral("1"), QStringLiteral("MARA"));
        auto scene7 = b.addScene(QStringLiteral("7"));
        auto scene9 = b.addScene(QStringLiteral("9"));
        auto replaced = b.addScene(QStringLiteral("7"));
        replaced->setCurrentVersionFlag(false);
        replaced->save();
        // The scene the revision kept linked once more, as an import of the new version links it.
        for (const auto &scene : {replaced, scene9, scene7, scene7})
            link(mara, scene);
        // The links went in as the replaced 7, then 9, 7 and 7, and two rows are to come out, 7
        // and 9. The order must therefore come from the script and not from the links, and the
        // doubled link must count once.
        open(mara);
        QStringList scenes = rowsOf(vc.tvScenes);
        if (episodic)
            scenes.removeFirst(); // the episode's header row
        ASSERT_EQ(scenes.size(), 2) << scenes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(scenes.at(0).startsWith(scene7->sceneNumberWithHeading())) << scenes.at(0).toStdString();
        EXPECT_TRUE(scenes.at(1).startsWith(scene9->sceneNumberWithHeading())) << scenes.at(1).toStdString();
    }
}

// At either end of the list the button that would lead past it is hidden, and the list does not
// wrap round.
TEST_F(CharacterWindow, PreviousAndNextStepThroughTheList)
{
    auto a = addCharacter(QStringLiteral("1"), QStringLiteral("A"));
    auto c = addCharacter(QStringLiteral("2"), QStringLiteral("C"));
    const QStringList list{a->characterUUID(), c->characterUUID()};
    open(a, list);
    EXPECT_FALSE(vc.cmdPrevCharacter->isVisibleTo(vc.view()));
    EXPECT_TRUE(vc.cmdNextCharacter->isVisibleTo(vc.view()));
    vc.cmdNextCharacter->click();
    EXPECT_EQ(vc.characterUUID(), c->characterUUID());
    EXPECT_TRUE(vc.cmdPrevCharacter->isVisibleTo(vc.view()));
    EXPECT_FALSE(vc.cmdNextCharacter->isVisibleTo(vc.view()));
    // The same window is opened again with a list of one character, which is first and last at
    // once, so both buttons are hidden.
    open(a, {a->characterUUID()});
    EXPECT_FALSE(vc.cmdPrevCharacter->isVisibleTo(vc.view()));
    EXPECT_FALSE(vc.cmdNextCharacter->isVisibleTo(vc.view()));
}

// Two stores are involved: the actors of the production's file and the saved actors in the
// application's master database. Ann and Bo are only in the first, Carl only in the second, and
// Dee in both.
TEST_F(CharacterWindow, ActorsLockSearchAndASavedActorCopiedOnce)
{
    auto bob = addCharacter(QStringLiteral("1"), QStringLiteral("BOB"));
    auto actor = [&](const QString &first, const QString &last, qint64 type) {
        return b.insert<Actor>([&](Actor &a) {
            a.setFirstName(first);
            a.setLastName(last);
            a.setActorType(type);
        });
    };
    actor(QStringLiteral("Ann"), QStringLiteral("Smith"), 1);
    actor(QStringLiteral("Bo"), QStringLiteral("Abbot"), 1);
    auto saved = [&](const QString &first, const QString &last) {
        auto m = std::make_shared<MasterActor>();
        m->setFirstName(first);
        m->setLastName(last);
        m->insertIntoDatabase(app.master->database(), true);
        return m;
    };
    auto carl = saved(QStringLiteral("Carl"), QStringLiteral("Abernathy"));
    auto dee = saved(QStringLiteral("Dee"), QStringLiteral("Baker"));
    auto photo = std::make_shared<MasterAttachment>();
    // The photo belongs to Carl through his saved UUID. The copies in the production keep both
    // UUIDs, and the queries at the end find them by these.
    photo->setEntityUUID(carl->masterActorUUID());
    photo->setAttachmentDescription(QStringLiteral("Headshot"));
    photo->setAttachmentData(QByteArray("jpeg"));
    photo->insertIntoDatabase(app.master->database(), true);
    // Dee is in the production already, as a background actor under her saved UUID.
    auto copied = std::make_shared<Actor>();
    copied->copyMasterActor(*dee);
    // As type 2 Dee is no candidate for a cast part, so her production record is not listed. Her
    // saved record must stay out too once the list is unlocked, which shows that the check for
    // being in the production already does not depend on the type.
    copied->setActorType(2);
    copied->setProductionUUID(p().productionUUID());
    copied->insertIntoDatabase(b.db(), false);

    ActorsViewController list;
    // Type and selecting mode are set before refreshView, so the first rows read are already the
    // ones for picking a cast actor.
    list.setProduction(b.production());
    list.setMasterData(app.master);
    list.setSelectingForActorType(1);
    list.setIsSelecting(true);
    list.refreshView();
    auto names = [&] {
        QStringList n;
        for (int row = 0; row < list.numberOfRowsInTableView(); ++row)
            n << list.textOfRow(row);
        return n;
    };
    EXPECT_EQ(list.lblHeading->text(), QStringLiteral("Select Cast Actor"));
    // While locked, the list offers the production's own actors, sorted by last name: Abbot
    // precedes Smith although Ann was inserted first. Unlocking sorts Carl Abernathy in between.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Abbot, Bo"), QStringLiteral("Smith, Ann")}));
    list.cmdUnlock->click();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Abbot, Bo"), QStringLiteral("Abernathy, Carl"),
                                    QStringLiteral("Smith, Ann")}))
        << "a saved actor in the production already is never offered again";
    // Capitals do not matter in the search: ab finds Abbot and Abernathy, and carl below finds a
    // first name. No refresh is called in between, so the rows have to follow the text.
    list.tfSearch->setText(QStringLiteral("ab"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Abbot, Bo"), QStringLiteral("Abernathy, Carl")}));
    list.tfSearch->setText(QStringLiteral("carl"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Abernathy, Carl")})
        << "a saved actor by any part of the name";

    // Picking the saved actor twice for the character copies it once, with its attachment.
    open(bob);
    // The list's callback is called directly, without a click in the list. The second call meets
    // an actor who already has Carl's UUID in the production and must use him instead of inserting
    // another.
    for (int i = 0; i < 2; ++i)
        vc.actorsViewDidSelectMasterActor(&list, carl);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tblActor WHERE ActorUUID = ? AND DeletedFlag = 0"),
                   {carl->masterActorUUID()}),
              1);
    EXPECT_EQ(
        rows(QStringLiteral("SELECT count(*) FROM tblAttachment WHERE AttachmentUUID = ? AND EntityUUID = ?"),
             {photo->masterAttachmentUUID(), carl->masterActorUUID()}),
        1);
    EXPECT_EQ(stored(bob->characterUUID())->actorUUID(), carl->masterActorUUID());
    EXPECT_EQ(vc.tfActor->text(), QStringLiteral("Carl Abernathy"));
    // Removing the actor asks first, and button 2 agrees. The character is then left with an empty
    // actor UUID.
    vc.cmdRemoveActor->click();
    answerPopover(2);
    EXPECT_TRUE(stored(bob->characterUUID())->actorUUID().isEmpty());
}

namespace {
// M in two scenes and on two strips, with notes and elements; K shares one scene and one strip.
struct MergeCase {
    // m is the character merged away, and k is the one who stays and takes over.
    std::shared_ptr<Character> m, k;
    std::shared_ptr<Scene> s1, s2;
};
// Each kind of link is there to test one outcome. Both are in scene 1 and both have the HAT, so K
// must not end up with either twice. Scene 2, the note and the strip element are M's alone and
// have to be dealt with by the merge.
MergeCase makeMergeCase(CastTest &t, ProductionBuilder &b)
{
    MergeCase c;
    c.m = b.insert<Character>([](Character &ch) {
        ch.setCharacterName(QStringLiteral("ROBERT"));
        ch.setCharacterTypeUUID(BuiltInCharacterTypeUUID);
        ch.setCharacterNumber(QStringLiteral("4"));
    });
    c.k = b.insert<Character>([](Character &ch) {
        ch.setCharacterName(QStringLiteral("BOB"));
        ch.setCharacterTypeUUID(BuiltInCharacterTypeUUID);
        ch.setCharacterNumber(QStringLiteral("2"));
        // K's AKA is filled beforehand, so the merge has to add ROBERT to it and not replace it:
        // BOB becomes BOB,ROBERT.
        ch.setAKA(QStringLiteral("BOB"));
    });
    c.s1 = b.addScene(QStringLiteral("1"));
    c.s2 = b.addScene(QStringLiteral("2"));
    // Writes the two rows that put a character in a scene: one for the scene and one for its
    // strip, which goes by the scene's UUID.
    auto link = [&](const std::shared_ptr<Character> &ch, const std::shared_ptr<Scene> &s, qint64 type) {
        b.insert<CharacterInScene>([&](CharacterInScene &l) {
            l.setCharacterUUID(ch->characterUUID());
            l.setSceneUUID(s->sceneUUID());
            l.setCharacterInSceneType(type);
        });
        b.insert<StripCharacter>([&](StripCharacter &l) {
            l.setCharacterUUID(ch->characterUUID());
            l.setStripUUID(s->sceneUUID());
        });
    };
    link(c.m, c.s1, 1);
    link(c.k, c.s1, 1);
    link(c.m, c.s2, 1);
    b.insert<Note>([&](Note &n) {
        n.setEntityUUID(c.m->characterUUID());
        n.setNote(QStringLiteral("Stutters."));
    });
    auto element = b.insert<Element>([](Element &e) { e.setTitle(QStringLiteral("HAT")); });
    for (const auto &ch : {c.m, c.k})
        b.insert<CharacterElementDepartment>([&](CharacterElementDepartment &e) {
            e.setCharacterUUID(ch->characterUUID());
            e.setElementUUID(element->elementUUID());
        });
    b.insert<StripDepartmentElement>([&](StripDepartmentElement &e) {
        e.setCharacterUUID(c.m->characterUUID());
        e.setElementUUID(element->elementUUID());
    });
    Q_UNUSED(t);
    return c;
}
} // namespace

TEST_F(CharacterWindow, AMergeCarriesEverythingOverInOneTransaction)
{
    const MergeCase c = makeMergeCase(*this, b);
    open(c.m);
    // This click only raises the first question. The picker opens when that question is answered
    // further down, so its handler has to be in place before then.
    vc.cmdMerge->click();
    EXPECT_EQ(lastPopoverName(), QStringLiteral("mergeCharacter"));
    // The picker: every character but M; choosing K asks once more.
    ScriptedModalRunner::instance().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("SelectMergeCharacterViewController"));
        auto *table = request.widget->findChild<QTableView *>(QStringLiteral("tvCharacters"));
        // Stays at -1 when no row has K's exact text, which is the number, the name and the AKA in
        // brackets. The check after the loop then reports it.
        int kRow = -1;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            EXPECT_FALSE(table->model()->index(row, 0).data().toString().contains(QStringLiteral("ROBERT")));
            if (table->model()->index(row, 0).data().toString() == QStringLiteral("2 - BOB (BOB)"))
                kRow = row;
        }
        EXPECT_GE(kRow, 0);
        table->selectRow(kRow);
        // Selecting the row is enough to raise the second question. It is answered here, while the
        // picker is still open.
        EXPECT_EQ(ScriptedModalRunner::instance().lastAsked().message,
                  QStringLiteral("Are you sure you want to merge ROBERT with BOB?"));
        answerPopover(2);
        return 1;
    });
    // The log begins just before the answer that sets everything going. The whole merge is to post
    // one notification, without a UUID, however many rows it changes.
    NoticeLog log({QXCharactersChangedNotification});
    answerPopover(2);
    EXPECT_EQ(log.seen, QStringList{QXCharactersChangedNotification + QLatin1Char(':')});
    // M can no longer be looked up. Deletion is a matter of DeletedFlag, which is why the queries
    // below count only rows where it is 0.
    EXPECT_FALSE(stored(c.m->characterUUID()));
    EXPECT_EQ(stored(c.k->characterUUID())->aKA(), QStringLiteral("BOB,ROBERT"));
    // The table's name is put into the text because SQL takes bound parameters for values, not for
    // table names. The name is repeated in the failure message to tell the four apart.
    for (const char *table : {"tblCharacterInScene", "tblStripCharacter", "tblCharacterElementDepartment",
                              "tblStripDepartmentElement"})
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag = 0 AND CharacterUUID = ?")
                           .arg(QLatin1String(table)),
                       {c.m->characterUUID()}),
                  0)
            << table;
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tblNote WHERE DeletedFlag = 0 AND EntityUUID = ?"),
                   {c.k->characterUUID()}),
              1)
        << "M's notes are K's";
    // Exactly one row each, for two different reasons: in scene 1 K had a link already and M's
    // must not double it, while in scene 2 the link was M's and has to become K's.
    for (const auto &scene : {c.s1, c.s2}) {
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tblCharacterInScene WHERE DeletedFlag = 0 AND "
                                      "CharacterUUID = ? AND SceneUUID = ?"),
                       {c.k->characterUUID(), scene->sceneUUID()}),
                  1);
        EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tblStripCharacter WHERE DeletedFlag = 0 AND "
                                      "CharacterUUID = ? AND StripUUID = ?"),
                       {c.k->characterUUID(), scene->sceneUUID()}),
                  1);
    }
    EXPECT_EQ(
        rows(QStringLiteral("SELECT count(*) FROM tblCharacterElementDepartment WHERE DeletedFlag = 0 AND "
                            "CharacterUUID = ?"),
             {c.k->characterUUID()}),
        1)
        << "the element K had already is K's once";
    EXPECT_EQ(b.db()->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}

TEST_F(CharacterWindow, AMergeFailingMidwayLeavesTheFileAsItWas)
{
    const MergeCase c = makeMergeCase(*this, b);
    // Counted before the merge is tried; makeMergeCase gives M two links, one for each scene.
    const qint64 links =
        rows(QStringLiteral("SELECT count(*) FROM tblCharacterInScene WHERE DeletedFlag = 0 AND "
                            "CharacterUUID = ?"),
             {c.m->characterUUID()});
    // Makes the merge fail at the step that marks M as deleted. RAISE(ABORT) undoes only that one
    // statement and leaves the transaction open, so what the merge wrote earlier is gone only if
    // the merge itself rolls back. A TEMP trigger belongs to its connection and is not stored in
    // the file.
    b.db()->exec(
        QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF DeletedFlag ON tblCharacter WHEN "
                       "NEW.DeletedFlag = 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    // The production is called directly, with no window or question between, so the exception
    // reaches the test.
    EXPECT_THROW(p().mergeCharacterIntoCharacter(c.m, c.k), std::exception);
    EXPECT_TRUE(stored(c.m->characterUUID()));
    EXPECT_EQ(stored(c.k->characterUUID())->aKA(), QStringLiteral("BOB"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tblCharacterInScene WHERE DeletedFlag = 0 AND "
                                  "CharacterUUID = ?"),
                   {c.m->characterUUID()}),
              links);
    // The note has to be M's still, as do the links counted above. Together with K's unchanged AKA
    // this covers both characters.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tblNote WHERE DeletedFlag = 0 AND EntityUUID = ?"),
                   {c.m->characterUUID()}),
              1);
}

// Both characters are in the scene, and BOB is linked first, yet ANN is to be listed first: the
// numbers sort as 2 before 10, not as text.
TEST_F(CharacterWindow, TheSceneCharacterPickerListsEachCharacterOnce)
{
    auto scene = b.addScene(QStringLiteral("3"));
    auto ann = addCharacter(QStringLiteral("2"), QStringLiteral("ANN"));
    auto bob = addCharacter(QStringLiteral("10"), QStringLiteral("BOB"));
    link(bob, scene, 1);
    link(ann, scene, 1);
    // A second link of another type for the same character and scene, which must not give ANN a
    // second row.
    link(ann, scene, 2);
    struct Case {
        QString ignore;
        QStringList rows;
    } cases[] = {{QString(), {QStringLiteral("2 ANN"), QStringLiteral("10 BOB")}},
                 {QStringLiteral("ANN"), {QStringLiteral("10 BOB")}},
                 {QStringLiteral("ann"), {QStringLiteral("2 ANN"), QStringLiteral("10 BOB")}}};
    for (const auto &c : cases) {
        SelectCharacterWindowController picker(QStringLiteral("SelectCharacterWindowController"),
                                               b.production(), scene->sceneUUID(), c.ignore);
        QStringList shown;
        for (int row = 0; row < picker.charactersInScene().size(); ++row)
            shown << picker.textOfRow(row);
        EXPECT_EQ(shown, c.rows);
        EXPECT_TRUE(picker.selectedCharacterUUID().isEmpty());
        // The picker is run only when no name is left out. Its list then has two rows, and row 1
        // is BOB.
        if (c.ignore.isEmpty()) {
            // The handler is given to the runner first, because runModal is what calls it. Until
            // then the picker reports an empty selection, as checked above.
            ScriptedModalRunner::instance().answerWith([&](const ModalRequest &) {
                picker.lstCharacters->selectRow(1);
                return 1;
            });
            picker.runModal();
            EXPECT_EQ(picker.selectedCharacterUUID(), bob->characterUUID());
        }
    }
}

namespace {
// Records what the actors list reports when it picks several actors.
class MultiSelectDelegate : public ActorsViewSelectDelegate {
public:
    void actorsViewDidCancelSelection(ActorsViewController *) override { ++cancelled; }
    void actorsViewDidMultiSelect(ActorsViewController *, const QList<ActorsRow> &rows) override
    {
        QStringList names;
        // A row stands for an actor of the production or for a saved one, so the saved one is read
        // only when the first is null.
        for (const ActorsRow &row : rows)
            names << (row.actor ? row.actor->fullName() : row.masterActor->fullName());
        picked << names;
    }
    // One entry per report, so its size counts how often a choice was saved and its last entry is
    // the latest choice.
    QList<QStringList> picked;
    int cancelled = 0;
};
} // namespace

// Picking several background actors: rows are clicked one after another, Save shows once one is chosen and
// reports them in list order; Cancel ends the picking.
TEST_F(CharacterWindow, ActorsListPicksSeveral)
{
    // The first element spells out std::pair, which fixes the type of the list and lets the other
    // two be written as plain braces.
    for (const auto &[first, last] : {std::pair{"Ann", "Smith"}, {"Bo", "Abbot"}, {"Cy", "Moss"}})
        b.insert<Actor>([&](Actor &a) {
            a.setFirstName(QString::fromLatin1(first));
            a.setLastName(QString::fromLatin1(last));
            a.setActorType(2);
        });
    // Dee is a cast actor, there to be left out when background actors are picked.
    b.insert<Actor>([](Actor &a) {
        a.setFirstName(QStringLiteral("Dee"));
        a.setLastName(QStringLiteral("Cast"));
        a.setActorType(1);
    });
    // Declared before the list, which is given a plain pointer to it, so the delegate is destroyed
    // after the list.
    MultiSelectDelegate delegate;
    ActorsViewController list;
    list.setProduction(b.production());
    list.setMasterData(app.master);
    list.setDelegate(&delegate);
    list.setSelectingForActorType(2);
    list.setIsSelecting(true);
    list.setIsSelectingMultiple(true);
    list.refreshView();
    // The clicks below go to points on the screen, so the table needs a size and has to be shown
    // before the place of a row can be asked for.
    list.view()->resize(420, 420);
    list.view()->show();
    ASSERT_EQ(list.numberOfRowsInTableView(), 3) << "background actors only";
    EXPECT_EQ(list.lblHeading->text(), QStringLiteral("Select Background Actors"));
    EXPECT_FALSE(list.cmdSaveMultiSelect->isVisibleTo(list.view()));
    // The point is in the viewport's coordinates, as visualRect gives it, so the click is sent to
    // the viewport and not to the table.
    const auto click = [&](int row) {
        const QRect cell = list.tvActors->visualRect(list.tvActors->model()->index(row, 0));
        QTest::mouseClick(list.tvActors->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // By last name the rows are Abbot, Moss and Smith. Clicking Smith and then Abbot has to be
    // reported as Abbot, Smith, which shows that the order of the clicks does not count.
    click(2);
    click(0);
    EXPECT_TRUE(list.cmdSaveMultiSelect->isVisibleTo(list.view()));
    EXPECT_TRUE(delegate.picked.isEmpty()) << "a click alone picks nothing";
    list.cmdSaveMultiSelect->click();
    ASSERT_EQ(delegate.picked.size(), 1);
    EXPECT_EQ(delegate.picked.front(),
              (QStringList{QStringLiteral("Bo Abbot"), QStringLiteral("Ann Smith")}));
    // A second click on a row takes it out again.
    click(0);
    // The choice outlives the first Save: the click above found Bo still chosen and took him out,
    // so only Ann is left to report.
    list.cmdSaveMultiSelect->click();
    EXPECT_EQ(delegate.picked.last(), QStringList{QStringLiteral("Ann Smith")});
    // Cancel has a callback of its own. A count of 1 also shows that neither Save was reported as
    // a cancellation.
    list.cmdCancelMultiSelect->click();
    EXPECT_EQ(delegate.cancelled, 1);
}
