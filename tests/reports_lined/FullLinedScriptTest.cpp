// Production > Reports > the full facing and lined script, the full script, the facing pages and the lined
// script: the files written from the chosen folder, their pages read back, how a long script is split into
// files, and a run that cannot write its file.

#include "app/AppController.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/util/StringUtil.h"
#include "support/DocumentFixture.h"
#include "support/MenuItems.h"
#include "support/PdfOverprint.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/ReportLayouts.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>

namespace {

class FullLinedScriptTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The page layout settings are kept in the master database.
        app.master =
            std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
        made = std::make_unique<ProductionBuilder>(QStringLiteral("Night Shift.korvaneqx"), app.account);
        made->production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        auto type = made->addCameraType(QStringLiteral("A"), 1);
        // Three script pages; scene 1 on page 1, scene 2 over pages 2 and 3, lined on page 2.
        auto one = made->addScene(QStringLiteral("1"));
        made->addScriptPart(one, 1, QStringLiteral("INT. CABIN - NIGHT"));
        made->addScriptPart(one, 2, QStringLiteral("Snow against the glass."));
        auto two = made->addScene(QStringLiteral("2"));
        two->setScriptPageNumber(QStringLiteral("2"));
        two->save();
        made->addScriptPart(two, 1, QStringLiteral("EXT. CABIN - NIGHT"));
        auto door = made->addScriptPart(two, 2, QStringLiteral("The door swings in the wind."));
        auto last = made->addScriptPart(two, 2, QStringLiteral("Tracks lead away into the trees."));
        last->setPageNumber(QStringLiteral("3"));
        last->save();
        auto shot = made->addShot(two, nullptr, QStringLiteral("2A"));
        auto take = made->addTake(shot, 1);
        auto camera = made->insert<Camera>([&](Camera &c) {
            c.setShotUUID(shot->shotUUID());
            c.setCameraTypeUUID(type->cameraTypeUUID());
        });
        auto setting =
            made->insert<CameraSetting>([&](CameraSetting &c) { c.setCameraUUID(camera->cameraUUID()); });
        auto link = made->insert<TakeCameraSetting>([&](TakeCameraSetting &t) {
            t.setTakeUUID(take->takeUUID());
            t.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        auto clip = made->addClip(take);
        clip->setCameraUUID(camera->cameraUUID());
        clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        clip->setTakeComplete(true);
        clip->save();
        auto line = made->insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(camera->cameraUUID()); });
        made->insert<CameraLinePart>([&](CameraLinePart &p) {
            p.setCameraLineUUID(line->cameraLineUUID());
            p.setScriptPartUUIDStart(door->scriptPartUUID());
            p.setSceneUUID(two->sceneUUID());
            p.setLineType(1);
        });
        file = made->path();
    }
    void TearDown() override
    {
        DocumentController::sharedDocumentController().closeAllDocuments();
        made.reset();
        DocumentTest::TearDown();
    }
    // A second take of the production's shot, on its camera, not marked complete.
    void addTakeNotComplete()
    {
        auto shot = made->production()->getShotForUUID(
            made->db()->scalar(QStringLiteral("SELECT ShotUUID FROM tblShot")).toString());
        ASSERT_NE(shot, nullptr);
        auto second = made->addTake(shot, 2);
        const QString setting =
            made->db()->scalar(QStringLiteral("SELECT CameraSettingUUID FROM tblCameraSetting")).toString();
        auto link = made->insert<TakeCameraSetting>([&](TakeCameraSetting &t) {
            t.setTakeUUID(second->takeUUID());
            t.setCameraSettingUUID(setting);
        });
        auto clip = made->addClip(second);
        clip->setCameraUUID(
            made->db()->scalar(QStringLiteral("SELECT CameraUUID FROM tblCamera")).toString());
        clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        clip->setTakeComplete(false);
        clip->save();
    }
    Document *openMenu()
    {
        AppServices::setShared(&app);
        DocumentController::sharedDocumentController().installInApplication(&controller);
        return open(file);
    }
    // Runs the item with the save panel answered by `chosen` and the page layout accepted.
    void run(const QString &itemText, const QString &chosen)
    {
        QAction *item = menuItem(controller.mainMenu(), itemText);
        ASSERT_NE(item, nullptr) << itemText.toStdString();
        runner().reset();
        runner().answerPanel(chosen);
        runner().answerWith([](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("PageLayoutPanel"));
            return int(QDialog::Accepted);
        });
        item->trigger();
    }

    // Runs the item as run() does, then reads the message it ends with and answers it.
    QString runToItsMessage(const QString &itemText)
    {
        QString message;
        runner().reset();
        runner().answerPanel(dir.filePath(QStringLiteral("LinedScript.txt")));
        runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
        runner().answerWith([&](const ModalRequest &request) {
            message = request.message;
            return 1;
        });
        QAction *item = menuItem(controller.mainMenu(), itemText);
        EXPECT_NE(item, nullptr) << itemText.toStdString();
        if (item)
            item->trigger();
        return message;
    }

    AppController controller;
    std::unique_ptr<ProductionBuilder> made;
    QString file;
};

