// The script revisions window on real production files: button rules, adding, naming, dating, layout and
// lines per page, and deleting the newest revision.

#include "RevisionsFixture.h"

#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripScene.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace {

// One row of the table below: the file to build, the row to select, and the state then expected of
// the Add, Delete and Import buttons.
struct ButtonCase {
    const char *name;
    int revisions;       // revisions in the list
    bool newestImported; // whether the newest has an import date
    int selectRow;       // -1: none
    bool shotOnNewest;   // a scene of the newest revision is covered by a shot
    bool add, del, import;
};

class ButtonRules : public RevisionsTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonRules, FollowTheSelectionAndTheNewestRevision)
{
    const ButtonCase c = GetParam();
    std::shared_ptr<ScriptRevision> newest;
    for (int i = 1; i <= c.revisions; ++i) {
        // Revisions before the newest always count as imported; only the last follows the case.
        // With two revisions and newestImported false, R1 gets 01/01/2026 and R2 an empty date.
        const bool imported = i < c.revisions || c.newestImported;
        newest = addRevision(i, QStringLiteral("R%1").arg(i),
                             imported ? QStringLiteral("01/0%1/2026").arg(i) : QString());
    }
    // With no revisions the loop never runs and newest stays null, so there is no scene to add
    // either.
    if (newest) {
        auto scene = addScene(QStringLiteral("1"), 8, newest->scriptRevisionUUID());
        if (c.shotOnNewest)
            b().addShot(scene, nullptr, QStringLiteral("1A"));
    }
    openWindow();
    // Selecting comes after opening, so the button states checked below are those of this row and
    // not of whatever the window selected by itself.
    window->selectRow(c.selectRow);
    EXPECT_EQ(window->cmdRevisionAdd->isEnabled(), c.add);
    EXPECT_EQ(window->cmdRevisionDelete->isEnabled(), c.del);
    EXPECT_EQ(window->cmdRevisionImport->isEnabled(), c.import);
    // No main-unit shoot days: the shoot-day group never shows.
    EXPECT_TRUE(window->vImport->isHidden());
    // The menu item needs a row above 0: it is refused with nothing selected and also on the
    // oldest revision, whatever the buttons allow.
    EXPECT_EQ(window->validateMenuItem(), c.selectRow > 0);
}

