/*
 * Lays out and draws a script breakdown as pages stacked down one view: the scene rows, then the
 * questions, then the character list, as report type and settings ask. The constructor gathers and
 * sorts the scenes, reads the settings and measures the rows; layout then steps through them with
 * a Walk, which holds the place on the page and the running totals. The place moves on in the same
 * way whether or not a row is drawn. Titles that wrap push down what is below them by
 * titlesGrowth, which header, page top and body height all count in.
 */
#include "reports/ReportBreakdown.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCharacters.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"
#include "platform/util/TextFit.h"
#include "reports/BreakdownTexts.h"

#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <functional>

namespace {
const QString kIncludeCharacterList = QStringLiteral("KORVANEIncludeCharacterListWithBreakdownFlag");
const QString kShowCharacterNumbers = QStringLiteral("KORVANEShowCharacterNumberOnBreakdownFlag");
const QString kLongFormShowTimes = QStringLiteral("KORVANELongFormShowTimesFlag");
const QString kSceneHeadingColor = QStringLiteral("KORVANEBreakdownSceneHeadingTextColor");

// Scene note kinds.
enum : qint64 {
    SetNotes = 1,
    EffectsNotes = 2,
    TransitionNotes = 3,
    TrackingNotes = 4,
    Questions = 6,
    ExtrasNotes = 7,
    OwedNotes = 8
};

QString labelForNoteKind(qint64 kind)
{
    switch (kind) {
    case ExtrasNotes:
        return localized(QStringLiteral("EXTRAS"));
    case SetNotes:
        return localized(QStringLiteral("SETNOTES"));
    case EffectsNotes:
        return localized(QStringLiteral("EFFECTSNOTES"));
    case TransitionNotes:
        return localized(QStringLiteral("TRANSITIONNOTES"));
    case TrackingNotes:
        return localized(QStringLiteral("TRACKINGNOTES"));
    case OwedNotes:
        return localized(QStringLiteral("OWEDNOTES"));
    default:
        return {};
    }
}

QString trimmed(const QString &text)
{
    return text.trimmed();
}
} // namespace

// One walk over the report: what it carries from one scene row to the next is State, kept at each row's
// checkpoint.
struct ReportBreakdown::Walk {
    struct State {
        // The row index belongs to the state because layout hands s to the checkpoint at each row
        // and takes its scene from s.index afterwards. Anything else one row passes on to the next
        // has to be added here too, not kept in a local of layout.
        int index = 0;
        // y is the next free position in the coordinates of the whole view, r the height still
        // free on the current page. The two have to change together, as they do in advance and
        // breakPage.
        int y = 0;
        int r = 0;
        int headerType = SceneListHeader;
        QString act;
        qint64 actScenes = 0, actEighths = 0, actSeconds = 0;
        qint64 reportScenes = 0, reportEighths = 0, reportSeconds = 0;
        // The script day of the last row drawn on this page; every page starts afresh.
        QString previousDay;
    };

    ReportBreakdown &view;
    ReportLayoutPass &pass;
    State s;
    int B = 0;
    // What the pass prints under the scene rows, read once at its start.
    QHash<QString, SceneBreakdown> breakdowns;

    const SceneBreakdown &breakdownOf(const Scene &scene)
    {
        // One shared empty breakdown stands in for a scene that has none, so callers can hold the
        // reference and loop over it without a test.
        static const SceneBreakdown none;
        const auto it = breakdowns.constFind(scene.sceneUUID());
        return it == breakdowns.cend() ? none : it.value();
    }