TEST_F(FullLinedScriptTest, FacingAndLinedPagesOfTheWholeScriptInOneFile)
{
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    PrintInfo before = PrintInfo::shared();
    before.setTopMargin(66);
    PrintInfo::setShared(before);
    run(QStringLiteral("Full Facing and Lined Script..."), dir.filePath(QStringLiteral("LinedScript.txt")));
    ASSERT_EQ(runner().pendingAnswers(), 0);
    const QString path = dir.filePath(QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf"));
    ASSERT_TRUE(QFile::exists(path));
    const PdfText pdf = PdfText::load(path);
    // Lined 1, facing 2, lined 2, lined 3: page 2 alone has a take to face it.
    ASSERT_EQ(pdf.pageCount(), 4);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Snow against the glass.")));
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("2 (1 of 1)")));
    EXPECT_TRUE(pdf.page(2).findWord(QStringLiteral("2A")));
    EXPECT_TRUE(pdf.page(3).findPhrase(QStringLiteral("Tracks lead away into the trees.")));
    // The shared page set-up is as it was, and the file is opened.
    EXPECT_EQ(PrintInfo::shared(), before);
    EXPECT_TRUE(waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::OpenUrl; }));
    // Nothing of the run's page files is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Page*.pdf")}, QDir::Files), QStringList());
}

TEST_F(FullLinedScriptTest, TheOtherFormsAndTheirNames)
{
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    struct Case {
        QString item;
        QString file;
        int pages;
    };
    for (const Case &c :
         {Case{QStringLiteral("Full Unlined Script..."), QStringLiteral("Night Shift Unlined Script.pdf"), 3},
          Case{QStringLiteral("Full Facing Pages..."), QStringLiteral("Night Shift Facing Pages 1 to 3.pdf"),
               1},
          Case{QStringLiteral("Full Lined Script..."),
               QStringLiteral("Night Shift Lined Script Pages 1 to 3.pdf"), 3}}) {
        SCOPED_TRACE(c.item.toStdString());
        run(c.item, dir.filePath(QStringLiteral("LinedScript.txt")));
        const PdfText pdf = PdfText::load(dir.filePath(c.file));
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        EXPECT_EQ(pdf.pageCount(), c.pages);
    }
    // The plain script has no lines.
    EXPECT_FALSE(PdfText::load(dir.filePath(QStringLiteral("Night Shift Unlined Script.pdf")))
                     .findWord(QStringLiteral("2A")));
}

// A production title as long as a real one reaches the page number's corner: on the unlined pages it is set
// clear of the number and of the script's text.
TEST_F(FullLinedScriptTest, ALongTitleOfTheUnlinedScriptKeepsClearOfThePageNumber)
{
    const QString title =
        QStringLiteral("The Extraordinarily Long Winter Of Margaret Anne Holloway-Fitzgerald: "
                       "The Harbour Lights And The Ferry Crossing");
    made->production()->setTitle(title);
    made->production()->save();
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    run(QStringLiteral("Full Unlined Script..."), dir.filePath(QStringLiteral("LinedScript.txt")));
    const QString path = dir.filePath(stringByStrippingIllegalFileNameCharacters(title) +
                                      QStringLiteral(" Unlined Script.pdf"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(printsCleanly(path, {.margins = QMarginsF(35, 20, 35, 25)}));
    const PdfText pdf = PdfText::load(path);
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_TRUE(pdf.page(0).wordsJoined().contains(QStringLiteral("Ferry Crossing")));
}

TEST_F(FullLinedScriptTest, ARunThatCannotWriteItsFileSaysSoAndWritesNothing)
{
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    const QString missing = dir.filePath(QStringLiteral("gone/LinedScript.txt"));
    QString alert;
    QAction *item = menuItem(controller.mainMenu(), QStringLiteral("Full Lined Script..."));
    ASSERT_NE(item, nullptr);
    runner().reset();
    runner().answerPanel(missing);
    runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
    runner().answerWith([&](const ModalRequest &request) {
        alert = request.title + QLatin1Char(' ') + request.message;
        return 1;
    });
    item->trigger();
    EXPECT_TRUE(alert.contains(QStringLiteral("Error"))) << alert.toStdString();
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("gone"))).exists());
    // Cancelling the save panel asks nothing more.
    runner().reset();
    runner().answerPanel(QStringList());
    item->trigger();
    EXPECT_EQ(runner().asked().size(), 1);
}

