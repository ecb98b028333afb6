#include "SceneWindowFixture.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/data/Constants.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/TakePhoto.h"
#include "reports/ReportCoverage.h"
#include "reports/ReportPrintPath.h"
#include "support/PdfText.h"
#include "takes/TakePhotoFolders.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <poppler/qt6/poppler-qt6.h>

namespace {

// Photos of takes as the take logger leaves them: the still in the take's folder under the master data
// folder, and the take's photo record holding its reduced copy.
class ReportCoverageTest : public SceneWindowTest {
protected:
    void SetUp() override
    {
        SceneWindowTest::SetUp();
        b().production()->setTitle(QStringLiteral("Night/Shift"));
        b().production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
        b().production()->save();
        masterFolder = dir.filePath(QStringLiteral("Master"));
    }

    static QByteArray jpeg(const QImage &image)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 95);
        return data;
    }
    static QImage solid(const QSize &size, const QColor &colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }

    // A take of the shot with one clip of that status on each camera given.
    std::shared_ptr<Take> addTake(const std::shared_ptr<Shot> &shot, qint64 number,
                                  const QStringList &statuses)
    {
        auto take = b().addTake(shot, number);
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            ClipFields fields;
            fields.status = statuses.at(i);
            addCameraClip(take, addCamera(shot, QString(QChar(char16_t(u'A' + i)))), fields);
        }
        return take;
    }

    // A still of the take on disk and the photo record that stands for it.
    std::shared_ptr<TakePhoto> addPhoto(const std::shared_ptr<Shot> &shot, const std::shared_ptr<Take> &take,
                                        const QColor &colour, const QSize &size = QSize(640, 480))
    {
        const QString folder = TakePhotoFolders::takeFolder(
            TakePhotoFolders::productionFolder(masterFolder, b().production()->title()), shot->slates(),
            take->takeNumber());
        QDir().mkpath(folder);
        const QString still =
            TakePhotoFolders::stillFilePath(folder, shot->slates(), take->takeNumber(),
                                            QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addSecs(++stills));
        const QImage image = solid(size, colour);
        EXPECT_TRUE(image.save(still, "JPEG"));
        const QImage reduced =
            image.width() > 432 ? image.scaledToWidth(432, Qt::SmoothTransformation) : image;
        return b().insert<TakePhoto>([&](TakePhoto &p) {
            p.setTakeUUID(take->takeUUID());
            p.setFileName(QFileInfo(still).fileName());
            p.setPhoto(jpeg(reduced));
        });
    }

    // A shot of the scene with one keeper take carrying `photos` photos.
    void addPhotos(const std::shared_ptr<Scene> &scene, int photos)
    {
        auto shot = b().addShot(scene, nullptr, scene->sceneNumber() + QStringLiteral("A"));
        auto take = addTake(shot, 1, {QStringLiteral("Circle")});
        for (int i = 0; i < photos; ++i)
            b().insert<TakePhoto>([&](TakePhoto &p) {
                p.setTakeUUID(take->takeUUID());
                p.setPhoto(jpeg(solid(QSize(4, 3), Qt::gray)));
            });
    }

    // Answers the print panel as a user who prints to the PDF file at `path`.
    void answerPrintPanelToFile(const QString &path)
    {
        runner().answerWith([path](const ModalRequest &request) {
            EXPECT_EQ(request.kind, ModalRequest::Kind::PrintPanel);
            auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
            if (!printer)
                return 0;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            return 1;
        });
    }

    static QImage renderPage(const QString &path, int page)
    {
        const auto document = Poppler::Document::load(path);
        if (!document)
            return {};
        const auto p = document->page(page);
        return p ? p->renderToImage(72, 72) : QImage();
    }
    static bool near(const QColor &seen, const QColor &wanted)
    {
        return std::abs(seen.red() - wanted.red()) + std::abs(seen.green() - wanted.green()) +
                   std::abs(seen.blue() - wanted.blue()) <
               90;
    }
    // Words in the order of their place on the page: rows from the top, each from the left.
    static bool byPlace(const PdfWord &a, const PdfWord &b)
    {
        return std::pair(a.box.top(), a.box.left()) < std::pair(b.box.top(), b.box.left());
    }
    static int count(const ModalRequest::Kind kind, const QList<ModalRequest> &asked)
    {
        return int(std::count_if(asked.begin(), asked.end(),
                                 [kind](const ModalRequest &r) { return r.kind == kind; }));
    }

    QString masterFolder;
    int stills = 0;
};

