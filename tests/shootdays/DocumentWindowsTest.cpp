// The shoot-day window in an open document: a double click opens a row's shot window, and what that window
// logs shows up in the day's rows at once; the menu's openers; the columns and the closing.

#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/ListRows.h"
#include "support/MenuItems.h"
#include "support/ProductionBuilder.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShootDaysWindow.h"

#include "app/AppController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/Unit.h"
#include "platform/util/StringUtil.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/ShootDayClipRowsModel.h"
#include "shootdays/ShootDayListModel.h"
#include "shootdays/ShootDayScenesModel.h"
#include "shootdays/ShootDaysMainWindowController.h"
#include "shootdays/ShootDaysViewController.h"
#include "shot/ShotWindowController.h"
#include "shot/TakeTableModel.h"
#include "takes/TakeTableEdits.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ShootDaysInDocument : public DocumentTest {
protected:
    std::unique_ptr<ProductionBuilder> file;
    Document *document = nullptr;
    std::unique_ptr<AppController> controller;
    // The shoot-day window's, opened from the Production menu.
    QPointer<ShootDaysViewController> vc;
    QString slate14, slate15, wildTrack;
    QDateTime clock = QDateTime(QDate(2026, 3, 9), QTime(8, 40));

    void SetUp() override
    {
        DocumentTest::SetUp();
        file = std::make_unique<ProductionBuilder>(QStringLiteral("Harbour Lights.korvaneqx"), app.account);
        ProductionBuilder &b = *file;
        auto day = b.addShootDay(1);
        auto scene = b.addScene(QStringLiteral("12"));
        for (int i = 0; i < 2; ++i)
            b.addCameraType(QStringLiteral("AB").mid(i, 1), i + 1);
        // Slate 14 rolled on camera A; slate 15 has its take 1 and no camera yet; a wild track with its take.
        auto s14 = b.addShot(scene, day, QStringLiteral("14"));
        s14->setSortOrder(1);
        s14->save();
        auto a = b.insert<Camera>([&](Camera &c) {
            c.setShotUUID(s14->shotUUID());
            c.setCameraTypeTitle(QStringLiteral("A"));
        });
        auto clip = b.addClip(b.addTake(s14, 1));
        clip->setCameraUUID(a->cameraUUID());
        clip->setTakeComplete(true);
        clip->save();
        auto s15 = b.addShot(scene, day, QStringLiteral("15"));
        s15->setSortOrder(2);
        s15->save();
        b.addTake(s15, 1, QString());
        auto wild = b.addShot(scene, day, QStringLiteral("WT1"), QStringLiteral("Wild Track"));
        b.addTake(wild, 1);
        slate14 = s14->shotUUID();
        slate15 = s15->shotUUID();
        wildTrack = wild->shotUUID();

        document = open(b.path());
        ASSERT_NE(document, nullptr);
        controller = std::make_unique<InstalledAppController>(&app);
        vc = showShootDay(controller->mainMenu(), *document, day->stripBoardDayUUID());
        ASSERT_TRUE(vc);
        ASSERT_EQ(vc->shootDays().size(), 1);
        ASSERT_TRUE(vc->currentlyEditingShootDay());
        ASSERT_EQ(vc->shots().size(), 2);
        ASSERT_EQ(vc->wildTracks().size(), 1);
    }
    void TearDown() override
    {
        DocumentTest::TearDown();
        controller.reset();
        file.reset();
    }

    QList<ShotWindowController *> shotWindows() const
    {
        QList<ShotWindowController *> out;
        for (WindowController *c : document->windowControllers())
            if (auto *w = dynamic_cast<ShotWindowController *>(c))
                out << w;
        return out;
    }
    // A double click on that row of the table, as the user gives it.
    void doubleClick(QTableView *table, int row)
    {
        QCoreApplication::processEvents();
        // On a cell of text: the row's buttons (its clip editor, its shot) answer a click of their own.
        int column = 0;
        while (table->isColumnHidden(column) ||
               table->model()->index(row, column).data(TakeTableModel::CellKindRole).toString() ==
                   QLatin1String("ButtonCell"))
            ++column;
        const QModelIndex index = table->model()->index(row, column);
        table->scrollTo(index);
        const QPoint at = table->visualRect(index).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    }
    QString slateCell(int row, const char *column) const
    {
        return vc->slatesModel()
            ->index(row, ShootDayClipRowsModel::columnOf(QString::fromLatin1(column)))
            .data()
            .toString();
    }
};

