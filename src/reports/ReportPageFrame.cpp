#include "reports/ReportPageFrame.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/PdfJpeg.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/Unit.h"
#include "platform/util/CourierTextHeight.h"
#include "platform/util/TextFit.h"

#include <QDate>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

ReportPageFrame::ReportPageFrame(std::shared_ptr<Production> production, const PrintInfo &printInfo)
    : PagedReportView(printInfo), production_(std::move(production))
{
}

ReportPageFrame::~ReportPageFrame() = default;

void ReportPageFrame::setShootDay(std::shared_ptr<StripBoardDay> shootDay, qint64 version)
{
    shootDay_ = std::move(shootDay);
    version_ = version;
    invalidateLayout();
}

void ReportPageFrame::setEpisode(std::shared_ptr<Episode> episode)
{
    episode_ = std::move(episode);
    invalidateLayout();
}

void ReportPageFrame::setReportTitles(const QString &firstIssue, const QString &revised)
{
    firstIssueTitle_ = firstIssue;
    revisedTitle_ = revised.isEmpty() ? firstIssue + QStringLiteral(" (REVISED)") : revised;
}

QString ReportPageFrame::headerTitle() const
{
    return version_ >= 1 ? revisedTitle_ : firstIssueTitle_;
}

QString ReportPageFrame::headerScreenPlayTitle() const
{
    const QString title = production_ ? production_->title() : QString();
    if (!episode_)
        return title;
    return QStringLiteral("%1 Ep %2").arg(title, episode_->episodeNumber());
}

namespace {
// The shoot-day block's unit title and date, which every page's header shows: read again only when a row of
// the file may have changed since they were read, or for another day or unit title.
struct KeptShootDay {
    std::weak_ptr<Database> db; // (a file closed since is never taken for another at its address)
    Database::RowsVersion at;
    QString stripBoardDayUUID;
    bool unitTitleForDay = false;
    QString unit;
    QDate date;
};

const KeptShootDay &keptShootDay(Production &production, const QString &day, bool unitTitleForDay)
{
    static KeptShootDay kept;
    const auto db = production.database();
    const Database::RowsVersion now = db ? db->rowsVersion() : Database::RowsVersion{};
    if (now.local == 0 || kept.db.lock() != db || !(kept.at == now) || kept.stripBoardDayUUID != day ||
        kept.unitTitleForDay != unitTitleForDay) {
        kept = {db, now, day, unitTitleForDay, QString(), production.dateForStripBoardDayUUID(day)};
        if (unitTitleForDay) {
            kept.unit = production.unitTitleForStripBoardDayUUID(day);
        } else if (const auto record = production.unitForStripBoardDayUUID(day)) {
            kept.unit = record->title();
        }
    }
    return kept;
}
} // namespace

QString ReportPageFrame::shootDayLine() const
{
    if (!shootDay_ || !production_)
        return {};
    return QStringLiteral("%1 - %2").arg(
        shootDay_->title(),
        keptShootDay(*production_, shootDay_->stripBoardDayUUID(), shootDayBlock_.unitTitleForDay).unit);
}

QRectF ReportPageFrame::rectForReportTitle(int page) const
{
    const qreal L = printInfo().leftMargin();
    return {L, page * paperSize().height() + printInfo().topMargin(), paperSize().width() - 2 * L, 20};
}

QRectF ReportPageFrame::rectForDate(int page) const
{
    return {printInfo().leftMargin(), page * paperSize().height() + printInfo().topMargin(), 100, 20};
}

QRectF ReportPageFrame::rectForScreenPlayTitle(int page) const
{
    return rectForReportTitle(page).translated(0, 20);
}

QRectF ReportPageFrame::rectForShootDay(int page) const
{
    qreal x = paperSize().width() - printInfo().leftMargin() - shootDayBlock_.offsetFromRight;
    // A day line that would run into the right margin moves the block left as far as it needs (a line
    // wider than its 100 points wraps there).
    if (shootDay_) {
        const qreal line = std::min<qreal>(100, std::ceil(textAdvance(shootDayLine(), helvetica(10))));
        x = std::min(x, paperSize().width() - printInfo().rightMargin() - shootDayBlock_.valueOffset - line);
    }
    return {x, page * paperSize().height() + printInfo().topMargin(), 100, 20};
}