// Scene 12 has two shots. 12B was made first but covers the scene after another one, so 12A comes first.
// Only takes with a circled or held clip count, each in take-number order with its photos in the order they
// were chosen; each photo is drawn in its cell under its caption.
TEST_F(ReportCoverageTest, KeeperTakesOfTheScenesShotsThroughThePrintPanel)
{
    auto eleven = addScene(QStringLiteral("11"));
    auto scene = addScene(QStringLiteral("12"));
    auto shotB = b().addShot(eleven, nullptr, QStringLiteral("12B"));
    b().addShotScene(shotB, scene);
    auto shotA = b().addShot(scene, nullptr, QStringLiteral("12A"));
    auto elsewhere = b().addShot(eleven, nullptr, QStringLiteral("11A"));

    auto a3 = addTake(shotA, 3, {QStringLiteral("Hold")});
    auto a1 = addTake(shotA, 1, {QStringLiteral("Circle")});
    auto a2 = addTake(shotA, 2, {QStringLiteral("Active"), QStringLiteral("Ignore")});
    auto b1 = addTake(shotB, 1, {QStringLiteral("Ignore"), QStringLiteral("Circle")});
    auto b2 = addTake(shotB, 2, {QStringLiteral("Ignore")});
    auto other = addTake(elsewhere, 1, {QStringLiteral("Circle")});
    addPhoto(shotA, a3, Qt::blue);
    addPhoto(shotA, a1, Qt::red);
    addPhoto(shotA, a2, Qt::green);                            // no keeper clip
    addPhoto(shotA, a3, Qt::magenta);                          // the take's second photo
    addPhoto(shotB, b1, QColor(255, 160, 0), QSize(480, 640)); // portrait
    addPhoto(shotB, b2, Qt::cyan);                             // no keeper clip
    addPhoto(elsewhere, other, Qt::black);                     // another scene's shot

    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 1);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->scene()->sceneNumber(), QStringLiteral("12"));
    PrintInfo before = PrintInfo::shared();
    before.setTopMargin(64);
    PrintInfo::setShared(before);

    const QString path = dir.filePath(QStringLiteral("coverage.pdf"));
    runner().answerWith([&](const ModalRequest &request) {
        EXPECT_EQ(request.kind, ModalRequest::Kind::PrintPanel);
        // Named as the scene's reports are, with what a file name may not hold taken out.
        EXPECT_EQ(request.title, QStringLiteral("NightShift Coverage Scene 12"));
        EXPECT_EQ(request.extra.value(QStringLiteral("pageCount")).toInt(), 1);
        EXPECT_EQ(request.extra.value(QStringLiteral("window")).value<QObject *>(), window->window());
        // The job runs on the report's paper and margins.
        EXPECT_EQ(PrintInfo::shared().paperSize(), PrintInfo::letterPaperSize());
        EXPECT_EQ(PrintInfo::shared().margins(), QMarginsF(35, 20, 35, 10));
        auto *printer = request.extra.value(QStringLiteral("printer")).value<QPrinter *>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return 1;
    });
    window->menuRSCoverage(nullptr);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    // The shared page set-up keeps the report's paper and margins; the rest is as it was.
    PrintInfo kept = before;
    kept.setPaperSize(PrintInfo::letterPaperSize());
    kept.setMargins(20, 10, 35, 35);
    EXPECT_EQ(PrintInfo::shared(), kept) << "the report's paper and margins stay";

    const PdfText pdf = PdfText::load(path);
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    ASSERT_EQ(pdf.pageCount(), 1);
    const PdfPage &page = pdf.pages().first();
    EXPECT_EQ(page.size, QSizeF(612, 792));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("COVERAGE SCENE 12")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Night/Shift Ep 1")));
    EXPECT_TRUE(page.findPhrase(QStringLiteral("Page 1 of 1")));
    // One row: each caption at the left of its 135-point column, 2 below the row's top (77).
    QList<PdfWord> slates;
    for (qsizetype i = 0; i + 2 < page.words.size(); ++i)
        if (page.words.at(i).text.startsWith(QStringLiteral("12")) && page.words.at(i + 1).text == "-")
            slates << PdfWord{page.words.at(i).text + " - " + page.words.at(i + 2).text,
                              page.words.at(i).box};
    std::sort(slates.begin(), slates.end(), byPlace);
    QStringList captions;
    for (int c = 0; c < slates.size(); ++c) {
        captions << slates.at(c).text;
        EXPECT_NEAR(slates.at(c).box.left(), 35 + 135 * c, 1.5) << c;
        EXPECT_NEAR(slates.at(c).box.top(), 79, 3) << c;
    }
    EXPECT_EQ(captions, (QStringList{"12A - 1", "12A - 3", "12A - 3", "12B - 1"}));
    EXPECT_FALSE(page.findWord(QStringLiteral("11A")));

    // The photos, in their cells: a landscape photo 120 x 90, the portrait one 67.5 x 90 at the left.
    const QImage image = renderPage(path, 0);
    ASSERT_FALSE(image.isNull());
    const auto at = [&](qreal x, qreal y) { return image.pixelColor(int(x), int(y)); };
    const QColor colours[] = {Qt::red, Qt::blue, Qt::magenta};
    for (int c = 0; c < 3; ++c) {
        EXPECT_TRUE(near(at(35 + 135 * c + 60, 77 + 14 + 45), colours[c])) << c;
        EXPECT_TRUE(near(at(35 + 135 * c + 118, 77 + 14 + 88), colours[c])) << c;
        EXPECT_TRUE(near(at(35 + 135 * c + 123, 77 + 14 + 45), Qt::white)) << c;
    }
    EXPECT_TRUE(near(at(35 + 405 + 33, 77 + 14 + 45), QColor(255, 160, 0)));
    EXPECT_TRUE(near(at(35 + 405 + 72, 77 + 14 + 45), Qt::white));
    for (int x = 0; x < image.width(); x += 3)
        for (int y = 0; y < image.height(); y += 3)
            ASSERT_FALSE(near(at(x, y), Qt::green) || near(at(x, y), Qt::cyan)) << "a photo without a keeper";
}

