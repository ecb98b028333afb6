// The facing page on real production files, read back from the PDF it writes: which clips face which script
// page, the take labels and marks, the page box, rows that go on over pages, and the whole-day layout.

#include "LinedFixture.h"

#include "platform/data/records/CameraRoll.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/TakeCameraSetting.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportOptionsFacingPage.h"
#include "support/PdfPagePicture.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>

namespace {

class ReportFacingPageTest : public LinedFixture {
protected:
    // A clip of take `take` on the shot's camera, complete.
    std::shared_ptr<Clip> clip(const Lined &l, const std::shared_ptr<Take> &take,
                               const QString &status = QStringLiteral("Active"),
                               const QString &comments = QString())
    {
        // The take's link to the camera's setting, as logging makes it, and the clip on it.
        auto &setting = settings_[l.camera->cameraUUID()];
        if (!setting)
            setting =
                b.insert<CameraSetting>([&](CameraSetting &cs) { cs.setCameraUUID(l.camera->cameraUUID()); });
        auto link = b.insert<TakeCameraSetting>([&](TakeCameraSetting &t) {
            t.setTakeUUID(take->takeUUID());
            t.setCameraSettingUUID(setting->cameraSettingUUID());
        });
        auto c = b.addClip(take, status);
        c->setCameraUUID(l.camera->cameraUUID());
        c->setTakeCameraSettingUUID(link->takeCameraSettingUUID());
        c->setTakeComplete(true);
        c->setSelectComments(comments);
        c->setRecordedTime(75);
        c->setSoundRoll(QStringLiteral("S1"));
        c->save();
        return c;
    }
    Lined shotOf(const std::shared_ptr<Scene> &s, const QString &slate,
                 const std::shared_ptr<ScriptPart> &linedAt, int takes = 2)
    {
        Lined l = line(s, slate, cameraA);
        if (linedAt)
            linePart(l, linedAt, 1);
        clip(l, l.take);
        for (int t = 2; t <= takes; ++t)
            clip(l, b.addTake(l.shot, t));
        return l;
    }
    std::unique_ptr<ReportFacingPage> facing(const QString &page, QStringList &included, qint64 version = 0)
    {
        return std::make_unique<ReportFacingPage>(b.production(), nullptr, this->page(page), QString(),
                                                  included, version,
                                                  printInfo(QStringLiteral("facing%1").arg(page)));
    }
    void options(const QList<int> &on, const QString &title = QStringLiteral("SCRIPT FACING PAGE"))
    {
        QStringList fields{title};
        for (int tag = 1; tag <= 27; ++tag)
            fields << (on.contains(tag) ? QStringLiteral("1") : QStringLiteral("0"));
        setting(KORVANEReportOptionsFacingPages, fields.join(QLatin1Char('|')));
    }
    std::map<QString, std::shared_ptr<CameraSetting>> settings_; // by camera
};

TEST_F(ReportFacingPageTest, ClipsFaceThePageWhereTheirCamerasFirstLineBegins)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    auto p13 = part(s, 2, QStringLiteral("The lantern goes out."), QStringLiteral("13"));
    shotOf(s, QStringLiteral("5A"), p12);
    shotOf(s, QStringLiteral("5B"), p13);
    shotOf(s, QStringLiteral("5C"), nullptr); // no line: the first page of the run that shows the scene
    QStringList included;
    auto twelve = facing(QStringLiteral("12"), included);
    ASSERT_TRUE(twelve->anyFacingPageItems());
    const PdfText first = write(*twelve);
    EXPECT_TRUE(first.page(0).findWord(QStringLiteral("5A")));
    EXPECT_TRUE(first.page(0).findWord(QStringLiteral("5C")));
    EXPECT_FALSE(first.page(0).findWord(QStringLiteral("5B")));
    auto thirteen = facing(QStringLiteral("13"), included);
    ASSERT_TRUE(thirteen->anyFacingPageItems());
    const PdfText second = write(*thirteen);
    EXPECT_TRUE(second.page(0).findWord(QStringLiteral("5B")));
    EXPECT_FALSE(second.page(0).findWord(QStringLiteral("5C")));
    EXPECT_FALSE(second.page(0).findWord(QStringLiteral("5A")));
    // A page of another run, or a page without clips, faces nothing.
    QStringList fresh;
    auto other = facing(QStringLiteral("14"), fresh);
    EXPECT_FALSE(other->anyFacingPageItems());
    // The header: title, page box, scene.
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE")));
    EXPECT_TRUE(first.page(0).findPhrase(QStringLiteral("12 (1 of 1)")));
}

TEST_F(ReportFacingPageTest, TakeLabelsAndTheLegend)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    Lined l = line(s, QStringLiteral("7A"), cameraA);
    linePart(l, p12, 1);
    clip(l, l.take, QStringLiteral("Circle"));
    auto three = b.addTake(l.shot, 3);
    three->setTakeTypeUUID(b.production()->settingValueForKey(KORVANEPickupTakeTypeUUID));
    three->save();
    clip(l, three);
    clip(l, three);
    // A VFX set-up marks its takes.
    auto vfx = line(s, QStringLiteral("7B"), cameraA);
    linePart(vfx, p12, 1);
    auto setting = b.insert<CameraSetting>([&](CameraSetting &c) {
        c.setCameraUUID(vfx.camera->cameraUUID());
        c.setVFXFlag(true);
    });
    settings_[vfx.camera->cameraUUID()] = setting;
    clip(vfx, vfx.take);
    QStringList included;
    auto view = facing(QStringLiteral("12"), included);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), 1);
    const QString words = pdf.page(0).wordsJoined();
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("3.1 PU"))) << words.toStdString();
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("3.2 PU")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("c - Take Complete")));
    EXPECT_EQ(view->facingPage(0).legend, QStringLiteral("* - VFX shot, c - Take Complete"));
    EXPECT_TRUE(words.contains(QStringLiteral("1*")) || words.contains(QStringLiteral("1 *")))
        << words.toStdString();
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("1:15")));
}

