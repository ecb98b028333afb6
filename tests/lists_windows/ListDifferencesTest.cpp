/*
 * Covers the behaviour in which single lists depart from the common one: capitals while typing,
 * camera styles and colours, shot look zones, character numbering, duplicate rules and the
 * DAY/NIGHT array. Most tests open a list, queue an answer for the sheet or panel about to appear,
 * trigger it, then read the result back from the list, the production or the master data. Answers
 * must be queued before the click that needs them, because the click returns only once the dialog
 * is dealt with. Settings such as the save-to-master box and file ownership persist within a test,
 * so the order of its steps matters.
 */
#include "ListsFixture.h"

#include "platform/data/records/CameraType.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/MasterCameraType.h"
#include "platform/data/records/MasterCharacterType.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ShotLookType.h"
#include "platform/util/StringUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using D = LookupListDeclaration;
using F = LookupListRecordFields;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ListDifferencesTest : public ListsTest {};

// Select types, camera bodies, INT/EXT and DAY/NIGHT take capitals while typing (the full mapping, in any
// locale); the proposed title saved untouched keeps its letters; the others keep what is typed.
TEST_F(ListDifferencesTest, CapitalsWhileTypingWhereTheListWantsThem)
{
    // In Turkish a lower-case i becomes a dotted capital I, so "circle 1" would not become "CIRCLE
    // 1" if the mapping followed the locale. The default is global to the process and is put back
    // after the loop.
    QLocale::setDefault(QLocale(QLocale::Turkish));
    struct Case {
        const D *list;
        QString typed;
        QString saved;
    };
    using namespace LookupLists;
    // "straße" has six letters and "STRASSE" seven, which a letter-by-letter mapping could not
    // produce. The ISO row checks that other lists leave the case alone. The null QString in the
    // last row means that nothing is typed, so the proposed title is saved as it stands.
    const QList<Case> cases = {
        {&selectTypes(), QStringLiteral("straße"), QStringLiteral("STRASSE")},
        {&selectTypes(), QStringLiteral("circle 1"), QStringLiteral("CIRCLE 1")},
        {&cameraTypes(), QStringLiteral("alexa mini"), QStringLiteral("ALEXA MINI")},
        {&intExts(), QStringLiteral("int./ext."), QStringLiteral("INT./EXT.")},
        {&dayNights(), QStringLiteral("dawn"), QStringLiteral("DAWN")},
        {&isoTypes(), QStringLiteral("iso 800"), QStringLiteral("iso 800")},
        {&selectTypes(), QString(), QStringLiteral("New Select Type")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list->kind.toStdString() + " " + c.typed.toStdString());
        // Select types come up three times and reuse one window, so their values pile up. That is
        // why the saved title is searched for instead of being expected at a fixed row.
        LookupListViewController *vc = list(openProduction(*c.list));
        add(vc, c.typed);
        EXPECT_GE(rowOf(vc, c.saved), 0) << titles(vc).join(QLatin1Char('|')).toStdString();
    }
    QLocale::setDefault(QLocale::c());
}