// Four photos to a row, 106 points apart; six rows to a page on Letter and on A4, the row of the 25th photo
// on the next page even when it is the last; every page titled and numbered out of the count.
// The daily coverage of a shoot day: the circled takes' photos only, or every complete take's when the
// all-photos choice is on; a day with no photo to show has no report.
TEST_F(ReportCoverageTest, TheDailyCoverageShowsCircledTakesOrAllPhotosAndNothingWithoutThem)
{
    auto scene = addScene(QStringLiteral("12"));
    auto day = b().addShootDay(1);
    auto shot = b().addShot(scene, day, QStringLiteral("12A"));
    auto circled = addTake(shot, 1, {QStringLiteral("Circle")});
    auto active = addTake(shot, 2, {QStringLiteral("Active")});
    addPhoto(shot, circled, Qt::red);
    addPhoto(shot, active, Qt::blue);
    auto quiet = b().addShootDay(2);
    auto other = b().addShot(scene, quiet, QStringLiteral("12B"));
    addPhoto(other, addTake(other, 1, {QStringLiteral("Active")}), Qt::green);
    const auto colours = [&](const std::shared_ptr<StripBoardDay> &onDay) {
        auto report =
            ReportCoverage::forShootDay(b().production(), onDay, 0,
                                        ReportPrintPath::fileSetUp(*b().production(), {20, 10, 35, 35},
                                                                   dir.filePath(QStringLiteral("day.pdf"))));
        if (!report)
            return QStringList{QStringLiteral("no report")};
        ReportPrintPath::writeFile(*report, report->printInfo(), QStringLiteral("coverage"));
        const QImage page = renderPage(report->printInfo().savingPath(), 0);
        QStringList seen;
        for (const auto &[name, colour] :
             {std::pair{"red", QColor(Qt::red)}, std::pair{"blue", QColor(Qt::blue)},
              std::pair{"green", QColor(Qt::green)}}) {
            int pixels = 0;
            for (int y = 0; y < page.height(); y += 2)
                for (int x = 0; x < page.width(); x += 2)
                    pixels += near(page.pixelColor(x, y), colour) ? 1 : 0;
            if (pixels > 100)
                seen << QString::fromLatin1(name);
        }
        return seen;
    };
    struct Case {
        const char *allPhotos;
        std::shared_ptr<StripBoardDay> day;
        QStringList seen;
    };
    for (const Case &c :
         {Case{"0", day, {QStringLiteral("red")}},
          Case{"1", day, {QStringLiteral("red"), QStringLiteral("blue")}},
          Case{"0", quiet, {QStringLiteral("no report")}}, Case{"1", quiet, {QStringLiteral("green")}}}) {
        SCOPED_TRACE(std::string(c.allPhotos) + " " + c.day->title().toStdString());
        b().production()->setSettingValueForKey(QString::fromLatin1(c.allPhotos),
                                                KORVANECoverageIncludeAllPhotosFlag);
        EXPECT_EQ(colours(c.day), c.seen);
    }
}

