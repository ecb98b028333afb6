/*
 * Prints a scene's reports from its window and reads the PDFs back: their text, page sizes,
 * positions and, for a camera line, the colour of the pixels. SetUp builds one scene with a shot
 * of two takes; a test adds its own records through b() and then opens the document. Answers to
 * the panels are queued on runner() in the order the panels appear, before the report is started.
 * From the menu, a report is started by emitting aboutToShow, which brings the titles up to date,
 * and then triggered with the wanted action. The script reports ask for their file to be opened
 * only a moment later, so tests wait for that request to learn the path.
 */
#include "SceneWindowFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "platform/data/MasterData.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/KorvaneReport.h"
#include "platform/data/records/KorvaneReportStyle.h"
#include "platform/data/records/KorvaneReportStyleField.h"
#include "platform/data/records/MasterReportSetting.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/Take.h"
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/PrintPanelAnswer.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <poppler/qt6/poppler-qt6.h>

namespace {

// A scene on script pages 12 and 13 with a shot of two takes.
class SceneReportsTest : public SceneWindowTest {
protected:
    void SetUp() override
    {
        SceneWindowTest::SetUp();
        // The page layout settings are kept in the master database.
        app.master =
            std::make_shared<MasterData>(app.account, dir.filePath(QStringLiteral("Master.korvanemd")));
        // The slash and the colon are there for the test of the file name, where both have to
        // disappear.
        b().production()->setTitle(QStringLiteral("Night/Shift: Pilot"));
        b().production()->save();
        scene = addScene(QStringLiteral("5"));
        scene->setScriptPageNumber(QStringLiteral("12"));
        scene->save();
        // Each row holds the page, the number handed to addScriptPart() and the text. Two pages
        // are used so that the lined script has more than one page to print.
        const char *const parts[][3] = {{"12", "1", "INT. BARN - DAY"},
                                        {"12", "2", "Rain hammers the tin roof."},
                                        {"13", "2", "The lantern goes out."}};
        for (const auto &part : parts) {
            auto p = b().addScriptPart(scene, QByteArray(part[1]).toInt(), QString::fromLatin1(part[2]));
            // The page is set in a second step, so the part is saved again; without that the
            // document would not find it on its page.
            p->setPageNumber(QString::fromLatin1(part[0]));
            p->save();
        }
        auto shot = b().addShot(scene, nullptr, QStringLiteral("5A"));
        // Ties the shot to the scene as the first in its order.
        b().insert<ShotScene>([&](ShotScene &s) {
            s.setShotUUID(shot->shotUUID());
            s.setSceneUUID(scene->sceneUUID());
            s.setShotOrder(1);
        });
        // The takes get no clips here, so they do not count among the incomplete take clips that
        // the later tests expect to be named.
        b().addTake(shot, 1);
        b().addTake(shot, 2);
    }
    // Answers the page layout panel with OK.
    void acceptPageLayout()
    {
        // Has to be called before the report is started. The check of the name makes the test fail
        // if some other dialog takes this answer.
        runner().answerWith([](const ModalRequest &request) {
            EXPECT_EQ(request.name, QStringLiteral("PageLayoutPanel"));
            return int(QDialog::Accepted);
        });
    }

