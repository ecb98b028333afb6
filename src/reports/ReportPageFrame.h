#pragma once

#include "platform/appkit/ReportView.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

class Episode;
class Production;
class StripBoardDay;

// The page frame the printed reports share: paper-sized pages stacked one below the other (page p, from 0,
// covers y from p x H to (p + 1) x H), laid out by one routine that both counts and draws, the header of
// every page (report title, date printed, production title, the shoot-day block of a day's report, column
// headings and a rule) and the footer of every page with the current user's line, the status badge and
// "Page %d of %ld".
//
// Text is never clipped: drawText() wraps a text into its box's width (at word boundaries, a word wider than
// the box anywhere) and draws every line, and counts the texts that came out taller than their box, so a
// report that sizes its rows with heightOfText() can be checked to have drawn everything inside them.
class ReportPageFrame : public PagedReportView {
public:
    ReportPageFrame(std::shared_ptr<Production> production, const PrintInfo &printInfo);
    ~ReportPageFrame() override;

    const std::shared_ptr<Production> &production() const { return production_; }

    // ---- what the header shows ----
    // A report of one shoot day: the day, and the issue (0 for the first, 1 or more for a revision).
    void setShootDay(std::shared_ptr<StripBoardDay> shootDay, qint64 version = 0);
    const std::shared_ptr<StripBoardDay> &shootDay() const { return shootDay_; }
    qint64 version() const { return version_; }
    // The episode named beside the production title, or null.
    void setEpisode(std::shared_ptr<Episode> episode);
    const std::shared_ptr<Episode> &episode() const { return episode_; }
    // The report's title of a first issue and of a revision (empty: the first-issue title and " (REVISED)").
    void setReportTitles(const QString &firstIssue, const QString &revised = QString());
    // The title the header prints: the revised one from version 1 on.
    QString headerTitle() const;
    // The production's title, with " Ep " and the episode number when an episode is set.
    QString headerScreenPlayTitle() const;

    // How a report draws its shoot-day block.
    struct ShootDayBlock {
        // The block's left edge lies this far left of W - L.
        qreal offsetFromRight = 100;
        // "Day: " and "Date:" in the bold system font; else in Helvetica 10 like the values.
        bool boldLabels = true;
        // The unit's title as the production gives it for the day (unitTitleForStripBoardDayUUID:); else the
        // title of the unit record of the day (unitForStripBoardDayUUID:).
        bool unitTitleForDay = false;
        // How far right of the block's left edge the values stand.
        qreal valueOffset = 30;
    };
    void setShootDayBlock(const ShootDayBlock &block) { shootDayBlock_ = block; }
    const ShootDayBlock &shootDayBlock() const { return shootDayBlock_; }
    // "%@ - %@": the day's title and its unit's title, as the block prints it.
    QString shootDayLine() const;

    // ---- geometry (pages from 0) ----
    // The header lines of page p: the report title (L, p x H + T, W - 2L, 20), the date at its left
    // (L, p x H + T, 100, 20), and the production title 20 below the report title.
    // rectForReportTitle:
    QRectF rectForReportTitle(int page) const;
    // rectForDate:
    QRectF rectForDate(int page) const;
    // rectForScreenPlayTitle:
    QRectF rectForScreenPlayTitle(int page) const;
    // The shoot-day block: (W - L - offset, p x H + T, 100, 20); its second line is 20 below.
    // rectForShootDay:
    QRectF rectForShootDay(int page) const;
    // The titles' width: centred, clear of the date and of the shoot-day block. A title longer than that
    // wraps, and the column headings, the rule and the body move down by headerGrowth() (0 when both fit).
    qreal titleWidth() const;
    // A line of the header in the titles' bold Helvetica 15, centred in titleWidth() from y: the box its
    // `text` takes, 20 high or as deep as the text wraps to.
    QRectF rectForTitleText(const QString &text, qreal y) const;
    qreal headerGrowth() const;
    // How far the shoot-day block's day line grew past its line (0 when it fits): the block's date line and
    // what the block reaches below move down by it.
    qreal shootDayGrowth() const;
    // The column-heading band: (L, p x H + T + 40, W - 2L, 12), moved down by headerGrowth().
    // rectForColumnHeadings:
    QRectF rectForColumnHeadings(int page) const;
    // The band by which a rule at y is tested against the page being drawn: (L, y, W - R, 3).
    // rectForLine:
    QRectF rectForLine(qreal y) const;
    // ruleY:, and the top of the body.
    // The y of the rule under the header of page p: p x H + T + 52, and the top of its body: p x H + T + 57;
    // each moved down by headerGrowth().
    qreal ruleY(int page) const;
    qreal bodyTop(int page) const;

