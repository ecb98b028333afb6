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
#include "support/PdfPagePicture.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"
#include "support/ReportLayouts.h"
#include "support/Screenshot.h"

#include "lining/CameraLineViewController.h"
#include "lining/ScriptTextView.h"
#include "lining/ShotScriptViewController.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/StripBoardDay.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportOptionsFacingPage.h"
#include "reports/ReportPrintPath.h"
#include "shot/ShotWindowController.h"

#include <QLineEdit>
#include <QTest>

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
        sceneOne = one;
        oneHeading = made->addScriptPart(one, 1, QStringLiteral("INT. CABIN - NIGHT"));
        oneAction = made->addScriptPart(one, 2, QStringLiteral("Snow against the glass."));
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
        addClipOn(take, camera->cameraUUID(), setting->cameraSettingUUID(), true);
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
    // A clip of `take` on the camera, through the camera setting, ticked Complete or not.
    void addClipOn(const std::shared_ptr<Take> &take, const QString &cameraUUID, const QString &settingUUID,
                   bool complete)
    {
        auto link = made->insert<TakeCameraSetting>([&](TakeCameraSetting &t) {
            t.setTakeUUID(take->takeUUID());
            t.setCameraSettingUUID(settingUUID);
        });
        auto clip = made->addClip(take);
        clip->setCameraUUID(cameraUUID);
        clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        clip->setTakeComplete(complete);
        clip->save();
    }
    // A second take of the production's shot, on its camera, not marked complete.
    void addTakeNotComplete()
    {
        auto shot = made->production()->getShotForUUID(
            made->db()->scalar(QStringLiteral("SELECT ShotUUID FROM tblShot")).toString());
        ASSERT_NE(shot, nullptr);
        addClipOn(
            made->addTake(shot, 2),
            made->db()->scalar(QStringLiteral("SELECT CameraUUID FROM tblCamera")).toString(),
            made->db()->scalar(QStringLiteral("SELECT CameraSettingUUID FROM tblCameraSetting")).toString(),
            false);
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
    // With `picture`, the message's window is saved under that name as well.
    QString runToItsMessage(const QString &itemText, const QString &picture = {})
    {
        QString message;
        runner().reset();
        runner().answerPanel(dir.filePath(QStringLiteral("LinedScript.txt")));
        runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
        runner().answerWith([&](const ModalRequest &request) {
            message = request.message;
            if (!picture.isEmpty() && request.widget) {
                EXPECT_FALSE(saveScreenshot(request.widget, picture).isEmpty());
            }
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
    std::shared_ptr<Scene> sceneOne;
    std::shared_ptr<ScriptPart> oneHeading, oneAction;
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

// Scene 1 lined by three cameras in the shot window's lanes, by the user's clicks, with an action note
// beside its action, printed as the Full Lined Script on Letter and on A4. While its lines fit beside the
// text (three without the notes, two with them) they print there, left of it, inside the printable margin
// and right of the note's box, and no stroke crosses a letter. Three lines and the note do not fit there:
// the page is lined as by hand, in the whole band from 118 points across the text at its 20-point slots,
// with the note's box at its full width, still on one lined page.
TEST_F(FullLinedScriptTest, TheLinesPrintBesideTheTextAndThroughNoLetter)
{
    made->signInFirstParticipant();
    auto day = made->addShootDay(1);
    for (const auto &[title, order] : {std::pair{QStringLiteral("B"), 2}, {QStringLiteral("C"), 3}})
        made->addCameraType(title, order);
    made->db()->exec(QStringLiteral("UPDATE tblCameraType SET LineColor = '#0000ff'"));
    QString third; // camera C's line
    {
        ShotWindowController w(QStringLiteral("ShotWindowController"), nullptr, made->production(), QString(),
                               day, ShotWindowController::SlateShot);
        w.addSceneToShot(sceneOne);
        for (int i = 0; i < 3; ++i)
            w.addCameraLineCopyingTakes(false);
        QTest::mouseDClick(w.tfSHSlates, Qt::LeftButton);
        w.tfSHSlates->selectAll();
        QTest::keyClicks(w.tfSHSlates, QStringLiteral("1A"));
        QTest::keyClick(w.tfSHSlates, Qt::Key_Return);
        ShotScriptViewController *pane = w.shotScriptViewController();
        ASSERT_EQ(pane->cameraLineViews().size(), 3);
        const auto yIn = [&](const std::shared_ptr<ScriptPart> &p, int down) {
            ScriptTextView *v = pane->scriptTextViewForScriptPartUUID(p->scriptPartUUID());
            return v ? v->geometry().y() - 15 + down : 0;
        };
        const auto click = [&](int column, int y, int code) {
            runner().answerWith([code](const ModalRequest &) { return code; });
            QTest::mouseClick(pane->cameraLineViews().at(column)->view(), Qt::LeftButton, {}, QPoint(5, y));
        };
        // Each camera on from the heading, to the end of the action.
        for (int column = 0; column < 3; ++column) {
            click(column, yIn(oneHeading, 4), 1);
            click(column, yIn(oneAction, 12), 4);
        }
        ASSERT_EQ(runner().pendingAnswers(), 0);
        const auto line = pane->cameraLineViews().front()->cameraLine();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(pane->cameraLineViews().at(2)->cameraLine(), nullptr);
        third = pane->cameraLineViews().at(2)->cameraLine()->cameraLineUUID();
        ASSERT_GE(line->cameraLineParts().size(), 2);
        auto note = made->insert<ActionNote>([&](ActionNote &n) {
            n.setScriptPartUUID(oneAction->scriptPartUUID());
            n.setChangeType(1);
            n.setNote(QStringLiteral("Wind blows in early"));
            n.setIncludeOnLinedScriptFlag(1);
        });
        made->insert<ActionNoteTake>([&](ActionNoteTake &t) {
            t.setActionNoteUUID(note->actionNoteUUID());
            // the take being logged, once stored
            QString take = made->db()
                               ->scalar(QStringLiteral("SELECT TakeUUID FROM tblTake WHERE TakeUUID = ?"),
                                        {line->takeUUID()})
                               .toString();
            if (take.isEmpty()) {
                auto shot = made->production()->getShotForUUID(
                    made->db()
                        ->scalar(QStringLiteral("SELECT ShotUUID FROM tblShot WHERE Slates = '1A'"))
                        .toString());
                take = shot ? made->addTake(shot, 1)->takeUUID() : QString();
            }
            t.setTakeUUID(take);
        });
        w.close();
    }
    const QString path = dir.filePath(QStringLiteral("Night Shift Lined Script Pages 1 to 3.pdf"));
    struct Case {
        const char *paper;
        bool notes;
        int lines;
        bool beside;
    };
    for (const Case c :
         {Case{"LETTER", false, 3, true}, Case{"A4", false, 3, true}, Case{"LETTER", true, 3, false},
          Case{"A4", true, 3, false}, Case{"LETTER", true, 2, true}, Case{"A4", true, 2, true}}) {
        SCOPED_TRACE(std::string(c.paper) + (c.notes ? " with notes, " : " without notes, ") +
                     std::to_string(c.lines) + " lines");
        if (c.lines == 2)
            made->db()->execute(
                QStringLiteral("UPDATE tblCameraLine SET DeletedFlag = 1 WHERE CameraLineUUID = ?"), {third});
        made->production()->setSettingValueForKey(QString::fromLatin1(c.paper), QXPaperSize);
        made->production()->setSettingValueForKey(c.notes ? QStringLiteral("1") : QStringLiteral("0"),
                                                  KORVANEShowActionNotesOnLinedScriptFlag);
        QFile::remove(path);
        ASSERT_NE(openMenu(), nullptr);
        run(QStringLiteral("Full Lined Script..."), dir.filePath(QStringLiteral("LinedScript.txt")));
        DocumentController::sharedDocumentController().closeAllDocuments();
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        // Lines across the text are what a lined script drawn by hand has; beside it they cross nothing.
        EXPECT_TRUE(
            printsCleanly(path, {.margins = QMarginsF(18, 18, 18, 18), .rules = c.beside, .footer = false}));
        if (c.notes && c.paper == std::string("LETTER")) {
            EXPECT_FALSE(savePdfFirstPage(path, c.beside ? QStringLiteral("ReportScriptPage-besideTheText")
                                                         : QStringLiteral("ReportScriptPage-acrossTheText"))
                             .isEmpty());
        }
        // Script page 1 prints once, as lined page 1: no page repeats it.
        ASSERT_GE(pdf.pageCount(), 1);
        for (int p = 1; p < pdf.pageCount(); ++p)
            EXPECT_FALSE(pdf.page(p).findPhrase(QStringLiteral("INT. CABIN - NIGHT"))) << p;
        const PdfPage &page = pdf.page(0);
        const auto heading = page.findPhrase(QStringLiteral("INT. CABIN - NIGHT"));
        const auto snow = page.findPhrase(QStringLiteral("Snow against the glass."));
        ASSERT_TRUE(heading && snow) << page.wordsJoined().toStdString();
        const qreal textLeft = std::min(heading->box.left(), snow->box.left());
        const auto noteWord = page.findWord(QStringLiteral("blows"));
        EXPECT_EQ(bool(noteWord), c.notes) << page.wordsJoined().toStdString();
        if (noteWord && !c.beside) {
            // the note's box at its full width: the note on one line
            const auto early = page.findWord(QStringLiteral("early"));
            ASSERT_TRUE(early);
            EXPECT_NEAR(early->box.top(), noteWord->box.top(), 1) << "the note wraps in a narrowed box";
            EXPECT_LT(early->box.right(), 108);
        }
        // The lines: columns of blue ink running down at least 20 points, a stroke's pixels as one.
        const QImage image = renderedPdfPage(path, 0, 144);
        ASSERT_FALSE(image.isNull());
        QList<qreal> columns;
        for (int x = 0; x < image.width(); ++x) {
            int run = 0, longest = 0;
            for (int y = 0; y < image.height(); ++y) {
                const QColor color = image.pixelColor(x, y);
                run = color.blue() > 150 && color.red() < 120 && color.green() < 120 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            const qreal at = x / 2.0;
            if (longest >= 40 && (columns.isEmpty() || at - columns.last() > 2))
                columns << at;
        }
        EXPECT_EQ(columns.size(), c.lines) << "every line prints on the page";
        for (const qreal at : std::as_const(columns)) {
            if (c.beside) {
                EXPECT_LT(at, textLeft - 4) << "a line at " << at << " stands in the text from " << textLeft;
                EXPECT_GE(at, 35) << "a line left of the printable margin";
                if (noteWord) {
                    EXPECT_GT(at, noteWord->box.right() + 4) << "a line in the note's box";
                }
            } else {
                EXPECT_GE(at, 118 - 1) << "a line in the notes' margin";
                const qreal slot = std::round((at - 118) / 20);
                EXPECT_NEAR(at, 118 + 20 * slot, 1) << "a line off the band's slots";
            }
        }
    }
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

// The panel chooses a folder; files of the names the run writes that are already there are replaced only
// when the user says so: Cancel writes nothing and opens nothing, Replace writes the file again.
TEST_F(FullLinedScriptTest, ASecondRunAsksBeforeReplacingTheFilesOfTheSameName)
{
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    for (const auto &[item, name, pages] :
         {std::tuple{QStringLiteral("Full Unlined Script..."),
                     QStringLiteral("Night Shift Unlined Script.pdf"), 3},
          std::tuple{QStringLiteral("Full Lined Script..."),
                     QStringLiteral("Night Shift Lined Script Pages 1 to 3.pdf"), 3}}) {
        SCOPED_TRACE(item.toStdString());
        const QString path = dir.filePath(name);
        run(item, dir.filePath(QStringLiteral("LinedScript.txt")));
        ASSERT_EQ(PdfText::load(path).pageCount(), pages);
        QFile kept(path);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly | QIODevice::Truncate));
        kept.write("the file of the first run");
        kept.close();
        for (const int button : {2, 1}) {
            SCOPED_TRACE(button == 1 ? "Replace" : "Cancel");
            ModalRequest asked;
            runner().reset();
            runner().answerPanel(dir.filePath(QStringLiteral("LinedScript.txt")));
            runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
            runner().answerWith([&](const ModalRequest &request) {
                asked = request;
                if (button == 1 && request.widget)
                    saveScreenshot(request.widget, QStringLiteral("AlertWindowController-replaceFiles"));
                return button;
            });
            QAction *menu = menuItem(controller.mainMenu(), item);
            ASSERT_NE(menu, nullptr);
            menu->trigger();
            EXPECT_EQ(runner().pendingAnswers(), 0);
            EXPECT_EQ(asked.message, QStringLiteral("%1 already exists in %2. Do you want to replace it?")
                                         .arg(name, QDir::toNativeSeparators(dir.path())));
            EXPECT_EQ(asked.buttons.mid(0, 2),
                      (QStringList{QStringLiteral("Replace"), QStringLiteral("Cancel")}));
            if (button == 2) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), QByteArray("the file of the first run"));
                EXPECT_EQ(runner().asked().size(), 3) << "nothing opened after Cancel";
            } else {
                EXPECT_EQ(PdfText::load(path).pageCount(), pages);
                EXPECT_TRUE(
                    waitFor([&] { return runner().lastAsked().kind == ModalRequest::Kind::OpenUrl; }));
            }
        }
    }
}

// The facing pages of a first run, then no take left to face: replacing the earlier file leaves none behind
// that would read as this run's.
TEST_F(FullLinedScriptTest, AReplacedFileOfARunThatPrintsNothingIsNotLeftBehind)
{
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    const QString path = dir.filePath(QStringLiteral("Night Shift Facing Pages 1 to 3.pdf"));
    run(QStringLiteral("Full Facing Pages..."), dir.filePath(QStringLiteral("LinedScript.txt")));
    ASSERT_EQ(PdfText::load(path).pageCount(), 1);
    document->database()->exec(QStringLiteral("UPDATE tblClip SET TakeComplete = 0"));
    QString message;
    runner().reset();
    runner().answerPanel(dir.filePath(QStringLiteral("LinedScript.txt")));
    runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
    runner().answer(1); // Replace
    runner().answerWith([&](const ModalRequest &request) {
        message = request.message;
        return 1;
    });
    menuItem(controller.mainMenu(), QStringLiteral("Full Facing Pages..."))->trigger();
    EXPECT_EQ(runner().pendingAnswers(), 0);
    EXPECT_TRUE(message.contains(QStringLiteral("nothing was written"))) << message.toStdString();
    EXPECT_FALSE(QFile::exists(path));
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

// The only take is still rolling: no page has a complete clip to face it. The facing pages alone write
// nothing and say so; with the lined pages the file holds those, and the run says which take was left out.
TEST_F(FullLinedScriptTest, FacingPagesWithNoTakeToFaceSayNothingWasWritten)
{
    made->db()->exec(QStringLiteral("UPDATE tblClip SET TakeComplete = 0"));
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    struct Case {
        const char *item;
        const char *file;
        int pages; // 0: no file
    };
    for (const Case &c : {Case{"Full Facing Pages...", "Night Shift Facing Pages 1 to 3.pdf", 0},
                          Case{"Full Facing and Lined Script...",
                               "Night Shift Facing and Lined Script Pages 1 to 3.pdf", 3}}) {
        SCOPED_TRACE(c.item);
        const QString message = runToItsMessage(QString::fromLatin1(c.item));
        EXPECT_EQ(runner().pendingAnswers(), 0);
        EXPECT_EQ(message.contains(QStringLiteral("nothing was written")), c.pages == 0)
            << message.toStdString();
        // why, how many, which, and where to change it
        EXPECT_TRUE(message.contains(QStringLiteral("1 take clip of the episode is not marked Complete")))
            << message.toStdString();
        EXPECT_TRUE(
            message.contains(QStringLiteral("Not marked Complete: scene 2, slate 2A take 1 (camera A).")))
            << message.toStdString();
        EXPECT_TRUE(
            message.contains(QStringLiteral("Production > Production Options > Default Take as Complete")))
            << message.toStdString();
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        if (c.pages == 0) {
            EXPECT_FALSE(QFile::exists(path));
            continue;
        }
        const PdfText pdf = PdfText::load(path);
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        EXPECT_EQ(pdf.pageCount(), c.pages);
        for (const PdfPage &page : pdf.pages())
            EXPECT_FALSE(page.findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    }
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
    EXPECT_TRUE(message.startsWith(QStringLiteral("1 take clip of the episode is not marked Complete")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Default Take as Complete"))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QStringLiteral("Not marked Complete: scene 2, slate 2A take 2 (camera A).")))
        << message.toStdString();
    // and the facing page itself says it, under its rows
    const PdfText pdf =
        PdfText::load(dir.filePath(QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf")));
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const PdfPage facing = pdf.page(1);
    const auto note = facing.findPhrase(QStringLiteral("1 take clip of scene 2 is not marked Complete"));
    ASSERT_TRUE(note) << facing.wordsJoined().toStdString();
    EXPECT_TRUE(facing.findPhrase(QStringLiteral("Default Take as Complete")));
    const auto slate = facing.findWord(QStringLiteral("2A"));
    ASSERT_TRUE(slate);
    EXPECT_GT(note->box.top(), slate->box.bottom());
}

// Slate 2A with eleven takes not ticked Complete: the run's message and the facing page name the first
// eight, in take order, and count the rest; the page's note wraps inside its margins.
TEST_F(FullLinedScriptTest, TheLeftOutTakesAreNamedAndTheRestCounted)
{
    const auto shot = made->production()->getShotForUUID(
        made->db()->scalar(QStringLiteral("SELECT ShotUUID FROM tblShot")).toString());
    ASSERT_NE(shot, nullptr);
    const QString camera = made->db()->scalar(QStringLiteral("SELECT CameraUUID FROM tblCamera")).toString();
    const QString setting =
        made->db()->scalar(QStringLiteral("SELECT CameraSettingUUID FROM tblCameraSetting")).toString();
    for (int number = 12; number >= 2; --number) // logged out of order: named in take order all the same
        addClipOn(made->addTake(shot, number), camera, setting, false);
    Document *document = openMenu();
    ASSERT_NE(document, nullptr);
    QStringList named;
    for (int number = 2; number <= 9; ++number)
        named << QStringLiteral("scene 2, slate 2A take %1 (camera A)").arg(number);
    const QString names =
        QStringLiteral("Not marked Complete: %1; and 3 more.").arg(named.join(QStringLiteral("; ")));

    const QString message = runToItsMessage(QStringLiteral("Full Facing and Lined Script..."),
                                            QStringLiteral("AlertWindowController-takesLeftOut"));
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("11 take clips of the episode are not marked Complete and are "
                                          "left out: the facing pages list complete takes only.")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(names)) << message.toStdString();

    const PdfText pdf =
        PdfText::load(dir.filePath(QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf")));
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    const PdfPage facing = pdf.page(1);
    ASSERT_TRUE(facing.findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    EXPECT_FALSE(
        savePdfFirstPage(dir.filePath(QStringLiteral("Night Shift Facing and Lined Script Pages 1 to 3.pdf")),
                         QStringLiteral("ReportFacingPage-takesLeftOut"), 1)
            .isEmpty());
    EXPECT_TRUE(
        facing.wordsJoined().contains(QStringLiteral("11 take clips of scene 2 are not marked Complete")))
        << facing.wordsJoined().toStdString();
    EXPECT_TRUE(facing.wordsJoined().contains(names)) << facing.wordsJoined().toStdString();
    for (const PdfWord &word : facing.words) {
        EXPECT_GE(word.box.left(), 0) << word.text.toStdString();
        EXPECT_LE(word.box.right(), facing.size.width() - 35 + 1) << word.text.toStdString();
    }
}

// Scene 2 runs over script pages 2 and 3: slate 2A's line begins on page 2, slate 2B's on page 3, each with
// takes not ticked Complete. Each facing page counts the takes it would have faced and left out, so the
// counts add up over the pages; with today's shots only, only the day's.
TEST_F(FullLinedScriptTest, EachFacingPageCountsTheTakesItLeavesOut)
{
    addTakeNotComplete(); // 2A take 2, faced on page 2
    auto two = made->production()->getSceneForUUID(
        made->db()
            ->scalar(QStringLiteral("SELECT SceneUUID FROM tblScene WHERE SceneNumber = '2'"))
            .toString());
    ASSERT_NE(two, nullptr);
    const QString tracks =
        made->db()
            ->scalar(
                QStringLiteral("SELECT ScriptPartUUID FROM tblScriptPart WHERE ScriptText LIKE 'Tracks%'"))
            .toString();
    const QString type =
        made->db()->scalar(QStringLiteral("SELECT CameraTypeUUID FROM tblCameraType")).toString();
    auto dayOne = made->addShootDay(1);
    auto dayTwo = made->addShootDay(2);
    // 2B on day 2: take 1 complete, takes 2 and 3 not, its line from the tracks on page 3.
    auto shot = made->addShot(two, nullptr, QStringLiteral("2B"));
    auto camera = made->insert<Camera>([&](Camera &c) {
        c.setShotUUID(shot->shotUUID());
        c.setCameraTypeUUID(type);
    });
    auto setting =
        made->insert<CameraSetting>([&](CameraSetting &c) { c.setCameraUUID(camera->cameraUUID()); });
    for (int number = 1; number <= 3; ++number)
        addClipOn(made->addTake(shot, number), camera->cameraUUID(), setting->cameraSettingUUID(),
                  number == 1);
    auto line = made->insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(camera->cameraUUID()); });
    made->insert<CameraLinePart>([&](CameraLinePart &part) {
        part.setCameraLineUUID(line->cameraLineUUID());
        part.setScriptPartUUIDStart(tracks);
        part.setSceneUUID(two->sceneUUID());
        part.setLineType(1);
    });
    made->db()->exec(QStringLiteral("UPDATE tblShot SET StripBoardDayUUID = '%1' WHERE Slates = '2A'")
                         .arg(dayOne->stripBoardDayUUID()));
    made->db()->exec(QStringLiteral("UPDATE tblShot SET StripBoardDayUUID = '%1' WHERE Slates = '2B'")
                         .arg(dayTwo->stripBoardDayUUID()));
    const auto leftOutOn = [](const PdfPage &page) -> QString {
        const qsizetype at = page.text.indexOf(QStringLiteral(" take clip"));
        if (at < 0)
            return QStringLiteral("none");
        qsizetype from = at;
        while (from > 0 && page.text.at(from - 1).isDigit())
            --from;
        return page.text.mid(from, at - from);
    };

    // The full facing pages, through the menu: page 2 leaves out 2A's take 2, page 3 2B's takes 2 and 3.
    {
        ASSERT_NE(openMenu(), nullptr);
        const QString message = runToItsMessage(QStringLiteral("Full Facing Pages..."));
        DocumentController::sharedDocumentController().closeAllDocuments();
        // the run's own message counts the whole episode
        EXPECT_TRUE(message.startsWith(QStringLiteral("3 take clips of the episode")))
            << message.toStdString();
        const PdfText pdf =
            PdfText::load(dir.filePath(QStringLiteral("Night Shift Facing Pages 1 to 3.pdf")));
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        QStringList counts;
        for (const PdfPage &page : pdf.pages())
            counts << leftOutOn(page);
        EXPECT_EQ(counts, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        ASSERT_EQ(pdf.pageCount(), 2);
        EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("2A")));
        EXPECT_TRUE(pdf.page(1).findWord(QStringLiteral("2B")));
    }

    // Day 1's facing pages: without today's shots only as above; with it, day 2's slate and its takes are
    // neither faced nor counted.
    struct Case {
        bool todayOnly;
        QStringList counts;
    };
    for (const Case &c : {Case{false, {QStringLiteral("1"), QStringLiteral("2")}},
                          Case{true, {QStringLiteral("1"), QStringLiteral("no page")}}}) {
        SCOPED_TRACE(c.todayOnly ? "today's shots only" : "every day's shots");
        QStringList fields{QStringLiteral("SCRIPT FACING PAGE")};
        for (int tag = 1; tag <= 27; ++tag)
            fields << (tag == 1 && c.todayOnly ? QStringLiteral("1") : QStringLiteral("0"));
        made->production()->setSettingValueForKey(fields.join(QLatin1Char('|')),
                                                  KORVANEReportOptionsFacingPages);
        QStringList counts;
        QStringList included;
        for (const QString &number : {QStringLiteral("2"), QStringLiteral("3")}) {
            auto scriptPage = std::make_shared<ScriptPage>();
            scriptPage->setEpisodeUUID(made->episodeUUID());
            scriptPage->setPageNumber(number);
            const QString path = dir.filePath(QStringLiteral("day facing %1.pdf").arg(number));
            const PrintInfo info = ReportPrintPath::fileSetUp(*made->production(), {20, 25, 45, 35}, path);
            ReportFacingPage page(made->production(), dayOne, scriptPage, QString(), included, 0, info);
            if (!page.anyFacingPageItems()) {
                counts << QStringLiteral("no page");
                continue;
            }
            ReportPrintPath::writeFile(page, info, QStringLiteral("facing"));
            const PdfText pdf = PdfText::load(path);
            ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
            counts << leftOutOn(pdf.page(pdf.pageCount() - 1));
        }
        EXPECT_EQ(counts, c.counts);
    }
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
        EXPECT_TRUE(runToItsMessage(item).startsWith(QStringLiteral("1 take clip of")));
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
        EXPECT_TRUE(page.findPhrase(QStringLiteral("1 take clip of scene 2 is not marked Complete")))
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