    // The only scene of the document, so row 0 opens it.
    std::shared_ptr<Scene> scene;
};

TEST_F(SceneReportsTest, FacingAndLinedScriptOfAScene)
{
    b().production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    PrintInfo before = PrintInfo::shared();
    // An unusual margin marks the shared page set-up as the test's own, so the comparison at the
    // end would notice if the report left its own values there.
    before.setTopMargin(77);
    PrintInfo::setShared(before);

    acceptPageLayout();
    // Tag 1 asks for the facing pages together with the lined ones, and the call returns the path
    // of the file it wrote.
    const QString path = window->menuRSLinedScript(1);
    ASSERT_FALSE(path.isEmpty());
    // The production's title is stripped of what a file name cannot hold; the file is the user's alone.
    EXPECT_EQ(QFileInfo(path).fileName(), "NightShift Pilot Facing and Lined Script Scene 5.pdf");
    // The check is on the folder that holds the file: neither the group nor others may have the
    // right to read it.
    EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    // Facing 12, lined 12, lined 13 (page 13 has no shot left to face it).
    ASSERT_EQ(pdf.pageCount(), 3);
    // Letter paper in points: 8.5 × 72 = 612 and 11 × 72 = 792.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pdf.page(i).size, QSizeF(612, 792));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE")))
        << pdf.page(0).text.toStdString();
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Page: 12 (1 of 1)")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("5A")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("2")));
    // The lined page is headed by its page number at the top right.
    const auto heading = pdf.page(1).findWord(QStringLiteral("12"));
    // The heading is dereferenced below, so the test has to stop here if it was not found.
    ASSERT_TRUE(heading);
    // Positions are in points from the top left corner of the page: the number must begin less
    // than 40 below the top edge, and end to the right of 612 - 140 = 472.
    EXPECT_LT(heading->box.top(), 40);
    EXPECT_GT(heading->box.right(), 612 - 140);
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("Rain hammers the tin roof.")));
    // The lantern belongs to page 13, so finding it here would mean that the script was not
    // divided by its page numbers.
    EXPECT_FALSE(pdf.page(1).findWord(QStringLiteral("lantern")));
    EXPECT_TRUE(pdf.page(2).findWord(QStringLiteral("13")));
    EXPECT_TRUE(pdf.page(2).findPhrase(QStringLiteral("The lantern goes out.")));
    // The shared page set-up is as before: the next print does not save over this file.
    EXPECT_EQ(PrintInfo::shared(), before);
    // The file is opened a moment later.
    EXPECT_TRUE(waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::OpenUrl; }));
    EXPECT_EQ(runner().lastAsked().url, QUrl::fromLocalFile(path));
}

TEST_F(SceneReportsTest, TheLinedPagesFromTheReportsMenuCarryTheScenesLines)
{
    b().production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    // Take 2 of 5A lined over the rain, in camera A's blue.
    auto type = b().addCameraType(QStringLiteral("A"), 1);
    // A pure blue, so that the line can be told from black text and white paper when pixels are
    // counted below.
    type->setLineColor(QStringLiteral("#0000ff"));
    type->save();
    // SetUp keeps only the scene, so the shot and the script part are looked up by their contents.
    const QString shotUUID =
        b().db()->scalar(QStringLiteral("SELECT ShotUUID FROM tblShot WHERE Slates = '5A'")).toString();
    const QString rain =
        b().db()
            ->scalar(QStringLiteral("SELECT ScriptPartUUID FROM tblScriptPart WHERE ScriptText LIKE 'Rain%'"))
            .toString();
    // The line hangs on a chain of records: the camera belongs to the shot, the line to the
    // camera, and the part of the line to a script part of the scene. Each is inserted before the
    // one that needs its UUID.
    auto camera = b().insert<Camera>([&](Camera &c) {
        c.setShotUUID(shotUUID);
        c.setCameraTypeUUID(type->cameraTypeUUID());
    });
    auto line = b().insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(camera->cameraUUID()); });
    b().insert<CameraLinePart>([&](CameraLinePart &p) {
        p.setCameraLineUUID(line->cameraLineUUID());
        // Only a start is set. With no end part, the line runs from the rain to the end of the
        // scene, which is why page 13 is expected to carry it too.
        p.setScriptPartUUIDStart(rain);
        p.setSceneUUID(scene->sceneUUID());
        p.setLineType(1);
    });
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    acceptPageLayout();
    // The signal is emitted by hand because the menu is never shown here; the titles, which name
    // the scene, are looked for after it.
    window->menuReports->aboutToShow();
    QAction *item = nullptr;
    for (QAction *action : window->menuReports->actions())
        if (action->text() == QStringLiteral("Facing and Lined Script for Scene 5"))
            item = action;
    ASSERT_NE(item, nullptr);
    // Emitted on the menu with the action as its argument, as Qt does when an item of that menu is
    // chosen.
    window->menuReports->triggered(item);
    ASSERT_TRUE(waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::OpenUrl; }));
    // The menu gives back no path, so it is taken from the request to open the file, which the
    // wait above has made sure of.
    const QString path = runner().lastAsked().url.toLocalFile();
    const PdfText pdf = PdfText::load(path);
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("5A")));
    // The line runs down the first column of the band, beside the rain and on to the scene's page end.
    const std::unique_ptr<Poppler::Document> file = Poppler::Document::load(path);
    ASSERT_TRUE(file);
    // At 144 dots per inch a point is two pixels. Page index 1 is the second page of the file, the
    // lined page 12.
    const QImage page = file->page(1)->renderToImage(144, 144);
    int blue = 0;
    for (int row = 0; row < page.height(); ++row) {
        // Column 112 is 56 points from the left edge. Every pixel of that column is tried from top
        // to bottom, with some tolerance for smoothed edges.
        const QColor c = page.pixelColor(112, row);
        if (c.blue() > 200 && c.red() < 80 && c.green() < 80)
            ++blue;
    }
    // Halving turns pixels into points, so at least 20 blue pixels, a line of 10 points, are
    // needed.
    EXPECT_GE(blue / 2, 10);
    // It has no end in the scene, so it goes on over the scene's next page, headed again.
    EXPECT_TRUE(pdf.page(2).findWord(QStringLiteral("5A")));
}

