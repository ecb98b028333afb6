// The production's log report commands, chosen from the Reports menu: the editor's log by scene of the
// episode in use, the production-wide lists, the full coverage and the clip-number log of the day the
// shoot-day window shows, printed through the print panel on the production's paper with the log's margins;
// a failed job is an Error alert.

#include "app/AppController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"
#include "support/DocumentFixture.h"
#include "support/InstalledAppController.h"
#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"
#include "support/ProductionBuilder.h"
#include "support/ShootDaysWindow.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <algorithm>

namespace {

// Inserts one record of type T in the production's database. The caller's fill sets the fields
// before the insert, so the row goes in complete, and the record comes back so that its UUID can
// be written into the next one. That makes the order of calls matter: a scene before its shot, a
// shot before its takes, a take before its clips.
template <class T, class Fill> std::shared_ptr<T> add(Production &production, Fill fill)
{
    auto record = std::make_shared<T>();
    fill(*record);
    record->insertIntoDatabase(production.database(), true);
    return record;
}

} // namespace

// Two scenes whose shot covers both list its clip once, under the first scene; the job runs on the
// production's letter paper with a 45-point left margin, which the shared set-up keeps afterwards.
TEST_F(DocumentTest, EditorsLogBySceneFromTheReportsMenu)
{
    InstalledAppController controller(&app);
    Document *document = newProduction(dir.filePath(QStringLiteral("Night Shift.korvaneqx")));
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    production.setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    // front() needs at least one episode, so this relies on a new production already holding one.
    const QString episode = production.episodes().front()->episodeUUID();
    // The episode in use is read from a user default whose key ends in the production's UUID. The
    // value comes first and the key second; both are strings, so swapping them would still
    // compile.
    UserDefaults::standard().setString(
        episode, QStringLiteral("QXLastSelectedEpisode%1").arg(production.productionUUID()));
    auto scene = [&](const QString &number, qint64 order) {
        return add<Scene>(production, [&](Scene &s) {
            s.setEpisodeUUID(episode);
            s.setSceneNumber(number);
            s.setSortOrder(order);
            s.setCurrentVersionFlag(true);
            s.setIncludedFlag(true);
        });
    };
    auto first = scene(QStringLiteral("7"), 1);
    auto second = scene(QStringLiteral("8"), 2);
    // The shot itself names the first scene alone. That the second scene is covered too is told by
    // the link rows added next.
    auto shot = add<Shot>(production, [&](Shot &s) {
        s.setEpisodeUUID(episode);
        s.setSceneUUID(first->sceneUUID());
        s.setSlates(QStringLiteral("31"));
        s.setShotType(QStringLiteral("Regular"));
    });
    // One link row per scene, both to the same shot. This is the duplicate case under test: a log
    // that walked the links without care would list slate 31 under scene 7 and again under scene
    // 8.
    for (const auto &covered : {first, second})
        add<ShotScene>(production, [&](ShotScene &link) {
            link.setShotUUID(shot->shotUUID());
            link.setSceneUUID(covered->sceneUUID());
        });
    auto camera = add<Camera>(production, [&](Camera &c) {
        c.setShotUUID(shot->shotUUID());
        c.setCameraTypeTitle(QStringLiteral("A"));
    });
    auto take = add<Take>(production, [&](Take &t) {
        t.setShotUUID(shot->shotUUID());
        t.setTakeNumber(1);
        t.setDisplayTakeNumber(QStringLiteral("1"));
    });
    // The description hangs on the camera's setting, not on the take or the clip. A take reaches
    // it through a TakeCameraSetting row, and the clip names that row, so the text is printed only
    // if the whole chain is joined up.
    auto setting = add<CameraSetting>(production, [&](CameraSetting &s) {
        s.setCameraUUID(camera->cameraUUID());
        s.setEditorDescription(QStringLiteral("Both doors open"));
    });
    auto link = add<TakeCameraSetting>(production, [&](TakeCameraSetting &l) {
        l.setTakeUUID(take->takeUUID());
        l.setCameraSettingUUID(setting->cameraSettingUUID());
    });
    add<Clip>(production, [&](Clip &c) {
        c.setTakeUUID(take->takeUUID());
        c.setCameraUUID(camera->cameraUUID());
        c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        c.setClipStatus(QStringLiteral("Circle"));
        c.setTakeComplete(true);
    });
    // A second take not marked Complete: left out, and counted on the page.
    auto secondTake = add<Take>(production, [&](Take &t) {
        t.setShotUUID(shot->shotUUID());
        t.setTakeNumber(2);
        t.setDisplayTakeNumber(QStringLiteral("2"));
    });
    // The second take uses the same camera setting through a link row of its own, so the two takes
    // differ in number, clip status and the Complete mark but not in camera or description.
    auto secondLink = add<TakeCameraSetting>(production, [&](TakeCameraSetting &l) {
        l.setTakeUUID(secondTake->takeUUID());
        l.setCameraSettingUUID(setting->cameraSettingUUID());
    });
    add<Clip>(production, [&](Clip &c) {
        c.setTakeUUID(secondTake->takeUUID());
        c.setCameraUUID(camera->cameraUUID());
        c.setTakeCameraSettingUUID(secondLink->takeCameraSettingUUID());
        c.setClipStatus(QStringLiteral("Active"));
        c.setTakeComplete(false);
    });

    const QString path = dir.filePath(QStringLiteral("by scene.pdf"));
    QMarginsF margins;
    runner().reset();
    // The address of margins is handed over here and the value is read after the command has run,
    // so it must live until then. It starts as zero on all sides; if no panel came up, the
    // comparison below would fail.
    answerPrintPanelToFile(path, -1, {}, &margins);
    QAction *item = menuItemOnPath(controller.mainMenu(),
                                   {QStringLiteral("Reports"), QStringLiteral("Editor's Log by Scene...")});
    ASSERT_NE(item, nullptr);
    // The PDF is loaded straight afterwards with no wait, so the command has to run to its end,
    // panel and printing included, inside trigger().
    item->trigger();
    // QMarginsF takes left, top, right, bottom: 45 points at the left, 35 at the right.
    EXPECT_EQ(margins, QMarginsF(45, 20, 35, 10));
    EXPECT_EQ(PrintInfo::shared().leftMargin(), 45);
    // Letter paper in points: 8.5 x 72 = 612 wide and 11 x 72 = 792 high.
    EXPECT_EQ(PrintInfo::shared().paperSize(), QSizeF(612, 792));
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    // A single page is required, since the positions compared below mean something only between
    // words of the same page.
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage page = pdf.page(0);
    EXPECT_TRUE(page.findPhrase(QStringLiteral("EDITOR'S LOG BY SCENE")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Both doors open")));
    EXPECT_FALSE(page.findWord(QStringLiteral("SU"))) << "no setup column by scene";
    // how many takes were left out, why, which, and where the default is changed
    const auto note = page.findPhrase(QStringLiteral("1 take clip of the episode is not marked Complete"));
    // The test stops here if the note is missing, because its position is used below as the line
    // between the log's rows and the note.
    ASSERT_TRUE(note) << page.wordsJoined().toStdString();
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Default Take as Complete")));
    EXPECT_TRUE(page.wordsJoined().contains(
        QStringLiteral("Not marked Complete: scenes 7 and 8, slate 31 take 2 (camera A).")))
        << page.wordsJoined().toStdString();
    // The slate of two scenes is listed once; the note names its take left out once.
    const QList<PdfWord> slates = page.findAllWords(QStringLiteral("31"));
    // Counts the slate above the note, where a smaller top means higher on the page. Listed once,
    // the shot gives 1 here; listed under both scenes it would give 2.
    EXPECT_EQ(std::count_if(slates.cbegin(), slates.cend(),
                            [&](const PdfWord &word) { return word.box.top() < note->box.top(); }),
              1)
        << page.wordsJoined().toStdString();
    // The second 31 is the one inside the note, "slate 31 take 2": one in the rows and one in the
    // note make 2.
    EXPECT_EQ(slates.size(), 2) << page.wordsJoined().toStdString();
}

// Each of the production-wide lists prints through the print panel on the production's paper with margins
// of 35 points at the sides.
TEST_F(DocumentTest, ProductionListsFromTheReportsMenu)
{
    InstalledAppController controller(&app);
    Document *document = newProduction(dir.filePath(QStringLiteral("Lists.korvaneqx")));
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    UserDefaults::standard().setString(
        production.episodes().front()->episodeUUID(),
        QStringLiteral("QXLastSelectedEpisode%1").arg(production.productionUUID()));
    // The menu text and the printed heading are kept as a pair because one does not follow from
    // the other: "Timing..." prints as TIMING REPORT, and "Report to the Editor..." as EDITOR
    // REPORT.
    struct Case {
        const char *item;
        const char *title;
    };
    const Case cases[] = {{"Camera Rolls...", "CAMERA ROLLS"},
                          {"Sound Rolls...", "SOUND ROLLS"},
                          {"Wild Tracks...", "WILD TRACKS"},
                          {"Timing...", "TIMING REPORT"},
                          {"Report to the Editor...", "EDITOR REPORT"}};
    for (const Case &c : cases) {
        // The dots of the menu text are dropped, so "Camera Rolls..." prints to "Camera
        // Rolls.pdf". With a file for each list, a command that printed nothing cannot pass on the
        // PDF of the list before it.
        const QString path =
            dir.filePath(QString::fromLatin1(c.item).remove(QLatin1Char('.')) + QStringLiteral(".pdf"));
        // Declared inside the loop so that each list starts from zero margins and not from those
        // of the list before.
        QMarginsF margins;
        runner().reset();
        answerPrintPanelToFile(path, -1, {}, &margins);
        QAction *item =
            menuItemOnPath(controller.mainMenu(), {QStringLiteral("Reports"), QString::fromLatin1(c.item)});
        // An ASSERT leaves the whole test, not just this turn of the loop, so the lists after a
        // failing one are not tried; the item's text in the message tells which one it was.
        ASSERT_NE(item, nullptr) << c.item;
        item->trigger();
        // The lists have 35 points on the left where the editor's logs have 45; the other three
        // sides are the same.
        EXPECT_EQ(margins, QMarginsF(35, 20, 35, 10)) << c.item;
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << c.item << ": " << pdf.error().toStdString();
        EXPECT_TRUE(pdf.page(0).findPhrase(QString::fromLatin1(c.title))) << c.item;
        // The test adds no rolls, tracks or takes, so this also holds each list to printing one
        // headed and numbered page for a production as it is when new.
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Page 1 of 1"))) << c.item;
    }
}

namespace {

// The application delegate with a master data folder.
class MasterFolderServices : public TestAppServices {
public:
    // Read afresh on each call of masterDataFolder(), so a test can point the same services at
    // another folder between two runs of a command.
    QString folder;
    QString masterDataFolder() const override { return folder; }
};

} // namespace

// Full coverage writes one file per scene with photos of kept takes into the wrap reports folder, its scene
// number made safe for a file name, and says how many it wrote; a folder that cannot be made is an error and
// nothing is written.
TEST_F(DocumentTest, FullCoverageIntoTheWrapReportsFolder)
{
    // Declared before the controller that is given its address, so it is destroyed after it.
    MasterFolderServices services;
    services.folder = dir.filePath(QStringLiteral("Master"));
    InstalledAppController controller(&services);
    Document *document = newProduction(dir.filePath(QStringLiteral("Night Shift.korvaneqx")));
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    const QString episode = production.episodes().front()->episodeUUID();
    UserDefaults::standard().setString(
        episode, QStringLiteral("QXLastSelectedEpisode%1").arg(production.productionUUID()));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Encodes the picture into the jpeg byte array through the buffer; each photo record below is
    // given these same encoded bytes.
    image.save(&buffer, "JPEG");
    // Builds a scene with one shot, its link, one take, one clip and one photo. The clip is marked
    // Complete each time, so between the scenes only the number, the order and the clip status
    // differ, and the status alone decides whether the take counts as kept.
    const auto sceneWithPhoto = [&](const QString &number, qint64 order, const QString &status) {
        auto scene = add<Scene>(production, [&](Scene &s) {
            s.setEpisodeUUID(episode);
            s.setSceneNumber(number);
            s.setSortOrder(order);
            s.setCurrentVersionFlag(true);
            s.setIncludedFlag(true);
        });
        auto shot = add<Shot>(production, [&](Shot &s) {
            s.setEpisodeUUID(episode);
            s.setSceneUUID(scene->sceneUUID());
            s.setSlates(number + QStringLiteral("A"));
            s.setShotType(QStringLiteral("Regular"));
        });
        add<ShotScene>(production, [&](ShotScene &link) {
            link.setShotUUID(shot->shotUUID());
            link.setSceneUUID(scene->sceneUUID());
        });
        auto take = add<Take>(production, [&](Take &t) {
            t.setShotUUID(shot->shotUUID());
            t.setTakeNumber(1);
            t.setDisplayTakeNumber(QStringLiteral("1"));
        });
        add<Clip>(production, [&](Clip &c) {
            c.setTakeUUID(take->takeUUID());
            c.setClipStatus(status);
            c.setTakeComplete(true);
        });
        // The photo belongs to the take while the status is on the clip, so the command has to go
        // through the take to know whether a photo is of a kept one.
        add<TakePhoto>(production, [&](TakePhoto &photo) {
            photo.setTakeUUID(take->takeUUID());
            photo.setPhoto(jpeg);
        });
    };
    // Circle and Hold count as kept and Active does not: scenes 12/13, ../14 and 1213 get a file
    // each, and scene 15 gets none although it has a photo.
    sceneWithPhoto(QStringLiteral("12/13"), 1, QStringLiteral("Circle"));
    // The number holds dots and a slash, which would be taken as part of a path; the expected file
    // name has just 14.
    sceneWithPhoto(QStringLiteral("../14"), 2, QStringLiteral("Hold"));
    sceneWithPhoto(QStringLiteral("15"), 3, QStringLiteral("Active"));
    sceneWithPhoto(QStringLiteral("1213"), 4, QStringLiteral("Circle")); // reads as 12/13 does, made safe

    QAction *item =
        menuItemOnPath(controller.mainMenu(), {QStringLiteral("Reports"), QStringLiteral("Full Coverage")});
    ASSERT_NE(item, nullptr);
    runner().reset();
    runner().answerWith([](const ModalRequest &) { return 1; });
    // No print panel is answered here: this command writes straight into its folder, unlike the
    // log and list commands.
    item->trigger();
    // The master data folder, then the production's name, then Wrap Reports. The test makes none
    // of these folders itself.
    const QString folder = services.folder + QStringLiteral("/Night Shift/Wrap Reports");
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // The files are in name order, not in the order written: "1213 (2).pdf" sorts ahead of
    // "1213.pdf" because a space comes before a dot.
    EXPECT_EQ(files, QStringList({QStringLiteral("Night Shift COVERAGE SCENE 1213 (2).pdf"),
                                  QStringLiteral("Night Shift COVERAGE SCENE 1213.pdf"),
                                  QStringLiteral("Night Shift COVERAGE SCENE 14.pdf")}))
        << files.join(QLatin1Char('|')).toStdString();
    // Only files count here, so the production's own subfolder does not disturb the zero.
    EXPECT_EQ(QDir(services.folder).entryList(QDir::Files).size(), 0) << "nothing outside the folder";
    ASSERT_FALSE(runner().asked().isEmpty());
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Full Coverage"));
    EXPECT_TRUE(runner().lastAsked().message.contains(QStringLiteral("3 coverage report(s)")))
        << runner().lastAsked().message.toStdString();
    const PdfText pdf = PdfText::load(folder + QStringLiteral("/Night Shift COVERAGE SCENE 1213.pdf"));
    ASSERT_TRUE(pdf.isValid());
    // The heading keeps the number as it was typed; only the file name is altered. It also shows
    // that 12/13, first in the sort order, got the plain name.
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("COVERAGE SCENE 12/13")));
    // The other scene keeps a file of its own.
    const PdfText other = PdfText::load(folder + QStringLiteral("/Night Shift COVERAGE SCENE 1213 (2).pdf"));
    ASSERT_TRUE(other.isValid());
    EXPECT_TRUE(other.page(0).findPhrase(QStringLiteral("COVERAGE SCENE 1213")));
    EXPECT_FALSE(other.page(0).findPhrase(QStringLiteral("COVERAGE SCENE 12/13")));

    // The master data folder lies under a file: the folder cannot be made.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    // Opening for writing creates the file, and closing leaves it on the disk, empty. No folder
    // can be made beneath a path that is a regular file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The next run of the same menu item picks this up, as the services return the folder's
    // current value.
    services.folder = blocker.fileName();
    runner().reset();
    runner().answerWith([](const ModalRequest &) { return 1; });
    item->trigger();
    ASSERT_FALSE(runner().asked().isEmpty());
    EXPECT_NE(runner().lastAsked().title, QStringLiteral("Full Coverage"));
    // Title and message are joined, so the word may stand in either of them.
    EXPECT_TRUE((runner().lastAsked().title + runner().lastAsked().message).contains(QStringLiteral("Error")))
        << runner().lastAsked().title.toStdString();
    // The services are local to this test, so the shared pointer goes back to the fixture's own
    // before they are destroyed.
    AppServices::setShared(&app);
}