TEST_F(ShootDaysInDocument, ADoubleClickOpensTheRowsShotOnTheDayOnce)
{
    // The search row opens nothing.
    doubleClick(vc->lstSlatesFixed, 0);
    EXPECT_TRUE(shotWindows().isEmpty());

    struct Case {
        const char *table;
        int row;
        QString *shot;
        bool wildTrack;
    } cases[] = {
        {"lstSlatesFixed", 1, &slate14, false},
        {"lstSlates", 2, &slate15, false},
        {"lstWildTracks", 1, &wildTrack, true},
        {"lstSlates", 1, &slate14, false}, // open already: brought forward, not opened twice
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        doubleClick(vc->view()->findChild<QTableView *>(QString::fromLatin1(c.table)), c.row);
        ShotWindowController *w = document->shotWindowForShotUUID(*c.shot);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->isWildTrack(), c.wildTrack);
        EXPECT_EQ(w->shootingOnShootDay(), vc->currentlyEditingShootDay()); // the very record shown
    }
    EXPECT_EQ(shotWindows().size(), 3);

    // The fixed wild-track table has no double action.
    for (ShotWindowController *w : shotWindows())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    doubleClick(vc->lstWildTracksFixed, 1);
    EXPECT_TRUE(shotWindows().isEmpty());
}

TEST_F(ShootDaysInDocument, WhatTheShotWindowLogsShowsUpOnTheDay)
{
    doubleClick(vc->lstSlatesFixed, 2);
    ShotWindowController *w = document->shotWindowForShotUUID(slate15);
    ASSERT_NE(w, nullptr);
    w->setClock([this] { return clock; });
    w->setTimecodeSource([](const QDateTime &) { return QString(); });

    // A camera added to slate 15 takes the place of its camera-less row.
    w->addCameraLineCopyingTakes(false);
    ASSERT_EQ(vc->shots().size(), 2);
    EXPECT_EQ(vc->shots().at(1)->shot->shotUUID(), slate15);
    ASSERT_TRUE(vc->shots().at(1)->camera);
    EXPECT_EQ(slateCell(2, "cameraTypeDescription"), vc->shots().at(1)->camera->cameraTypeTitle());

    // The roll stamps the day's first shot, shown in the day's field; the cut replaces the slate's rows.
    w->rollCamera(ShotWindowController::RollTake);
    EXPECT_EQ(vc->tfStartOfDayFirstShot->text(), QLocale().toString(QTime(8, 40), QLocale::ShortFormat));
    clock = clock.addSecs(20);
    ScriptedModalRunner::instance().answer(1); // the after-take sheet
    w->rollCamera(ShotWindowController::RollTake);
    ASSERT_EQ(vc->shots().size(), 2);
    EXPECT_EQ(slateCell(1, "openShot"), QStringLiteral("14"));
    EXPECT_EQ(slateCell(2, "openShot"), QStringLiteral("15"));
    EXPECT_EQ(slateCell(2, "startDateTime"), TakeTableEdits(nullptr).displayDateTime("03/09/2026 08:40:00"));

    // A new slate's window closed before any camera makes the day load again: a slate logged meanwhile by
    // another hand shows up.
    ProductionBuilder &b = *file;
    auto late = b.addShot(nullptr, vc->currentlyEditingShootDay(), QStringLiteral("16"));
    late->setSortOrder(3);
    late->save();
    b.addTake(late, 1);
    auto *fresh = new ShotWindowController(QStringLiteral("ShotWindowController"), document,
                                           document->currentProduction(), QString(),
                                           vc->currentlyEditingShootDay(), ShotWindowController::SlateShot);
    document->addWindowController(fresh);
    fresh->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList slates;
    for (const auto &c : vc->shots())
        slates << c->shot->slates();
    EXPECT_TRUE(slates.contains(QStringLiteral("16"))) << slates.join(QLatin1Char(' ')).toStdString();
}