// The scene's editor's log lists complete takes only: the takes it leaves out for not being marked Complete
// are counted on its page below the rows, so that no take goes missing without a word; a take marked
// Complete is printed and no longer counted.
TEST_F(SceneReportsTest, AnEditorsLogSaysWhichTakesItLeavesOut)
{
    // A second shot beside the 5A of SetUp. Its three takes get one clip each, so three clips are
    // what the log can leave out.
    auto shot = b().addShot(scene, nullptr, QStringLiteral("5B"));
    auto camera = addCamera(shot);
    QList<std::shared_ptr<Clip>> clips;
    for (int number = 1; number <= 3; ++number) {
        auto clip = addCameraClip(b().addTake(shot, number), camera, {.recordedTime = 30});
        // Changed and saved after the clip has been inserted, so the test does not depend on the
        // value a new clip starts with.
        clip->setTakeComplete(false);
        clip->save();
        // Kept so that a case can mark them by their UUID once the document is open.
        clips << clip;
    }
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The whole sentence is expected, with only the number filled in, so a change of its wording
    // in the report has to be made here as well.
    const auto note = [](int count) {
        return QStringLiteral(
                   "%1 take clips of this scene are not marked Complete and are left out: the "
                   "editor's log lists complete takes only. Tick Complete on those takes in the "
                   "shoot day's log or the shot window, or turn on Production > Production Options "
                   "> Default Take as Complete for the takes still to come.")
            .arg(count);
    };
    // Prints the log to a file of that name and reads it back. The print panel's answer is queued
    // first; that none is pending afterwards proves the panel came up, which it would not if no
    // menu title matched.
    const auto print = [&](const QString &name) {
        const QString path = dir.filePath(name);
        answerPrintPanelToFile(path);
        window->menuReports->aboutToShow();
        for (QAction *action : window->menuReports->actions())
            if (action->text() == QStringLiteral("Editor's Log for Scene 5"))
                window->menuReports->triggered(action);
        EXPECT_EQ(runner().pendingAnswers(), 0);
        return PdfText::load(path);
    };
    struct Case {
        const char *name;
        int marked; // takes marked Complete before printing
        int leftOut;
        bool shotPrinted;
    };
    // The cases build on each other in the same document: the first leaves out all 3 takes, the
    // second marks take 1 and leaves out 2.
    for (const Case &c : {Case{"none marked", 0, 3, false}, Case{"one marked", 1, 2, true}}) {
        SCOPED_TRACE(c.name);
        // Written to the opened document's database and not through b(), so that the next print
        // from the same window sees it. With marked at 0 the loop does nothing.
        for (int i = 0; i < c.marked; ++i)
            document->database()->execute(
                QStringLiteral("UPDATE tblClip SET TakeComplete = 1 WHERE ClipUUID = ?"),
                {clips.at(i)->clipUUID()});
        const PdfText pdf = print(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        ASSERT_EQ(pdf.pageCount(), 1) << pdf.error().toStdString();
        const PdfPage page = pdf.page(0);
        const auto said = page.findPhrase(note(c.leftOut));
        ASSERT_TRUE(said) << page.wordsJoined().toStdString();
        // Below the rows (the fixture's slate 5A), on the page.
        const auto rows = page.findWord(QStringLiteral("5A"));
        // The word is needed as a reference for the position of the note, so the test cannot go on
        // without it.
        ASSERT_TRUE(rows);
        EXPECT_GT(said->box.top(), rows->box.bottom());
        // The note has to fit on the page whole; text running over the lower edge would still be
        // found by its words.
        EXPECT_TRUE(QRectF(QPointF(0, 0), page.size).contains(said->box));
        // The takes are named after the note; the slate's rows are above it.
        QStringList names;
        // The marked takes are the first ones, so the names start after them: with one marked,
        // takes 2 and 3 are expected.
        for (int number = c.marked + 1; number <= 3; ++number)
            names << QStringLiteral("scene 5, slate 5B take %1 (camera A)").arg(number);
        EXPECT_TRUE(page.wordsJoined().contains(
            QStringLiteral("Not marked Complete: %1.").arg(names.join(QStringLiteral("; ")))))
            << page.wordsJoined().toStdString();
        // The note names slate 5B as well, so the word counts as a row only when it stands above
        // the note. With no take marked there is no such row; with take 1 marked there is.
        const bool slateRow = std::any_of(page.words.cbegin(), page.words.cend(), [&](const PdfWord &word) {
            return word.text == QStringLiteral("5B") && word.box.bottom() < said->box.top();
        });
        EXPECT_EQ(slateRow, c.shotPrinted);
        // The picture is taken from the case that shows both a row of the shot and the note.
        if (c.shotPrinted) {
            EXPECT_FALSE(savePdfFirstPage(dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf")),
                                          QStringLiteral("ReportEditorLog-sceneTakesLeftOut"))
                             .isEmpty());
        }
    }
}

// The scene's facing and lined script faces complete takes only: after writing it, the run names the
// scene's takes it left out and says why.
TEST_F(SceneReportsTest, TheScenesFacingPagesNameTheTakesTheyLeaveOut)
{
    // Both takes of this shot have a clip that is not complete; the takes of 5A have no clips and
    // must not be counted.
    auto shot = b().addShot(scene, nullptr, QStringLiteral("5B"));
    auto camera = addCamera(shot);
    for (int number = 1; number <= 2; ++number) {
        auto clip = addCameraClip(b().addTake(shot, number), camera, {.recordedTime = 30});
        clip->setTakeComplete(false);
        clip->save();
    }
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // The layout panel comes up first and the message about the takes after it, so the two answers
    // are queued in that order.
    acceptPageLayout();
    QString message;
    runner().answerWith([&](const ModalRequest &request) {
        message = request.message;
        return 1;
    });
    window->menuReports->aboutToShow();
    for (QAction *action : window->menuReports->actions())
        if (action->text() == QStringLiteral("Facing and Lined Script for Scene 5"))
            window->menuReports->triggered(action);
    // Both answers have been used, so the panel and the message did appear.
    EXPECT_EQ(runner().pendingAnswers(), 0);
    // Only the beginning and the end of the message are fixed here: how many takes are left out
    // and why, then the takes by name. What stands between them is left open.
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("2 take clips of this scene are not marked Complete and are "
                                          "left out: the facing pages list complete takes only.")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral(
        "Not marked Complete: scene 5, slate 5B take 1 (camera A); scene 5, slate 5B take 2 (camera A).")))
        << message.toStdString();
    // The message does not hold the script back: the file is still opened, and it is a valid PDF.
    ASSERT_TRUE(waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::OpenUrl; }));
    EXPECT_TRUE(PdfText::load(runner().lastAsked().url.toLocalFile()).isValid());
}