// Add is off while the newest revision waits for its import. Delete and Import both need the
// newest row selected; Import also needs it unimported, and Delete needs its scenes free of shots.
// So with two revisions and R2 unimported, row 1 gives Delete and Import but not Add, while row 0
// gives none of the three. The last argument names each test after its case, so the names must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonRules,
    ::testing::Values(ButtonCase{"NoRevisions", 0, false, -1, false, true, false, false},
                      ButtonCase{"NewestNotImportedSelected", 2, false, 1, false, false, true, true},
                      ButtonCase{"NewestNotImportedOlderSelected", 2, false, 0, false, false, false, false},
                      ButtonCase{"NewestImportedSelected", 2, true, 1, false, true, true, false},
                      ButtonCase{"NewestCoveredByShot", 2, true, 1, true, true, false, false},
                      ButtonCase{"NothingSelected", 2, true, -1, false, true, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The counterpart of the hidden group in ButtonRules: the same kind of unimported revision, but
// with two shoot days in the file.
TEST_F(RevisionsTest, ShootDayGroupShowsForAnUnimportedRevisionWhenTheMainUnitHasDays)
{
    addRevision(1, QStringLiteral("WHITE"));
    b().addShootDay(1);
    b().addShootDay(2);
    openWindow();
    ASSERT_EQ(window->mainUnitShootDays().size(), 2);
    EXPECT_EQ(window->cmbShootDay->count(), 2);
    // The last day is chosen beforehand: of two entries, index 1 is day 2.
    EXPECT_EQ(window->cmbShootDay->currentIndex(), 1);
    EXPECT_TRUE(window->cmbShootDay->currentText().startsWith(QStringLiteral("Day 2 - ")));
    window->selectRow(0);
    EXPECT_FALSE(window->vImport->isHidden());
}

// Starts from a file without revisions, so the new one gets import order 1 and falls to the
// production's only episode.
TEST_F(RevisionsTest, AddMakesTheFirstRevisionAndWaitsForItsImport)
{
    openWindow();
    // A real click, which a disabled button would ignore, so this also shows that Add is available
    // on an empty list.
    QTest::mouseClick(window->cmdRevisionAdd, Qt::LeftButton);
    ASSERT_EQ(window->scriptRevisions().size(), 1);
    const auto revision = window->scriptRevisions().front();
    EXPECT_EQ(revision->importOrder(), 1);
    EXPECT_EQ(revision->title(), QStringLiteral("NEW REVISION"));
    EXPECT_EQ(revision->episodeUUID(), b().episodeUUID());
    EXPECT_EQ(window->selectedRow(), 0);
    // The new revision has no import yet, so a second Add is blocked and Import takes over.
    EXPECT_FALSE(window->cmdRevisionAdd->isEnabled());
    EXPECT_TRUE(window->cmdRevisionImport->isEnabled());
    // The row is already in the file at this point, not just in the window's list.
    EXPECT_EQ(count(QStringLiteral("tblScriptRevision")), 1);
}

TEST_F(RevisionsTest, AddContinuesTheImportOrder)
{
    addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    addRevision(2, QStringLiteral("BLUE"), QStringLiteral("01/09/2026"));
    openWindow();
    // Called directly, with no sender. The orders 1 and 2 are taken, so the new revision must get
    // 3 and stand last.
    window->add(nullptr);
    ASSERT_EQ(window->scriptRevisions().size(), 3);
    EXPECT_EQ(window->scriptRevisions().back()->importOrder(), 3);
}

TEST_F(RevisionsTest, TitlesAreStoredUpperCaseAndAnEmptyTitleIsRefused)
{
    addRevision(1, QStringLiteral("WHITE"));
    openWindow();
    ScriptRevisionsTableModel *model = window->tableModel();
    // Column 0 is the title. Editing through the model takes the same way as typing in the table's
    // cell.
    model->setData(model->index(0, 0), QStringLiteral("pink draft"), Qt::EditRole);
    EXPECT_EQ(window->scriptRevisions().front()->title(), QStringLiteral("PINK DRAFT"));
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("PINK DRAFT"));

    // The answer is set before the edit, because the message is asked while setData runs.
    runner().answer(1);
    model->setData(model->index(0, 0), QString(), Qt::EditRole);
    ASSERT_FALSE(runner().asked().isEmpty());
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly"));
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("A revision needs a title."));
    // The refused edit leaves the earlier title in the record, and the query below finds the same
    // title in the file.
    EXPECT_EQ(window->scriptRevisions().front()->title(), QStringLiteral("PINK DRAFT"));

    EXPECT_EQ(count(QStringLiteral("tblScriptRevision"), QStringLiteral("Title = ?"),
                    {QStringLiteral("PINK DRAFT")}),
              1);
}

TEST_F(RevisionsTest, RevisionDatesAreTypedInTheShortStyleAndStoredInOneForm)
{
    addRevision(1, QStringLiteral("WHITE"));
    openWindow();
    ScriptRevisionsTableModel *model = window->tableModel();
    const QDate date(2026, 3, 14);
    // The typed text is made with the default locale's short format, so the test holds in any
    // region. What is stored does not vary with the region: 14 March 2026 becomes 03/14/2026,
    // month first and padded to two digits.
    const QString typed = QLocale().toString(date, QLocale::ShortFormat);
    model->setData(model->index(0, 1), typed, Qt::EditRole);
    EXPECT_EQ(window->scriptRevisions().front()->revisionDate(), QStringLiteral("03/14/2026"));
    // Shown again, the stored form is turned back into the region's short date.
    EXPECT_EQ(model->data(model->index(0, 1), Qt::DisplayRole).toString(), typed);

    // Text that is no date brings up a message and keeps the stored date as it was.
    runner().answer(1);
    model->setData(model->index(0, 1), QStringLiteral("the ides of March"), Qt::EditRole);
    EXPECT_EQ(runner().lastAsked().message,
              QStringLiteral("The date could not be read. Type it as the short date of your region."));
    EXPECT_EQ(window->scriptRevisions().front()->revisionDate(), QStringLiteral("03/14/2026"));

    // Unlike an empty title, an empty date is accepted: it clears the stored one.
    model->setData(model->index(0, 1), QString(), Qt::EditRole);
    EXPECT_EQ(window->scriptRevisions().front()->revisionDate(), QString());
    // The import date is not editable.
    EXPECT_FALSE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);
}