    // The page's top, and under the header's titles as far as they grew.
    int pageTop(int page) const
    {
        // Pages lie one below the other and count from 0: with paper 792 high, a top margin of 36
        // and one-line titles, page 1 starts at 792 + 36 = 828.
        return int(page * view.paperSize().height() + view.printInfo().topMargin() + view.titlesGrowth());
    }
    void breakPage(bool details)
    {
        // The finished page gets its number before newPage, because pass.page() means the next
        // page from then on.
        view.addReportPageNumber(pass, view.rectForReportPageNumber(pass.page()), pass.page());
        pass.newPage();
        view.addHeaderForPage(pass, pass.page(), s.headerType);
        s.r = B;
        // Scene rows and act changes continue 72 points below the page top, everything else at 77.
        s.y = pageTop(pass.page()) + (details ? 77 : 72);
        s.previousDay.clear();
    }
    void advance(qreal h)
    {
        // Both are cut to whole points: an advance of 11.25 takes y from 100 to 111 and r from 200
        // to 188, so the room left is counted short rather than long.
        s.y = int(s.y + h);
        s.r = int(s.r - h);
    }
    void draw(const QRectF &rect, const QString &text, const QFont &font, int flags,
              const QColor &color = Qt::black)
    {
        BreakdownTexts::drawText(pass, rect, text, font, flags, color);
    }
    // A wrapped text of height h (measured) at x, `width` wide, then `gap`: whole on this page when it fits,
    // on the next when it fits a page body, else split at lines from here over the pages it needs.
    // `first` draws what goes beside the text's first line (a question's scene number).
    void place(const QString &text, const QFont &font, qreal x, qreal width, qreal h, int gap,
               const std::function<void(int y)> &first = {})
    {
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        // With B at 608 and r at 100, a text of 300 moves whole to the next page; one of 1300
        // fails both tests and is split from here on, starting with the 100 points left.
        if (h <= B || s.r >= h) {
            if (s.r < h)
                breakPage(true);
            if (first)
                first(s.y);
            draw(QRectF(x, s.y, width, h), text, font, flags);
            advance(h);
            advance(gap);
            return;
        }
        QString rest = text;
        bool drewFirst = false;
        for (;;) {
            const qreal restHeight = heightInWidthWithFont(rest, width, font);
            if (restHeight <= s.r) {
                if (first && !drewFirst)
                    first(s.y);
                draw(QRectF(x, s.y, width, restHeight), rest, font, flags);
                advance(restHeight);
                break;
            }
            // Only as many lines as fit in the rest of the page go into this part. r can fall
            // below zero, for instance when the gap after a text is larger than what was left,
            // hence the max.
            const qsizetype length = splitTextToFitHeightInWidthWithFont(rest, std::max(0, s.r), width, font);
            const QString part = rest.left(length);
            const qreal partHeight = heightInWidthWithFont(part, width, font);
            // Not even one line fits here, so try again on a fresh page. The test on B ends this:
            // on a page with nothing on it yet the part is drawn even if it is too high, otherwise
            // the loop would never finish.
            if (partHeight > s.r && s.r < B) {
                breakPage(true);
                continue;
            }
            if (first && !drewFirst)
                first(s.y);
            drewFirst = true;
            draw(QRectF(x, s.y, width, partHeight), part, font, flags);
            advance(partHeight);
            rest = textCarriedOverAfterSplit(rest, length);
            if (rest.isEmpty())
                break;
            breakPage(true);
        }
        advance(gap);
    }
};

void ReportBreakdown::gatherScenes(Production &p, const QString &episodeUUID, qint64 reportType,
                                   qint64 sortOrder, RecordList<Scene> &scenes)
{
    switch (reportType) {
    case WishList:
        p.retainScenesWishListForEpisodeUUID(scenes, episodeUUID);
        break;
    case ScenesOwed:
        p.retainScenesOwedForEpisodeUUID(scenes, episodeUUID);
        break;
    default:
        p.retainScenesCurrentForEpisodeUUID(scenes, episodeUUID);
        break;
    }
    // Sort order 1 also turns on the act headings in layout. The wish list keeps the order of its
    // query under 1, and a number not named here leaves any list in query order.
    switch (sortOrder) {
    case 1:
        if (reportType != WishList)
            sortRecords(scenes, sortBySortOrder<Scene>);
        break;
    case 2:
        p.sortByLocation(scenes);
        break;
    case 3:
        p.sortByScriptDayIntExtLocation(scenes);
        break;
    case 4:
        p.sortByScriptDate(scenes);
        break;
    case 5:
        p.sortByIntExtLocation(scenes);
        break;
    default:
        break;
    }
}

ReportBreakdown::ReportBreakdown(std::shared_ptr<Production> production,
                                 std::shared_ptr<ScriptRevision> scriptRevision, qint64 reportType,
                                 qint64 sortOrder, const PrintInfo &printInfo)
    : ReportPageFrame(std::move(production), printInfo), scriptRevision_(std::move(scriptRevision)),
      reportType_(reportType), sortOrder_(sortOrder), font_(helvetica(8)), boldFont_(helvetica(8, true))
{
    // The parameter production is moved into the base class and hides the method of the same name,
    // so the pointer is read back through this.
    const auto &p = this->production();
    if (!p)
        return;
    const QString episodeUUID = scriptRevision_ ? scriptRevision_->episodeUUID() : QString();
    episode_ = p->getEpisodeForUUID(episodeUUID);

    includeCharacterList_ =
        reportType_ != QuestionsReport && p->settingValueForKey(kIncludeCharacterList).toInt() != 0;
    if (includeCharacterList_) {
        // Headings are entries without a character; characterListSection tells the two apart by
        // that null. The series heading appears only with two or more episodes.
        if (p->totalEpisodes() >= 2)
            characters_.append({QStringLiteral("Series Characters"), nullptr});
        RecordList<Character> series;
        p->retainCharactersOnlyForEpisodeUUID(series, QString());
        p->sortByCharacterNumber(series);
        for (const auto &character : std::as_const(series))
            characters_.append({QString(), character});
        heldCharacters_ += series;
        if (!episodeUUID.isEmpty()) {
            RecordList<Character> own;
            p->retainCharactersOnlyForEpisodeUUID(own, episodeUUID);
            p->sortByCharacterNumber(own);
            if (!own.isEmpty())
                characters_.append({QStringLiteral("Episode Characters"), nullptr});
            for (const auto &character : std::as_const(own))
                characters_.append({QString(), character});
            heldCharacters_ += own;
        }
    }

    gatherScenes(*p, episodeUUID, reportType_, sortOrder_, scenes_);

    showCharacterNumbers_ = p->settingValueForKey(kShowCharacterNumbers) != QStringLiteral("0");
    if (showCharacterNumbers_ && p->database()) {
        const auto characters = charactersInScenesOfEpisode(*p->database(), episodeUUID);
        for (auto it = characters.cbegin(); it != characters.cend(); ++it)
            characterNumbers_.insert(it.key(), it.value().numbers);
    }
    // The text is kept besides the flag because its two uses differ when the setting is unset: the
    // ERT column needs a 1, while the totals lines show the running time unless it is 0.
    showTimesSetting_ = p->settingValueForKey(kLongFormShowTimes);
    showTimes_ = showTimesSetting_ == QStringLiteral("1");
    const QString color = p->settingValueForKey(kSceneHeadingColor);
    headingColor_ = color.isEmpty() ? QColor(Qt::black) : colorFromColorString(color);
    if (!headingColor_.isValid())
        headingColor_ = Qt::black;
    const auto &revisions = p->scriptRevisions();
    lastRevision_ = revisions.isEmpty() ? nullptr : revisions.back();
    // Must stay last: the heights depend on the scenes, the fonts, showCharacterNumbers_ and
    // characterNumbers_.
    computeRowHeights();
}