// Return in the title field of a new camera body saves what was typed, whichever list it is, and the sheet
// is named after the list it adds to.
TEST_F(ListDifferencesTest, ReturnInANewCameraBodysTitleSavesIt)
{
    struct Case {
        const char *name;
        bool master;
        QString typed, saved;
    };
    const QList<Case> cases = {
        {"production list", false, QStringLiteral("alexa mini"), QStringLiteral("ALEXA MINI")},
        {"master list", true, QStringLiteral("venice"), QStringLiteral("VENICE")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same steps run against the master and the production list, so the two must handle
        // Return alike.
        LookupListWindowController *window =
            c.master ? openMaster(LookupLists::cameraTypes()) : openProduction(LookupLists::cameraTypes());
        LookupListViewController *vc = list(window);
        QString sheetTitle, heading;
        // Starts at -1 and is set to the dialog's own result only if Return really closed the
        // sheet.
        int result = -1;
        // Here the answer works the sheet with real mouse and key events instead of setting the
        // fields, because the path from the key press to the save is what is being tested.
        runner().answerWith([&](const ModalRequest &request) {
            auto *sheet = qobject_cast<QDialog *>(request.widget);
            sheet->show();
            // Input sent before the window is on screen might not arrive, so this waits for it to
            // be exposed.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
            AddEditLookupItemViewController *edit = vc->presentedAddEdit();
            sheetTitle = sheet->windowTitle();
            heading = edit->lblTitle->text();
            sheet->setWindowModality(Qt::ApplicationModal);
            QTest::mouseClick(edit->tfTitle, Qt::LeftButton);
            edit->tfTitle->setFocus();
            // Selects the proposed title first, so that the typed text replaces it instead of
            // being added to it.
            QTest::keyClick(edit->tfTitle, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit->tfTitle, c.typed);
            QTest::keyClick(edit->tfTitle, Qt::Key_Return);
            result = sheet->isVisible() ? -1 : sheet->result();
            return result;
        });
        QTest::mouseClick(vc->cmdAdd, Qt::LeftButton);
        // An answer still pending would mean that the click opened no sheet and that none of the
        // checks inside the answer ran.
        EXPECT_EQ(runner().pendingAnswers(), 0);
        // The heading inside the sheet says "Camera Type" while the window title names the list,
        // "Camera Bodies"; the two strings are separate.
        EXPECT_EQ(heading, QStringLiteral("Adding Camera Type"));
        EXPECT_TRUE(sheetTitle.contains(QStringLiteral("Camera Bodies"))) << sheetTitle.toStdString();
        EXPECT_GE(rowOf(vc, c.saved), 0) << titles(vc).join(QLatin1Char('|')).toStdString();
    }
}

// The add/edit sheet comes up with its title field selected whole and holding the keys: what the user types
// straight away replaces the proposed title (or the title edited), in the camera bodies as in the other
// lists.
TEST_F(ListDifferencesTest, TheTitleComesUpSelectedSoTypingReplacesIt)
{
    struct Case {
        const D *list;
        bool edit;
        QString typed, saved;
    };
    using namespace LookupLists;
    const QList<Case> cases = {
        {&cameraTypes(), false, QStringLiteral("alexa mini"), QStringLiteral("ALEXA MINI")},
        {&isoTypes(), false, QStringLiteral("800"), QStringLiteral("800")},
        {&shotLookTypes(), false, QStringLiteral("Wide"), QStringLiteral("Wide")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list->kind.toStdString() + (c.edit ? " edited" : " added"));
        LookupListViewController *vc = list(openProduction(*c.list));
        if (c.edit)
            add(vc, QStringLiteral("mini"));
        const QStringList before = titles(vc);
        QString shownTitle;
        runner().answerWith([&](const ModalRequest &request) {
            auto *sheet = qobject_cast<QDialog *>(request.widget);
            // Set before show(), because Qt applies a change of modality only when the window is
            // next shown.
            sheet->setWindowModality(Qt::ApplicationModal);
            sheet->show();
            // Being exposed is not enough here: QApplication reports a focus widget only while one
            // of its windows is active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
            AddEditLookupItemViewController *edit = vc->presentedAddEdit();
            shownTitle = edit->tfTitle->text();
            // The keys go to whichever widget has the focus, not to tfTitle by name, so the test
            // fails if the sheet opens with the focus elsewhere. The null check avoids sending
            // keys to no widget after the expectation has failed.
            QWidget *typing = QApplication::focusWidget();
            EXPECT_EQ(typing, edit->tfTitle);
            if (!typing)
                return 0;
            QTest::keyClicks(typing, c.typed);
            QTest::keyClick(typing, Qt::Key_Return);
            return sheet->isVisible() ? -1 : sheet->result();
        });
        if (c.edit) {
            auto *cell = vc->tvTableView->indexWidget(vc->tvTableView->model()->index(0, 0));
            ASSERT_NE(cell, nullptr);
            QTest::mouseDClick(cell, Qt::LeftButton, {}, QPoint(8, cell->height() / 2));
        } else {
            QTest::mouseClick(vc->cmdAdd, Qt::LeftButton);
        }
        ASSERT_EQ(runner().pendingAnswers(), 0) << "no sheet came up";
        EXPECT_FALSE(shownTitle.isEmpty());
        // The title must match whole. Had the proposed text not been selected, the typed letters
        // would have joined it and no row would be called just "Wide".
        EXPECT_GE(rowOf(vc, c.saved), 0) << titles(vc).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(titles(vc).size(), before.size() + (c.edit ? 0 : 1));
    }
}

// Camera bodies: the style with the title; the colour stored at once by any user, the master twin keeping
// its own.
TEST_F(ListDifferencesTest, ACameraBodysColourIsStoredAtOnceByAnyUserAndItsTwinKeepsItsOwn)
{
    LookupListViewController *vc = list(openProduction(LookupLists::cameraTypes()));
    // Checked before the add, so that the new body gets a master twin to compare with.
    vc->chkSaveToMaster->click();
    add(vc, QStringLiteral("venice"),
        [](AddEditLookupItemViewController *edit) { edit->cmbLineStyle->setCurrentIndex(1); });
    const int row = rowOf(vc, QStringLiteral("VENICE"));
    ASSERT_GE(row, 0);
    // The list hands out untyped records. The static cast holds because the items of this list are
    // CameraType records; it is not checked at run time.
    auto body = std::static_pointer_cast<CameraType>(vc->items().at(row));
    EXPECT_EQ(body->lineStyle(), 1);
    auto twin = master().getMasterCameraTypeForUUID(body->cameraTypeUUID());
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->lineStyle(), 1);
    // Kept before any colour change, as the value the twin must still have at the end.
    const QString twinColor = twin->lineColor();

    // The refresh after the change of ownership rebuilds the rows, so the cell fetched next
    // reflects a user who is not the owner.
    setFileOwner(false);
    vc->refreshView();
    auto *cell = qobject_cast<LookupListCellView *>(
        vc->tvTableView->indexWidget(vc->tvTableView->model()->index(row, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->lblStyle->text(), QStringLiteral("Sitcom"));
    runner().answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("cwColor"));
        auto *panel = qobject_cast<QColorDialog *>(request.widget);
        panel->setCurrentColor(QColor(200, 30, 40));
        return int(QDialog::Accepted);
    });
    // The click opens the colour panel, which the queued answer accepts with 200, 30, 40. No sheet
    // is saved afterwards, so the colour read back by UUID must have been stored by the click
    // itself.
    cell->cwColor->click();
    EXPECT_EQ(colorFromColorString(production()->getCameraTypeForUUID(body->cameraTypeUUID())->lineColor()),
              QColor(200, 30, 40));
    EXPECT_EQ(master().getMasterCameraTypeForUUID(body->cameraTypeUUID())->lineColor(), twinColor);

    // A rename by the owner carries the style, not the colour, to the twin.
    setFileOwner(true);
    vc->refreshView();
    rename(vc, row, QStringLiteral("venice 2"),
           [](AddEditLookupItemViewController *edit) { edit->cmbLineStyle->setCurrentIndex(0); });
    // The twin is fetched again after the rename instead of trusting the pointer obtained before
    // it.
    twin = master().getMasterCameraTypeForUUID(body->cameraTypeUUID());
    EXPECT_EQ(twin->title(), QStringLiteral("VENICE 2"));
    EXPECT_EQ(twin->lineStyle(), 0);
    EXPECT_EQ(twin->lineColor(), twinColor);
}