TEST_F(FullLinedScriptTest, FacingPagesWithNoTakeToFaceSayNothingWasWritten)
{
    // The only take is still rolling: no page has a complete clip to face it.
    made->db()->exec(QStringLiteral("UPDATE tblClip SET TakeComplete = 0"));
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    const QString message = runToItsMessage(QStringLiteral("Full Facing Pages..."));
    EXPECT_TRUE(message.contains(QStringLiteral("nothing was written"))) << message.toStdString();
    // why, how many, and where to change it
    EXPECT_TRUE(message.contains(QStringLiteral("1 take clips of the episode are not marked Complete")))
        << message.toStdString();
    EXPECT_TRUE(
        message.contains(QStringLiteral("Production > Production Options > Default Take as Complete")))
        << message.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*Facing*.pdf")}, QDir::Files), QStringList());
}

// A take not yet ticked Complete is left out of the facing pages; the run that writes its files says how
// many were left out and why.
TEST_F(FullLinedScriptTest, FacingPagesSayHowManyTakesTheyLeaveOutAndWhy)
{
    addTakeNotComplete();
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    const QString message = runToItsMessage(QStringLiteral("Full Facing and Lined Script..."));
    EXPECT_TRUE(
        QFile::exists(dir.filePath(QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf"))));
    EXPECT_TRUE(message.startsWith(QStringLiteral("1 take clips of the episode are not marked Complete")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Default Take as Complete"))) << message.toStdString();
    // and the facing page itself says it, under its rows
    const PdfText pdf =
        PdfText::load(dir.filePath(QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf")));
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const PdfPage facing = pdf.page(1);
    const auto note = facing.findPhrase(QStringLiteral("1 take clips of scene 2 are not marked Complete"));
    ASSERT_TRUE(note) << facing.wordsJoined().toStdString();
    EXPECT_TRUE(facing.findPhrase(QStringLiteral("Default Take as Complete")));
    const auto slate = facing.findWord(QStringLiteral("2A"));
    ASSERT_TRUE(slate);
    EXPECT_GT(note->box.top(), slate->box.bottom());
}

TEST_F(FullLinedScriptTest, TakesShotOnAShootDayAreFacedInTheFullFacingPages)
{
    // Every take is shot on a day of the calendar: the full facing pages are of every day's takes.
    auto day = made->addShootDay(1);
    made->db()->exec(
        QStringLiteral("UPDATE tblShot SET StripBoardDayUUID = '%1'").arg(day->stripBoardDayUUID()));
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    for (const auto &[item, file, pages] :
         {std::tuple{QStringLiteral("Full Facing Pages..."),
                     QStringLiteral("Night Shift Facing Pages 1 to 3.pdf"), 1},
          std::tuple{QStringLiteral("Full Facing and Lined Script..."),
                     QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf"), 4}}) {
        SCOPED_TRACE(item.toStdString());
        run(item, dir.filePath(QStringLiteral("LinedScript.txt")));
        const PdfText pdf = PdfText::load(dir.filePath(file));
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString()
                                   << " asked: " << runner().lastAsked().message.toStdString();
        ASSERT_EQ(pdf.pageCount(), pages);
        // the facing page of script page 2, with the take's row under its slate
        const int facing = pages == 1 ? 0 : 1;
        EXPECT_TRUE(pdf.page(facing).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
        EXPECT_TRUE(pdf.page(facing).findPhrase(QStringLiteral("2 (1 of 1)")));
        EXPECT_TRUE(pdf.page(facing).findWord(QStringLiteral("2A")))
            << pdf.page(facing).wordsJoined().toStdString();
    }
}

// A layout linked to the day's facing pages (0127 with the lined script, 0128 alone) gives the rows of the
// whole script's facing pages too: the take's row prints the layout's field, not the built-in row.
TEST_F(FullLinedScriptTest, TheFullFacingPagesPrintWithTheLayoutLinkedToTheDaysFacingPages)
{
    made->db()->exec(QStringLiteral("UPDATE tblClip SET TechnicalComments = 'Windloaded'"));
    addTakeNotComplete();
    for (const char *digits : {"0127", "0128"}) {
        auto style = insertReportLayout(*made, {{25, 2, 2, 400}}, 2,
                                        QStringLiteral("Layout %1").arg(QLatin1String(digits)));
        auto report = made->production()->getKorvaneReportForUUID(
            QStringLiteral("KORVANE0-0000-%1-94c3-4d5f896b19e9").arg(QLatin1String(digits)));
        ASSERT_NE(report, nullptr) << digits;
        report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
        report->save();
    }
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    for (const auto &[item, file, facing] :
         {std::tuple{QStringLiteral("Full Facing Pages..."),
                     QStringLiteral("Night Shift Facing Pages 1 to 3.pdf"), 0},
          std::tuple{QStringLiteral("Full Facing and Lined Script..."),
                     QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf"), 1}}) {
        SCOPED_TRACE(item.toStdString());
        // (the run ends telling of the take left out)
        EXPECT_TRUE(runToItsMessage(item).startsWith(QStringLiteral("1 take clips")));
        const PdfText pdf = PdfText::load(dir.filePath(file));
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString()
                                   << " asked: " << runner().lastAsked().message.toStdString();
        ASSERT_GT(pdf.pageCount(), facing);
        const PdfPage page = pdf.page(facing);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("SCRIPT FACING PAGE")))
            << page.wordsJoined().toStdString();
        EXPECT_TRUE(page.findPhrase(QStringLiteral("Tech Comments: Windloaded")))
            << page.wordsJoined().toStdString();
        // the take not complete is left out, and the page says so
        EXPECT_TRUE(page.findPhrase(QStringLiteral("1 take clips of scene 2 are not marked Complete")))
            << page.wordsJoined().toStdString();
    }
}

TEST(FullLinedScriptFiles, FilesOfAboutFortyPages)
{
    using Ranges = QList<std::pair<int, int>>;
    EXPECT_EQ(DocumentReports::fullScriptFileRanges(39), (Ranges{{0, 39}}));
    EXPECT_EQ(DocumentReports::fullScriptFileRanges(40), (Ranges{{0, 20}, {20, 40}}));
    EXPECT_EQ(DocumentReports::fullScriptFileRanges(80), (Ranges{{0, 26}, {26, 52}, {52, 80}}));
    EXPECT_TRUE(DocumentReports::fullScriptFileRanges(0).isEmpty());
}

} // namespace

// The first page set-up of the run proposes the paper the production prints on, Letter or A4; once the user
// has confirmed a paper, that is what the next run proposes.
TEST_F(FullLinedScriptTest, ThePageSetUpProposesTheProductionsPaper)
{
    for (const char *paper : {"LETTER", "A4"}) {
        SCOPED_TRACE(paper);
        // no set-up stored yet for this user
        app.master->database()->exec(QStringLiteral("DELETE FROM tblMasterReportSetting"));
        Document *document = openMenu();
        ASSERT_NE(document, nullptr);
        document->currentProduction()->setSettingValueForKey(QString::fromLatin1(paper), QXPaperSize);
        QString proposed;
        runner().reset();
        runner().answerPanel(dir.filePath(QStringLiteral("LinedScript.txt")));
        runner().answerWith([&](const ModalRequest &request) {
            auto *box =
                request.widget ? request.widget->findChild<QComboBox *>(QStringLiteral("cmbPaper")) : nullptr;
            EXPECT_NE(box, nullptr);
            proposed = box ? box->currentText() : QString();
            return int(QDialog::Rejected);
        });
        QAction *item = menuItem(controller.mainMenu(), QStringLiteral("Full Lined Script..."));
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(proposed,
                  qstrcmp(paper, "LETTER") == 0 ? QStringLiteral("US Letter") : QStringLiteral("A4"));
        DocumentController::sharedDocumentController().closeAllDocuments();
    }
}