TEST_F(ReportFacingPageTest, ALongCommentGoesOnOverPagesAndEachPageStandsAlone)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    Lined l = line(s, QStringLiteral("9A"), cameraA);
    linePart(l, p12, 1);
    QStringList words;
    for (int i = 1; words.join(QLatin1Char(' ')).size() < 3000; ++i)
        words << QStringLiteral("note%1").arg(i);
    auto roll = b.insert<CameraRoll>([&](CameraRoll &r) {
        r.setRollNumber(QStringLiteral("A001"));
        r.setCameraTypeUUID(cameraA->cameraTypeUUID());
    });
    for (int t = 1; t <= 24; ++t) {
        auto c = clip(l, t == 1 ? l.take : b.addTake(l.shot, t), QStringLiteral("Active"),
                      t == 12 ? words.join(QLatin1Char(' ')) : QStringLiteral("Good for sound."));
        c->setCameraRollUUID(roll->cameraRollUUID());
        c->save();
    }
    QStringList included;
    auto view = facing(QStringLiteral("12"), included, 1);
    const int pages = view->pageCount();
    ASSERT_GE(pages, 2);
    const PdfText pdf = write(*view);
    ASSERT_EQ(pdf.pageCount(), pages);
    QString all;
    for (const auto &page : pdf.pages()) {
        all += page.wordsJoined() + QLatin1Char(' ');
        for (const auto &word : page.words)
            EXPECT_LT(word.box.bottom(), 792) << word.text.toStdString();
    }
    for (const QString &word : std::as_const(words))
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\b%1\\b").arg(word))), 1)
            << word.toStdString();
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("SCRIPT FACING PAGE (REVISED)")));
    EXPECT_TRUE(pdf.page(1).findPhrase(QStringLiteral("12 (2 of %1)").arg(pages)));
    // Every page circles the roll on its first row and shows that row's take number.
    for (int page = 0; page < pages; ++page) {
        const auto rows = view->facingPage(page).rows;
        ASSERT_FALSE(rows.isEmpty()) << page;
        EXPECT_TRUE(rows.front().rollCircled) << page;
        EXPECT_FALSE(rows.front().takeLabel.isEmpty()) << page;
    }
    // A page drawn alone equals the printed one.
    QStringList again;
    auto alone = facing(QStringLiteral("12"), again, 1);
    EXPECT_EQ(drawnAlone(*alone, pages - 1), drawnAlone(*view, pages - 1));
    EXPECT_EQ(view->overflowCount(), 0);
}

TEST_F(ReportFacingPageTest, RowHeightsAndPhotoStrips)
{
    options({5, 6});
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    Lined l = line(s, QStringLiteral("4A"), cameraA);
    linePart(l, p12, 1);
    clip(l, l.take);
    clip(l, b.addTake(l.shot, 2));
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    for (int i = 0; i < 5; ++i)
        b.insert<TakePhoto>([&](TakePhoto &p) {
            p.setTakeUUID(l.take->takeUUID());
            p.setPhoto(jpeg);
        });
    QStringList included;
    auto view = facing(QStringLiteral("12"), included);
    const auto rows = view->facingPageItems();
    ASSERT_EQ(rows.size(), 2);
    // The first row of a shot is at least 30 points, a later one at least 19; five photos take two lines.
    EXPECT_EQ(view->determineRowHeight(*rows[0], QString(), true), 30);
    EXPECT_EQ(view->determineRowHeight(*rows[1], QString(), false), 19);
    EXPECT_EQ(view->determineSlateHeightForScene(*s, *rows[0]), 30 + 212 + 30 + 19);
    const PdfText pdf = write(*view);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("4A - 1")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("SCENE(s): 5")));
    EXPECT_FALSE(
        savePdfFirstPage(view->printInfo().savingPath(), QStringLiteral("ReportFacingPage")).isEmpty());
}

TEST_F(ReportFacingPageTest, TheDetailedEditorsLogOfADay)
{
    auto s = scene(QStringLiteral("5"));
    auto p12 = part(s, 2, QStringLiteral("Rain hammers the roof."));
    auto day = b.addShootDay(3);
    Lined l = line(s, QStringLiteral("8A"), cameraA);
    l.shot->setStripBoardDayUUID(day->stripBoardDayUUID());
    l.shot->save();
    linePart(l, p12, 1);
    clip(l, l.take, QStringLiteral("Circle"));
    clip(l, b.addTake(l.shot, 2));
    ReportFacingPage view(b.production(), day, 0, 1, printInfo(QStringLiteral("log")), nullptr, false);
    EXPECT_FALSE(view.anyFacingPageItems());
    const PdfText pdf = write(view);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("DETAILED EDITOR'S LOG")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("Day:")));
    EXPECT_TRUE(pdf.page(0).findWord(QStringLiteral("8A")));
    EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("Page:")));
    // Only circled takes with the setting.
    setting(QStringLiteral("KORVANEEditorLogCircleOnlyFlag"), QStringLiteral("1"));
    ReportFacingPage circled(b.production(), day, 0, 1, printInfo(QStringLiteral("circled")), nullptr, false);
    EXPECT_EQ(circled.facingPageItems().size(), 1);
}

} // namespace