    // Where the lists of page p start, the page's top taken to whole points: trunc(p x H + T) + 57, moved
    // down by headerGrowth().
    qreal listTop(int page) const;
    // The height a page's body holds between the header and the footer, less `reserve`:
    // H - T - B - 52 - 40 - reserve, less headerGrowth() and footerRise().
    qreal bodyRoom(qreal reserve) const;

    // The footer zone of page p: (L, (p + 1) x H - B - 30, W - 2L, 40).
    // rectForReportPageNumber:
    QRectF rectForReportPageNumber(int page) const;

    // ---- drawing ----
    // Draws the header of page p: title, date, production title and, in a report of one shoot day, the
    // shoot-day block; each piece only where it meets the page being drawn.
    // addHeaderForPage:inRect:
    void addHeaderForPage(ReportLayoutPass &pass, int page);
    // addReportTitle:
    void addReportTitle(ReportLayoutPass &pass, const QRectF &rect);
    // addScreenPlayTitle:
    void addScreenPlayTitle(ReportLayoutPass &pass, const QRectF &rect);
    // addReportDate:
    void addReportDate(ReportLayoutPass &pass, const QRectF &rect);
    // addShootDay:
    void addShootDay(ReportLayoutPass &pass, const QRectF &rect);
    // The 2-point rule under the header of page p, from L to W - R.
    void addRule(ReportLayoutPass &pass, int page);
    // Draws the footer of page p in `rect` (the footer zone) when the pass draws that page.
    // addReportPageNumber:forPage:
    void addReportPageNumber(ReportLayoutPass &pass, const QRectF &rect, int page);
    // The footer of the page being laid out, a new page, and the header of the new one.
    void turnPage(ReportLayoutPass &pass);

    // The current user's line of the footer: title, then " * " and full name, then " * " and phone and
    // " * " and e-mail address, each of the last two only when not empty.
    QString footerUserLine() const;
    static QString footerUserLineOf(const Production *production);
    // The user line as the footer prints it, in the system font 10 centred on the printable width and
    // wrapped clear of the badge at its left (and as far from the right): a line wider than that takes more
    // lines, which rise above the footer's top so that the line under them ("Page %d of %ld") keeps its
    // place. footerRise() is how far (0 for a line that fits on one), and every body budget leaves it free.
    static QStringList footerLines(const QString &userLine, qreal printableWidth);
    static qreal footerRiseOf(const QString &userLine, qreal printableWidth);
    qreal footerRise() const;
    // Draws the user line's lines with its one-line top at `top`, centred in (L, printableWidth).
    static void drawFooterUserLine(ReportLayoutPass &pass, qreal left, qreal printableWidth, qreal top,
                                   const QString &userLine);
    // The badge image's resource name for the user's status.
    static QString badgeImageName();
    // Draws the user's badge in `rect` when the pass draws there. The image is loaded once while a report
    // (or a book, or a package) is made, so a PDF embeds it once for all its pages; a build without the
    // badge resources prints the footer without one.
    static void drawBadge(ReportLayoutPass &pass, const QRectF &rect);