// A print job that fails (not a cancel) ends in the Error alert, for each log and list command; a cancelled
// panel prints nothing and says nothing.
TEST_F(DocumentTest, AFailedLogReportJobShowsTheErrorAlertAndACancelNothing)
{
    InstalledAppController controller(&app);
    Document *document = newProduction(dir.filePath(QStringLiteral("Failing.korvaneqx")));
    ASSERT_NE(document, nullptr);
    Production &production = *document->currentProduction();
    UserDefaults::standard().setString(
        production.episodes().front()->episodeUUID(),
        QStringLiteral("QXLastSelectedEpisode%1").arg(production.productionUUID()));
    // The parent folder does not exist, so the PDF cannot be opened for writing and the job fails
    // at its start.
    const QString nowhere = dir.filePath(QStringLiteral("no such folder/report.pdf"));
    for (const char *text : {"Editor's Log by Scene...", "Camera Rolls...", "Sound Rolls...",
                             "Wild Tracks...", "Timing...", "Report to the Editor..."}) {
        QAction *item =
            menuItemOnPath(controller.mainMenu(), {QStringLiteral("Reports"), QString::fromLatin1(text)});
        ASSERT_NE(item, nullptr) << text;
        // Each command fails first and is cancelled second, on the same menu item.
        for (const bool cancel : {false, true}) {
            // Clears the requests of the run before. Without it the Error alert of the failing run
            // would still be in the list when the cancelled run checks that there is none.
            runner().reset();
            // Answers are given in the order they will be asked for: the panel's first, then the
            // alert's. A cancel is the single answer 0, as no alert is to follow it.
            if (cancel)
                runner().answer(0);
            else
                answerPrintPanelToFile(nowhere);
            if (!cancel)
                runner().answer(1); // the Error alert's OK
            item->trigger();
            QStringList titles;
            for (const ModalRequest &request : runner().asked())
                titles << request.title;
            if (cancel) {
                EXPECT_FALSE(titles.contains(QStringLiteral("Error")))
                    << text << ": " << titles.join('|').toStdString();
            } else {
                ASSERT_TRUE(titles.contains(QStringLiteral("Error")))
                    << text << ": " << titles.join('|').toStdString();
                // The panel is among the requests too; the alert comes after it and so is the
                // last.
                const ModalRequest &alert = runner().asked().last();
                EXPECT_TRUE(alert.message.contains(QStringLiteral("print job cannot be started")))
                    << text << ": " << alert.message.toStdString();
            }
            EXPECT_FALSE(QFile::exists(nowhere)) << text;
        }
    }
}