// Gives back to the production the scenes and characters retained in the constructor, without
// deleting them; with no production there is nothing to give back.
ReportBreakdown::~ReportBreakdown()
{
    if (const auto &p = production()) {
        p->releaseScenesAlsoDeleting(scenes_, false);
        p->releaseCharactersAlsoDeleting(heldCharacters_, false);
    }
    scenes_.clear();
    heldCharacters_.clear();
}

void ReportBreakdown::invalidateLayout()
{
    PagedReportView::invalidateLayout();
    // Heights depend on the printable width, so rows measured for another page set-up would
    // overlap or leave gaps.
    computeRowHeights();
}

void ReportBreakdown::computeRowHeights()
{
    rowHeights_.clear();
    rowHeights_.reserve(scenes_.size());
    // rowHeights_ runs parallel to scenes_, one entry a scene in the same order, since layout
    // looks it up by row index. An omitted scene is one line of 15.
    for (const auto &scene : std::as_const(scenes_))
        rowHeights_.append(scene->includedFlag() ? determineSceneHeight(*scene) : 15.0f);
}

int ReportBreakdown::bodyHeight() const
{
    // For paper 792 high with margins of 36 this gives 792 - 72 - 112 = 608, less what wrapped
    // titles and a raised footer take. pageTop adds the same titlesGrowth, so the end of the body
    // does not move when titles wrap.
    return int(paperSize().height() - printInfo().topMargin() - printInfo().bottomMargin() - 112 -
               titlesGrowth() - footerRise());
}

float ReportBreakdown::determineSceneHeight(const Scene &scene)
{
    // Synopsis and character numbers stand side by side, each with half of what the 40 point
    // indent leaves: 250 each for a printable width of 540. drawSceneRow has to use the same W, or
    // the drawn text will not fit the height measured here.
    const qreal W = (qreal(printableWidth()) - 40) * 0.5;
    const QString slug = trimmed(scene.slug());
    qreal h = 0;
    // Without a synopsis a dated scene still gets 11.25 points more, room for its weekday and
    // date, so its row is 26.25 high.
    if (slug.isEmpty())
        h = scene.scriptDate().isEmpty() ? 0 : 11.25;
    else
        h = std::max<qreal>(heightInWidthWithFont(slug, W, font_) + 2, 15);
    if (showCharacterNumbers_) {
        const QString numbers = characterNumbers_.value(scene.sceneUUID());
        if (!numbers.isEmpty()) {
            h = std::max(h, heightInWidthWithFont(numbers, W, font_));
            if (h > 0)
                h = std::max<qreal>(h, 15);
        }
    }
    // The heading's own line of 15 is added last. A synopsis measured at 20 gives max(22, 15) + 15
    // = 37 with a one-line heading.
    return float(h + 15 + headingGrowth(scene));
}

qreal ReportBreakdown::headingGrowth(const Scene &scene) const
{
    // The heading wraps in its 300 points, clear of the script day; each further line moves the slug and
    // the characters down.
    return std::max<qreal>(0, heightInWidthWithFont(scene.sceneHeading(), 300, font_) -
                                  heightInWidthWithFont(QStringLiteral("X"), 300, font_));
}

QString ReportBreakdown::screenPlayTitle() const
{
    const auto &p = production();
    QString screenplay = p ? p->title() : QString();
    // Both texts go in through one arg call, so a %2 inside the title is printed as it stands and
    // not replaced by the episode number.
    if (p && p->totalEpisodes() >= 2)
        screenplay =
            QStringLiteral("%1 - EP: %2").arg(screenplay, episode_ ? episode_->episodeNumber() : QString());
    return screenplay;
}

qreal ReportBreakdown::reportTitleGrowth() const
{
    // One growth for every section's title, so that every page's body starts at one place.
    qreal grown = 0;
    for (const int type : {SceneListHeader, QuestionsHeader, CharacterListHeader})
        grown = std::max(grown, rectForTitleText(reportTitle(type), 0).height() - 20);
    return grown;
}