// The steps build on each other: each choice starts from the lines and layout the one before it
// left, so their order matters.
TEST_F(RevisionsTest, LayoutSetsLinesPerPageAndTypedLinesWin)
{
    openWindow();
    // Nothing was set in the builder, yet the default of 54 is both shown and stored once the
    // window is open.
    EXPECT_EQ(window->tfLinesPerPage->text(), QStringLiteral("54"));
    EXPECT_EQ(document->currentProduction()->settingValueForKey(KORVANEAverageLinesPerPage),
              QStringLiteral("54"));

    // The box's text is set first and the handler called afterwards, since the handler has to find
    // the new choice. TIGHT brings 57 lines.
    window->cmbScriptPageLayout->setCurrentText(QStringLiteral("TIGHT"));
    window->comboBoxSelectionDidChange(window->cmbScriptPageLayout);
    EXPECT_EQ(window->tfLinesPerPage->text(), QStringLiteral("57"));
    EXPECT_EQ(document->currentProduction()->settingValueForKey(QXScriptLayout), QStringLiteral("TIGHT"));

    // A typed number replaces the layout's 57 but leaves the layout's name alone, so the two
    // settings may differ from each other.
    window->tfLinesPerPage->setText(QStringLiteral("60"));
    window->controlTextDidEndEditing(window->tfLinesPerPage);
    EXPECT_EQ(document->currentProduction()->settingValueForKey(KORVANEAverageLinesPerPage),
              QStringLiteral("60"));
    EXPECT_EQ(document->currentProduction()->settingValueForKey(QXScriptLayout), QStringLiteral("TIGHT"));

    // The typed 60 holds only until another layout is chosen; VERY TIGHT then puts in its own 59.
    window->cmbScriptPageLayout->setCurrentText(QStringLiteral("VERY TIGHT"));
    window->comboBoxSelectionDidChange(window->cmbScriptPageLayout);
    EXPECT_EQ(window->tfLinesPerPage->text(), QStringLiteral("59"));

    window->cmbPaperSize->setCurrentText(QStringLiteral("A4"));
    window->comboBoxSelectionDidChange(window->cmbPaperSize);
    EXPECT_EQ(document->currentProduction()->settingValueForKey(QXPaperSize), QStringLiteral("A4"));
}

// A second call must give back the same controller. The count over the document's controllers
// would also catch a second window that was made but not returned.
TEST_F(RevisionsTest, OpenedTwiceStaysOneWindow)
{
    openBuilt();
    auto *first = document->menuScriptRevisions();
    auto *second = document->menuScriptRevisions();
    EXPECT_EQ(first, second);
    int windows = 0;
    // The list may hold controllers of other kinds, so only those that cast to the revisions
    // window are counted.
    for (WindowController *controller : document->windowControllers())
        windows += dynamic_cast<ScriptRevisionsWindowController *>(controller) ? 1 : 0;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(first->window()->windowTitle(), QStringLiteral("Harbour.korvaneqx - Script Revisions"));
}