QRectF ReportPageFrame::rectForColumnHeadings(int page) const
{
    return rectForReportTitle(page).translated(0, 40 + headerGrowth()).adjusted(0, 0, 0, -8);
}

qreal ReportPageFrame::titleWidth() const
{
    // Centred on the page, clear of the date at the left and of the shoot-day block at the right.
    const qreal W = paperSize().width();
    const qreal L = printInfo().leftMargin();
    qreal half = W / 2 - L - 60;
    if (shootDay_)
        half = std::min(half, rectForShootDay(0).x() - 4 - W / 2);
    return std::min(W - 2 * L, 2 * std::max<qreal>(half, 50));
}

QRectF ReportPageFrame::rectForTitleText(const QString &text, qreal y) const
{
    const qreal width = titleWidth();
    return {(paperSize().width() - width) / 2, y, width,
            20 + growthOfText(text, helvetica(15, true), width, 20)};
}

ReportPageFrame::TitleGrowth ReportPageFrame::titleGrowth() const
{
    const QFont font = helvetica(15, true);
    const qreal width = titleWidth();
    TitleGrowth growth{growthOfText(headerTitle(), font, width, 20),
                       growthOfText(headerScreenPlayTitle(), font, width, 20)};
    // A day line wider than its values' box wraps; the date line below it moves down.
    if (shootDay_) {
        const QRectF block = rectForShootDay(0);
        growth.shootDayLine = growthOfText(shootDayLine(), helvetica(10), shootDayValueWidth(), 20);
        growth.shootDayBottom = block.top() + 40 + growth.shootDayLine - rectForReportTitle(0).top();
    }
    return growth;
}

qreal ReportPageFrame::shootDayValueWidth() const
{
    const qreal values = rectForShootDay(0).x() + shootDayBlock_.valueOffset;
    return std::max<qreal>(1, std::min<qreal>(100, paperSize().width() - printInfo().rightMargin() - values));
}

qreal ReportPageFrame::shootDayGrowth() const
{
    return shootDay_ ? titleGrowth().shootDayLine : 0;
}

qreal ReportPageFrame::headerGrowth() const
{
    const TitleGrowth growth = titleGrowth();
    const qreal titles = growth.reportTitle + growth.screenPlayTitle;
    // Two-line column headings reach 5 points above their band: a wrapped title keeps clear of them.
    const qreal grown = std::max(titles > 0 ? titles + 5 : 0, growth.shootDayBottom - 40);
    return std::max<qreal>(0, grown);
}

QRectF ReportPageFrame::rectForLine(qreal y) const
{
    return {printInfo().leftMargin(), y, paperSize().width() - printInfo().rightMargin(), 3};
}

qreal ReportPageFrame::ruleY(int page) const
{
    return rectForReportTitle(page).top() + 52 + headerGrowth();
}

qreal ReportPageFrame::bodyTop(int page) const
{
    return rectForReportTitle(page).top() + 57 + headerGrowth();
}

qreal ReportPageFrame::listTop(int page) const
{
    return std::trunc(page * paperSize().height() + printInfo().topMargin()) + 57 + headerGrowth();
}

qreal ReportPageFrame::bodyRoom(qreal reserve) const
{
    return paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - 52 - 40 - reserve -
           headerGrowth() - footerRise();
}

QRectF ReportPageFrame::rectForReportPageNumber(int page) const
{
    const qreal W = paperSize().width();
    const qreal H = paperSize().height();
    const qreal L = printInfo().leftMargin();
    return {L, (page + 1) * H - printInfo().bottomMargin() - 30, W - 2 * L, 40};
}

void ReportPageFrame::addHeaderForPage(ReportLayoutPass &pass, int page)
{
    if (!pass.painter())
        return;
    // A title longer than its line wraps clear of the date and the shoot-day block; what lies below moves
    // down (rectForColumnHeadings, ruleY, bodyTop).
    const TitleGrowth growth = titleGrowth();
    const qreal width = titleWidth();
    const QRectF title = rectForReportTitle(page);
    const qreal x = title.center().x() - width / 2;
    addReportTitle(pass, QRectF(x, title.top(), width, title.height() + growth.reportTitle));
    addReportDate(pass, rectForDate(page));
    const QRectF screenPlay = rectForScreenPlayTitle(page);
    addScreenPlayTitle(pass, QRectF(x, screenPlay.top() + growth.reportTitle, width,
                                    screenPlay.height() + growth.screenPlayTitle));
    if (shootDay_)
        addShootDay(pass, rectForShootDay(page));
}