qreal ReportBreakdown::titlesGrowth() const
{
    // Rounded up to whole points, so that the integer positions of the walk do not start inside a
    // wrapped title's space.
    return std::ceil(reportTitleGrowth() + rectForTitleText(screenPlayTitle(), 0).height() - 20);
}

QRectF ReportBreakdown::rectForRevisionTitle(int page) const
{
    const qreal L = printInfo().leftMargin();
    return {L, paperSize().height() * page + printInfo().topMargin() + 40 + titlesGrowth(),
            paperSize().width() - 2 * L, 15};
}

QRectF ReportBreakdown::rectForColumnHeadings(int page) const
{
    const qreal L = printInfo().leftMargin();
    return {L, paperSize().height() * page + printInfo().topMargin() + 55 + titlesGrowth(),
            paperSize().width() - 2 * L, 12};
}

QRectF ReportBreakdown::rectForLine(qreal y) const
{
    return {printInfo().leftMargin(), y, paperSize().width() - printInfo().rightMargin(), 3};
}

QRectF ReportBreakdown::rectForAct(qreal y) const
{
    return {printInfo().leftMargin(), y, paperSize().width() - printInfo().rightMargin(), 15};
}

QRectF ReportBreakdown::rectForScene(qreal y, qreal height) const
{
    // Only the left 30 points of a row, used to ask the pass whether the row needs drawing; the
    // height has to be the row's own.
    return {printInfo().leftMargin(), y, 30, height};
}

QString ReportBreakdown::reportTitle(int headerType) const
{
    QString key;
    switch (reportType_) {
    case LongForm:
        key = QStringLiteral("LONGFORMBREAKDOWN");
        break;
    case ShortForm:
        key = QStringLiteral("SHORTFORMBREAKDOWN");
        break;
    case WishList:
        key = QStringLiteral("WISHLIST");
        break;
    case ScenesOwed:
        key = QStringLiteral("SCENESOWED");
        break;
    default:
        return {};
    }
    const QString title = localized(key).toUpper();
    if (headerType == QuestionsHeader)
        return QStringLiteral("%1 (%2)").arg(title, localized(QStringLiteral("QUESTIONS")));
    if (headerType == CharacterListHeader && reportType_ == LongForm)
        return {};
    return title;
}

void ReportBreakdown::addHeaderForPage(ReportLayoutPass &pass, int page, int headerType)
{
    // Nothing is measured here: the room the header takes is already in pageTop and bodyHeight, so
    // a pass without a painter can leave at once.
    if (!pass.painter())
        return;
    const int centred = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    // Titles too long for their line wrap clear of the date; what is below them moves down (titlesGrowth).
    const qreal top = rectForReportTitle(page).top();
    drawText(pass, rectForTitleText(reportTitle(headerType), top), reportTitle(headerType),
             helvetica(15, true), centred);
    drawText(pass, rectForDate(page), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
             helvetica(10), Qt::AlignLeft | Qt::AlignTop);
    const QString screenplay = screenPlayTitle();
    // The second title sits below the largest growth of any section's title, not just that of this
    // page's, so it is at the same height on every page.
    drawText(pass, rectForTitleText(screenplay, top + 20 + reportTitleGrowth()), screenplay,
             helvetica(15, true), centred);
    drawText(pass, rectForRevisionTitle(page), scriptRevision_ ? scriptRevision_->title() : QString(),
             helvetica(12), centred);
    const QRectF headings = rectForColumnHeadings(page);
    if (!pass.needsDrawing(headings))
        return;
    const qreal x0 = headings.x();
    const qreal y0 = headings.y();
    // Places a heading dx points from the left margin; these distances go with the columns in
    // drawSceneRow. With literal set, the key itself is printed without looking up a translation.
    const auto heading = [&](const QString &key, qreal dx, qreal width, bool literal = false) {
        drawText(pass, QRectF(x0 + dx, y0, width, 12), literal ? key : localized(key), boldFont_,
                 Qt::AlignLeft | Qt::AlignTop);
    };
    if (headerType != CharacterListHeader && reportType_ != WishList)
        heading(QStringLiteral("SCENE"), 0, 40);
    if (headerType == QuestionsHeader)
        heading(QStringLiteral("QUESTION"), 40, 100);
    if (headerType == SceneListHeader) {
        heading(QStringLiteral("LOCATION"), 40, 100);
        if (showCharacterNumbers_)
            heading(QStringLiteral("CHARACTERS"), 290, 90);
        heading(QStringLiteral("D/N"), 350, 30);
        heading(QStringLiteral("DATE"), 395, 50);
        heading(QStringLiteral("TIME"), 465, 50);
        heading(QStringLiteral("1/8s"), 496, 50, true);
        if (showTimes_)
            heading(QStringLiteral("ERT"), 524, 50);
    }
    const qreal y = rectForReportTitle(page).y() + 52 + 15 + titlesGrowth();
    if (pass.needsDrawing(rectForLine(y))) {
        QPainter *painter = pass.painter();
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->drawLine(QPointF(printInfo().leftMargin(), y),
                          QPointF(paperSize().width() - printInfo().rightMargin(), y));
        painter->restore();
    }
}