// Shot looks: zone 1 unless another is chosen, one button marked, the zone shown in the row.
TEST_F(ListDifferencesTest, AShotLookHasZoneOneUnlessAnotherIsChosen)
{
    LookupListViewController *vc = list(openProduction(LookupLists::shotLookTypes()));
    add(vc, QStringLiteral("Wide"), [](AddEditLookupItemViewController *edit) {
        int marked = 0;
        // Counting the marked buttons, and not only looking at the first, also catches a second
        // one left checked.
        for (QRadioButton *b : std::as_const(edit->zoneButtons))
            marked += b->isChecked() ? 1 : 0;
        EXPECT_EQ(marked, 1);
        EXPECT_TRUE(edit->zoneButtons.at(0)->isChecked());
    });
    // Zones count from 1 and buttons from 0, so the button at index 3 stands for zone 4.
    add(vc, QStringLiteral("Close"),
        [](AddEditLookupItemViewController *edit) { edit->zoneButtons.at(3)->click(); });
    EXPECT_EQ(F::integer(vc->items().at(rowOf(vc, QStringLiteral("Wide"))), F::Zone), 1);
    EXPECT_EQ(F::integer(vc->items().at(rowOf(vc, QStringLiteral("Close"))), F::Zone), 4);
    // The null title leaves "Close" as it is, so only the zone changes: the sheet must open on
    // index 3, and choosing index 1 stores zone 2.
    rename(vc, rowOf(vc, QStringLiteral("Close")), QString(), [](AddEditLookupItemViewController *edit) {
        EXPECT_TRUE(edit->zoneButtons.at(3)->isChecked());
        edit->zoneButtons.at(1)->click();
        int marked = 0;
        for (QRadioButton *b : std::as_const(edit->zoneButtons))
            marked += b->isChecked() ? 1 : 0;
        EXPECT_EQ(marked, 1);
    });
    const int row = rowOf(vc, QStringLiteral("Close"));
    EXPECT_EQ(F::integer(vc->items().at(row), F::Zone), 2);
    auto *cell = qobject_cast<LookupListCellView *>(
        vc->tvTableView->indexWidget(vc->tvTableView->model()->index(row, 0)));
    EXPECT_EQ(cell->tfZone->text(), QStringLiteral("2"));
}