// Deleting the newest revision: scene 12 had versions in both revisions before it; scene 13 is new in it.
TEST_F(RevisionsTest, DeleteRestoresTheVersionItReplacedUnderTheScenesUUID)
{
    auto white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    auto blue = addRevision(2, QStringLiteral("BLUE"), QStringLiteral("01/09/2026"));
    auto pink = addRevision(3, QStringLiteral("PINK"), QStringLiteral("01/16/2026"));
    // Each version of scene 12 is a row with its own UUID, and only the pink one is current.
    // Eighths of 4, 6 and 9 and times of 30, 45 and 70 seconds differ throughout, so the checks
    // can tell which version came back.
    auto white12 = addScene(QStringLiteral("12"), 4, white->scriptRevisionUUID(), false, 30);
    auto blue12 = addScene(QStringLiteral("12"), 6, blue->scriptRevisionUUID(), false, 45);
    b().addScriptPart(blue12, 1, QStringLiteral("INT. BOATHOUSE - NIGHT"));
    b().addScriptPart(blue12, 2, QStringLiteral("Rain on the tin roof."));
    auto pink12 = addScene(QStringLiteral("12"), 9, pink->scriptRevisionUUID(), true, 70);
    b().addScriptPart(pink12, 1, QStringLiteral("INT. BOATHOUSE - NIGHT"));
    b().addScriptPart(pink12, 2, QStringLiteral("Hail on the tin roof."));
    auto pink13 = addScene(QStringLiteral("13"), 2, pink->scriptRevisionUUID(), true, 15);
    // The scene's strip and breakdown hang on its UUID.
    auto strip = b().insert<Strip>([](Strip &) {});
    // Both links point at the pink row, the current version. They survive the deletion only if the
    // blue content comes back under this UUID.
    b().insert<StripScene>([&](StripScene &s) {
        s.setStripUUID(strip->stripUUID());
        s.setSceneUUID(pink12->sceneUUID());
    });
    b().insert<StripDepartment>([&](StripDepartment &d) {
        d.setStripUUID(strip->stripUUID());
        d.setSceneUUID(pink12->sceneUUID());
    });
    // These UUIDs decide the checks at the end: the pink one must stay with blue's content, blue's
    // own must vanish, white's must remain, and scene 13's must go.
    const QString sceneUUID = pink12->sceneUUID();
    const QString blueArchive = blue12->sceneUUID();
    const QString whiteArchive = white12->sceneUUID();
    const QString scene13 = pink13->sceneUUID();

    openWindow();
    window->selectRow(2);
    ASSERT_TRUE(window->cmdRevisionDelete->isEnabled());
    QStringList statuses;
    // Connected before the deletion starts, so the first status text is not missed.
    QObject::connect(window, &ScriptRevisionsWindowController::statusShown,
                     [&](const QString &text) { statuses << text; });
    // The click only brings up the question. Nothing is deleted until the answer below, where
    // button 2 confirms; button 1 declines.
    QTest::mouseClick(window->cmdRevisionDelete, Qt::LeftButton);
    ASSERT_NE(window->popover(), nullptr);
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
    EXPECT_EQ(window->popover()->alertName(), QStringLiteral("deleteRevision"));
    window->alertViewControllerDidClickButton(window->popover(), 2);

    // The empty text at the end clears the status line once the work is done.
    EXPECT_EQ(statuses, (QStringList{QStringLiteral("Deleting revision..."), QString()}));
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("WHITE"), QStringLiteral("BLUE")}));
    EXPECT_EQ(count(QStringLiteral("tblScriptRevision")), 2);
    // Scene 12 is the blue version again, under its own UUID, with its strip and breakdown.
    const auto production = document->currentProduction();
    // Looked up by the pink version's UUID, but 6 eighths, 45 seconds and the revision are blue's.
    auto restored = production->getSceneForUUID(sceneUUID);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->currentVersionFlag());
    EXPECT_EQ(restored->scriptRevisionUUID(), blue->scriptRevisionUUID());
    EXPECT_EQ(restored->scriptedEighths(), 6);
    EXPECT_EQ(restored->estimatedRunningTime(), 45);
    EXPECT_EQ(count(QStringLiteral("tblStripScene"), QStringLiteral("SceneUUID = ?"), {sceneUUID}), 1);
    EXPECT_EQ(count(QStringLiteral("tblStripDepartment"), QStringLiteral("SceneUUID = ?"), {sceneUUID}), 1);
    // The texts are copied out before the parts are released, and the false keeps the release from
    // deleting them.
    RecordList<ScriptPart> parts;
    production->retainScriptPartsForSceneUUID(parts, sceneUUID);
    QStringList texts;
    for (const auto &part : parts)
        texts << part->scriptText();
    production->releaseScriptPartsAlsoDeleting(parts, false);
    // Sorted, so the comparison does not depend on the order in which the parts were read.
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("INT. BOATHOUSE - NIGHT"),
                                  QStringLiteral("Rain on the tin roof.")}));
    // The blue archive row went; the white version stays a previous version; scene 13 is gone.
    EXPECT_EQ(count(QStringLiteral("tblScene"), QStringLiteral("SceneUUID = ?"), {blueArchive}), 0);
    EXPECT_EQ(count(QStringLiteral("tblScene"), QStringLiteral("SceneUUID = ? AND CurrentVersionFlag = 0"),
                    {whiteArchive}),
              1);
    EXPECT_EQ(count(QStringLiteral("tblScene"), QStringLiteral("SceneUUID = ?"), {scene13}), 0);
    // The blue parts were found under the restored scene's UUID above, so none may be left under
    // the archive's.
    EXPECT_EQ(count(QStringLiteral("tblScriptPart"), QStringLiteral("SceneUUID = ?"), {blueArchive}), 0);
}