// Reports > Daily Editor's Log by Clip Number prints the day chosen in the shoot-day window in the order of
// the item chosen, on the production's paper with the log's margins; with no day shown it says how to
// choose one.
TEST_F(DocumentTest, ClipNumberEditorsLogOfTheDayShownInTheShootDayWindow)
{
    // The file stays in the builder's folder while the document has it open.
    auto builder = std::make_unique<ProductionBuilder>(QStringLiteral("Clip Numbers.korvaneqx"), app.account);
    const QString file = builder->path();
    QString dayUUID;
    {
        // The records made in this block are released at its end, before the document opens the
        // file. Only the day's UUID is carried out of it, to choose the day later.
        ProductionBuilder &made = *builder;
        made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        auto day = made.addShootDay(1);
        dayUUID = day->stripBoardDayUUID();
        auto scene = made.addScene(QStringLiteral("4"));
        const auto roll = [&](const QString &number) {
            return made.insert<CameraRoll>([&](CameraRoll &r) { r.setRollNumber(number); });
        };
        // The roll numbers run against the order of the shots, so that the two menu items must
        // give different results: slate 4A with CLIP1 is on roll A2, and slate 4B with CLIP2 on
        // roll A1. By shot CLIP1 comes first, by roll CLIP2.
        const auto rollA = roll(QStringLiteral("A2")), rollB = roll(QStringLiteral("A1"));
        int n = 0;
        for (const auto &cameraRoll : {rollA, rollB}) {
            // Uses n before the clip below raises it: 0 gives slate 4A, then 1 gives 4B.
            auto shot = made.addShot(scene, day, QStringLiteral("4%1").arg(QChar(u'A' + n)));
            auto camera = made.insert<Camera>([&](Camera &c) {
                c.setShotUUID(shot->shotUUID());
                c.setCameraTypeTitle(QStringLiteral("A"));
            });
            auto take = made.addTake(shot, 1);
            auto setting = made.insert<CameraSetting>(
                [&](CameraSetting &cs) { cs.setCameraUUID(camera->cameraUUID()); });
            auto link = made.insert<TakeCameraSetting>([&](TakeCameraSetting &l) {
                l.setTakeUUID(take->takeUUID());
                l.setCameraSettingUUID(setting->cameraSettingUUID());
            });
            made.insert<Clip>([&](Clip &c) {
                c.setTakeUUID(take->takeUUID());
                c.setCameraUUID(camera->cameraUUID());
                c.setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                // Raises n first, so the clips are numbered from 1: CLIP1 for slate 4A, CLIP2 for
                // 4B.
                c.setClipNumber(QStringLiteral("CLIP%1").arg(++n));
                c.setClipStatus(QStringLiteral("Circle"));
                c.setTakeComplete(true);
                c.setCameraRollUUID(cameraRoll->cameraRollUUID());
            });
        }
    }
    InstalledAppController controller(&app);
    Document *document = open(file);
    ASSERT_NE(document, nullptr);
    const QString submenu = QStringLiteral("Daily Editor's Log by Clip Number");
    QAction *shotOrder = menuItemOnPath(controller.mainMenu(),
                                        {QStringLiteral("Reports"), submenu, QStringLiteral("Shot Order")});
    QAction *rollOrder = menuItemOnPath(
        controller.mainMenu(), {QStringLiteral("Reports"), submenu, QStringLiteral("Camera Roll Order")});
    ASSERT_NE(shotOrder, nullptr);
    ASSERT_NE(rollOrder, nullptr);

    runner().reset();
    runner().answerWith([](const ModalRequest &) { return 1; });
    shotOrder->trigger();
    // Exactly one request: the message about the day, with no print panel before or after it.
    ASSERT_EQ(runner().asked().size(), 1);
    EXPECT_EQ(runner().asked().front().title, QStringLiteral("Daily Editor's Log"));

    // From here on a day is shown, so the same menu items that only gave a message now print.
    ShootDaysViewController *days = showShootDay(controller.mainMenu(), *document, dayUUID);
    ASSERT_NE(days, nullptr);

    // Pairs each menu item with the clip that has to stand higher on its page.
    for (const auto &[item, first] : {std::pair{shotOrder, "CLIP1"}, std::pair{rollOrder, "CLIP2"}}) {
        const QString path = dir.filePath(item->objectName() + QStringLiteral(".pdf"));
        QMarginsF margins;
        runner().reset();
        answerPrintPanelToFile(path, -1, {}, &margins);
        item->trigger();
        EXPECT_EQ(margins, QMarginsF(45, 20, 35, 10));
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        const PdfPage page = pdf.page(0);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("DAILY EDITOR'S LOG")));
        EXPECT_TRUE(page.findPhrase(QStringLiteral("CLIP #")));
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Day 1 -")));
        const auto one = page.findWord(QStringLiteral("CLIP1"));
        const auto two = page.findWord(QStringLiteral("CLIP2"));
        // Both words must be there before their boxes are compared.
        ASSERT_TRUE(one && two);
        // Compares two truth values, so one line serves both orders. For Shot Order the right side
        // is true and CLIP1 must be above CLIP2; for Camera Roll Order it is false and CLIP1 must
        // not be above.
        EXPECT_EQ(one->box.top() < two->box.top(), QString::fromLatin1(first) == QStringLiteral("CLIP1"))
            << item->text().toStdString();
    }
}
