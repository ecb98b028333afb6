// The check every report's pages go through: a page drawn as a report draws a grid reads cleanly, and each
// way a page can overprint (text on text, a rule through a word, a word in the margin or off the page) is
// found and named with its page, words and boxes; a word of the body run into the footer too.

#include "support/PdfOverprint.h"
#include "support/TempDir.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QMarginsF kMargins(35, 20, 35, 10);
const OverprintCheck kCheck{.margins = kMargins, .footerText = QStringLiteral("Script Supervisor * Jo Doe")};

// Writes one Letter page at 72 dots an inch (so a unit is a point) drawn by `draw` after a clean grid.
QString writePage(const QString &path, const std::function<void(QPainter &)> &draw)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(10);
    painter.setFont(font);
    // A grid of two columns and three rows: rules between the rows, a rule between the columns, text in the
    // cells clear of them; a heading in white on a black band; an underlined word.
    painter.fillRect(QRectF(35, 40, 400, 14), Qt::black);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(40, 40, 200, 14), Qt::AlignVCenter, QStringLiteral("Camera Rolls"));
    painter.setPen(QPen(Qt::black, 0.5));
    for (int row = 0; row <= 3; ++row)
        painter.drawLine(QPointF(35, 60 + row * 16), QPointF(435, 60 + row * 16));
    painter.drawLine(QPointF(200, 60), QPointF(200, 108));
    for (int row = 0; row < 3; ++row) {
        painter.drawText(QRectF(40, 62 + row * 16, 150, 12), Qt::AlignLeft,
                         QStringLiteral("A%1 B%1 C%1").arg(row + 1));
        painter.drawText(QRectF(205, 62 + row * 16, 220, 12), Qt::AlignLeft,
                         QStringLiteral("Sound %1").arg(row + 1));
    }
    QFont underlined = font;
    underlined.setUnderline(true);
    painter.setFont(underlined);
    painter.drawText(QPointF(40, 140), QStringLiteral("Retakes"));
    painter.setFont(font);
    // A circle round a word, clear of its letters, as a circled take's roll is marked.
    painter.setPen(QPen(Qt::black, 0.75));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(33, 126, 52, 19));
    // The words of a long text, set 12 points apart.
    painter.drawText(
        QRectF(40, 160, 300, 60), Qt::TextWordWrap,
        QStringLiteral("A long note on the day's work that wraps over four lines of the page, each "
                       "line clear of the next one, as the report sets its notes."));
    // The footer: the user's line and the page number under it.
    painter.drawText(QRectF(35, 752, 542, 12), Qt::AlignHCenter,
                     QStringLiteral("Script Supervisor * Jo Doe"));
    painter.drawText(QRectF(35, 764, 542, 12), Qt::AlignHCenter, QStringLiteral("Page 1 of 1"));
    if (draw)
        draw(painter);
    return path;
}

// A lined page prints each of its texts whole: a camera body cut short to "…" is found there, and only there.
TEST(PdfOverprintTest, ALinedPageFindsATextCutShort)
{
    TempDir dir;
    const QString path = writePage(dir.filePath(QStringLiteral("cut.pdf")), [](QPainter &p) {
        p.drawText(QPointF(60, 300), QStringLiteral("L1A"));
        p.drawText(QPointF(60, 312), QStringLiteral("Son\u2026"));
    });
    const auto cut = [](const QList<OverprintFinding> &findings) {
        return std::count_if(findings.begin(), findings.end(), [](const OverprintFinding &f) {
            return f.kind == OverprintFinding::Kind::CutShort &&
                   f.words == QStringList{QStringLiteral("Son\u2026")};
        });
    };
    const QList<OverprintFinding> lined =
        findOverprints(path, {.margins = kMargins, .rules = false, .footer = false, .linedPages = true});
    EXPECT_EQ(cut(lined), 1) << describeOverprints(lined).toStdString();
    EXPECT_TRUE(lined.front().toString().contains(QStringLiteral("text cut short")));
    EXPECT_EQ(cut(findOverprints(path, kCheck)), 0);
}

} // namespace