void ReportPageFrame::addReportTitle(ReportLayoutPass &pass, const QRectF &rect)
{
    drawText(pass, rect, headerTitle(), helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
}

void ReportPageFrame::addScreenPlayTitle(ReportLayoutPass &pass, const QRectF &rect)
{
    drawText(pass, rect, headerScreenPlayTitle(), helvetica(15, true), Qt::AlignHCenter | Qt::AlignTop);
}

void ReportPageFrame::addReportDate(ReportLayoutPass &pass, const QRectF &rect)
{
    drawText(pass, rect, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), helvetica(10),
             Qt::AlignLeft | Qt::AlignTop);
}

void ReportPageFrame::addShootDay(ReportLayoutPass &pass, const QRectF &rect)
{
    if (!shootDay_ || !pass.needsDrawing(rect.adjusted(0, 0, 30, 20)))
        return;
    const QFont label = shootDayBlock_.boldLabels ? systemFont(10, true) : helvetica(10);
    const qreal x = rect.x();
    qreal y = rect.y();
    drawText(pass, QRectF(x, y, 40, 20), QStringLiteral("Day: "), label, Qt::AlignLeft | Qt::AlignTop);
    const qreal values = x + shootDayBlock_.valueOffset;
    const qreal dayGrowth = titleGrowth().shootDayLine;
    drawText(pass, QRectF(values, y, shootDayValueWidth(), 20 + dayGrowth), shootDayLine(), helvetica(10),
             Qt::AlignLeft | Qt::AlignTop);
    y += dayGrowth;
    drawText(pass, QRectF(x, y + 20, 40, 20), QStringLiteral("Date:"), label, Qt::AlignLeft | Qt::AlignTop);
    const QDate date =
        production_
            ? keptShootDay(*production_, shootDay_->stripBoardDayUUID(), shootDayBlock_.unitTitleForDay).date
            : QDate();
    drawText(pass, QRectF(values, y + 20, 70, 20),
             date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString(), helvetica(10),
             Qt::AlignLeft | Qt::AlignTop);
}

void ReportPageFrame::addRule(ReportLayoutPass &pass, int page)
{
    const qreal y = ruleY(page);
    QPainter *painter = pass.painter();
    if (!painter || !pass.needsDrawing(rectForLine(y)))
        return;
    painter->save();
    painter->setPen(QPen(Qt::black, 2));
    painter->drawLine(QPointF(printInfo().leftMargin(), y),
                      QPointF(paperSize().width() - printInfo().rightMargin(), y));
    painter->restore();
}

void ReportPageFrame::turnPage(ReportLayoutPass &pass)
{
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    pass.newPage();
    addHeaderForPage(pass, pass.page());
}

namespace {
// The user's title in the first unit found, which every page's footer shows: read again only when a row of
// the file may have changed since it was read.
QString footerTitleOf(const Participant &user)
{
    static struct {
        std::weak_ptr<Database> db; // (a file closed since is never taken for another at its address)
        QString participantUUID;
        Database::RowsVersion at;
        QString title;
    } kept;
    const auto db = user.database();
    const Database::RowsVersion now = db ? db->rowsVersion() : Database::RowsVersion{};
    if (now.local == 0 || kept.db.lock() != db || !(kept.at == now) ||
        kept.participantUUID != user.participantUUID()) {
        kept = {db, user.participantUUID(), now, user.titleInFirstUnitFound()};
    }
    return kept.title;
}

// A footer badge from the resources, read once for each badge: its stored JPEG, which a PDF book embeds as
// it stands, and the image decoded from it, made only for a page that cannot take the JPEG (a printer).
struct Badge {
    PdfJpeg jpeg;
    QByteArray data;
    std::optional<QImage> image;

