// The page frame every report prints on: page sizes by the paper setting, the header with its shoot-day
// block and revised title, the footer's user line and badge, and text that wraps and is never cut, read back
// from the PDF written.

#include "reports/ReportPageFrame.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/records/Unit.h"
#include "reports/ReportPrintPath.h"
#include "support/PdfImages.h"
#include "support/PdfText.h"
#include "support/ProductionBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>

namespace {

// A frame with `pages` pages and, on the first, one text in a box of the given size.
class FrameReport : public ReportPageFrame {
public:
    FrameReport(std::shared_ptr<Production> production, const PrintInfo &info, int pages = 1)
        : ReportPageFrame(std::move(production), info), pages_(pages)
    {
        setReportTitles(QStringLiteral("FRAME TEST"));
    }
    QString text;
    QRectF box;

protected:
    void layout(ReportLayoutPass &pass) override
    {
        addHeaderForPage(pass, 0);
        addRule(pass, 0);
        drawText(pass, box, text, helvetica(10), Qt::AlignLeft | Qt::AlignTop);
        for (int page = 1; page < pages_; ++page)
            turnPage(pass);
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    }

private:
    int pages_;
};

// A frame whose first page holds one roll cell a row, each in its column of the given width.
class RollCellsReport : public ReportPageFrame {
public:
    using ReportPageFrame::ReportPageFrame;
    struct Roll {
        QString name;
        qreal width;
    };
    QList<Roll> rolls;
    // The column each cell stands in, and the top of its row.
    static constexpr qreal kLeft = 100;
    static qreal rowTop(int i) { return 100 + 80 * i; }

protected:
    void layout(ReportLayoutPass &pass) override
    {
        addHeaderForPage(pass, 0);
        for (int i = 0; i < rolls.size(); ++i) {
            const Roll &roll = rolls.at(i);
            // A circle wide enough not to narrow the cell's lines.
            const qreal circle = (roll.width + 2) * kMarkWidening + 1;
            const RollCell cell =
                rollCell(roll.name, helvetica(10), roll.width, QRectF(kLeft, 2, roll.width, 12),
                         QRectF(kLeft, 1, circle, 16), false);
            drawRollCell(pass, cell, rowTop(i));
        }
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    }
};

class ReportPageFrameTest : public ::testing::Test {
protected:
    PdfText print(ReportPageFrame &report, const PrintInfo &setUp)
    {
        ReportPrintPath::writeFile(report, setUp, QStringLiteral("frame"));
        return PdfText::load(setUp.savingPath());
    }
    PrintInfo setUp(const QString &name = QStringLiteral("frame.pdf"))
    {
        return ReportPrintPath::fileSetUp(*made.production(), {20, 10, 35, 35},
                                          made.folder() + QLatin1Char('/') + name);
    }
    ProductionBuilder made{QStringLiteral("Frame.korvaneqx")};
};

TEST_F(ReportPageFrameTest, PaperSizeFollowsTheSettingAndEveryPageIsNumberedOutOfTheCount)
{
    struct Case {
        const char *setting;
        QSizeF size;
    };
    const Case cases[] = {{"LETTER", {612, 792}}, {"A4", {595.44, 841.68}}, {"", {595.44, 841.68}}};
    for (const Case &c : cases) {
        made.production()->setSettingValueForKey(QString::fromLatin1(c.setting), QXPaperSize);
        FrameReport report(made.production(), setUp(), 3);
        EXPECT_EQ(report.bounds(), QRectF(0, 0, c.size.width(), 3 * c.size.height())) << c.setting;
        const PdfText pdf = print(report, report.printInfo());
        ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
        ASSERT_EQ(pdf.pageCount(), 3);
        for (int page = 0; page < 3; ++page) {
            EXPECT_NEAR(pdf.page(page).size.width(), c.size.width(), 1) << c.setting;
            EXPECT_NEAR(pdf.page(page).size.height(), c.size.height(), 1) << c.setting;
            EXPECT_TRUE(pdf.page(page).findPhrase(QStringLiteral("Page %1 of 3").arg(page + 1))) << c.setting;
            EXPECT_TRUE(pdf.page(page).findPhrase(QStringLiteral("FRAME TEST"))) << c.setting;
        }
    }
}

TEST_F(ReportPageFrameTest, GeometryOfTheHeaderBands)
{
    made.production()->setSettingValueForKey(QStringLiteral("LETTER"), QXPaperSize);
    FrameReport report(made.production(), setUp());
    EXPECT_EQ(report.rectForReportTitle(1), QRectF(35, 792 + 20, 612 - 70, 20));
    EXPECT_EQ(report.rectForDate(0), QRectF(35, 20, 100, 20));
    EXPECT_EQ(report.rectForScreenPlayTitle(0), QRectF(35, 40, 542, 20));
    EXPECT_EQ(report.rectForShootDay(0), QRectF(612 - 35 - 100, 20, 100, 20));
    EXPECT_EQ(report.rectForColumnHeadings(0), QRectF(35, 60, 542, 12));
    EXPECT_EQ(report.rectForLine(72), QRectF(35, 72, 612 - 35, 3));
    EXPECT_EQ(report.ruleY(2), 2 * 792 + 20 + 52);
    EXPECT_EQ(report.rectForReportPageNumber(0), QRectF(35, 792 - 10 - 30, 542, 40));
    report.setShootDayBlock({90, false, true});
    EXPECT_EQ(report.rectForShootDay(0), QRectF(612 - 35 - 90, 20, 100, 20));
}

TEST_F(ReportPageFrameTest, ShootDayBlockAndRevisedTitle)
{
    auto day = made.addShootDay(4);
    auto unit = made.production()->getUnitForUUID(made.production()->mainUnitUUID());
    ASSERT_TRUE(unit);
    struct Case {
        qint64 version;
        const char *title;
    };
    for (const Case &c :
         {Case{0, "FRAME TEST"}, Case{1, "FRAME TEST (REVISED)"}, Case{2, "FRAME TEST (REVISED)"}}) {
        FrameReport report(made.production(), setUp());
        report.setShootDay(day, c.version);
        EXPECT_EQ(report.headerTitle(), QString::fromLatin1(c.title));
        const PdfText pdf = print(report, report.printInfo());
        const PdfPage page = pdf.page(0);
        EXPECT_TRUE(page.findPhrase(QString::fromLatin1(c.title)));
        EXPECT_EQ(page.findPhrase(QStringLiteral("(REVISED)")).has_value(), c.version >= 1);
        const auto label = page.findWord(QStringLiteral("Day:"));
        ASSERT_TRUE(label);
        EXPECT_NEAR(label->box.left(), report.rectForShootDay(0).left(), 1);
        const auto value = page.findPhrase(QStringLiteral("Day 4 - ") + unit->title());
        ASSERT_TRUE(value) << page.wordsJoined().toStdString();
        EXPECT_NEAR(value->box.left(), report.rectForShootDay(0).left() + 30, 1);
        EXPECT_TRUE(page.findWord(QStringLiteral("Date:")));
    }
}

TEST_F(ReportPageFrameTest, FooterUserLineAndBadge)
{
    auto user = made.signInFirstParticipant();
    user->setPhone(QString());
    user->setEmailAddress(QString());
    FrameReport report(made.production(), setUp());
    EXPECT_EQ(report.footerUserLine(),
              user->titleInFirstUnitFound() + QStringLiteral(" * ") + user->fullName());
    user->setPhone(QStringLiteral("555-0100"));
    user->setEmailAddress(QStringLiteral("sup@example.com"));
    EXPECT_EQ(report.footerUserLine(), user->titleInFirstUnitFound() + QStringLiteral(" * ") +
                                           user->fullName() +
                                           QStringLiteral(" * 555-0100 * sup@example.com"));
    struct Case {
        const char *status;
        const char *image;
    };
    for (const Case &c : {Case{"TRAINED", "Korvane_Trained.jpg"}, Case{"CERTIFIED", "Korvane_Certified.jpg"},
                          Case{"CUSTOMER", "Korvane_logo1.jpeg"}, Case{"OTHER", "Korvane_logo1.jpeg"},
                          Case{"", "Korvane_logo1.jpeg"}}) {
        UserDefaults::standard().setString(QString::fromLatin1(c.status), QNBKorvaneUserStatus);
        EXPECT_EQ(ReportPageFrame::badgeImageName(), QString::fromLatin1(c.image)) << c.status;
    }
    UserDefaults::standard().removeObjectForKey(QNBKorvaneUserStatus);
}

// Every page's footer carries the badge of the user's status, drawn in its 45 by 35 box at the footer's left:
// each status its own picture.
TEST_F(ReportPageFrameTest, FooterCarriesTheBadgeOfTheUsersStatus)
{
    QList<QImage> badges;
    for (const char *status : {"TRAINED", "CERTIFIED", ""}) {
        SCOPED_TRACE(status);
        UserDefaults::standard().setString(QString::fromLatin1(status), QNBKorvaneUserStatus);
        FrameReport report(made.production(),
                           setUp(QStringLiteral("badge %1.pdf").arg(QString::fromLatin1(status))), 2);
        const PdfText pdf = print(report, report.printInfo());
        ASSERT_EQ(pdf.pageCount(), 2);
        EXPECT_EQ(pdfImages(report.printInfo().savingPath()).size(), 1) << "one picture, drawn on both pages";
        const std::unique_ptr<Poppler::Document> document =
            Poppler::Document::load(report.printInfo().savingPath());
        ASSERT_TRUE(document);
        for (int page = 0; page < 2; ++page) {
            const QImage image = document->page(page)->renderToImage(72, 72);
            const QRectF zone =
                report.rectForReportPageNumber(page).translated(0, -page * report.paperSize().height());
            const QRect box = QRectF(zone.x(), zone.y(), 45, 35).toRect();
            // The badge's dark ground fills its box; the paper beside it is white.
            const QColor ground = image.pixelColor(box.left() + 3, box.top() + 10);
            EXPECT_LT(ground.lightness(), 90) << "page " << page + 1;
            EXPECT_EQ(image.pixelColor(box.right() + 4, box.top() + 6), QColor(Qt::white))
                << "page " << page + 1;
            if (page == 0)
                badges << image.copy(box);
        }
    }
    UserDefaults::standard().removeObjectForKey(QNBKorvaneUserStatus);
    ASSERT_EQ(badges.size(), 3);
    EXPECT_NE(badges[0], badges[1]);
    EXPECT_NE(badges[1], badges[2]);
    EXPECT_NE(badges[0], badges[2]);
}

// The badge goes into a PDF file as the picture stored in the resources, byte for byte, once for all pages;
// drawn anywhere else (a printer, the screen) it is the same picture decoded.
TEST_F(ReportPageFrameTest, TheBadgeGoesIntoTheFileAsItsStoredPicture)
{
    const struct {
        const char *status;
        const char *image;
    } cases[] = {{"TRAINED", "Korvane_Trained.jpg"}, {"", "Korvane_logo1.jpeg"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        UserDefaults::standard().setString(QString::fromLatin1(c.status), QNBKorvaneUserStatus);
        QFile stored(QStringLiteral(":/images/") + QString::fromLatin1(c.image));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        const QByteArray jpeg = stored.readAll();
        FrameReport report(made.production(), setUp(QStringLiteral("stored badge.pdf")), 3);
        ASSERT_EQ(print(report, report.printInfo()).pageCount(), 3);
        const QList<PdfImage> images = pdfImages(report.printInfo().savingPath());
        ASSERT_EQ(images.size(), 1);
        EXPECT_EQ(images.front().filter, QByteArray("/DCTDecode"));
        EXPECT_TRUE(images.front().rawData == jpeg) << "the stored picture, not one encoded again";
        EXPECT_EQ(QSize(images.front().width, images.front().height), QImage::fromData(jpeg).size());

        // A page drawn on its own into an image: the decoded badge fills its box.
        QImage page(report.paperSize().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            report.drawPage(painter, 1);
        }
        const QRectF zone = report.rectForReportPageNumber(1).translated(0, -report.paperSize().height());
        const QRect box = QRectF(zone.x(), zone.y(), 45, 35).toRect();
        EXPECT_LT(page.pixelColor(box.left() + 3, box.top() + 10).lightness(), 90);
        EXPECT_EQ(page.pixelColor(box.right() + 4, box.top() + 6), QColor(Qt::white));
    }
    UserDefaults::standard().removeObjectForKey(QNBKorvaneUserStatus);
}

TEST_F(ReportPageFrameTest, LongTextWrapsWholeAndIsCountedWhenTallerThanItsBox)
{
    QStringList words;
    for (int i = 1; i <= 600; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString slate = QStringLiteral("SLATE") + QString(35, QLatin1Char('X'));
    struct Case {
        QString text;
        qreal width;
        bool fits;
    };
    const Case cases[] = {
        {words.join(QLatin1Char(' ')), 500, true},
        {words.join(QLatin1Char(' ')), 500, false},
        {slate, 40, true},
    };
    for (const Case &c : cases) {
        FrameReport report(made.production(), setUp());
        const qreal height = ReportPageFrame::heightOfText(c.text, ReportPageFrame::helvetica(10), c.width);
        report.text = c.text;
        report.box = QRectF(35, 80, c.width, c.fits ? height : 12);
        const PdfText pdf = print(report, report.printInfo());
        EXPECT_EQ(report.overflowCount(), c.fits ? 0 : 1);
        QString read;
        for (const PdfWord &word : pdf.page(0).words)
            if (word.box.top() >= 79 && word.box.left() >= 34 && word.box.right() <= 35 + c.width + 1 &&
                (word.text.startsWith(QStringLiteral("word")) ||
                 word.text.startsWith(QStringLiteral("SLATE")) || word.text.startsWith(QLatin1Char('X'))))
                read += word.text;
        QString expected = c.text;
        expected.remove(QLatin1Char(' '));
        EXPECT_EQ(read.right(80).toStdString(), expected.right(80).toStdString())
            << read.size() << " of " << expected.size();
    }
}

// A roll's name too long for its cell breaks between its words, then at its own separators, and inside a
// word only where the word alone is wider than the cell: read back line by line from the PDF.
TEST_F(ReportPageFrameTest, ALongRollNameBreaksAtItsWordsAndSeparators)
{
    // The names are set at the floor of 6 points; each cell is a point wider than its widest expected line.
    const QFont font = ReportPageFrame::helvetica(6);
    const auto wide = [&](const char *text) {
        return ReportPageFrame::textAdvance(QString::fromLatin1(text), font) + 1;
    };
    struct Case {
        const char *name;
        qreal width;
        QStringList lines;
    };
    const Case cases[] = {
        // A lab number too wide for the cell breaks after its hyphen, not inside its digits.
        {"A002-01 ISO KIT", wide("A002-0"), {"A002-", "01 ISO", "KIT"}},
        {"SND029-01", wide("029-01"), {"SND", "029-01"}},
        {"A002-01 UNDERWATER HOUSING RAPTOR XL KIT",
         wide("UNDERWATER"),
         {"A002-01", "UNDERWATER", "HOUSING", "RAPTOR XL KIT"}},
        {"SND029-01 ISO TRACKS BOOMS", wide("TRACKS"), {"SND029-", "01 ISO", "TRACKS", "BOOMS"}},
        {"BOOM_PLANT.LAVS MIX", wide("BOOM_PLANT."), {"BOOM_PLANT.", "LAVS MIX"}},
        // A word wider than the cell alone breaks between its letters, as late as the cell allows.
        {"SOUNDTRACKS ISO", wide("SOUNDTRA"), {"SOUNDTRA", "CKS ISO"}},
    };
    RollCellsReport report(made.production(), setUp(QStringLiteral("rolls.pdf")));
    for (const Case &c : cases)
        report.rolls.append({QString::fromLatin1(c.name), c.width});
    const PdfText pdf = print(report, report.printInfo());
    ASSERT_TRUE(pdf.isValid()) << pdf.error().toStdString();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        // The cell's words, line by line from the top, each line's words left to right.
        QMap<int, QList<PdfWord>> byLine;
        for (const PdfWord &word : pdf.page(0).words)
            if (word.box.top() >= RollCellsReport::rowTop(i) &&
                word.box.top() < RollCellsReport::rowTop(i) + 70 &&
                word.box.left() >= RollCellsReport::kLeft - 1 &&
                word.box.right() <= RollCellsReport::kLeft + c.width + 1)
                byLine[int(std::round(word.box.top()))].append(word);
        QStringList lines;
        for (QList<PdfWord> &words : byLine) {
            std::sort(words.begin(), words.end(),
                      [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
            QStringList texts;
            for (const PdfWord &word : std::as_const(words))
                texts << word.text;
            lines << texts.join(QLatin1Char(' '));
        }
        EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(), c.lines.join(QLatin1Char('|')).toStdString());
    }
}

} // namespace