// Character types: the number validated ("12a" 12, 0 refused at the number), the built-in type never
// deletable, a suffix change renumbering the type's characters with a notice each, save to master skipping
// a title the master list has and carrying the first number, and the episode number stored as 30 when left
// empty.
TEST_F(ListDifferencesTest, CharacterTypesValidateRenumberAndKeepTheEpisodeNumber)
{
    const QString builtIn = LookupLists::characterTypes().builtInUUID;
    auto principal = builder->production()->getCharacterTypeForUUID(builtIn);
    ASSERT_TRUE(principal) << "a new production has the built-in type";
    const QString principalTitle = principal->title();
    QString typeUUID;
    {
        // The type and its characters are written through the builder before the list is opened.
        // "12D" and "13D" carry the type's suffix; "X" has no number and is there to show what
        // renumbering leaves alone.
        auto type = std::make_shared<CharacterType>();
        type->setProductionUUID(builder->production()->productionUUID());
        type->setTitle(QStringLiteral("Day Player"));
        type->setFirstNumber(12);
        type->setSuffix(QStringLiteral("D"));
        type->setSortOrder(builder->production()->maxCharacterTypeSortOrder() + 1);
        type->insertIntoDatabase(builder->db(), true);
        typeUUID = type->characterTypeUUID();
        for (const QString number : {"12D", "13D", "X"}) {
            auto c = std::make_shared<Character>();
            c->setProductionUUID(builder->production()->productionUUID());
            c->setCharacterName(QStringLiteral("Person ") + number);
            c->setCharacterNumber(number);
            c->setCharacterTypeUUID(typeUUID);
            c->insertIntoDatabase(builder->db(), true);
        }
    }
    LookupListWindowController *window = openProduction(LookupLists::characterTypes());
    LookupListViewController *vc = list(window);
    EXPECT_EQ(vc->lblHeading->text(), QStringLiteral("Character Types"));

    vc->selectRow(rowOf(vc, principalTitle));
    EXPECT_TRUE(vc->cmdDelete->isHidden()) << "the built-in type, though no character has it";
    // Calls the action directly, past the hidden button, to show that the refusal does not depend
    // on the button. No question may be asked either.
    vc->deleteItem();
    EXPECT_GE(rowOf(vc, principalTitle), 0);
    EXPECT_TRUE(runner().asked().isEmpty());

    // 0 is refused at the number, "12a" reads 12.
    add(vc, QStringLiteral("Lead"),
        [](AddEditLookupItemViewController *edit) { edit->tfNumber->setText(QStringLiteral("0")); });
    // The refusal is a popover named after the number field, and the rejected "Lead" must not have
    // reached the list.
    ModalRequest alert = runner().lastAsked();
    EXPECT_EQ(alert.kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(alert.name, QStringLiteral("selectNumber"));
    EXPECT_EQ(alert.message, QStringLiteral("The starting number cannot be 0."));
    EXPECT_LT(rowOf(vc, QStringLiteral("Lead")), 0);

    // Switched on only now, so the values added from here on are the ones offered to the master
    // list.
    vc->chkSaveToMaster->click();
    EXPECT_EQ(master().settingValueForKey(KORVANESaveToMasterCharacterTypes), QStringLiteral("Y"));
    add(vc, QStringLiteral("Lead"), [](AddEditLookupItemViewController *edit) {
        edit->tfNumber->setText(QStringLiteral("12a"));
        // Setting the text from code does not end editing, so the handler is called by hand. It
        // keeps the leading digits: "12a" becomes "12".
        edit->numberDidEndEditing();
        EXPECT_EQ(edit->tfNumber->text(), QStringLiteral("12"));
        edit->tfSuffix->setText(QStringLiteral("L"));
    });
    const int lead = rowOf(vc, QStringLiteral("Lead"));
    ASSERT_GE(lead, 0);
    EXPECT_EQ(lead, int(vc->items().size()) - 1) << "shown last";
    auto copy = master().getMasterCharacterTypeForUUID(vc->items().at(lead)->uuid());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->firstNumber(), 12);
    EXPECT_EQ(copy->suffix(), QStringLiteral("L"));

    // The master list has "Stunt": no second one.
    auto stunt = std::make_shared<MasterCharacterType>();
    stunt->setTitle(QStringLiteral("Stunt"));
    stunt->setFirstNumber(500);
    stunt->insertIntoDatabase(master().database(), true);
    add(vc, QStringLiteral("Stunt"),
        [](AddEditLookupItemViewController *edit) { edit->tfNumber->setText(QStringLiteral("900")); });
    EXPECT_FALSE(
        master().getMasterCharacterTypeForUUID(vc->items().at(rowOf(vc, QStringLiteral("Stunt")))->uuid()));

    // Duplicate title in the production list.
    add(vc, QStringLiteral("day player"),
        [](AddEditLookupItemViewController *edit) { edit->tfNumber->setText(QStringLiteral("1")); });
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("This type already exists."));

    // Suffix D -> X.
    QStringList changed;
    // Registered after all the adds, so that changed collects only the notices of the rename that
    // follows. Each notice carries a QString as its object.
    NotificationCenter::defaultCenter().addObserver(
        &observer, QXCharacterChangedNotification,
        [&](const Notification &n) { changed << std::any_cast<QString>(n.object); });
    rename(vc, rowOf(vc, QStringLiteral("Day Player")), QString(), [](AddEditLookupItemViewController *edit) {
        EXPECT_EQ(edit->tfNumber->text(), QStringLiteral("12"));
        edit->tfSuffix->setText(QStringLiteral("X"));
    });
    // Read back from the production by type; the release with false lets the list go without
    // deleting its records.
    RecordList<Character> characters;
    production()->retainCharactersForCharacterTypeUUID(characters, typeUUID);
    QStringList numbers;
    for (const auto &c : std::as_const(characters))
        numbers << c->characterNumber();
    production()->releaseCharactersAlsoDeleting(characters, false);
    // Sorted so that the check does not depend on the order in which the characters are read.
    numbers.sort();
    // 12D and 13D swap their suffix for X, while plain "X" stays as it was. That makes two changed
    // characters and therefore two notices.
    EXPECT_EQ(numbers, (QStringList{"12X", "13X", "X"}));
    EXPECT_EQ(changed.size(), 2) << "a notice per renumbered character";

    // The episode number: stored when its field ends editing ("12a" 12); empty stores 30, also when the
    // document closes the window.
    vc->tfStartingEpisodeCharacterNumber->setText(QStringLiteral("12a"));
    // setText() does not emit editingFinished(), so the signal is sent by hand to stand for the
    // user leaving the field.
    Q_EMIT vc->tfStartingEpisodeCharacterNumber->editingFinished();
    EXPECT_EQ(production()->settingValueForKey(QXStartingEpisodeCharacterNumber), QStringLiteral("12"));
    EXPECT_EQ(vc->tfStartingEpisodeCharacterNumber->text(), QStringLiteral("12"));
    // Empty:
    vc->tfStartingEpisodeCharacterNumber->setText(QString());
    // No editingFinished() is sent this time: closing the window has to store the field on its
    // own, replacing the 12 saved before.
    window->close();
    EXPECT_EQ(production()->settingValueForKey(QXStartingEpisodeCharacterNumber), QStringLiteral("30"));
}