    const QImage &decoded()
    {
        if (!image)
            image = QImage::fromData(data);
        return *image;
    }
};

Badge &badgeOf(const QString &name)
{
    thread_local QHash<QString, Badge> kept;
    const auto found = kept.find(name);
    if (found != kept.end())
        return found.value();
    Badge badge;
    QFile file(QStringLiteral(":/images/") + name);
    if (file.open(QIODevice::ReadOnly))
        badge.data = file.readAll();
    badge.jpeg = PdfJpeg::fromData(badge.data);
    return kept.insert(name, std::move(badge)).value();
}

// The advance of a text in a font, kept for the next asking: centred cells and fitted fonts measure the same
// texts on every row and in both passes.
qreal advanceOf(const QString &text, const QFont &font)
{
    static TextMeasures<qreal> advances;
    return advances.get(text, font, 0, [&] {
        // At the design advances the page sets the glyphs at, as the lines are wrapped.
        QTextLayout layout(text, font);
        QTextOption option;
        option.setUseDesignMetrics(true);
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        return line.isValid() ? line.naturalTextWidth() : 0.0;
    });
}
} // namespace

QString ReportPageFrame::footerUserLine() const
{
    return footerUserLineOf(production_.get());
}

QString ReportPageFrame::footerUserLineOf(const Production *production)
{
    const auto user = production ? production->currentUser() : nullptr;
    if (!user)
        return {};
    QString line = footerTitleOf(*user) + QStringLiteral(" * ") + user->fullName();
    if (!user->phone().isEmpty())
        line += QStringLiteral(" * ") + user->phone();
    if (!user->emailAddress().isEmpty())
        line += QStringLiteral(" * ") + user->emailAddress();
    return line;
}

QString ReportPageFrame::badgeImageName()
{
    const QString status = UserDefaults::standard().stringForKey(QNBKorvaneUserStatus);
    if (status == QStringLiteral("TRAINED"))
        return QStringLiteral("Korvane_Trained.jpg");
    if (status == QStringLiteral("CERTIFIED"))
        return QStringLiteral("Korvane_Certified.jpg");
    return QStringLiteral("Korvane_logo1.jpeg");
}

namespace {
// The badge's width and the gap kept beside it: the user line wraps inside the printable width less this on
// each side.
constexpr qreal kBadgeClearance = 45 + 5;
} // namespace

QStringList ReportPageFrame::footerLines(const QString &userLine, qreal printableWidth)
{
    return wrappedLines(userLine, systemFont(10), std::max<qreal>(1, printableWidth - 2 * kBadgeClearance));
}

qreal ReportPageFrame::footerRiseOf(const QString &userLine, qreal printableWidth)
{
    const qsizetype lines = footerLines(userLine, printableWidth).size();
    return lines <= 1 ? 0 : std::ceil(qreal(lines - 1) * lineHeight(systemFont(10)));
}

qreal ReportPageFrame::footerRise() const
{
    return footerRiseOf(footerUserLine(), qreal(printableWidth()));
}

void ReportPageFrame::drawFooterUserLine(ReportLayoutPass &pass, qreal left, qreal printableWidth, qreal top,
                                         const QString &userLine)
{
    const QStringList lines = footerLines(userLine, printableWidth);
    if (lines.isEmpty())
        return;
    const QFont font = systemFont(10);
    const qreal rise = footerRiseOf(userLine, printableWidth);
    drawLines(pass,
              QRectF(left + kBadgeClearance, top - rise, printableWidth - 2 * kBadgeClearance, 15 + rise),
              lines, 0, lines.size(), font, Qt::AlignHCenter | Qt::AlignTop);
}

void ReportPageFrame::addReportPageNumber(ReportLayoutPass &pass, const QRectF &rect, int page)
{
    const qreal L = printInfo().leftMargin();
    drawFooterUserLine(pass, L, qreal(printableWidth()), rect.y(), footerUserLine());
    drawBadge(pass, QRectF(L, rect.y(), 45, 35));
    const int pages = pass.isCounting() ? pass.pageCount() : lastPageCount();
    drawText(pass, QRectF(rect.x(), rect.y() + 12, rect.width(), rect.height()),
             QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages), helvetica(10),
             Qt::AlignHCenter | Qt::AlignTop);
}