// The production menu's new shoot day opens the shoot-day window, or brings the open one forward, and then
// asks for the new day each time.
TEST_F(ShootDaysInDocument, NewShootDayOpensTheShootDayWindowThenTheAddWindow)
{
    QStringList asked;
    const auto cancel = [&](const ModalRequest &request) {
        asked << request.name;
        return 0;
    };
    for (int i = 0; i < 2; ++i) {
        runner().answerWith(cancel);
        document->menuPNewShootDay(nullptr);
    }
    EXPECT_EQ(asked, (QStringList{"AddShootDayWindowController", "AddShootDayWindowController"}));
    QList<ShootDaysMainWindowController *> open;
    for (WindowController *c : document->windowControllers())
        if (auto *w = dynamic_cast<ShootDaysMainWindowController *>(c))
            open << w;
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(open.front()->window()->isVisible());
    // Its days were fetched when it opened.
    EXPECT_EQ(open.front()->viewController()->shootDays().size(), 1);
}

// The clip number, editor description and episode columns follow the production's settings and episodes.
TEST_F(ShootDaysInDocument, ConfigureShowsTheSlateColumnsTheProductionUses)
{
    const auto column = [&](QTableView *table, const QString &caption) {
        for (int c = 0; c < table->model()->columnCount(); ++c)
            if (table->model()->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        return -1;
    };
    struct Case {
        const char *hideClipNumbers, *useEditorDescription;
        int episodes;
        bool clipShown, descriptionShown, episodeShown;
    } cases[] = {
        {"", "", 1, true, true, false},  {"1", "1", 1, false, true, false}, {"0", "0", 1, true, false, false},
        {"2", "", 1, true, true, false}, {"1", "0", 2, false, false, true},
    };
    auto &p = *document->currentProduction();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.hideClipNumbers << "/" << c.useEditorDescription << "/" << c.episodes);
        p.setSettingValueForKey(QString::fromLatin1(c.hideClipNumbers), KORVANEHideClipNumbers);
        p.setSettingValueForKey(QString::fromLatin1(c.useEditorDescription), KORVANEUseEditorDescriptionFlag);
        while (p.totalEpisodes() < c.episodes)
            file->insert<Episode>(
                [&](Episode &e) { e.setEpisodeNumber(QString::number(p.totalEpisodes() + 1)); });
        vc->configure();
        QTableView *slates = vc->lstSlates;
        EXPECT_EQ(!slates->isColumnHidden(column(slates, QStringLiteral("Clip"))), c.clipShown);
        EXPECT_EQ(!slates->isColumnHidden(column(slates, QStringLiteral("Editor's Description"))),
                  c.descriptionShown);
        for (QTableView *t : {vc->lstSlatesFixed, vc->lstWildTracksFixed})
            EXPECT_EQ(!t->isColumnHidden(column(t, QStringLiteral("Episode"))), c.episodeShown);
        // The fixed tables keep their own columns.
        EXPECT_TRUE(vc->lstSlatesFixed->isColumnHidden(column(slates, QStringLiteral("Clip"))));
    }
}

// A table scrolled away from its first row is scrolled back before the window closes, a moment later.
TEST_F(ShootDaysInDocument, ClosingScrollsTheTablesBackFirst)
{
    ProductionBuilder &b = *file;
    for (int i = 0; i < 40; ++i) {
        auto shot = b.addShot(nullptr, vc->currentlyEditingShootDay(), QStringLiteral("%1").arg(20 + i));
        shot->setSortOrder(10 + i);
        shot->save();
        b.addTake(shot, 1);
    }
    document->menuShootDays(nullptr);
    ShootDaysMainWindowController *window = document->windowControllerOfType<ShootDaysMainWindowController>();
    ASSERT_NE(window, nullptr);
    ShootDaysViewController *days = window->viewController();
    // The day chosen again shows the slates added since.
    days->lstShootDays->selectionModel()->clearSelection();
    days->lstShootDays->setCurrentIndex(
        days->shootDayListModel()->index(days->shootDayListModel()->rowOfStripBoardDayUUID(
            vc->currentlyEditingShootDay()->stripBoardDayUUID())));
    ASSERT_GT(days->shots().size(), 40);
    days->lstSlates->scrollToBottom();
    QCoreApplication::processEvents();
    ASSERT_GT(days->lstSlates->indexAt(QPoint(1, 1)).row(), 0);

    QPointer<ShootDaysMainWindowController> alive(window);
    EXPECT_FALSE(window->window()->close()) << "the user's close waits";
    EXPECT_EQ(days->lstSlates->indexAt(QPoint(1, 1)).row(), 0);
    EXPECT_TRUE(DocumentTest::waitFor([&] { return alive.isNull(); }));

    // At the top already: it closes at once.
    document->menuShootDays(nullptr);
    window = document->windowControllerOfType<ShootDaysMainWindowController>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->window()->close());
}