TEST_F(ReportCoverageTest, RowsAndPages)
{
    struct Case {
        const char *paper;
        int photos;
        int pages;
        qreal lastRowTop; // on its page
        int lastColumn;
    };
    const Case cases[] = {
        {"LETTER", 4, 1, 77, 4},  {"LETTER", 5, 1, 183, 1}, {"LETTER", 24, 1, 607, 4},
        {"LETTER", 25, 2, 77, 1}, {"A4", 24, 1, 607, 4},    {"A4", 25, 2, 77, 1},
        {"", 49, 3, 77, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.photos));
        auto scene = addScene(QString::number(20 + c.photos) + QString::fromLatin1(c.paper));
        addPhotos(scene, c.photos);
        PrintInfo info = PrintInfo::shared();
        info.setPaperSizeForSetting(QString::fromLatin1(c.paper));
        info.setMargins(20, 10, 35, 35);
        ReportCoverage report(b().production(), scene, info);
        ASSERT_EQ(report.takePhotos().size(), c.photos);
        EXPECT_EQ(report.pageCount(), c.pages);
        EXPECT_EQ(report.bounds(),
                  QRectF(0, 0, info.paperSize().width(), info.paperSize().height() * c.pages));

        const QString path = dir.filePath(QStringLiteral("rows.pdf"));
        QString error;
        ASSERT_TRUE(PrintOperation::writePdf(report, info, path, &error)) << error.toStdString();
        const PdfText pdf = PdfText::load(path);
        ASSERT_EQ(pdf.pageCount(), c.pages);
        int captions = 0;
        for (int p = 0; p < c.pages; ++p) {
            const PdfPage &page = pdf.page(p);
            EXPECT_TRUE(page.findPhrase(QStringLiteral("COVERAGE SCENE %1").arg(scene->sceneNumber())));
            EXPECT_TRUE(page.findPhrase(QStringLiteral("Page %1 of %2").arg(p + 1).arg(c.pages)));
            auto slates = page.findAllWords(scene->sceneNumber() + QStringLiteral("A"));
            std::sort(slates.begin(), slates.end(), byPlace);
            captions += int(slates.size());
            if (p == c.pages - 1) {
                ASSERT_FALSE(slates.isEmpty());
                EXPECT_NEAR(slates.last().box.top(), c.lastRowTop + 2, 3);
                EXPECT_NEAR(slates.last().box.left(), 35 + 135 * (c.lastColumn - 1), 1.5);
            }
            // No photo reaches the footer.
            for (const auto &slate : slates)
                EXPECT_LT(slate.box.top() + 106, page.size.height() - 10 - 30 + 1);
        }
        EXPECT_EQ(captions, c.photos);
    }
}