    // ---- text ----
    static QFont helvetica(int size, bool bold = false);
    static QFont systemFont(int size, bool bold = false);
    // The lines of `text` broken into `width`: at its own line breaks, at word boundaries, and a word wider
    // than the width wherever it must.
    static QStringList wrappedLines(const QString &text, const QFont &font, qreal width);
    // The width of `text` on one line of the font (kept for the next asking).
    static qreal textAdvance(const QString &text, const QFont &font);
    // The height of one line of the font.
    static qreal lineHeight(const QFont &font);
    // How far past its advance a glyph of the font may reach at the end of a line: its most negative right
    // bearing as a width (0 when none reaches past).
    static qreal overhang(const QFont &font);
    // The height of that many lines of the font: a line spacing apart, the last to its descent.
    static qreal heightOfLines(qsizetype lines, const QFont &font);
    // The height `text` takes wrapped into `width` (0 for an empty text).
    static qreal heightOfText(const QString &text, const QFont &font, qreal width);
    // How much deeper than `room` the box of `text` wrapped into `width` must be (0 when it fits): what a
    // band or row grows by, moving what lies below it.
    static qreal growthOfText(const QString &text, const QFont &font, qreal width, qreal room);
    // `font` made smaller, a point at a time down to `floor`, until `text` fits on one line of `width`; a
    // text that does not fit at the floor keeps the floor and wraps.
    static QFont fittedFont(const QString &text, const QFont &font, qreal width, int floor = 6);