// The start-shooting button offers itself only on a day with nothing logged.
TEST_F(ShootDaysInDocument, StartShootingShowsOnlyOnADayWithoutRows)
{
    EXPECT_TRUE(vc->cmdStartShooting->isHidden());
    const QString empty = file->addShootDay(2)->stripBoardDayUUID();
    vc->setCurrentlyEditingShootDay(document->currentProduction()->getStripBoardDayForUUID(empty));
    EXPECT_FALSE(vc->cmdStartShooting->isHidden());
    vc->setCurrentlyEditingShootDay(vc->shootDays().front());
    EXPECT_TRUE(vc->cmdStartShooting->isHidden());
}

// The day's report options, chosen from Production > Report Options while the window shows a day: each item
// stores its setting and shows it with its check mark, a production that never stored one turning it on
// first; with no day shown the items are disabled and the commands change nothing.
TEST_F(ShootDaysInDocument, TheReportOptionsSwitchWhileADayIsShown)
{
    const struct {
        const char *item;
        const QString &key;
    } options[] = {
        {"Coverage Includes All Photos", KORVANECoverageIncludeAllPhotosFlag},
        {"Editor's Log: Circled Takes Only", KORVANEEditorLogCircleOnlyFlag},
        {"Editor's Log: Red Circled Takes Only", KORVANEEditorLogRedCircleOnlyFlag},
        {"Timecode Log: Circled Takes Only", KORVANETimeCodeCircleOnlyFlag},
        {"Timecode Log Photos: Circled Takes Only", KORVANETimeCodePhotoCircleOnlyFlag},
    };
    Production &production = *document->currentProduction();
    // The editor's log option was stored off before; the others never were.
    production.setSettingValueForKey(QStringLiteral("0"), KORVANEEditorLogCircleOnlyFlag);
    controller->updateMenusForFrontDocument();
    for (const auto &option : options) {
        SCOPED_TRACE(option.item);
        QAction *item = menuItem(controller->mainMenu(), QString::fromUtf8(option.item));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        EXPECT_FALSE(item->isChecked());
        item->trigger();
        EXPECT_EQ(production.settingValueForKey(option.key), QStringLiteral("1"));
        EXPECT_TRUE(item->isChecked());
        item->trigger();
        EXPECT_EQ(production.settingValueForKey(option.key), QStringLiteral("0"));
        EXPECT_FALSE(item->isChecked());
        item->trigger();
    }
    // Each item switched its own setting: all are on now.
    for (const auto &option : options)
        EXPECT_EQ(production.settingValueForKey(option.key), QStringLiteral("1")) << option.item;

    vc->setCurrentlyEditingShootDay(nullptr);
    controller->updateMenusForFrontDocument();
    for (const auto &option : options) {
        SCOPED_TRACE(option.item);
        QAction *item = menuItem(controller->mainMenu(), QString::fromUtf8(option.item));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isEnabled());
    }
    // The commands check for the day themselves.
    document->coverageIncludeAllPhotos(controller->menuCoverageIncludeAllPhotos);
    document->circleTakesOnlyChanged(controller->menuREditorLogCircleOnly);
    EXPECT_EQ(production.settingValueForKey(KORVANECoverageIncludeAllPhotosFlag), QStringLiteral("1"));
    EXPECT_EQ(production.settingValueForKey(KORVANEEditorLogCircleOnlyFlag), QStringLiteral("1"));
}