TEST_F(ReportCoverageTest, PhotosKeepTheirShapeInTheirBox)
{
    struct Case {
        QSizeF image;
        QSizeF drawn;
    };
    const Case cases[] = {
        {{300, 300}, {90, 90}},   {{400, 300}, {120, 90}},     {{300, 200}, {125, 125.0 / 1.5}},
        {{300, 400}, {67.5, 90}}, {{800, 100}, {125, 15.625}}, {{10, 400}, {2.25, 90}},
    };
    for (const Case &c : cases) {
        const QSizeF drawn = ReportCoverage::fittedPhotoSize(c.image);
        EXPECT_NEAR(drawn.width(), c.drawn.width(), 0.01) << c.image.width() << "x" << c.image.height();
        EXPECT_NEAR(drawn.height(), c.drawn.height(), 0.01) << c.image.width() << "x" << c.image.height();
    }
}

// No photo of a take with a keeper clip: the user is told and nothing is printed. The sheet of such a scene
// would be a page with its header and footer only.
TEST_F(ReportCoverageTest, SceneWithoutKeeperPhotosIsNotPrinted)
{
    // Photos of takes whose clips are neither circled nor held.
    auto unkept = addScene(QStringLiteral("30"));
    auto shot = b().addShot(unkept, nullptr, QStringLiteral("30A"));
    addPhoto(shot, addTake(shot, 1, {QStringLiteral("Active")}), Qt::red);
    addPhoto(shot, addTake(shot, 2, {QStringLiteral("Ignore")}), Qt::red);
    // A circled take without photos.
    auto bare = addScene(QStringLiteral("31"));
    addTake(b().addShot(bare, nullptr, QStringLiteral("31A")), 1, {QStringLiteral("Circle")});
    // No shot at all.
    addScene(QStringLiteral("32"));

    Document *document = openBuilt();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        SceneWindowController *window = openRow(document, row);
        ASSERT_NE(window, nullptr);
        const int asked = int(runner().asked().size());
        runner().answer(1);
        window->menuRSCoverage(nullptr);
        ASSERT_EQ(int(runner().asked().size()), asked + 1);
        const ModalRequest alert = runner().lastAsked();
        EXPECT_EQ(alert.name, QStringLiteral("messageOnly"));
        EXPECT_EQ(alert.title, localized(QStringLiteral("MESSAGE1022TITLE")));
        EXPECT_EQ(alert.message, localized(QStringLiteral("MESSAGE1022")));
        EXPECT_NE(alert.message, QStringLiteral("MESSAGE1022")) << "the text is in the strings table";

        const auto scene = window->scene();
        EXPECT_FALSE(ReportCoverage::sceneHasCoveragePhotos(*document->currentProduction(), *scene));
        PrintInfo info;
        info.setPaperSize(PrintInfo::letterPaperSize());
        info.setMargins(20, 10, 35, 35);
        ReportCoverage report(document->currentProduction(), scene, info);
        EXPECT_TRUE(report.takePhotos().isEmpty());
        EXPECT_EQ(report.pageCount(), 1);
        const QString path = dir.filePath(QStringLiteral("empty.pdf"));
        ASSERT_TRUE(PrintOperation::writePdf(report, info, path));
        const PdfText pdf = PdfText::load(path);
        ASSERT_EQ(pdf.pageCount(), 1);
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("COVERAGE SCENE %1").arg(scene->sceneNumber())));
        EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("Page 1 of 1")));
        EXPECT_FALSE(pdf.page(0).findWord(QStringLiteral("-")));
    }
    EXPECT_EQ(count(ModalRequest::Kind::PrintPanel, runner().asked()), 0);
}