TEST_F(SceneReportsTest, ScriptOnlyAndCancelledLayout)
{
    b().production()->setSettingValueForKey(QStringLiteral("A4"), QXPaperSize);
    b().production()->setTitle(QStringLiteral("Day Shift"));
    b().production()->save();
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    // Cancelling the page layout panel writes nothing.
    runner().answer(int(QDialog::Rejected));
    // An empty path is how the call reports that the layout was cancelled.
    EXPECT_TRUE(window->menuRSLinedScript(1).isEmpty());
    // Tag 2: the plain script pages, no facing pages, no panel, on A4 without the setting.
    const int asked = int(runner().asked().size());
    const QString path = window->menuRSLinedScript(2);
    ASSERT_FALSE(path.isEmpty());
    // Compared right after the call, so the request to open the file, which follows a moment
    // later, is not taken for a panel.
    EXPECT_EQ(int(runner().asked().size()), asked);
    const PdfText pdf = PdfText::load(path);
    // One page for each of the script pages 12 and 13, with no facing page in front.
    ASSERT_EQ(pdf.pageCount(), 2);
    // A4 in points from inches with two decimals: 8.27 × 72 = 595.44 and 11.69 × 72 = 841.68.
    EXPECT_EQ(pdf.page(0).size, QSizeF(595.44, 841.68));
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("Facing")));

    // The menu titles follow the scene.
    window->cmdReports->menu()->aboutToShow();
    // The titles are compared as a whole list, so their order and number matter as much as their
    // text.
    QStringList titles;
    for (QAction *item : window->menuReports->actions())
        titles << item->text();
    EXPECT_EQ(titles, (QStringList{"Facing and Lined Script for Scene 5", "Script for Scene 5",
                                   "Editor's Log for Scene 5", "Coverage for Scene 5"}));
}