// Reports > Daily Reports > "Daily Clip Bin File..." writes the day's clip-bin text into the folder chosen in
// the save panel, named after the production and the day's title whatever name was typed there.
TEST_F(ShootDaysInDocument, TheClipBinFileIsNamedAfterTheProductionAndTheDay)
{
    QAction *item = menuItem(controller->mainMenu(), QStringLiteral("Daily Clip Bin File..."));
    ASSERT_NE(item, nullptr);
    controller->updateMenusForFrontDocument();
    ASSERT_TRUE(item->isEnabled());
    QTemporaryDir folder;
    runner().answerPanel(QDir(folder.path()).filePath(QStringLiteral("typed name.txt")));
    item->trigger();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Harbour Lights ClipBin Day Day 1.txt")});
    QFile file(QDir(folder.path()).filePath(QStringLiteral("Harbour Lights ClipBin Day Day 1.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.startsWith("Heading\nFIELD_DELIM\tTABS\n"));
    EXPECT_TRUE(text.contains("\nData\n14-1\t"));

    // A second unit's "Day 1" names its unit too: its file does not replace the main unit's.
    Production &production = *document->currentProduction();
    auto second = std::make_shared<Unit>();
    second->setProductionUUID(production.productionUUID());
    second->setTitle(QStringLiteral("Second/Unit"));
    second->setSortOrder(2);
    second->insertIntoDatabase(production.database(), true);
    vc->currentlyEditingShootDay()->setUnitUUID(second->unitUUID());
    vc->currentlyEditingShootDay()->save();
    runner().answerPanel(QDir(folder.path()).filePath(QStringLiteral("typed name.txt")));
    item->trigger();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Harbour Lights ClipBin Day Day 1 - SecondUnit.txt"),
                           QStringLiteral("Harbour Lights ClipBin Day Day 1.txt")}));
}

TEST_F(ShootDaysInDocument, AddingASlateOrAWildTrackAsksFirstAndOpensANewShotWindowOnTheDay)
{
    const QString empty = file->addShootDay(2)->stripBoardDayUUID();
    vc->setCurrentlyEditingShootDay(document->currentProduction()->getStripBoardDayForUUID(empty));
    ScriptedModalRunner &runner = ScriptedModalRunner::instance();
    struct Case {
        QPushButton *ShootDaysViewController::*button;
        int answer;
        bool opens;
        bool startShootingHidden; // afterwards
        const char *title;
        const char *message;
    } cases[] = {
        // NO changes nothing: for a slate it is the second button, for a wild track the first.
        {&ShootDaysViewController::cmdSlateAdd, 2, false, false, "Add Slate",
         "Are you sure you want to add a shot to shoot day: Day 2"},
        {&ShootDaysViewController::cmdWildTrackAdd, 1, false, false, "Add Wild Track",
         "Are you sure you want to add a wild track to shoot day: Day 2"},
        // A wild track leaves Start Shooting as it was; a slate hides it.
        {&ShootDaysViewController::cmdWildTrackAdd, 2, true, false, "Add Wild Track", nullptr},
        {&ShootDaysViewController::cmdStartShooting, 1, true, true, "Add Slate", nullptr},
    };
    int windows = int(shotWindows().size());
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.title) + " answer " + std::to_string(c.answer));
        QPushButton *button = (*vc).*c.button;
        // The button's own tab, as the user shows it.
        vc->tbTabs->setCurrentIndex(vc->indexOfTab(c.button == &ShootDaysViewController::cmdWildTrackAdd
                                                       ? QStringLiteral("wildTracksTab")
                                                       : QStringLiteral("slatesTab")));
        QCoreApplication::processEvents(); // the tab's page laid out
        ASSERT_TRUE(button->isVisible());
        runner.reset();
        runner.answer(c.answer);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(runner.asked().size(), 1);
        EXPECT_EQ(runner.lastAsked().title, QString::fromLatin1(c.title));
        if (c.message) {
            EXPECT_EQ(runner.lastAsked().message, QString::fromLatin1(c.message));
        }
        EXPECT_EQ(vc->cmdStartShooting->isHidden(), c.startShootingHidden);
        if (c.opens)
            ++windows;
        ASSERT_EQ(int(shotWindows().size()), windows);
        if (c.opens) {
            ShotWindowController *opened = shotWindows().back();
            ASSERT_TRUE(opened->currentShot());
            EXPECT_EQ(opened->currentShot()->stripBoardDayUUID(), empty);
            EXPECT_EQ(opened->currentShot()->isWildTrack(),
                      c.button == &ShootDaysViewController::cmdWildTrackAdd);
        }
    }
}