void ReportPageFrame::drawBadge(ReportLayoutPass &pass, const QRectF &rect)
{
    QPainter *painter = pass.painter();
    if (!painter || !pass.needsDrawing(rect))
        return;
    Badge &badge = badgeOf(badgeImageName());
    // Into a PDF book the stored JPEG goes as it is: decoded and encoded again it would cost every report
    // its time and lose a little of the picture.
    if (!badge.jpeg.isNull() && badge.jpeg.draw(*painter, rect))
        return;
    if (const QImage &image = badge.decoded(); !image.isNull())
        painter->drawImage(rect, image);
}

QFont ReportPageFrame::helvetica(int size, bool bold)
{
    // Every cell of every row asks for its font: the few a report uses are made once while it is made.
    thread_local KeptReportFonts kept;
    return kept.get(size * 2 + (bold ? 1 : 0), [size, bold] {
        QFont font(QStringLiteral("Helvetica"));
        font.setPixelSize(size);
        font.setBold(bold);
        return font;
    });
}

QFont ReportPageFrame::systemFont(int size, bool bold)
{
    // The reports' system font is one fixed family, so pages lay out the same on every machine.
    return helvetica(size, bold);
}

namespace {
QStringList wrapText(const QString &text, const QFont &font, qreal width)
{
    return wrappedTextLines(text, font, width);
}
} // namespace

QStringList ReportPageFrame::wrappedLines(const QString &text, const QFont &font, qreal width)
{
    if (text.isEmpty())
        return {};
    // Both passes of a report, and the rows that repeat a text, wrap the same texts in the same widths: the
    // lines are kept for the next asking.
    static TextMeasures<QStringList> lines;
    return lines.get(text, font, width, [&] { return wrapText(text, font, width); });
}

namespace {
// A font's vertical measures, which every text drawn asks for: kept for each font measured.
struct VerticalMetrics {
    qreal lineSpacing = 0;
    qreal height = 0;
    qreal ascent = 0;
};

VerticalMetrics verticalMetrics(const QFont &font)
{
    static std::vector<std::optional<VerticalMetrics>> kept;
    const auto number = size_t(fontNumber(font));
    if (number >= kept.size())
        kept.resize(number + 1);
    if (!kept[number]) {
        const QFontMetricsF metrics(font);
        kept[number] = VerticalMetrics{metrics.lineSpacing(), metrics.height(), metrics.ascent()};
    }
    return *kept[number];
}
} // namespace

qreal ReportPageFrame::textAdvance(const QString &text, const QFont &font)
{
    return advanceOf(text, font);
}

qreal ReportPageFrame::lineHeight(const QFont &font)
{
    return verticalMetrics(font).lineSpacing;
}

qreal ReportPageFrame::overhang(const QFont &font)
{
    static std::vector<std::optional<qreal>> kept;
    const auto number = size_t(fontNumber(font));
    if (number >= kept.size())
        kept.resize(number + 1);
    if (!kept[number])
        kept[number] = std::max<qreal>(0, -QFontMetricsF(font).minRightBearing());
    return *kept[number];
}

qreal ReportPageFrame::heightOfLines(qsizetype lines, const QFont &font)
{
    if (lines <= 0)
        return 0;
    // Lines are a line spacing apart; the last ends at the font's descent.
    const VerticalMetrics metrics = verticalMetrics(font);
    return qreal(lines - 1) * metrics.lineSpacing + metrics.height;
}

qreal ReportPageFrame::heightOfText(const QString &text, const QFont &font, qreal width)
{
    return heightOfLines(wrappedLines(text, font, width).size(), font);
}

namespace {
// The height of that many lines' glyphs: the last line's leading below its em may run past a box.
qreal inkedHeight(qsizetype lines, const QFont &font)
{
    return ReportPageFrame::heightOfLines(lines, font) -
           std::max<qreal>(0, verticalMetrics(font).height - font.pixelSize());
}
} // namespace

qreal ReportPageFrame::growthOfText(const QString &text, const QFont &font, qreal width, qreal room)
{
    const qsizetype lines = wrappedLines(text, font, width).size();
    // A box that holds its text's glyphs does not grow (drawText() counts no overflow for it).
    if (lines == 0 || inkedHeight(lines, font) <= room + 0.5)
        return 0;
    return std::ceil(heightOfLines(lines, font)) - room;
}