// A cancelled panel prints nothing; a job the printer fails is reported, not passed off as printed. Either
// way the shared page set-up keeps the report's paper and margins and where its jobs went, and one left
// saving into a file is never written to.
TEST_F(ReportCoverageTest, CancelledAndFailedJobs)
{
    auto scene = addScene(QStringLiteral("40"));
    auto shot = b().addShot(scene, nullptr, QStringLiteral("40A"));
    addPhoto(shot, addTake(shot, 1, {QStringLiteral("Circle")}), Qt::red);
    Document *document = openBuilt();
    SceneWindowController *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    const QString stale = dir.filePath(QStringLiteral("Editors Log.pdf"));
    const PrintInfo before = PrintInfo::savingTo(stale);
    PrintInfo::setShared(before);

    PrintInfo kept = before;
    kept.setPaperSizeForSetting(
        document->currentProduction()->settingValueForKey(QStringLiteral("QXPaperSize")));
    kept.setMargins(20, 10, 35, 35);
    runner().answer(0);
    window->menuRSCoverage(nullptr);
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::PrintPanel);
    EXPECT_EQ(runner().pendingAnswers(), 0) << "no alert after a cancel";
    EXPECT_EQ(PrintInfo::shared(), kept);
    EXPECT_FALSE(QFileInfo::exists(stale));

    answerPrintPanelToFile(dir.filePath(QStringLiteral("no such folder/coverage.pdf")));
    runner().answer(1);
    window->menuRSCoverage(nullptr);
    EXPECT_EQ(runner().pendingAnswers(), 0);
    const ModalRequest alert = runner().lastAsked();
    EXPECT_EQ(alert.title, QStringLiteral("Error"));
    EXPECT_TRUE(alert.message.startsWith(QStringLiteral("Scene Window, menuRSCoverage:")))
        << alert.message.toStdString();
    EXPECT_EQ(PrintInfo::shared(), kept);
    EXPECT_FALSE(QFileInfo::exists(stale));
}

// A photo record whose copy is no image keeps its caption and its place; the next photo takes the next cell.
// The sheet gives back every photo it held.
TEST_F(ReportCoverageTest, UnreadablePhotoKeepsItsCell)
{
    auto scene = addScene(QStringLiteral("50"));
    auto shot = b().addShot(scene, nullptr, QStringLiteral("50A"));
    auto take = addTake(shot, 1, {QStringLiteral("Circle")});
    auto broken = addPhoto(shot, take, Qt::red);
    broken->setPhoto(QByteArray("not a picture"));
    broken->save();
    addPhoto(shot, addTake(shot, 2, {QStringLiteral("Hold")}), Qt::blue);

    // The sheet holds its photos while it lives and gives them back when it goes; the test holds nothing.
    const int held = broken->userCount();
    EXPECT_TRUE(ReportCoverage::sceneHasCoveragePhotos(*b().production(), *scene));
    EXPECT_EQ(broken->userCount(), held);
    PrintInfo info;
    info.setPaperSize(PrintInfo::letterPaperSize());
    info.setMargins(20, 10, 35, 35);
    const QString path = dir.filePath(QStringLiteral("broken.pdf"));
    {
        ReportCoverage report(b().production(), scene, info);
        EXPECT_EQ(broken->userCount(), held + 1);
        ASSERT_TRUE(PrintOperation::writePdf(report, info, path));
    }
    EXPECT_EQ(broken->userCount(), held);
    const PdfText pdf = PdfText::load(path);
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("50A - 1")));
    EXPECT_TRUE(pdf.page(0).findPhrase(QStringLiteral("50A - 2")));
    const QImage image = renderPage(path, 0);
    EXPECT_TRUE(near(image.pixelColor(35 + 60, 77 + 14 + 45), Qt::white));
    EXPECT_TRUE(near(image.pixelColor(35 + 135 + 60, 77 + 14 + 45), Qt::blue));
}

} // namespace
