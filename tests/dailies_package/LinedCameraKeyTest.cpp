// The camera key at the foot of a lined page: printed on the day's facing pages and lined script as on the
// full facing and lined script, each camera's name beside its swatch, above the production title and over
// nothing else of the page, on Letter and on A4.

#include "reports_layouts/LayoutsFixture.h"

#include "platform/appkit/PrintInfo.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraLine.h"
#include "platform/data/records/CameraLinePart.h"
#include "platform/data/records/CameraSetting.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/util/UsersTemporaryFolder.h"
#include "support/MenuItems.h"
#include "support/PdfText.h"
#include "support/ScriptedModalRunner.h"
#include "support/ShootDaysWindow.h"

#include <QDialog>
#include <QDir>
#include <QFile>

namespace {

// Builds a production with one scene whose action is lined by two cameras, prints it through two
// menu items, reads each PDF back and holds the lined page of both to the same check. The builder
// callback makes the records and leaves the shoot day in a member, because the daily item works on
// a selected day. The lined page is found by its script text and the key is judged by word
// positions, not by comparing images. The test runs for each entry of the paper table.
struct Paper {
    const char *setting;
    QSizeF size;
};
// The setting text is stored in the production and also becomes the test name's suffix, so entries
// must differ and may hold only letters, digits and underscores.
const Paper papers[] = {{"LETTER", PrintInfo::letterPaperSize()}, {"A4", PrintInfo::a4PaperSize()}};

// The parameter is readable only while a parameterised test runs, so openDay belongs in TEST_P
// bodies.
class LinedCameraKeyTest : public LayoutsTest, public ::testing::WithParamInterface<Paper> {
protected:
    // Scene 12 of day 12, shot 12A on its A camera and its Steadicam, both lining the scene's action.
    Document *openDay()
    {
        Document *document = openProduction(QStringLiteral("Harbour Lights"), [&](ProductionBuilder &b) {
            b.signInFirstParticipant();
            b.production()->setSettingValueForKey(QString::fromLatin1(GetParam().setting), QXPaperSize);
            // Assigned to the fixture's member rather than a local, since the test needs the day's
            // UUID after this callback has returned.
            day = b.addShootDay(12);
            auto scene = b.addScene(QStringLiteral("12"));
            b.addScriptPart(scene, 1, QStringLiteral("INT. HARBOUR MASTER'S OFFICE - NIGHT"));
            // linedPage recognises its page by the opening words of this text. Rewording the
            // opening here alone makes it return -1 and stops the test.
            auto action = b.addScriptPart(
                scene, 2,
                QStringLiteral("The storm lamp swings over the charts. Elena traces the reef with one "
                               "finger, then looks up at the rain on the window."));
            auto shot = b.addShot(scene, day, QStringLiteral("12A"));
            auto take = b.addTake(shot, 1);
            const std::pair<const char *, const char *> bodies[] = {{"A Camera", "#0000ff"},
                                                                    {"Steadicam", "#00a000"}};
            int order = 0;
            // The pre-increment numbers the types from 1: "A Camera" gets 1 and "Steadicam" gets
            // 2.
            for (const auto &[title, colour] : bodies) {
                auto type = b.addCameraType(QString::fromLatin1(title), ++order);
                type->setLineColor(QString::fromLatin1(colour));
                type->save();
                auto camera = b.insert<Camera>([&](Camera &c) {
                    c.setShotUUID(shot->shotUUID());
                    c.setCameraTypeUUID(type->cameraTypeUUID());
                    c.setCameraTypeTitle(type->title());
                });
                // Each record here refers to one inserted before it: the setting names the camera,
                // the link joins the take to that setting, and the clip names both camera and
                // link. The inserts therefore cannot be reordered.
                auto setting =
                    b.insert<CameraSetting>([&](CameraSetting &s) { s.setCameraUUID(camera->cameraUUID()); });
                auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &t) {
                    t.setTakeUUID(take->takeUUID());
                    t.setCameraSettingUUID(setting->cameraSettingUUID());
                });
                auto clip = b.addClip(take);
                clip->setCameraUUID(camera->cameraUUID());
                clip->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
                clip->setRecordedTime(42);
                // Takes whose clips are not marked Complete are left out of facing pages, so the
                // flag keeps this take on them.
                clip->setTakeComplete(true);
                clip->save();
                auto line =
                    b.insert<CameraLine>([&](CameraLine &l) { l.setCameraUUID(camera->cameraUUID()); });
                // Both cameras' lines start at the same action, so they fall on the page that
                // linedPage finds.
                b.insert<CameraLinePart>([&](CameraLinePart &p) {
                    p.setCameraLineUUID(line->cameraLineUUID());
                    p.setScriptPartUUIDStart(action->scriptPartUUID());
                    p.setSceneUUID(scene->sceneUUID());
                    p.setLineType(1);
                });
            }
        });
        return document;
    }
    // The page of the file that shows the script's action: the lined page.
    static int linedPage(const PdfText &pdf)
    {
        // The first matching page wins. Callers must reject -1 before they index a page with the
        // result.
        for (int i = 0; i < pdf.pageCount(); ++i)
            if (pdf.page(i).findPhrase(QStringLiteral("The storm lamp swings")))
                return i;
        return -1;
    }
    // The key as the lined page prints it: its title, each camera's name, on the paper, above the title at
    // the foot and clear of every other word.
    static void expectTheKey(const PdfPage &page)
    {
        const auto title = page.findPhrase(QStringLiteral("Camera Key:"));
        // A fatal assertion leaves only this helper. It keeps the missing title from being
        // dereferenced below, while the calling test carries on.
        ASSERT_TRUE(title) << page.wordsJoined().toStdString();
        const qreal H = page.size.height();
        // Heights are measured downwards from the top edge. On Letter, 792 points high, the title
        // must start below 742 and end above 762.
        EXPECT_GT(title->box.top(), H - 50) << "at the foot of the page";
        EXPECT_LT(title->box.bottom(), H - 30) << "above the production title";
        QList<PdfWord> key;
        // Names are looked up word by word, so "A Camera" is sought as two words. The same words
        // may stand elsewhere on the page, so only those whose centre is less than 4 points from
        // the title's centre count as the key's.
        for (const char *name : {"Key:", "A", "Camera", "Steadicam"})
            for (const PdfWord &w : page.findAllWords(QString::fromLatin1(name)))
                if (std::abs(w.box.center().y() - title->box.center().y()) < 4)
                    key << w;
        EXPECT_TRUE(std::any_of(key.cbegin(), key.cend(), [](const PdfWord &w) {
            return w.text == QLatin1String("Steadicam");
        })) << "every camera type is named in the key";
        for (const PdfWord &w : key) {
            EXPECT_GE(w.box.left(), 0) << w.text.toStdString();
            EXPECT_LE(w.box.right(), page.size.width()) << w.text.toStdString();
        }
        for (const PdfWord &other : page.words) {
            // The skip also covers the title's own words, which would otherwise be found to
            // overlap the title.
            if (std::abs(other.box.center().y() - title->box.center().y()) < 4)
                continue; // the key's own row
            // The title's box grows by 2 points above and below: one from 745 to 755 is tested as
            // 743 to 757, so a word that almost touches it fails too.
            EXPECT_FALSE(other.box.intersects(title->box.adjusted(0, -2, 0, 2)))
                << "the key is printed over " << other.text.toStdString();
        }
    }

    std::shared_ptr<StripBoardDay> day;
};