// The question stays up while the user looks elsewhere: the answer is checked again against the file.
class DeleteRecheckTest : public RevisionsTest {
protected:
    // Runs the deletion up to its question, lets meanwhile change the file, then confirms and
    // expects a refusal.
    void expectDeleteRefusedAtTheClick(const std::function<void(const std::shared_ptr<Production> &,
                                                                const std::shared_ptr<Scene> &)> &meanwhile);
};

// The revision can be deleted when the question comes up, which the ASSERT on the button makes
// sure of. A refusal can therefore only come from what meanwhile did between the question and the
// answer.
void DeleteRecheckTest::expectDeleteRefusedAtTheClick(
    const std::function<void(const std::shared_ptr<Production> &, const std::shared_ptr<Scene> &)> &meanwhile)
{
    addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    auto blue = addRevision(2, QStringLiteral("BLUE"), QStringLiteral("01/09/2026"));
    const QString sceneUUID = addScene(QStringLiteral("1"), 8, blue->scriptRevisionUUID())->sceneUUID();
    openWindow();
    window->selectRow(1);
    ASSERT_TRUE(window->cmdRevisionDelete->isEnabled());
    QTest::mouseClick(window->cmdRevisionDelete, Qt::LeftButton);
    ASSERT_NE(window->popover(), nullptr);
    const auto production = document->currentProduction();
    // The change is made with the document's own production and scene, so it lands in the file the
    // window is working on.
    meanwhile(production, production->getSceneForUUID(sceneUUID));
    // Set before confirming, because the refusal's message is asked while the click is handled.
    runner().answer(1); // the message
    window->alertViewControllerDidClickButton(window->popover(), 2);
    EXPECT_EQ(runner().lastAsked().message,
              "This revision can no longer be deleted: it is not the newest revision, or scenes of it have "
              "been shot.");
    // Both the revision and its scene must still be there: a refusal may not leave half a deletion
    // behind.
    EXPECT_EQ(count(QStringLiteral("tblScriptRevision"), QStringLiteral("Title = 'BLUE'")), 1);
    EXPECT_EQ(count(QStringLiteral("tblScene"), QStringLiteral("SceneUUID = ?"), {sceneUUID}), 1);
    // After the refusal the button follows the file's new state, although the selection has not
    // changed.
    EXPECT_FALSE(window->cmdRevisionDelete->isEnabled());
}

TEST_F(DeleteRecheckTest, OnceAShotCoversAScene)
{
    expectDeleteRefusedAtTheClick(
        [](const std::shared_ptr<Production> &production, const std::shared_ptr<Scene> &scene) {
            // Two records are needed: the shot itself, and the link that says it covers the scene.
            // Both are written through the document's database, since the builder's was closed
            // when the document opened.
            auto shot = std::make_shared<Shot>();
            shot->setProductionUUID(production->productionUUID());
            shot->setSceneUUID(scene->sceneUUID());
            shot->setSlates(QStringLiteral("1A"));
            shot->insertIntoDatabase(production->database(), true);
            auto covers = std::make_shared<ShotScene>();
            covers->setProductionUUID(production->productionUUID());
            covers->setShotUUID(shot->shotUUID());
            covers->setSceneUUID(scene->sceneUUID());
            covers->insertIntoDatabase(production->database(), true);
        });
}

TEST_F(DeleteRecheckTest, OnceANewerRevisionIsThere)
{
    expectDeleteRefusedAtTheClick(
        [this](const std::shared_ptr<Production> &production, const std::shared_ptr<Scene> &) {
            // Import order 3 is above BLUE's 2, so BLUE stops being the newest. The record goes
            // straight into the database and the window is not told, so its list alone would not
            // show the change.
            auto pink = std::make_shared<ScriptRevision>();
            pink->setProductionUUID(production->productionUUID());
            pink->setEpisodeUUID(b().episodeUUID());
            pink->setTitle(QStringLiteral("PINK"));
            pink->setImportOrder(3);
            pink->insertIntoDatabase(production->database(), true);
        });
}