TEST_F(ShootDaysInDocument, ACreditStoredElsewhereShowsOnTheDaysScenesAtOnce)
{
    auto production = document->currentProduction();
    ASSERT_EQ(vc->scenes().size(), 1);
    const auto scene = vc->scenes().front();
    const int credited = ShootDayScenesModel::columnOf(QStringLiteral("todayPages"));
    EXPECT_EQ(vc->scenesModel()->index(0, credited).data().toString(), stringWithPages(0));
    // As the scene window's credit window stores a credit and says so.
    file->insert<SceneCredited>([&](SceneCredited &c) {
        c.setSceneUUID(scene->sceneUUID());
        c.setStripBoardDayUUID(vc->currentlyEditingShootDay()->stripBoardDayUUID());
        c.setEighthsCredited(3);
        c.setSecondsCredited(40);
    });
    NotificationCenter::defaultCenter().post(KorvaneSceneCreditedNotification, scene);
    EXPECT_EQ(vc->scenesModel()->index(0, credited).data().toString(), stringWithPages(3));
    EXPECT_FALSE(vc->lblTotalScenesCredited->text().isEmpty());
}

TEST_F(ShootDaysInDocument, OnlyTheCreatorAndTheDaysUnitCrewMayAddSlates)
{
    auto production = document->currentProduction();
    auto stranger =
        file->insert<Participant>([](Participant &p) { p.setFirstName(QStringLiteral("Visiting")); });
    const auto creator = production->currentUser();
    production->setCurrentUser(stranger);
    vc->setCurrentlyEditingShootDay(vc->shootDays().front());
    EXPECT_TRUE(vc->cmdSlateAdd->isHidden());
    EXPECT_TRUE(vc->cmdWildTrackAdd->isHidden());
    const QString empty = file->addShootDay(2)->stripBoardDayUUID();
    vc->setCurrentlyEditingShootDay(production->getStripBoardDayForUUID(empty));
    EXPECT_TRUE(vc->cmdStartShooting->isHidden()) << "starting to shoot adds a slate";
    production->setCurrentUser(creator);
    vc->setCurrentlyEditingShootDay(production->getStripBoardDayForUUID(empty));
    EXPECT_FALSE(vc->cmdSlateAdd->isHidden());
    EXPECT_FALSE(vc->cmdStartShooting->isHidden());
}