QString ReportBreakdown::sceneNumberText(const Scene &scene) const
{
    // Starred are scenes belonging to the latest revision, 12 becoming *12. A revision with import
    // order 1 is left out, because there the mark would stand on each of its scenes.
    if (lastRevision_ && scene.scriptRevisionUUID() == lastRevision_->scriptRevisionUUID() &&
        lastRevision_->importOrder() != 1)
        return QStringLiteral("*%1").arg(scene.sceneNumber());
    return scene.sceneNumber();
}

void ReportBreakdown::drawOmittedRow(Walk &walk, const Scene &scene)
{
    const qreal L = printInfo().leftMargin();
    // The number's box starts 15 points out in the margin and ends 30 points inside it, so a long
    // number grows leftwards and stays clear of the text at 40.
    walk.draw(QRectF(L - 15, walk.s.y, 45, 15), sceneNumberText(scene), font_,
              Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap, headingColor_);
    const auto revision = production()->getScriptRevisionForUUID(scene.scriptRevisionUUID());
    walk.draw(QRectF(L + 40, walk.s.y, 300, 15),
              QStringLiteral("%1 %2 - %3")
                  .arg(localized(QStringLiteral("OMITTEDASOF")), revision ? revision->title() : QString(),
                       revision ? revision->revisionDate() : QString()),
              font_, Qt::AlignLeft | Qt::AlignTop, headingColor_);
}