// With layouts linked to the scene's reports, its Reports menu prints their rows: the facing page beside the
// lined pages, on the production's paper, and the scene's editor's log under its own title; no layout, the
// fixed columns.
TEST_F(SceneReportsTest, TheScenesReportsPrintTheLayoutsLinkedToThem)
{
    // Camera A saw both takes of 5A.
    const QString shotUUID =
        b().db()->scalar(QStringLiteral("SELECT ShotUUID FROM tblShot WHERE Slates = '5A'")).toString();
    auto type = b().addCameraType(QStringLiteral("A"), 1);
    auto camera = b().insert<Camera>([&](Camera &c) {
        c.setShotUUID(shotUUID);
        c.setCameraTypeUUID(type->cameraTypeUUID());
        c.setCameraTypeTitle(QStringLiteral("A"));
    });
    RecordList<Take> takes;
    // Only 5A has takes in this test, so the take number alone finds each of them. Each gets a
    // clip from the same camera.
    for (const QString &takeUUID : {b().db()
                                        ->scalar(QStringLiteral("SELECT TakeUUID FROM tblTake WHERE "
                                                                "TakeNumber = 1"))
                                        .toString(),
                                    b().db()
                                        ->scalar(QStringLiteral("SELECT TakeUUID FROM tblTake WHERE "
                                                                "TakeNumber = 2"))
                                        .toString()})
        b().insert<Clip>([&](Clip &c) {
            c.setTakeUUID(takeUUID);
            c.setCameraUUID(camera->cameraUUID());
            c.setClipStatus(QStringLiteral("Active"));
            c.setTechnicalComments(QStringLiteral("Thunderclap over take"));
            // The log lists complete takes only, so without this the layout would have no rows to
            // print.
            c.setTakeComplete(true);
        });
    auto style = b().insert<KorvaneReportStyle>([](KorvaneReportStyle &s) {
        s.setTitle(QStringLiteral("Scene rows"));
        s.setReportStyleType(2);
    });
    // Each entry is a field type, its left position and its width. The columns do not overlap: the
    // first ends at 2 + 80 = 82 before 86, the second at 86 + 40 = 126 before 130.
    for (const auto &[fieldType, left, width] :
         {std::tuple{1, 2, 80}, std::tuple{2, 86, 40}, std::tuple{24, 130, 300}})
        b().insert<KorvaneReportStyleField>([&](KorvaneReportStyleField &f) {
            f.setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
            f.setFieldType(fieldType);
            f.setPositionLeft(left);
            f.setPositionTop(2);
            f.setWidth(width);
        });
    // The two reports' identifiers differ only in this group of digits. Both are given the same
    // style, before the document is opened, so one layout serves the facing page and the log.
    for (const char *digits : {"0214", "0216"}) {
        auto report = b().production()->getKorvaneReportForUUID(
            QStringLiteral("KORVANE0-0000-%1-94c3-4d5f896b19e9").arg(QLatin1String(digits)));
        ASSERT_TRUE(report) << digits;
        report->setKorvaneReportStyleUUID(style->korvaneReportStyleUUID());
        report->save();
    }
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    for (const auto &[setting, size] :
         {std::pair{"LETTER", PrintInfo::letterPaperSize()}, std::pair{"A4", PrintInfo::a4PaperSize()}}) {
        SCOPED_TRACE(setting);
        // The document is open by now, so the paper is changed on its own production; b() is used
        // only for what is built beforehand.
        document->currentProduction()->setSettingValueForKey(QString::fromLatin1(setting), QXPaperSize);
        // Looks the item up by its exact title and chooses it. A failed assertion leaves only this
        // lambda, but it does keep a null action from being triggered.
        const auto choose = [&](const QString &text) {
            window->menuReports->aboutToShow();
            QAction *item = nullptr;
            for (QAction *action : window->menuReports->actions())
                if (action->text() == text)
                    item = action;
            ASSERT_NE(item, nullptr) << text.toStdString();
            window->menuReports->triggered(item);
        };

        // Without this, the second round would still find the first round's request to open a file
        // as the last one, and the wait below would end at once with the old path.
        runner().reset();
        acceptPageLayout();
        choose(QStringLiteral("Facing and Lined Script for Scene 5"));
        ASSERT_TRUE(waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::OpenUrl; }));
        const PdfText facing = PdfText::load(runner().lastAsked().url.toLocalFile());
        ASSERT_GE(facing.pageCount(), 2);
        const PdfPage page = facing.page(0);
        EXPECT_TRUE(page.findPhrase(QStringLiteral("SCRIPT FACING PAGE")))
            << page.wordsJoined().toStdString();
        EXPECT_TRUE(page.findWord(QStringLiteral("5A"))) << page.wordsJoined().toStdString();
        EXPECT_FALSE(page.findWord(QStringLiteral("Technical"))) << "no column headings on a facing page";
        // The paper set up for the facing pages in the panel, for the lined pages of the file too.
        RecordList<MasterReportSetting> stored;
        // The expected size is read from the page set-up stored for this report, not taken from
        // the production's setting, because the panel's choice governs every page of the file.
        app.master->retainMasterReportSettingForReportName(stored, KORVANEDRFacingLinedScriptFlag);
        ASSERT_EQ(stored.size(), 1);
        const QSizeF facingPaper = PrintInfo::fromArchive(stored.front()->printerSettings())->paperSize();
        // Released without deleting, as the setting belongs to the application and only its paper
        // size was needed.
        app.master->releaseMasterReportSettingsAlsoDeleting(stored, false);
        for (int i = 0; i < facing.pageCount(); ++i)
            EXPECT_EQ(facing.page(i).size, facingPaper) << "one paper for the facing and the lined pages";

        // One file for each paper, so the wait for the file to exist cannot be met by the one from
        // the round before.
        const QString log = dir.filePath(QStringLiteral("scene log %1.pdf").arg(QLatin1String(setting)));
        runner().reset();
        answerPrintPanelToFile(log);
        choose(QStringLiteral("Editor's Log for Scene 5"));
        ASSERT_TRUE(waitFor([&] { return QFile::exists(log); }));
        const PdfText pdf = PdfText::load(log);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        const PdfPage logPage = pdf.page(0);
        // Compared to within a point, since the printed page size may be rounded.
        EXPECT_NEAR(logPage.size.width(), size.width(), 1);
        EXPECT_TRUE(logPage.findPhrase(QStringLiteral("Scene Editor's Log For Scene 5")))
            << logPage.wordsJoined().toStdString();
        // One heading for each of the three fields placed in the layout above.
        for (const char *heading : {"Slate", "Take #", "Technical"})
            EXPECT_TRUE(logPage.findPhrase(QString::fromLatin1(heading))) << heading;
        const auto slate = logPage.findWord(QStringLiteral("5A"));
        ASSERT_TRUE(slate) << logPage.wordsJoined().toStdString();
        // 86 is where the layout puts its second field; with the offset of 45 added, the slate has
        // to begin left of 131.
        EXPECT_LT(slate->box.left(), 45 + 86) << "the slate in the layout's first column";
    }
}

} // namespace