// Types into a field of a dialog as the user does: the field clicked, its text selected whole and replaced.
void typeInto(QLineEdit *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// The dialog asked for, on the screen as the user has it.
QDialog *shownDialog(const ModalRequest &request)
{
    auto *dialog = qobject_cast<QDialog *>(request.widget);
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    return dialog;
}

// The credit history as the table shows it: each row's day, its box, its pages and its time.
QStringList shownHistory(QTableView *history)
{
    QStringList rows;
    for (const QStringList &row : shownTableRows(history)) {
        const int r = int(rows.size());
        const bool ticked = history->model()->index(r, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        rows << QStringLiteral("%1 | %2 | %3 | %4")
                    .arg(row.value(0), ticked ? QStringLiteral("[x]") : QStringLiteral("[ ]"), row.value(2),
                         row.value(3));
    }
    return rows;
}

TEST_F(ShootDaysInDocument, TheCreditHistoryShowsEachCreditAndTheDayFollowsAtOnce)
{
    auto &runner = ScriptedModalRunner::instance();
    const QString day = QStringLiteral("Day 1 - Main Unit");
    vc->view()->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vc->view()->window()));
    const int scenesTab = vc->tbTabs->indexOf(vc->view()->findChild<QWidget *>(QStringLiteral("scenesTab")));
    QTest::mouseClick(vc->tbTabs->tabBar(), Qt::LeftButton, {},
                      vc->tbTabs->tabBar()->tabRect(scenesTab).center());
    ASSERT_EQ(shownTableRows(vc->lstScenesFixed).size(), 1);
    QTest::mouseClick(vc->lstScenesFixed->viewport(), Qt::LeftButton, {},
                      vc->lstScenesFixed->visualRect(vc->scenesModel()->index(0, 0)).center());
    ASSERT_TRUE(vc->cmdCreditScene->isEnabled());

    // The day's Credit button: half the scene, then the rest, which is fully credited.
    QStringList afterPart, afterRest;
    runner.answerWith([&](const ModalRequest &request) {
        QDialog *dialog = shownDialog(request);
        auto *history = dialog->findChild<QTableView *>(QStringLiteral("tvCreditedHistory"));
        EXPECT_TRUE(shownHistory(history).isEmpty());
        typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("tfNewEighths")), QStringLiteral("4"));
        typeInto(dialog->findChild<QLineEdit *>(QStringLiteral("tfNewSecondsOnly")), QStringLiteral("30"));
        auto *add = dialog->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
        QTest::mouseClick(add, Qt::LeftButton);
        afterPart = shownHistory(history);
        ScriptedModalRunner::instance().answer(2); // YES: fully credited
        QTest::mouseClick(add, Qt::LeftButton);
        afterRest = shownHistory(history);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
        return 1;
    });
    QTest::mouseClick(vc->cmdCreditScene, Qt::LeftButton);
    ASSERT_EQ(runner.pendingAnswers(), 0);
    EXPECT_EQ(afterPart, QStringList{QStringLiteral("%1 | [ ] | 4/8 | 0:30").arg(day)});
    ASSERT_EQ(afterRest.size(), 2);
    EXPECT_TRUE(afterRest.at(1).startsWith(day + QStringLiteral(" | [x] | 4/8")))
        << afterRest.at(1).toStdString();
    const int today = ShootDayScenesModel::columnOf(QStringLiteral("todayPages"));
    EXPECT_EQ(vc->scenesModel()->index(0, today).data().toString(), stringWithPages(8));

    // Opened again: both credits listed; a click on the first row's box moves the mark to it.
    QStringList reopened, moved;
    runner.answerWith([&](const ModalRequest &request) {
        QDialog *dialog = shownDialog(request);
        auto *history = dialog->findChild<QTableView *>(QStringLiteral("tvCreditedHistory"));
        reopened = shownHistory(history);
        if (reopened.size() == 2) {
            QTest::mouseClick(history->viewport(), Qt::LeftButton, {},
                              checkBoxPoint(history, history->model()->index(0, 1)));
            QTest::qWait(50);
            moved = shownHistory(history);
        }
        return 1;
    });
    QTest::mouseClick(vc->cmdCreditScene, Qt::LeftButton);
    ASSERT_EQ(runner.pendingAnswers(), 0);
    EXPECT_EQ(reopened.size(), 2);
    ASSERT_EQ(moved.size(), 2);
    EXPECT_TRUE(moved.at(0).contains(QStringLiteral("[x]"))) << moved.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(moved.at(1).contains(QStringLiteral("[ ]"))) << moved.join(QLatin1Char('\n')).toStdString();

    // A scene with no slate on the day, credited from its own window (no default day: the last one): the
    // open window lists it at once.
    auto other = file->addScene(QStringLiteral("31"), 12);
    runner.answerWith([&](const ModalRequest &request) {
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        ScriptedModalRunner::instance().answer(1); // NO: not fully credited
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdAdd")), Qt::LeftButton);
        return 1;
    });
    {
        SceneCreditWindowController credit(
            QStringLiteral("SceneCreditWindowController"), document->currentProduction(),
            document->currentProduction()->getSceneForUUID(other->sceneUUID()), nullptr);
        credit.runModal();
        credit.close();
    }
    QStringList numbers;
    for (const QStringList &row : shownTableRows(vc->lstScenesFixed))
        numbers << row.value(0);
    EXPECT_TRUE(numbers.contains(QStringLiteral("31"))) << numbers.join(QLatin1Char(',')).toStdString();
}

} // namespace