// INT/EXT compares exactly but for a master add; DAY/NIGHT case-blind with its popover alerts.
TEST_F(ListDifferencesTest, IntExtComparesExactlyButForAMasterAdd)
{
    LookupListViewController *vc = list(openProduction(LookupLists::intExts()));
    add(vc, QString()); // "New INT/EXT" as proposed
    ASSERT_GE(rowOf(vc, QStringLiteral("New INT/EXT")), 0);
    // Capitals while typing turn this into "NEW INT/EXT", which is not exactly "New INT/EXT", so
    // it is accepted. Typed a second time it matches exactly and is refused.
    add(vc, QStringLiteral("new int/ext"));
    EXPECT_GE(rowOf(vc, QStringLiteral("NEW INT/EXT")), 0) << "exact comparison in the production list";
    add(vc, QStringLiteral("new int/ext"));
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("The title you have entered has already been used."));

    LookupListViewController *mv = list(openMaster(LookupLists::intExts()));
    add(mv, QString());
    // The same two entries as in the production list, but here the second is refused, because a
    // master add ignores case.
    add(mv, QStringLiteral("new int/ext"));
    EXPECT_LT(rowOf(mv, QStringLiteral("NEW INT/EXT")), 0) << "letter case does not count in a master add";
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("The title you have entered has already been used."));

    LookupListViewController *dn = list(openProduction(LookupLists::dayNights()));
    add(dn, QString(QLatin1String("")));
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("selectTitle"));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Save DAY/NIGHT"));
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("The title cannot be blank."));
    add(dn, QString());
    // Becomes "NEW DAY/NIGHT" while typing and clashes with "New DAY/NIGHT", since this list
    // ignores case in the production too.
    add(dn, QStringLiteral("new day/night"));
    EXPECT_LT(rowOf(dn, QStringLiteral("NEW DAY/NIGHT")), 0);
}