QFont ReportPageFrame::fittedFont(const QString &text, const QFont &font, qreal width, int floor)
{
    QFont fitted = font;
    while (fitted.pixelSize() > floor && advanceOf(text, fitted) > width) {
        fitted.setPixelSize(fitted.pixelSize() - 1);
        fitted = sharedReportFont(fitted);
    }
    return fitted;
}

ReportPageFrame::Mark ReportPageFrame::markAround(const QString &text, const QFont &font, const QRectF &cell,
                                                  const QRectF &given)
{
    return markAround(wrappedLines(text, font, cell.width()), font, cell, given);
}

ReportPageFrame::Mark ReportPageFrame::markAround(const QStringList &lines, const QFont &font,
                                                  const QRectF &cell, const QRectF &given)
{
    if (lines.isEmpty())
        return {given};
    qreal width = 0;
    for (const QString &line : lines)
        width = std::max(width, textAdvance(line.trimmed(), font));
    // The letters' ink: from the first line's cap height to the last line's baseline.
    const QFontMetricsF metrics(font);
    const VerticalMetrics vertical = verticalMetrics(font);
    const qreal inkTop = cell.top() + vertical.ascent - metrics.capHeight();
    const qreal inkHeight = qreal(lines.size() - 1) * vertical.lineSpacing + metrics.capHeight();
    const QPointF centre(cell.center().x(), inkTop + inkHeight / 2);
    // Half the letters' box and a point clear of them: inside the ellipse when (x/a)^2 + (y/b)^2 <= 1.
    const qreal halfWidth = width / 2 + 1, halfHeight = inkHeight / 2 + 1;
    const auto clears = [&](const QRectF &mark) {
        const qreal a = mark.width() / 2, b = mark.height() / 2;
        const qreal dx = std::abs(centre.x() - mark.center().x()) + halfWidth;
        const qreal dy = std::abs(centre.y() - mark.center().y()) + halfHeight;
        return a > 0 && b > 0 && (dx / a) * (dx / a) + (dy / b) * (dy / b) <= 1;
    };
    if (clears(given))
        return {given};
    // As wide as given, or wide enough that a modest height goes round the line; then as tall as needed.
    const qreal a = std::max(given.width() / 2, halfWidth * kMarkWidening);
    const qreal b =
        std::max(given.height() / 2, halfHeight / std::sqrt(1 - (halfWidth / a) * (halfWidth / a)));
    const qreal shift = std::ceil(std::max<qreal>(0, given.top() - (centre.y() - b)));
    return {QRectF(centre.x() - a, centre.y() + shift - b, 2 * a, 2 * b), shift};
}

QStringList ReportPageFrame::rollLines(const QString &text, const QFont &font, qreal width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &candidate) { return advanceOf(candidate, font) <= width; };
    const auto flush = [&] {
        if (!line.isEmpty())
            lines << line;
        line.clear();
    };
    // Adds `piece` to the line, `glue` between them, or opens a line with it; false when it fits neither.
    const auto place = [&](const QString &piece, const QString &glue) {
        if (fits(line.isEmpty() ? piece : line + glue + piece)) {
            line = line.isEmpty() ? piece : line + glue + piece;
            return true;
        }
        flush();
        if (!fits(piece))
            return false;
        line = piece;
        return true;
    };
    const auto splitAfter = [](const QString &piece, const auto &endsPart) {
        QStringList parts{QString()};
        for (qsizetype i = 0; i < piece.size(); ++i) {
            parts.back() += piece.at(i);
            if (i + 1 < piece.size() && endsPart(piece.at(i), piece.at(i + 1)))
                parts << QString();
        }
        return parts;
    };
    const auto separatorEnds = [](QChar c, QChar) {
        return c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.');
    };
    const auto digitsBegin = [](QChar c, QChar next) {
        return c.isLetter() != next.isLetter() && (c.isDigit() || next.isDigit());
    };
    for (const QString &paragraph :
         QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')).split(QLatin1Char('\n'))) {
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (place(word, QStringLiteral(" ")))
                continue;
            // A word wider than the line: its pieces, each up to and with a separator of its own; a piece
            // still too wide between its letters and its digits ("SND" and "029-"); then as many of its
            // characters as each line holds.
            for (const QString &piece : splitAfter(word, separatorEnds)) {
                if (place(piece, QString()))
                    continue;
                for (const QString &part : splitAfter(piece, digitsBegin)) {
                    if (place(part, QString()))
                        continue;
                    for (const QChar c : part) {
                        if (!line.isEmpty() && !fits(line + c))
                            flush();
                        line += c;
                    }
                }
            }
        }
        flush();
    }
    return lines;
}