    // Draws `text` wrapped into `rect`'s width from its top, aligned left, right or centred as `alignment`
    // says (vertically too, when it fits), when the pass draws that rectangle. Every line is drawn: a text
    // taller than `rect` runs below it and is counted in overflowCount().
    void drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text, const QFont &font,
                  int alignment, const QColor &color = Qt::black);
    // The same drawing for a view that keeps no count of its own: true when the text came out taller than
    // `rect`.
    static bool drawWrappedText(ReportLayoutPass &pass, const QRectF &rect, const QString &text,
                                const QFont &font, int alignment, const QColor &color = Qt::black);
    // One column heading: the localised text of `key` (a text without a key stands as it is), then
    // `suffix`, in the box (x, dy, width, height) from the heading band's top left, aligned as `alignment`
    // says; its lines are broken at "\n".
    struct ColumnHeading {
        const char *key;
        qreal x;
        qreal width;
        const char *suffix = "";
        int alignment = Qt::AlignHCenter;
        qreal dy = 0;
        qreal height = 12;
    };
    // Whether a heading is drawn in a font made small enough for its widest line to fit its width, or in
    // the font as given (wrapping when it must).
    enum class HeadingFont { Shrunk, AsGiven };
    // Draws the headings in the page's column-heading band (rectForColumnHeadings), or from `origin`.
    void drawColumnHeadings(ReportLayoutPass &pass, int page, const QList<ColumnHeading> &headings,
                            const QFont &font, HeadingFont sizing = HeadingFont::Shrunk);
    void drawColumnHeadings(ReportLayoutPass &pass, const QPointF &origin,
                            const QList<ColumnHeading> &headings, const QFont &font,
                            HeadingFont sizing = HeadingFont::Shrunk);
    // The header of page p and under it the column headings, or the rule in their place (a page that
    // lists no rows).
    // addHeaderForPage:inRect:includeColumnHeaders:
    void addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders,
                          const QList<ColumnHeading> &headings, const QFont &font,
                          HeadingFont sizing = HeadingFont::Shrunk);
    // Draws lines [first, first + count) of `lines` from the top of `rect`, one lineHeight() apart: the part
    // of a wrapped text that falls on one page.
    static void drawLines(ReportLayoutPass &pass, const QRectF &rect, const QStringList &lines,
                          qsizetype first, qsizetype count, const QFont &font, int alignment,
                          const QColor &color = Qt::black);
    // The circle a log draws round a text it marks: `given` when that is clear of the text's letters as
    // drawText() sets them in `cell` (centred, from its top); else as tall as it must be to go round them,
    // centred on them, as wide as `given` or, for a line too wide for it, a little wider, and never above
    // `given`'s top: the text then moves down by `textShift` with the circle.
    struct Mark {
        QRectF rect;
        qreal textShift = 0;
    };
    static Mark markAround(const QString &text, const QFont &font, const QRectF &cell, const QRectF &given);
    // The same circle round `lines` set in `cell`.
    static Mark markAround(const QStringList &lines, const QFont &font, const QRectF &cell,
                           const QRectF &given);
    // The widest a line may be set for a circle `circleWidth` wide to go round it clear of its letters: a
    // roll fitted to it keeps its circle inside its own column.
    static qreal roomInsideMark(qreal circleWidth) { return 2 * (circleWidth / 2 / kMarkWidening - 1); }
    // How much wider than its text's widest line a circle is drawn when the circle given is too narrow.
    static constexpr qreal kMarkWidening = 1.25;
    // A roll's number in its cell of a log's row, centred in `box` (placed from the row's top at y 0): set
    // smaller a point at a time, down to `floor`, until it fits `fitWidth` on one line; a number that does
    // not fit even then wraps into the room inside its circle, so that the circle keeps to its column. A
    // circled number has the circle markAround() gives from `circle` (the circle of a number that fits),
    // and moves down inside it. `rowHeight` is how deep the row must be for the cell: the circle and the
    // number's last line each a point clear of the row's bottom rule. Every log with a roll cell sets it
    // here, so that a long roll name grows its row and moves the rows below it, whatever the report. A
    // name that wraps breaks as rollLines() says.
    struct RollCell {
        QString text;
        QFont font;
        QRectF box;
        QStringList lines;
        bool circled = false;
        Mark mark;
        qreal rowHeight = 0;
        bool wraps() const { return lines.size() > 1; }
    };
    // A roll's name broken into lines `width` wide: between its words; a word wider than that at its own
    // separators ("_", "-", "."), after them; a piece still too wide where its letters meet its digits
    // ("SND" and "029-"); and only a part still too wide between its characters. A lab number
    // ("SND029-01") that fits a line stays whole on it.
    static QStringList rollLines(const QString &text, const QFont &font, qreal width);
    static RollCell rollCell(const QString &text, const QFont &font, qreal fitWidth, const QRectF &box,
                             const QRectF &circle, bool circled, int floor = 6);
    // Draws `cell` in the row whose top is at `y`: its circle in `circleColor`, 1 point wide, when it has
    // one, then its lines. (A cell placed from another origin than the row's left: at `origin`.)
    static void drawRollCell(ReportLayoutPass &pass, const RollCell &cell, qreal y,
                             const QColor &circleColor = Qt::black)
    {
        drawRollCell(pass, cell, QPointF(0, y), circleColor);
    }
    static void drawRollCell(ReportLayoutPass &pass, const RollCell &cell, const QPointF &origin,
                             const QColor &circleColor = Qt::black);
    // Texts drawn taller than their box since the view was made.
    int overflowCount() const { return overflowCount_; }

private:
    struct TitleGrowth {
        qreal reportTitle = 0;
        qreal screenPlayTitle = 0;
        // The shoot-day block's day line, and the block's bottom below the header's top.
        qreal shootDayLine = 0;
        qreal shootDayBottom = 0;
    };
    TitleGrowth titleGrowth() const;
    // The width of the shoot-day block's values: 100, short of the right margin.
    qreal shootDayValueWidth() const;

    std::shared_ptr<Production> production_;
    std::shared_ptr<StripBoardDay> shootDay_;
    qint64 version_ = 0;
    std::shared_ptr<Episode> episode_;
    QString firstIssueTitle_;
    QString revisedTitle_;
    ShootDayBlock shootDayBlock_;
    int overflowCount_ = 0;
};