// DAY/NIGHT: drags reorder the production's own array, only the owner drags, and a deleted value leaves it.
TEST_F(ListDifferencesTest, DayNightDragsReorderTheProductionsValues)
{
    auto scene = builder->addScene(QStringLiteral("1"));
    LookupListViewController *vc = list(openProduction(LookupLists::dayNights()));
    for (const QString t : {"MORNING", "EVENING", "MAGIC HOUR"})
        add(vc, t);
    // Observed after the three adds, so the single notice expected below belongs to the drag
    // alone.
    int &notices = observe(DayNightsChangedNotification);
    const int from = rowOf(vc, QStringLiteral("MAGIC HOUR"));
    vc->acceptDrop(vc->tvTableView, {vc->pasteboardStringForRow(from)}, 0, false);
    EXPECT_EQ(notices, 1);
    // Compares the production's in-memory array with the rows shown: both must have moved MAGIC
    // HOUR to the front, or other users of dayNights() would see the old order.
    QStringList cached;
    for (const auto &d : std::as_const(production()->dayNights()))
        cached << d->title();
    EXPECT_EQ(cached, titles(vc));
    EXPECT_EQ(cached.first(), QStringLiteral("MAGIC HOUR"));

    setFileOwner(false);
    // An empty string means that the row offers nothing to drag, so the refusal comes before any
    // drop.
    EXPECT_TRUE(vc->pasteboardStringForRow(0).isEmpty()) << "only the owner drags DAY/NIGHT values";
    setFileOwner(true);

    // In use by a scene: no Delete. Unused: deleted, and gone from the production's values.
    auto s = production()->getSceneForUUID(scene->sceneUUID());
    s->setDayNightUUID(vc->items().at(rowOf(vc, QStringLiteral("EVENING")))->uuid());
    s->save();
    // Selected after the scene is saved, because the Delete button is settled for the selected row
    // by whether its value is in use.
    vc->selectRow(rowOf(vc, QStringLiteral("EVENING")));
    EXPECT_TRUE(vc->cmdDelete->isHidden());
    // The row is looked up by title, since the drag has changed the positions.
    deleteRow(vc, rowOf(vc, QStringLiteral("MORNING")));
    cached.clear();
    for (const auto &d : std::as_const(production()->dayNights()))
        cached << d->title();
    EXPECT_FALSE(cached.contains(QStringLiteral("MORNING")));
    EXPECT_EQ(cached, titles(vc));
}