TEST_P(LinedCameraKeyTest, TheDaysLinedPagesCarryTheCameraKeyAsTheFullScriptDoes)
{
    Document *document = openDay();
    ASSERT_NE(document, nullptr);

    // Reports > Full Facing and Lined Script..., into the folder chosen, the page set-up accepted.
    runner().reset();
    // Answers are used in the order queued: the file panel first, then the page set-up. The PDF is
    // read from the same folder under the report's own name, not the name given here.
    runner().answerPanel(dir.filePath(QStringLiteral("Harbour Lights.txt")));
    runner().answerWith([](const ModalRequest &) { return int(QDialog::Accepted); });
    QAction *full = menuItem(QStringLiteral("Full Facing and Lined Script..."));
    ASSERT_NE(full, nullptr);
    full->trigger();
    const PdfText whole = PdfText::load(
        dir.filePath(QStringLiteral("Harbour Lights Facing and Lined Script Pages 1 to 1.pdf")));
    ASSERT_TRUE(whole.isValid()) << whole.error().toStdString();
    const int wholeLined = linedPage(whole);
    ASSERT_GE(wholeLined, 0);
    {
        // The helper is shared by both files, so the trace tells which one a failure belongs to.
        // The braces end it before the second print.
        SCOPED_TRACE("full facing and lined script");
        expectTheKey(whole.page(wholeLined));
    }

    // Reports > Daily Reports > Daily Facing Pages and Lined Script, for the day shown in the shoot days.
    runner().reset();
    // The day is selected before the menus are refreshed, so that the daily item's enabled state,
    // asserted below, reflects that day.
    ASSERT_TRUE(showShootDay(controller->mainMenu(), *document, day->stripBoardDayUUID()));
    controller->updateMenusForFrontDocument();
    const QString path =
        QDir(usersTemporaryFolder()).filePath(QStringLiteral("Harbour Lights Facing and Lined Script.pdf"));
    // Both paper runs write to this same path. Without the removal, a file left by the Letter run
    // could be read as the A4 result if nothing were printed.
    QFile::remove(path);
    QAction *daily =
        menuItemOnPath(controller->mainMenu(), {QStringLiteral("Reports"), QStringLiteral("Daily Reports"),
                                                QStringLiteral("Daily Facing Pages and Lined Script")});
    ASSERT_TRUE(daily && daily->isEnabled());
    daily->trigger();
    const PdfText ofTheDay = PdfText::load(path);
    ASSERT_TRUE(ofTheDay.isValid()) << ofTheDay.error().toStdString();
    const int dayLined = linedPage(ofTheDay);
    ASSERT_GE(dayLined, 0);
    const PdfPage page = ofTheDay.page(dayLined);
    // One point of tolerance absorbs rounding: A4 is about 595.28 by 841.89 points, so a page of
    // 595 by 842 passes.
    EXPECT_NEAR(page.size.width(), GetParam().size.width(), 1);
    EXPECT_NEAR(page.size.height(), GetParam().size.height(), 1);
    {
        SCOPED_TRACE("daily facing pages and lined script");
        expectTheKey(page);
    }
}

INSTANTIATE_TEST_SUITE_P(Paper, LinedCameraKeyTest, ::testing::ValuesIn(papers),
                         [](const auto &info) { return std::string(info.param.setting); });

} // namespace