TEST(PdfOverprintTest, AGridDrawnClearOfItsTextReadsCleanly)
{
    TempDir dir;
    const QString path = writePage(dir.filePath(QStringLiteral("clean.pdf")), {});
    EXPECT_TRUE(printsCleanly(path, kCheck));
}

TEST(PdfOverprintTest, EachWayOfOverprintingIsFoundAndNamed)
{
    struct Case {
        const char *name;
        std::function<void(QPainter &)> draw;
        OverprintFinding::Kind kind;
        QString word;
    };
    const QList<Case> cases = {
        // A wrapped text run over the row below it.
        {"text over text",
         [](QPainter &p) {
             p.drawText(QRectF(205, 71, 220, 12), Qt::AlignLeft, QStringLiteral("Retakes 5R"));
         },
         OverprintFinding::Kind::Overlap, QStringLiteral("Retakes")},
        // A row's rule through the middle of the text of its cell.
        {"rule through text",
         [](QPainter &p) {
             p.setPen(QPen(Qt::black, 0.5));
             p.drawLine(QPointF(35, 67), QPointF(435, 67));
         },
         OverprintFinding::Kind::CrossedByRule, QStringLiteral("A1")},
        // A grey column rule down through a word.
        {"column rule through text",
         [](QPainter &p) {
             p.setPen(QPen(Qt::gray, 1));
             p.drawLine(QPointF(214, 60), QPointF(214, 108));
         },
         OverprintFinding::Kind::CrossedByRule, QStringLiteral("Sound")},
        // A circle too small for the roll it marks cuts through its first and last letters.
        {"circle through letters",
         [](QPainter &p) {
             p.setPen(QPen(Qt::black, 0.75));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(42, 76, 9, 13));
         },
         OverprintFinding::Kind::CrossedByStroke, QStringLiteral("A2")},
        // A slanted grey line through a word of a cell.
        {"line through letters",
         [](QPainter &p) {
             p.setPen(QPen(Qt::darkGray, 0.5));
             p.drawLine(QPointF(203, 62), QPointF(235, 74));
         },
         OverprintFinding::Kind::CrossedByStroke, QStringLiteral("Sound")},
        {"text in the margin", [](QPainter &p) { p.drawText(QPointF(10, 300), QStringLiteral("Margin")); },
         OverprintFinding::Kind::InMargin, QStringLiteral("Margin")},
        // The last line of a body run down beside the footer's page number.
        {"text in the footer", [](QPainter &p) { p.drawText(QPointF(450, 773), QStringLiteral("Overtime")); },
         OverprintFinding::Kind::InFooter, QStringLiteral("Overtime")},
        {"text off the page",
         [](QPainter &p) { p.drawText(QPointF(580, 300), QStringLiteral("Overhanging")); },
         OverprintFinding::Kind::OffPage, QStringLiteral("Overhanging")},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            writePage(dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf")), c.draw);
        const QList<OverprintFinding> findings = findOverprints(path, kCheck);
        ASSERT_FALSE(findings.isEmpty());
        EXPECT_FALSE(printsCleanly(path, kCheck));
        bool named = false;
        for (const OverprintFinding &finding : findings) {
            EXPECT_EQ(finding.page, 1);
            EXPECT_EQ(finding.words.size(), finding.boxes.size());
            // A word run off the page is read as far as the page goes.
            const bool hasWord =
                std::any_of(finding.words.begin(), finding.words.end(),
                            [&](const QString &w) { return !w.isEmpty() && c.word.startsWith(w); });
            named = named || (finding.kind == c.kind && hasWord);
        }
        EXPECT_TRUE(named) << describeOverprints(findings).toStdString();
        EXPECT_TRUE(findings.front().toString().startsWith(QStringLiteral("page 1: ")))
            << findings.front().toString().toStdString();
    }
}