void ReportBreakdown::drawSceneRow(Walk &walk, const Scene &scene, int h, const QString &synopsis)
{
    const qreal L = printInfo().leftMargin();
    const qreal P = qreal(printableWidth());
    const int y = walk.s.y;
    // Credit fill: green when fully credited, yellow when partly (or beyond); a filled row is black.
    QColor fill;
    if (scene.totalEighthsCredited() == scene.scriptedEighths())
        fill = namedColor(korvaneGreen);
    else if (scene.totalEighthsCredited() > 0)
        fill = namedColor(korvaneYellow);
    const QColor color = fill.isValid() ? QColor(Qt::black) : headingColor_;
    // The fill goes down before any text of the row, or it would cover it.
    if (QPainter *painter = walk.pass.painter();
        painter && fill.isValid() && walk.pass.needsDrawing(QRectF(L, y, P, h)))
        painter->fillRect(QRectF(L, y, P, h), fill);
    const int right = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
    if (reportType_ != WishList)
        walk.draw(QRectF(L - 15, y, 45, 15), sceneNumberText(scene), font_, right, color);
    const qreal grown = headingGrowth(scene);
    walk.draw(QRectF(L + 40, y, 300, 15 + grown), scene.sceneHeading(), font_,
              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, color);
    // The script day is bold where it differs from the last row drawn; breakPage clears that
    // memory, so the first row of a page shows its day in bold again.
    const bool newDay = scene.scriptDay() != walk.s.previousDay;
    walk.draw(QRectF(L + 350, y, 50, h), scene.scriptDay(), newDay ? boldFont_ : font_,
              Qt::AlignLeft | Qt::AlignTop);
    walk.s.previousDay = scene.scriptDay();
    // Weekday and date share one centred box, on two lines when both are known and on one when
    // only one is.
    QString day = BreakdownTexts::weekdayAbbreviation(scene.scriptDayOfWeek());
    const QString date = BreakdownTexts::longDateOfScriptDate(scene.scriptDate());
    if (!date.isEmpty())
        day = day.isEmpty() ? date : day + QStringLiteral("\n") + date;
    walk.draw(QRectF(L + 370, y + 3, 70, 30), day, font_, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap);
    walk.draw(QRectF(L + 450, y, 38, 15), scene.scriptTime(), font_, right);
    qint64 eighths = scene.scriptedEighths();
    qint64 seconds = scene.estimatedRunningTime();
    // The owed report shows what is left in its columns: 12 eighths scripted with 5 credited print
    // as 7.
    if (reportType_ == ScenesOwed) {
        eighths -= scene.totalEighthsCredited();
        seconds -= qint64(scene.totalSecondsCredited());
    }
    walk.draw(QRectF(L + 480, y, 35, 15), stringWithPages(eighths), font_, right);
    if (showTimes_)
        walk.draw(QRectF(L + 515, y, 25, 15), stringWithMinSec(seconds), font_, right);
    const qreal W = (P - 40) * 0.5;
    if (!synopsis.isEmpty())
        walk.draw(QRectF(L + 40, y + 15 + grown, W, heightInWidthWithFont(synopsis, W, font_)), synopsis,
                  font_, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    if (showCharacterNumbers_) {
        // With a printable width of 540, W is 250, so the numbers start 290 points from the left
        // margin, where the CHARACTERS heading stands.
        const QString numbers = characterNumbers_.value(scene.sceneUUID());
        if (!numbers.isEmpty())
            walk.draw(QRectF(L + 40 + W, y + 15 + grown, W, heightInWidthWithFont(numbers, W, font_)),
                      numbers, font_, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    }
}

void ReportBreakdown::notesBlock(Walk &walk, const Scene &scene, qint64 kind)
{
    const QStringList notes = walk.breakdownOf(scene).notes.value(kind);
    if (notes.isEmpty())
        return;
    const qreal L = printInfo().leftMargin();
    const qreal P = qreal(printableWidth());
    // Room for the label and one line of 15, so that the label does not stand alone at the foot of
    // a page.
    if (walk.s.r < 30)
        walk.breakPage(true);
    walk.draw(QRectF(L + 40, walk.s.y, 200, 15), labelForNoteKind(kind).toLower(), boldFont_,
              Qt::AlignLeft | Qt::AlignTop);
    walk.advance(15);
    for (const QString &note : notes) {
        const QString text = trimmed(note);
        if (!text.isEmpty())
            walk.place(text, font_, L + 20, P - 20, heightInWidthWithFont(text, P - 20, font_), 0);
    }
}

// Prints a scene's notes by kind, then its elements: first grouped by character where they have
// one, then all of them by department with their notes. The answer says whether any element was
// printed, not whether notes were; layout adds 2 points before the rule when it is true.
bool ReportBreakdown::longFormDetails(Walk &walk, const Scene &scene)
{
    const qreal L = printInfo().leftMargin();
    const qreal P = qreal(printableWidth());
    for (qint64 kind : {ExtrasNotes, SetNotes, EffectsNotes, TransitionNotes, TrackingNotes})
        notesBlock(walk, scene, kind);
    const SceneBreakdown &breakdown = walk.breakdownOf(scene);
    // Each department's entries by their element's title.
    QList<QList<SceneBreakdown::Entry>> entries;
    for (const auto &department : breakdown.departments) {
        // The entries are copied so that the breakdown itself keeps its order; the stable sort
        // leaves entries of equal title in that order. entries.at(i) belongs to
        // breakdown.departments.at(i) in both loops below.
        entries.append(department.entries);
        std::stable_sort(entries.last().begin(), entries.last().end(), [](const auto &a, const auto &b) {
            return a.elementTitle.compare(b.elementTitle, Qt::CaseInsensitive) < 0;
        });
    }
    bool drewBlock = false;
    const auto line = [&](const QString &text, const QFont &font) {
        walk.place(text, font, L + 40, P - 40, heightInWidthWithFont(text, P - 40, font), 0);
    };
    for (const auto &character : breakdown.characters) {
        bool headed = false;
        for (qsizetype i = 0; i < breakdown.departments.size(); ++i) {
            QStringList titles;
            for (const auto &entry : std::as_const(entries.at(i)))
                if (entry.characterUUID == character.characterUUID)
                    titles << entry.elementTitle;
            if (titles.isEmpty())
                continue;
            // The name is printed only once a department has something for the character, so
            // characters without elements leave no line. The 45 points keep the name together with
            // what follows it.
            if (!headed) {
                if (walk.s.r < 45)
                    walk.breakPage(true);
                line(trimmed(character.characterNumberName), boldFont_);
                headed = true;
            }
            // "Props: gun, hat"
            line(QStringLiteral("%1: %2").arg(breakdown.departments.at(i).title,
                                              titles.join(QStringLiteral(", "))),
                 font_);
            drewBlock = true;
        }
    }
    for (qsizetype i = 0; i < breakdown.departments.size(); ++i) {
        if (entries.at(i).isEmpty())
            continue;
        if (walk.s.r < 45)
            walk.breakPage(true);
        line(trimmed(breakdown.departments.at(i).title), boldFont_);
        drewBlock = true;
        for (const auto &entry : std::as_const(entries.at(i))) {
            line(trimmed(entry.elementTitle), font_);
            const QString notes = trimmed(entry.notes);
            if (!notes.isEmpty())
                line(notes, font_);
        }
    }
    return drewBlock;
}

QString ReportBreakdown::actTotalsLine(const QString &act, qint64 scenes, qint64 eighths,
                                       qint64 seconds) const
{
    QString text = QStringLiteral("%1 %2: %3     %4: %5")
                       .arg(act, localized(QStringLiteral("SCENES")).toUpper())
                       .arg(scenes)
                       .arg(localized(QStringLiteral("TOTALPAGES")), stringWithPages(eighths));
    if (showTimesSetting_ != QStringLiteral("0"))
        text += QStringLiteral("     %1: %2")
                    .arg(localized(QStringLiteral("TOTALPROJECTEDRUNNINGTIME")), stringWithMinSec(seconds));
    return text;
}

// The sums passed in are used for the owed scenes alone, always with the running time. For the
// other reports they are replaced by the production's own totals for the episode.
QString ReportBreakdown::reportTotalsLine(qint64 scenes, qint64 eighths, qint64 seconds)
{
    bool withTime = true;
    if (reportType_ != ScenesOwed) {
        const auto &p = production();
        const QString episodeUUID = scriptRevision_ ? scriptRevision_->episodeUUID() : QString();
        scenes = p->totalScenesForEpisodeUUID(episodeUUID);
        eighths = p->totalEighthsForEpisodeUUID(episodeUUID);
        seconds = p->totalEstimatedRunningTimeSecondsForEpisodeUUID(episodeUUID);
        withTime = showTimesSetting_ != QStringLiteral("0");
    }
    QString text = QStringLiteral("%1: %2     %3: %4")
                       .arg(localized(QStringLiteral("TOTALSCENES")).toUpper())
                       .arg(scenes)
                       .arg(localized(QStringLiteral("TOTALPAGES")), stringWithPages(eighths));
    if (withTime)
        text += QStringLiteral("     %1: %2")
                    .arg(localized(QStringLiteral("TOTALPROJECTEDRUNNINGTIME")), stringWithMinSec(seconds));
    return text;
}

void ReportBreakdown::questionsSection(Walk &walk)
{
    const qreal L = printInfo().leftMargin();
    const qreal P = qreal(printableWidth());
    // The section starts only when a question prints.
    const auto questionsOf = [&](const Scene &scene) {
        QStringList texts;
        if (scene.includedFlag())
            for (const QString &question : walk.breakdownOf(scene).publicQuestions)
                if (!trimmed(question).isEmpty())
                    texts << trimmed(question);
        return texts;
    };
    const bool any = std::any_of(scenes_.cbegin(), scenes_.cend(),
                                 [&](const auto &scene) { return !questionsOf(*scene).isEmpty(); });
    if (!any)
        return;
    // Set before any page is broken, because breakPage draws the header of the type held in the
    // state.
    walk.s.headerType = QuestionsHeader;
    // The long form's questions start a page after the scene list; the questions report's are its first page.
    if (reportType_ == LongForm) {
        addReportPageNumber(walk.pass, rectForReportPageNumber(walk.pass.page()), walk.pass.page());
        walk.pass.newPage();
    }
    addHeaderForPage(walk.pass, walk.pass.page(), QuestionsHeader);
    walk.s.y = walk.pageTop(walk.pass.page()) + 72;
    walk.s.r = walk.B;
    for (const auto &scene : std::as_const(scenes_)) {
        for (const QString &text : questionsOf(*scene)) {
            // Heights are whole points and at least 15: a line of 10 takes 15 and, with the gap of
            // 4, the next question starts 19 lower.
            int h = int(heightInWidthWithFont(text, P - 40, font_));
            if (h < 16)
                h = 15;
            // The scene number is drawn through place, since only place knows on which page and at
            // what height the text begins.
            walk.place(text, font_, L + 40, P - 40, h, 4, [&](int y) {
                walk.draw(QRectF(L, y, 45, 15), scene->sceneNumber(), boldFont_,
                          Qt::AlignLeft | Qt::AlignTop);
            });
        }
    }
}

void ReportBreakdown::characterListSection(Walk &walk)
{
    const qreal L = printInfo().leftMargin();
    walk.s.headerType = CharacterListHeader;
    // The list always begins a new page; the page before it is numbered first, as in breakPage.
    addReportPageNumber(walk.pass, rectForReportPageNumber(walk.pass.page()), walk.pass.page());
    walk.pass.newPage();
    addHeaderForPage(walk.pass, walk.pass.page(), CharacterListHeader);
    walk.s.y = walk.pageTop(walk.pass.page()) + 72;
    walk.s.r = walk.B;
    for (const CharacterListEntry &entry : std::as_const(characters_)) {
        if (walk.s.r < 15)
            walk.breakPage(true);
        if (entry.character)
            walk.draw(QRectF(L, walk.s.y, 300, 15), entry.character->characterNumberName(), font_,
                      Qt::AlignLeft | Qt::AlignTop);
        else
            walk.draw(QRectF(L, walk.s.y, 300, 15), entry.heading, boldFont_, Qt::AlignLeft | Qt::AlignTop);
        walk.advance(15);
    }
}

void ReportBreakdown::layout(ReportLayoutPass &pass)
{
    Walk walk{*this, pass, {}, bodyHeight(), {}};
    // Only these types print notes, elements or questions; for the others breakdowns stays empty
    // and no query is made.
    if (reportType_ == LongForm || reportType_ == ScenesOwed || reportType_ == QuestionsReport)
        walk.breakdowns = production()->sceneBreakdownsForEpisodeUUID(
            scriptRevision_ ? scriptRevision_->episodeUUID() : QString());
    auto &s = walk.s;
    const qreal L = printInfo().leftMargin();
    const qreal E = paperSize().width() - printInfo().rightMargin();
    const int centred = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

    if (reportType_ != QuestionsReport) {
        addHeaderForPage(pass, 0, SceneListHeader);
        s.y = walk.pageTop(0) + 67;
        s.r = walk.B;
        bool actsMode = false;
        // Acts are headed only under sort order 1 and when at least one scene names an act. Under
        // other orders the scenes of an act need not be next to each other, and its heading could
        // come up again and again.
        if (sortOrder_ == 1)
            for (const auto &scene : std::as_const(scenes_))
                if (!scene->act().isEmpty()) {
                    actsMode = true;
                    break;
                }
        if (actsMode) {
            // actsMode means that a scene was found, so front() is there. If the first scene has
            // no act, no room is taken for a heading.
            s.act = scenes_.front()->act();
            walk.draw(rectForAct(s.y), s.act, boldFont_, centred);
            if (!s.act.isEmpty())
                walk.advance(15);
        }
        for (s.index = 0; s.index < scenes_.size(); ++s.index) {
            pass.checkpoint(s);
            const auto &scene = scenes_.at(s.index);
            const bool included = scene->includedFlag();
            const int h = included ? int(rowHeights_.value(s.index)) : 15;
            if (actsMode && scene->act() != s.act) {
                if (s.r < 15)
                    walk.breakPage(false);
                walk.draw(rectForAct(s.y), actTotalsLine(s.act, s.actScenes, s.actEighths, s.actSeconds),
                          boldFont_, centred);
                // The new act's name must stay with its first row: 30 down to the name, 15 for it
                // and h for the row. With h at 40 and r at 85 this just fits; at 84 the name goes
                // to the next page with its row.
                if (h + 30 <= s.r - 15)
                    walk.advance(30);
                else
                    walk.breakPage(false);
                walk.draw(rectForAct(s.y), scene->act(), boldFont_, centred);
                walk.advance(15);
                s.actScenes = s.actEighths = s.actSeconds = 0;
            }
            // A tall row cannot fit on any page, so moving it on gains little; it starts here if
            // at least 45 points are left. With B at 608 and h at 700, an r of 100 is used and an
            // r of 40 breaks the page.
            const bool tall = h > walk.B;
            if (s.r < h && (!tall || s.r < 45))
                walk.breakPage(false);
            if (!included) {
                // The drawing may be skipped, the advance may not: the place of the rows below and
                // of the page breaks depends on it.
                if (pass.needsDrawing(rectForScene(s.y, h)))
                    drawOmittedRow(walk, *scene);
                walk.advance(h);
            } else if (!tall) {
                if (pass.needsDrawing(rectForScene(s.y, h)))
                    drawSceneRow(walk, *scene, h, trimmed(scene->slug()));
                walk.advance(h);
            } else {
                // A row taller than a page: what fits here, then the rest of its synopsis on the next pages.
                const int room = s.r;
                const qreal W = (qreal(printableWidth()) - 40) * 0.5;
                const QString slug = trimmed(scene->slug());
                // 15 points go to the heading line, so a room of 100 leaves 85 for the synopsis.
                const qsizetype length =
                    splitTextToFitHeightInWidthWithFont(slug, std::max(0, room - 15), W, font_);
                drawSceneRow(walk, *scene, room, slug.left(length));
                const QString rest = textCarriedOverAfterSplit(slug, length);
                walk.advance(room);
                if (!rest.isEmpty()) {
                    walk.breakPage(true);
                    walk.place(rest, font_, L + 40, W, heightInWidthWithFont(rest, W, font_), 0);
                }
            }
            // Omitted scenes print no details and are not added to the running sums.
            if (included) {
                bool blocks = false;
                if (reportType_ == ScenesOwed)
                    notesBlock(walk, *scene, OwedNotes);
                else if (reportType_ == LongForm)
                    blocks = longFormDetails(walk, *scene);
                ++s.actScenes;
                ++s.reportScenes;
                s.actEighths += scene->scriptedEighths();
                s.reportEighths += scene->scriptedEighths();
                s.actSeconds += scene->estimatedRunningTime();
                s.reportSeconds += scene->estimatedRunningTime();
                if (blocks)
                    walk.advance(2);
            }
            // The rule is drawn after the details, whose end may lie on a later page than the one
            // the row began on.
            if (QPainter *painter = pass.painter(); painter && pass.needsDrawing(rectForLine(s.y - 1))) {
                painter->save();
                painter->setPen(QPen(Qt::black, 1));
                painter->drawLine(QPointF(L, s.y - 1), QPointF(E, s.y - 1));
                painter->restore();
            }
            // Remembered after the row, so that the next one can be compared with it and the last
            // act is named in the totals below.
            s.act = scene->act();
        }
        if (reportType_ != WishList) {
            // The loop prints an act's totals only when the next act begins, so those of the last
            // act are still to come here.
            if (actsMode) {
                if (s.r < 15)
                    walk.breakPage(true);
                walk.draw(rectForAct(s.y), actTotalsLine(s.act, s.actScenes, s.actEighths, s.actSeconds),
                          boldFont_, centred);
                walk.advance(15);
            }
            if (s.r < 15)
                walk.breakPage(true);
            walk.draw(rectForAct(s.y + 2), reportTotalsLine(s.reportScenes, s.reportEighths, s.reportSeconds),
                      boldFont_, centred);
        }
    }
    if (reportType_ == LongForm || reportType_ == QuestionsReport)
        questionsSection(walk);
    if (includeCharacterList_)
        characterListSection(walk);
    // breakPage and the sections number a page when they leave it; nothing follows the last page,
    // so it gets its number here.
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