TEST_F(RevisionsTest, DeleteAnsweredNoChangesNothing)
{
    addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    auto blue = addRevision(2, QStringLiteral("BLUE"), QStringLiteral("01/09/2026"));
    addScene(QStringLiteral("1"), 8, blue->scriptRevisionUUID());
    openWindow();
    window->selectRow(1);
    // Opens the question directly, without going through the button.
    window->deleteRevision(nullptr);
    // Button 1 declines, so both revisions and the one scene must be left.
    window->alertViewControllerDidClickButton(window->popover(), 1);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("WHITE"), QStringLiteral("BLUE")}));
    EXPECT_EQ(count(QStringLiteral("tblScene")), 1);
}

TEST_F(RevisionsTest, AFailedDeleteLeavesEverything)
{
    auto white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
    auto blue = addRevision(2, QStringLiteral("BLUE"), QStringLiteral("01/09/2026"));
    // An older, no longer current version of scene 1, so the deletion has something to restore
    // before it fails; scene 2 is new in BLUE and would simply go.
    addScene(QStringLiteral("1"), 4, white->scriptRevisionUUID(), false);
    addScene(QStringLiteral("1"), 8, blue->scriptRevisionUUID());
    addScene(QStringLiteral("2"), 8, blue->scriptRevisionUUID());
    openWindow();
    // Taken before the deletion, to compare with the count after the rollback.
    const qint64 scenes = count(QStringLiteral("tblScene"));
    // The revision's own row cannot go: everything before it in the deletion is rolled back.
    document->database()->exec(QStringLiteral("CREATE TEMP TRIGGER fail BEFORE UPDATE OF DeletedFlag ON "
                                              "tblScriptRevision BEGIN SELECT RAISE(ABORT, "
                                              "'disk is full'); END;"));
    // The first trigger stops a deletion that sets DeletedFlag, this one a deletion that removes
    // the row, so the test fails the delete either way. SQLite's temporary triggers belong to one
    // connection, which is why they are created through the document's own database.
    document->database()->exec(QStringLiteral(
        "CREATE TEMP TRIGGER fail2 BEFORE DELETE ON tblScriptRevision BEGIN SELECT RAISE(ABORT, "
        "'disk is full'); END;"));
    window->selectRow(1);
    window->deleteRevision(nullptr);
    // The alert comes up while the confirming click is handled, so its answer has to be ready.
    runner().answer(1); // the Error alert
    window->alertViewControllerDidClickButton(window->popover(), 2);
    // Dropped before the checks, so the connection is back to normal for whatever follows.
    document->database()->exec(QStringLiteral("DROP TRIGGER fail"));
    document->database()->exec(QStringLiteral("DROP TRIGGER fail2"));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Error"));
    // The window's list must match the file again, with BLUE still in it.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("WHITE"), QStringLiteral("BLUE")}));
    EXPECT_EQ(count(QStringLiteral("tblScene")), scenes);
    // The two current scenes are BLUE's 1 and 2. Had the restore of the white version not been
    // undone, or scene 2 stayed deleted, the rows would not add up.
    EXPECT_EQ(count(QStringLiteral("tblScene"), QStringLiteral("CurrentVersionFlag = 1")), 2);
}

TEST_F(RevisionsTest, Screenshot)
{
    addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/05/2026"));
    auto blue = addRevision(2, QStringLiteral("BLUE"), QStringLiteral("01/19/2026"));
    // addRevision() sets only the import date, so the revision date is added afterwards and saved
    // on its own.
    blue->setRevisionDate(QStringLiteral("01/16/2026"));
    blue->save();
    addRevision(3, QStringLiteral("PINK"));
    // The value comes before the key here.
    b().production()->setSettingValueForKey(QStringLiteral("NORMAL"), QXScriptLayout);
    // Shoot days together with the unimported PINK selected below bring the shoot-day group into
    // the picture.
    b().addShootDay(1);
    b().addShootDay(2);
    openWindow();
    window->selectRow(2);
    // Checks only that a screenshot came back non-empty; how the window looks is not compared with
    // anything.
    EXPECT_FALSE(
        saveScreenshot(window->window(), QStringLiteral("ScriptRevisionsWindowController")).isEmpty());
}

} // namespace