ReportPageFrame::RollCell ReportPageFrame::rollCell(const QString &text, const QFont &font, qreal fitWidth,
                                                    const QRectF &box, const QRectF &circle, bool circled,
                                                    int floor)
{
    RollCell cell;
    cell.text = text;
    cell.circled = circled;
    cell.font = fittedFont(text, font, fitWidth, floor);
    cell.box = box;
    if (advanceOf(text, cell.font) > fitWidth) {
        // Too long even at the floor: the lines keep inside the circle's width, centred where the cell is.
        const qreal width = std::min({fitWidth, box.width(), roomInsideMark(circle.width())});
        cell.box = QRectF(box.center().x() - width / 2, box.top(), width, box.height());
    }
    cell.lines = rollLines(text, cell.font, cell.box.width());
    if (cell.lines.isEmpty())
        return cell;
    cell.mark = circled ? markAround(cell.lines, cell.font, cell.box, circle) : Mark{circle};
    cell.rowHeight = std::ceil(cell.box.top() + cell.mark.textShift +
                               qreal(cell.lines.size()) * lineHeight(cell.font) + 2);
    if (circled)
        cell.rowHeight = std::max(cell.rowHeight, std::ceil(cell.mark.rect.bottom()) + 1);
    return cell;
}

void ReportPageFrame::drawRollCell(ReportLayoutPass &pass, const RollCell &cell, const QPointF &origin,
                                   const QColor &circleColor)
{
    QPainter *painter = pass.painter();
    if (!painter)
        return;
    if (cell.circled) {
        const QRectF circle = cell.mark.rect.translated(origin);
        if (pass.needsDrawing(circle)) {
            painter->save();
            painter->setPen(QPen(circleColor, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawEllipse(circle);
            painter->restore();
        }
    }
    const QRectF box = cell.box.translated(origin + QPointF(0, cell.mark.textShift));
    drawLines(pass, QRectF(box.topLeft(), QSizeF(box.width(), std::max(box.height(), cell.rowHeight))),
              cell.lines, 0, cell.lines.size(), cell.font, Qt::AlignHCenter);
}

void ReportPageFrame::drawText(ReportLayoutPass &pass, const QRectF &rect, const QString &text,
                               const QFont &font, int alignment, const QColor &color)
{
    if (drawWrappedText(pass, rect, text, font, alignment, color))
        ++overflowCount_;
}

bool ReportPageFrame::drawWrappedText(ReportLayoutPass &pass, const QRectF &rect, const QString &text,
                                      const QFont &font, int alignment, const QColor &color)
{
    if (text.isEmpty() || !pass.painter())
        return false;
    const QStringList lines = wrappedLines(text, font, rect.width());
    const qreal height = heightOfLines(lines.size(), font);
    QRectF box = rect;
    // A box fits its text when the last line's glyphs (one em) are inside it; its leading may run below.
    const bool overflows = inkedHeight(lines.size(), font) > rect.height() + 0.5;
    if (!overflows && (alignment & Qt::AlignVCenter)) {
        box.setTop(rect.top() + (rect.height() - height) / 2);
    } else if (!overflows && (alignment & Qt::AlignBottom)) {
        box.setTop(rect.bottom() - height);
    }
    if (pass.needsDrawing(QRectF(box.x(), box.y(), box.width(), qMax(height, box.height()))))
        drawLines(pass, box, lines, 0, lines.size(), font, alignment, color);
    return overflows;
}

void ReportPageFrame::drawColumnHeadings(ReportLayoutPass &pass, int page,
                                         const QList<ColumnHeading> &headings, const QFont &font,
                                         HeadingFont sizing)
{
    drawColumnHeadings(pass, rectForColumnHeadings(page).topLeft(), headings, font, sizing);
}

void ReportPageFrame::addHeaderForPage(ReportLayoutPass &pass, int page, bool includeColumnHeaders,
                                       const QList<ColumnHeading> &headings, const QFont &font,
                                       HeadingFont sizing)
{
    if (!pass.painter())
        return;
    addHeaderForPage(pass, page);
    if (includeColumnHeaders)
        drawColumnHeadings(pass, page, headings, font, sizing);
    else
        addRule(pass, page);
}

void ReportPageFrame::drawColumnHeadings(ReportLayoutPass &pass, const QPointF &origin,
                                         const QList<ColumnHeading> &headings, const QFont &font,
                                         HeadingFont sizing)
{
    if (!pass.painter())
        return;
    for (const auto &h : headings) {
        const QString text = localized(QString::fromLatin1(h.key)) + QString::fromLatin1(h.suffix);
        QFont drawn = font;
        if (sizing == HeadingFont::Shrunk) {
            QString widest;
            qreal widestAdvance = 0;
            for (const QString &line : text.split(QLatin1Char('\n'))) {
                const qreal advance = advanceOf(line, font);
                if (widest.isNull() || advance > widestAdvance) {
                    widest = line;
                    widestAdvance = advance;
                }
            }
            drawn = fittedFont(widest, font, h.width);
        }
        drawText(pass, QRectF(origin.x() + h.x, origin.y() + h.dy, h.width, h.height), text, drawn,
                 h.alignment);
    }
}

namespace {
// A line of text drawn at its baseline as QPainter::drawText(QPointF, QString) draws it, into a PDF page from
// the line's layout kept while a report is made: the rows of a report print the same texts again and again
// (labels, rolls, lenses, times), and a kept layout draws its glyphs without shaping the text anew. A PDF
// page holds the same glyphs at the same places either way. Other devices, texts with control characters
// (tabs are laid out otherwise) and texts of scripts written right to left or shaped by their context are
// drawn by drawText.
void drawTextLine(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const QPaintEngine *engine = painter.paintEngine();
    const bool plain = engine && engine->type() == QPaintEngine::Pdf &&
                       painter.layoutDirection() == Qt::LayoutDirectionAuto &&
                       std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x590; });
    if (!plain || text.isEmpty()) {
        painter.drawText(baseline, text);
        return;
    }
    // A layout holds its shaped glyphs: a few thousand texts are kept, then it starts again. The painter's
    // font is the report's font made for the page's resolution, which font equality does not compare: the
    // resolution is part of the key.
    // Each thread its own, as the report fonts are.
    thread_local TextMeasures<std::shared_ptr<const QTextLayout>> layouts(4000);
    const QFont &font = painter.font();
    const qreal dpi = painter.device() ? painter.device()->logicalDpiY() : 0;
    const auto kept = layouts.get(text, font, dpi, [&] {
        auto layout = std::make_shared<QTextLayout>(text, font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(Qt::LayoutDirectionAuto);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return std::shared_ptr<const QTextLayout>(std::move(layout));
    });
    kept->draw(&painter, QPointF(baseline.x(), baseline.y() - kept->lineAt(0).ascent()));
}
} // namespace

void ReportPageFrame::drawLines(ReportLayoutPass &pass, const QRectF &rect, const QStringList &lines,
                                qsizetype first, qsizetype count, const QFont &font, int alignment,
                                const QColor &color)
{
    QPainter *painter = pass.painter();
    if (!painter || count <= 0)
        return;
    const VerticalMetrics metrics = verticalMetrics(font);
    const qreal step = metrics.lineSpacing;
    if (!pass.needsDrawing(QRectF(rect.x(), rect.y(), rect.width(), step * qreal(count))))
        return;
    painter->save();
    setPainterFont(*painter, font);
    painter->setPen(color);
    const qsizetype end = qMin(lines.size(), first + count);
    qreal baseline = rect.top() + metrics.ascent;
    for (qsizetype i = first; i < end; ++i, baseline += step) {
        const QString line = lines.at(i);
        qreal x = rect.left();
        if (alignment & (Qt::AlignHCenter | Qt::AlignRight)) {
            qsizetype visible = line.size();
            while (visible > 0 && line.at(visible - 1).isSpace())
                --visible;
            const qreal advance = advanceOf(line.left(visible), font);
            x += (alignment & Qt::AlignRight) ? rect.width() - advance : (rect.width() - advance) / 2;
        }
        drawTextLine(*painter, QPointF(x, baseline), line);
    }
    painter->restore();
}
