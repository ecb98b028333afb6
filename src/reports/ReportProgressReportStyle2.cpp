/*
 * Gathers the figures of one shoot day once, while the report is being constructed, and then lays
 * them out as a status table, a totals grid, a running-times grid and a scene-by-scene grid with
 * the notes after it. The constructor first sums the scenes and credits, then measures how far the
 * status values outgrow their boxes, and last works out where a deep table breaks. Drawing reads
 * those results, so a change to a band, a width or a font has to be made in both the measuring and
 * the drawing code. The scene grid is a resumable walk that moves by fixed row heights whether or
 * not a row is painted.
 */
#include "reports/ReportProgressReportStyle2.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"

#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
// Twelve columns of 45 points; the scene grid's rules and texts are placed by multiples of 45 and
// end on this width.
constexpr qreal kGridWidth = 540;
// The sum of the band heights in kBands without growth: 45 + 15 + 30 and seven bands of 15. A
// change to a band's height must be made here too, or the frame and the last band's bottom no
// longer meet.
constexpr qreal kTopBlockHeight = 195;
// The first page's blocks above the scene grid: the top block, the two grids and the gap below them.
constexpr qreal kFirstPageBlocks = 344;
} // namespace

// Handed to the delegated constructor as an argument, so it runs before any member exists and may
// use no state of the report. Fields it does not set keep the defaults of Style.
ReportProgressReport::Style ReportProgressReportStyle2::secondStyle()
{
    ReportProgressReport::Style style;
    style.todaySetupFormat = QStringLiteral("%1 %2");
    style.episodeInEntries = true;
    style.timesFirstRow = 22;
    style.soundWrapKey = QStringLiteral("2NDWRAP");
    style.wrapHeadingHeight = 15;
    style.oneUnitValueX = 45;
    style.oneUnitValueWidth = 35;
    style.emptyUnitKeyIsNoUnit = false;
    style.dayLineOffset = 30;
    return style;
}

namespace {

// The bands of the status table below the location band and the heading: label keys, the band's height and
// its value box's height.
struct Band {
    // Null in the heading band, which draws its own title. Drawing looks a label up from this key
    // for the other bands, so a further band needs one.
    const char *key;
    const char *secondKey;
    qreal height;
    // The room a value has before its band must grow; 0 marks a band that has no value and never
    // grows.
    qreal valueHeight;
};
// The order is shared by index with the two `values` arrays, in measureStatus() and
// drawTopBlock(), and with the two roll constants below. Moving or inserting a band means changing
// all of them together, or values appear beside the wrong labels.
constexpr Band kBands[] = {
    {"LOCATIONSET", nullptr, 45, 41},   {nullptr, nullptr, 15, 0},       {"SCENES", "COMPLETED", 30, 28},
    {"PARTIALLYSHOT", nullptr, 15, 13}, {"ADDED", nullptr, 15, 13},      {"OMITTED", nullptr, 15, 13},
    {"RESHOOT", nullptr, 15, 13},       {"WILDTRACKS", nullptr, 15, 13}, {"CAMERAROLLS", nullptr, 15, 13},
    {"SOUNDROLLS", nullptr, 15, 13},
};
constexpr int kBandCount = int(std::size(kBands));
constexpr int kCameraRollsBand = 8;
constexpr int kSoundRollsBand = 9;
// The smallest size a status value is set in to keep the first page's blocks above its footer.
constexpr int kStatusFloor = 6;
} // namespace

// What the walk over the scene grid carries from one page to the next.
struct ReportProgressReportStyle2::Walk {
    // The scenes of scenesCredited before this one are listed.
    qsizetype scene = 0;
    // Where the next row goes, the height left on the page, and whether the page has its grid heading.
    qreal y = 0;
    // Kept in step with `y`: what is added to one is taken from the other, and a new page sets
    // both afresh.
    qreal remaining = 0;
    bool gridOnPage = false;
};

ReportProgressReportStyle2::ReportProgressReportStyle2(std::shared_ptr<Production> production,
                                                       std::shared_ptr<StripBoardDay> shootDay,
                                                       bool includeOtherUnits, qint64 version,
                                                       const PrintInfo &printInfo,
                                                       std::shared_ptr<Episode> episode)
    : ReportProgressReportStyle2(std::move(production), std::move(shootDay), includeOtherUnits, version,
                                 printInfo, std::move(episode), secondStyle())
{
}

// The order of the steps matters. gather() fills the texts that measureStatus() measures, and the
// growth found there sets the band bottoms and the total depth given to flowFirstBlocks(). Without
// a report the texts are still empty, and measuring them just leaves the fonts and growths filled
// in for each band.
ReportProgressReportStyle2::ReportProgressReportStyle2(std::shared_ptr<Production> production,
                                                       std::shared_ptr<StripBoardDay> shootDay,
                                                       bool includeOtherUnits, qint64 version,
                                                       const PrintInfo &printInfo,
                                                       std::shared_ptr<Episode> episode, Style style)
    : ReportProgressReport(std::move(production), std::move(shootDay), includeOtherUnits, version, printInfo,
                           std::move(episode), std::move(style))
{
    if (hasReport())
        gather();
    measureStatus();
    // A status table deeper than the first page holds even so goes on over the next, with the grids below it.
    if (hasReport())
        flowFirstBlocks(statusBands(), kFirstPageBlocks + statusGrowth_, 5);
}

// The bottoms of the bands, measured from the top of the table, as the places where it may be
// broken between pages. Without growth they run 45, 60, 90, 105 and so on to 195; a band that
// grows by 12 moves its own bottom and all later ones down by 12.
QList<qreal> ReportProgressReportStyle2::statusBands() const
{
    QList<qreal> bands;
    qreal y = 0;
    for (int i = 0; i < kBandCount; ++i) {
        y += kBands[i].height + bandGrowth_.value(i);
        bands << y;
    }
    return bands;
}

ReportProgressReportStyle2::~ReportProgressReportStyle2() = default;

// Sums the scenes in one of two ways. Without partial credits a scene counts whole on the day it
// was completed; with them, its eighths and seconds go to the days of its credits, while the scene
// itself is still counted once, on its completing day. The lists and texts of the status table are
// built afterwards. It needs a production, so the constructor calls it only when there is a
// report.
void ReportProgressReportStyle2::gather()
{
    gatherShared();
    Production &p = *production();
    partials_ = countsPartialCredits();
    Figures &f = figures_;
    for (const auto &scene : scenes_) {
        if (!scene->includedFlag())
            continue;
        const QString &creditDayUUID = scene->stripBoardDayCreditedUUID();
        // Null when the scene has no completing day or the day is not found; both are treated as
        // not completed.
        const StripBoardDay *creditDay = creditDayUUID.isEmpty() ? nullptr : dayOfUUID(creditDayUUID);
        const DayClass creditClass = creditDay ? classOf(*creditDay) : DayClass::Other;
        if (!partials_) {
            // Whole scenes, on the day they were completed.
            if (!creditDay || (creditClass != DayClass::Today && creditClass != DayClass::Earlier)) {
                // A scene not completed, or completed after this day, still has its scripted
                // eighths to shoot. One completed on a day classed as Other is left out of both
                // sides: neither shot nor outstanding.
                if (!creditDay || creditClass == DayClass::Later)
                    f.eighthsNotCredited += scene->scriptedEighths();
                continue;
            }
            const bool today = creditClass == DayClass::Today;
            // The fraction is dropped scene by scene, before adding up: two scenes of 30.6 seconds
            // give 60, not 61.
            const auto seconds = qint64(std::trunc(scene->totalSecondsCredited()));
            // The conditional picks the field itself, not a copy, so the increment and the
            // additions below change figures_. The ART and to-be-shot sums take the same seconds
            // here; the running-times grid reads the first, the totals grid the second.
            ++(today ? f.todayScenesCredited : f.previousScenesCredited);
            (today ? f.todayEighthsCredited : f.previousEighthsCredited) += scene->totalEighthsCredited();
            (today ? f.todayARTSeconds : f.previousARTSeconds) += seconds;
            (today ? f.todayToBeShotSeconds : f.previousToBeShotSeconds) += seconds;
            (today ? f.todayERTSeconds : f.previousERTSeconds) += scene->estimatedRunningTime();
            continue;
        }
        // Counted by the completing day alone. A scene partly shot today and not completed adds
        // eighths and time to today's figures, but no scene.
        if (creditDay && creditClass == DayClass::Today)
            ++f.todayScenesCredited;
        else if (creditDay && creditClass == DayClass::Earlier)
            ++f.previousScenesCredited;
        // The credits in day order; a credit of a day counted nowhere may take no share of the estimate.
        QList<SceneCreditRow> credits;
        // The filter must come before the shares are worked out: with the style's flag set, a
        // credit on an uncounted day would otherwise take part of the estimate, and that part
        // would then be dropped in the summing loop. With the flag off, such credits stay in and
        // their shares go to no figure.
        for (const SceneCreditRow &credit : creditsOf(*scene)) {
            const DayClass dayClass = classOfUUID(credit.stripBoardDayUUID);
            if (!style_.sharesOverCountedDaysOnly || dayClass == DayClass::Today ||
                dayClass == DayClass::Earlier)
                credits.append(credit);
        }
        QList<Credit> shareCredits;
        for (const SceneCreditRow &credit : credits)
            shareCredits.append({credit.seconds, credit.completes});
        // Holds one share for each entry of `credits`, in the same order; the loop below pairs the
        // two lists by index, so neither may be filtered or sorted in between.
        const QList<qint64> shares =
            estimateShares(shareCredits, scene->estimatedRunningTime(), creditDay != nullptr,
                           ShareRule::CompletingCreditTakesTheRest);
        // This scene's eighths today and earlier, kept apart from the report's sums because the
        // outstanding eighths need them per scene. With 12 scripted, 3 shot earlier and 4 today, 5
        // remain outstanding. Credits on later days are not taken off, and credits beyond the
        // scripted length make the scene's part negative.
        qint64 tE = 0, pE = 0;
        for (qsizetype k = 0; k < credits.size(); ++k) {
            const SceneCreditRow &credit = credits.at(k);
            const DayClass dayClass = classOfUUID(credit.stripBoardDayUUID);
            if (dayClass != DayClass::Today && dayClass != DayClass::Earlier)
                continue;
            const bool today = dayClass == DayClass::Today;
            (today ? tE : pE) += credit.eighths;
            (today ? f.todayERTSeconds : f.previousERTSeconds) += shares.at(k);
            (today ? f.todayARTSeconds : f.previousARTSeconds) += credit.seconds;
            (today ? f.todayToBeShotSeconds : f.previousToBeShotSeconds) += credit.seconds;
        }
        f.todayEighthsCredited += tE;
        f.previousEighthsCredited += pE;
        f.eighthsNotCredited += scene->scriptedEighths() - tE - pE;
    }

    QStringList wilds;
    for (const auto &shot : wildTracksToday_)
        wilds << shot->slates();
    wildTracks_ = wilds.join(QLatin1Char(','));

    // The scenes credited: those completed today, then those partly shot today that are not among them.
    QStringList completed;
    // Scenes already placed, by UUID. A scene completed today that also has a partial credit today
    // is thus listed as completed and appears once in the scene grid.
    QSet<QString> listed;
    for (const auto &scene : scenesFullyCredited_) {
        if (!scene->includedFlag())
            continue;
        scenesCredited_.append(scene);
        listed.insert(scene->sceneUUID());
        completed << sceneLabel(*scene);
    }
    scenesCompleted_ = completed.join(QStringLiteral(", "));
    QStringList partial;
    for (const auto &scene : scenesPartiallyCredited_) {
        if (listed.contains(scene->sceneUUID()))
            continue;
        listed.insert(scene->sceneUUID());
        partial << sceneLabel(*scene);
        scenesCredited_.append(scene);
    }
    scenesPartial_ = partial.join(QStringLiteral(", "));
    // Puts completed and partly shot scenes back into one order for the grid; scenes that compare
    // equal stay with the completed one first. The two joined label texts were made before this
    // and keep the order of their own lists.
    std::stable_sort(scenesCredited_.begin(), scenesCredited_.end(), sortBySortOrder<Scene>);

    // The locations of the scenes credited, each once; a title keeps its own punctuation.
    QStringList locations;
    // Runs after the sort, so the titles appear in the order of the grid's rows. Titles are
    // compared after trimming and with regard to case; scenes without a location, or with an empty
    // title, add nothing.
    for (const auto &scene : scenesCredited_) {
        if (scene->sceneLocationUUID().isEmpty())
            continue;
        const auto location = p.getSceneLocationForUUID(scene->sceneLocationUUID());
        const QString title = location ? location->title().trimmed() : QString();
        if (!title.isEmpty() && !locations.contains(title))
            locations << title;
    }
    shootLocations_ = locations.join(QStringLiteral(", "));
}

// The height a page offers its body, cut down to whole points. On paper 792 points high with
// margins of 18 at top and bottom, no header growth and no footer rise, that is 792 - 36 - 117 =
// 639. Both the shrinking of the status texts and the page breaks of the scene grid rely on it, so
// they agree on where a page is full.
qint64 ReportProgressReportStyle2::remainingHeight() const
{
    const PrintInfo &info = printInfo();
    return qint64(std::trunc(paperSize().height() - info.topMargin() - info.bottomMargin() - 72 - 40 - 5 -
                             headerLayout().growth - footerRise()));
}

// Leaves three results for the drawing code: a font and a growth for each band, and the sum of the
// growths, by which everything below the table moves down.
void ReportProgressReportStyle2::measureStatus()
{
    // A value that does not fit its band's box grows the band; the blocks below move down. The first page
    // must hold the status table and the grids under it above its footer: while it cannot, the roll lists
    // (the texts that grow with the day's rolls and their names), and then the other values, are set a
    // point smaller, as far as the floor, and wrap.
    const QString values[kBandCount] = {shootLocations_,   QString(),       scenesCompleted_, scenesPartial_,
                                        scenesAddedToday_, scenesCutToday_, retakes_,         wildTracks_,
                                        cameraRolls_,      soundRolls_};
    bandFonts_.clear();
    for (int i = 0; i < kBandCount; ++i)
        bandFonts_.append(regularFont());
    // Measures all bands again from the current fonts. The width of 390 must be the one
    // drawTopBlock() draws with, or a text would wrap into more lines than its band has room for.
    // Bands without a value get a growth of 0, so that the list stays aligned with kBands.
    const auto measure = [&] {
        bandGrowth_.clear();
        statusGrowth_ = 0;
        for (int i = 0; i < kBandCount; ++i) {
            const qreal growth = kBands[i].valueHeight > 0
                                     ? growthOfText(values[i], bandFonts_.at(i), 390, kBands[i].valueHeight)
                                     : 0;
            bandGrowth_.append(growth);
            statusGrowth_ += growth;
        }
    };
    measure();
    // The growth the first page can take. With a body of 639 points and fixed blocks of 344, the
    // bands may grow by 295 in all before anything is set smaller.
    const qreal room = qreal(remainingHeight()) - kFirstPageBlocks;
    const auto shrink = [&](const QList<int> &bands) {
        // With a regular font of 9 pixels the sizes tried are 8, 7 and 6, stopping as soon as the
        // growth fits. Only bands that still grow are made smaller; one that has come to fit its
        // box keeps the size it reached. If the floor is not enough, the growth stays above `room`
        // and the table flows over to the next page.
        for (int size = regularFont().pixelSize() - 1; statusGrowth_ > room && size >= kStatusFloor; --size) {
            for (int i : bands)
                if (bandGrowth_.at(i) > 0)
                    bandFonts_[i] = helvetica(size);
            measure();
        }
    };
    // The rolls give way first, and the other values keep the regular size if that is enough. When
    // the second call is needed, the rolls have already been taken down to the floor or have
    // stopped growing.
    shrink({kCameraRollsBand, kSoundRollsBand});
    QList<int> others;
    for (int i = 0; i < kBandCount; ++i)
        if (kBands[i].valueHeight > 0 && i != kCameraRollsBand && i != kSoundRollsBand)
            others << i;
    shrink(others);
}

// Positions are offsets from the top of the table as if it stood on one endless page;
// firstBlocksY() and the rule helper turn them into places on the current page. Rules are
// collected in `frame` and left for drawGrids() to stroke, after the texts.
void ReportProgressReportStyle2::drawTopBlock(ReportLayoutPass &pass, QPainterPath &frame)
{
    const qreal L = printInfo().leftMargin();
    const QFont bold = boldFont();
    const qreal height = kTopBlockHeight + statusGrowth_;
    // The table goes on over the next page where the first page cannot hold it, broken between two bands.
    const auto rule = [&](qreal x1, qreal dy1, qreal x2, qreal dy2) {
        addFirstBlocksRule(pass, frame, L + x1, dy1, L + x2, dy2);
    };
    const auto at = [&](qreal dy) { return firstBlocksY(dy); };
    addFirstBlocksFrame(pass, frame, height);
    const QString values[kBandCount] = {shootLocations_,   QString(),       scenesCompleted_, scenesPartial_,
                                        scenesAddedToday_, scenesCutToday_, retakes_,         wildTracks_,
                                        cameraRolls_,      soundRolls_};
    qreal y = 0;
    // The heading band's edges are found while the bands are walked, since growth above the
    // heading moves it; the divider can therefore be drawn only after the loop.
    qreal headingBottom = 0;
    qreal headingTop = 0;
    for (int i = 0; i < kBandCount; ++i) {
        const Band &band = kBands[i];
        const qreal bandHeight = band.height + bandGrowth_.at(i);
        if (i == 0) {
            const QString label = localized(QString::fromLatin1(band.key));
            drawText(pass, QRectF(L + 88, at(y + 2), 50, 15), label, fittedFont(label, bold, 50),
                     Qt::AlignLeft);
        } else if (i == 1) {
            headingTop = y;
            headingBottom = y + bandHeight;
            drawText(pass, QRectF(L + 82, at(y + 2), 450, 15), localized(QStringLiteral("SCENES")), bold,
                     Qt::AlignHCenter);
        } else {
            const QString label = localized(QString::fromLatin1(band.key));
            drawText(pass, QRectF(L + 84, at(y + 2), 58, 15), label, fittedFont(label, bold, 58),
                     Qt::AlignLeft);
            if (band.secondKey) {
                const QString second = localized(QString::fromLatin1(band.secondKey));
                drawText(pass, QRectF(L + 84, at(y + 12), 58, 15), second, fittedFont(second, bold, 58),
                         Qt::AlignLeft);
            }
        }
        // The box is as deep as the value's own room plus the growth measured for it, and uses the
        // font the measuring settled on.
        if (band.valueHeight > 0)
            drawText(pass, QRectF(L + 144, at(y + 2), 390, band.valueHeight + bandGrowth_.at(i)), values[i],
                     bandFonts_.at(i), Qt::AlignLeft);
        y += bandHeight;
        // No rule is added under the last band: its bottom lies at `height`, the lower edge of the
        // frame.
        if (i + 1 < kBandCount)
            rule(82, y, kGridWidth, y);
    }
    // The divider between labels and values, broken by the heading band.
    rule(142, 0, 142, headingTop);
    // Without growth the heading lies from 45 to 60, so the divider runs from 0 to 45 and again
    // from 60 to 195.
    rule(142, headingBottom, 142, height);
    drawTimes(pass, at(0));
}

// The texts for the "+" and "-" columns: shot time above the estimate goes in the first, below it
// in the second, without a sign. An estimate of 300 seconds against 330 shot gives 30 seconds and
// an empty text; equal times leave both empty.
std::pair<QString, QString> ReportProgressReportStyle2::differenceCells(qint64 ert, qint64 art)
{
    const qint64 difference = art - ert;
    if (difference > 0)
        return {stringWithMinSec(difference), QString()};
    if (difference < 0)
        return {QString(), stringWithMinSec(ert - art)};
    return {};
}

// Draws the texts at once but only adds the rules to `frame`, which the caller strokes.
// `changeSeconds` decides whether the added and omitted rows show a time; the totals include those
// seconds either way.
void ReportProgressReportStyle2::drawTotals(ReportLayoutPass &pass, QPainterPath &frame, qreal x0, qreal y0,
                                            bool changeSeconds)
{
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    // A heading row and eight rows, 256 wide.
    addLine(frame, x0, y0, x0 + 256, y0);
    addLine(frame, x0, y0, x0, y0 + 135);
    addLine(frame, x0 + 256, y0, x0 + 256, y0 + 135);
    for (qreal x : {82, 126, 170, 214})
        addLine(frame, x0 + x, y0, x0 + x, y0 + 135);
    for (int row = 1; row <= 9; ++row)
        addLine(frame, x0, y0 + 15 * row, x0 + 256, y0 + 15 * row);
    // A text too wide for its cell is set smaller; the cell keeps its place.
    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, const QFont &font, int align) {
        drawText(pass, QRectF(x0 + x, y0 + y, width, 15), text, fittedFont(text, font, width), align);
    };
    cell(82, 4, 44, localized(QStringLiteral("SCENES")), bold, Qt::AlignHCenter);
    cell(126, 4, 44, localized(QStringLiteral("PAGES")), bold, Qt::AlignHCenter);
    cell(170, 4, 44, localized(QStringLiteral("MINUTES")), bold, Qt::AlignHCenter);
    cell(214, 4, 44, localized(QStringLiteral("SETUPS")), bold, Qt::AlignHCenter);
    const QString labels[] = {
        localized(QStringLiteral("SCRIPTTOTAL")),
        localized(QStringLiteral("ADDED")),
        localized(QStringLiteral("OMITTED")),
        localized(QStringLiteral("CURRENTTOTAL")),
        QStringLiteral("%1 %2").arg(localized(QStringLiteral("SHOT")),
                                    localized(QStringLiteral("PREVIOUSLY"))),
        localized(QStringLiteral("SHOTTODAY")),
        localized(QStringLiteral("TOTALTODATE")),
        localized(QStringLiteral("TOBESHOT")),
    };
    for (int row = 0; row < 8; ++row)
        cell(2, 17 + 15 * row, 80, labels[row], bold, Qt::AlignLeft);

    const Figures &f = figures_;
    const Changes &c = changes_;
    // The script as it stood when the day began: earlier additions and cuts are already in it,
    // today's are not. With 100 scenes scripted, 5 added and 2 cut earlier, the first row shows
    // 103; 1 added and 3 cut today make the current total 101, and with 40 shot to date 61 are to
    // be shot.
    const qint64 scriptScenes = c.scriptedScenes + c.previousScenesAdded - c.previousScenesCut;
    const qint64 scriptEighths = c.scriptedEighths + c.previousEighthsAdded - c.previousEighthsCut;
    const qint64 scriptSeconds = c.scriptedSeconds + c.previousSecondsAdded - c.previousSecondsCut;
    const qint64 currentScenes = scriptScenes + c.todayScenesAdded - c.todayScenesCut;
    const qint64 currentEighths = scriptEighths + c.todayEighthsAdded - c.todayEighthsCut;
    const qint64 currentSeconds = scriptSeconds + c.todaySecondsAdded - c.todaySecondsCut;
    const qint64 scenesToDate = f.previousScenesCredited + f.todayScenesCredited;
    const qint64 eighthsToDate = f.previousEighthsCredited + f.todayEighthsCredited;
    // Held in seconds, like the other times; stringWithMinSec() turns them into text.
    const qint64 minutesToDate = f.previousToBeShotSeconds + f.todayToBeShotSeconds;
    const qint64 setupsToDate = previousSetups() + todaySetups();
    // An empty text leaves its cell blank, where a figure of zero would be printed as a count.
    const QString none;
    const QString count = QStringLiteral("%1");
    struct TotalsRow {
        QString scenes, pages, minutes, setups;
    };
    // The rows must stay in the order of `labels`, since both are drawn by row number. The last
    // row is the current total less what is shot to date, not the eighths gather() summed as not
    // credited, and it turns negative when more is credited than the script now holds.
    const TotalsRow totals[] = {
        {count.arg(scriptScenes), stringWithPages(scriptEighths), stringWithMinSec(scriptSeconds), none},
        {count.arg(c.todayScenesAdded), stringWithPages(c.todayEighthsAdded),
         changeSeconds ? stringWithMinSec(c.todaySecondsAdded) : none, none},
        {count.arg(c.todayScenesCut), stringWithPages(c.todayEighthsCut),
         changeSeconds ? stringWithMinSec(c.todaySecondsCut) : none, none},
        {count.arg(currentScenes), stringWithPages(currentEighths), stringWithMinSec(currentSeconds), none},
        {count.arg(f.previousScenesCredited), stringWithPages(f.previousEighthsCredited),
         stringWithMinSec(f.previousToBeShotSeconds), count.arg(previousSetups())},
        {count.arg(f.todayScenesCredited), stringWithPages(f.todayEighthsCredited),
         stringWithMinSec(f.todayToBeShotSeconds), count.arg(todaySetups())},
        {count.arg(scenesToDate), stringWithPages(eighthsToDate), stringWithMinSec(minutesToDate),
         count.arg(setupsToDate)},
        {count.arg(currentScenes - scenesToDate), stringWithPages(currentEighths - eighthsToDate), none,
         none},
    };
    for (int row = 0; row < 8; ++row) {
        const qreal y = 17 + 15 * row;
        cell(82, y, 44, totals[row].scenes, regular, Qt::AlignHCenter);
        cell(126, y, 44, totals[row].pages, regular, Qt::AlignHCenter);
        cell(170, y, 44, totals[row].minutes, regular, Qt::AlignHCenter);
        cell(212, y, 44, totals[row].setups, regular, Qt::AlignHCenter);
    }
}

// Equals the time in the current-total row of drawTotals(); the two sums have to change together,
// or the two grids contradict each other.
qint64 ReportProgressReportStyle2::scriptSecondsNow() const
{
    const Changes &c = changes_;
    return c.scriptedSeconds + c.previousSecondsAdded - c.previousSecondsCut + c.todaySecondsAdded -
           c.todaySecondsCut;
}

// Compares estimated with actual time for the earlier days, today and both together, then adds one
// figure each for what remains and what is projected. Like drawTotals(), it leaves its rules in
// `frame`.
void ReportProgressReportStyle2::drawRunningTimes(ReportLayoutPass &pass, QPainterPath &frame, qreal x0,
                                                  qreal y0)
{
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    // A heading row and five rows, 256 wide.
    addLine(frame, x0, y0, x0 + 256, y0);
    addLine(frame, x0, y0, x0, y0 + 90);
    addLine(frame, x0 + 256, y0, x0 + 256, y0 + 90);
    addLine(frame, x0, y0 + 90, x0 + 256, y0 + 90);
    for (qreal x : {82, 126, 170, 214})
        addLine(frame, x0 + x, y0, x0 + x, y0 + 90);
    for (int row = 1; row <= 5; ++row)
        addLine(frame, x0, y0 + 15 * row, x0 + 256, y0 + 15 * row);
    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, const QFont &font, int align) {
        drawText(pass, QRectF(x0 + x, y0 + y, width, 15), text, fittedFont(text, font, width), align);
    };
    cell(82, 4, 44, localized(QStringLiteral("ERT")), bold, Qt::AlignHCenter);
    cell(126, 4, 44, localized(QStringLiteral("ART")), bold, Qt::AlignHCenter);
    cell(170, 4, 44, QStringLiteral("+"), bold, Qt::AlignHCenter);
    cell(214, 4, 44, QStringLiteral("-"), bold, Qt::AlignHCenter);
    const QString labels[] = {localized(QStringLiteral("PREVIOUS")), localized(QStringLiteral("TODAY")),
                              localized(QStringLiteral("TOTAL")), localized(QStringLiteral("REMAINING")),
                              localized(QStringLiteral("PROJECTED"))};
    for (int row = 0; row < 5; ++row)
        cell(2, 17 + 15 * row, row == 4 ? 60 : 44, labels[row], bold, Qt::AlignLeft);

    const Figures &f = figures_;
    const qint64 script = scriptSecondsNow();
    const qint64 ertTotal = f.previousERTSeconds + f.todayERTSeconds;
    const qint64 artTotal = f.previousARTSeconds + f.todayARTSeconds;
    const struct {
        qint64 ert, art;
    } rows[] = {{f.previousERTSeconds, f.previousARTSeconds},
                {f.todayERTSeconds, f.todayARTSeconds},
                {ertTotal, artTotal}};
    for (int row = 0; row < 3; ++row) {
        const qreal y = 17 + 15 * row;
        cell(82, y, 44, stringWithMinSec(rows[row].ert), regular, Qt::AlignHCenter);
        cell(126, y, 44, stringWithMinSec(rows[row].art), regular, Qt::AlignHCenter);
        const auto [over, under] = differenceCells(rows[row].ert, rows[row].art);
        cell(170, y, 44, over, regular, Qt::AlignHCenter);
        cell(214, y, 44, under, regular, Qt::AlignHCenter);
    }
    // The remaining and projected rows fill one cell each: the estimate still to shoot under ERT,
    // and the projected length under ART. With a script of 6000 seconds, 1800 estimated and 1980
    // actually shot to date, 4200 remain and 6180 are projected: the script's length plus the 180
    // seconds run over so far.
    cell(82, 62, 44, stringWithMinSec(script - ertTotal), regular, Qt::AlignHCenter);
    cell(126, 77, 44, stringWithMinSec(script + (artTotal - ertTotal)), regular, Qt::AlignHCenter);
}

void ReportProgressReportStyle2::drawGrids(ReportLayoutPass &pass, QPainterPath &frame)
{
    const qreal L = printInfo().leftMargin();
    // The grids stand 4 below the status table, on the page where it ends.
    const qreal top = statusGrowth_ + 199;
    // Both grids are drawn on the one page where their top falls; other pages of the blocks just
    // get their rules stroked below. The second grid starts at 284 so that its 256 points end at
    // the right edge, 540. The top of 199, the 135 points of the taller grid and a gap of 10 make
    // up kFirstPageBlocks.
    if (pass.page() == firstBlocksPageOf(top)) {
        drawTotals(pass, frame, L, firstBlocksY(top), true);
        drawRunningTimes(pass, frame, L + 284, firstBlocksY(top));
    }
    // The rules of the top block and both grids lie over their texts.
    strokeRules(pass, frame);
}

// Draws a row's boxes straight away instead of collecting them, so it must be called before the
// row's texts, or the shading would cover them. A pass without a painter has nothing to draw here.
void ReportProgressReportStyle2::addBoxesForSceneAt(ReportLayoutPass &pass, qreal y, bool fill)
{
    QPainter *painter = pass.painter();
    if (!painter)
        return;
    const qreal L = printInfo().leftMargin();
    painter->save();
    if (fill) {
        // The scene and the two "today" cells are shaded.
        const QColor shade = QColor::fromRgbF(227 / 255.0, 227 / 255.0, 227 / 255.0);
        // The cells at 135 and 360 are the "today" columns for eighths and for time; the scene
        // cell is two columns wide.
        for (qreal x : {0.0, 135.0, 360.0})
            painter->fillRect(QRectF(L + x, y, x == 0 ? 90 : 45, 15), shade);
    }
    QPainterPath rules;
    addLine(rules, L, y, L + kGridWidth, y);
    // The rule at 45 is left out because the scene cell spans the first two columns.
    for (int k = 0; k <= 12; ++k)
        if (k != 1)
            addLine(rules, L + 45 * k, y, L + 45 * k, y + 15);
    addLine(rules, L, y + 15, L + kGridWidth, y + 15);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(rules);
    painter->restore();
}

// Takes 30 points: a group row, with the eighths over four columns and the time over six, and a
// row of column names. layout() moves on by the same 30, so the two must be changed together.
void ReportProgressReportStyle2::drawGridHeading(ReportLayoutPass &pass, qreal y)
{
    const qreal L = printInfo().leftMargin();
    const QFont bold = boldFont();
    QPainterPath rules;
    addLine(rules, L, y, L + kGridWidth, y);
    // No rule 45 points right of the grid: off the paper but for a narrow left margin, where it would
    // stand alone in the right margin.
    for (qreal x : {0, 90, 270, 540})
        addLine(rules, L + x, y, L + x, y + 15);
    strokeRules(pass, rules);
    drawText(pass, QRectF(L + 92, y + 4, 178, 15), QStringLiteral("1/8's"), bold, Qt::AlignHCenter);
    drawText(pass, QRectF(L + 272, y + 4, 266, 15), localized(QStringLiteral("TIME")), bold,
             Qt::AlignHCenter);
    addBoxesForSceneAt(pass, y + 15, false);
    const QString scene = localized(QStringLiteral("SCENE"));
    drawText(pass, QRectF(L + 2, y + 19, 90, 15), scene, fittedFont(scene, bold, 86), Qt::AlignHCenter);
    // The names of columns 2 to 11, found by `k - 2`; the null entry stands for the last column,
    // whose heading is a sign and has no key.
    const char *keys[] = {"PREVIOUS", "TODAY", "TODATE", "REMAINING", "ERT",
                          "PREVIOUS", "TODAY", "TODATE", "REMAINING", nullptr};
    for (int k = 2; k <= 11; ++k) {
        const QString text =
            keys[k - 2] ? localized(QString::fromLatin1(keys[k - 2])) : QStringLiteral("+/-");
        drawText(pass, QRectF(L + 1 + 45 * k, y + 19, 43, 15), text, fittedFont(text, bold, 43),
                 Qt::AlignHCenter);
    }
}

// Gives eleven texts in the order of the grid's columns, the scene first; layout() places them by
// index, so the order and the number must match the heading.
QStringList ReportProgressReportStyle2::sceneRow(const Scene &scene) const
{
    const qint64 S = scene.scriptedEighths();
    const qint64 E = scene.estimatedRunningTime();
    const QString label = sceneLabel(scene);
    if (!partials_) {
        // The scene's totals, today and to date alike.
        const auto seconds = qint64(std::trunc(scene.totalSecondsCredited()));
        const QString na = localized(QStringLiteral("NA"));
        return {label,
                na,
                stringWithPages(scene.totalEighthsCredited()),
                stringWithPages(scene.totalEighthsCredited()),
                stringWithPages(0),
                stringWithMinSec(E),
                na,
                stringWithMinSec(seconds),
                stringWithMinSec(seconds),
                stringWithMinSec(0),
                stringWithMinSec(qint64(std::trunc(scene.totalSecondsCredited() - double(E))))};
    }
    // The credits, counted on the days the figures count: today's days and the earlier ones.
    qint64 previousEighths = 0, todayEighths = 0, previousSeconds = 0, todaySeconds = 0;
    // Used only to tell whether the scene was begun before today; the figure itself is not
    // printed. It is cut to whole seconds after each credit: with an estimate of 100 and 8
    // eighths, two earlier credits of 3 give 37, then 74.
    double previousShare = 0;
    for (const SceneCreditRow &credit : creditsOf(scene)) {
        const DayClass dayClass = classOfUUID(credit.stripBoardDayUUID);
        if (dayClass == DayClass::Today) {
            todayEighths += credit.eighths;
            todaySeconds += credit.seconds;
        } else if (dayClass == DayClass::Earlier) {
            previousEighths += credit.eighths;
            previousSeconds += credit.seconds;
            // The estimate's share of the eighths shot before; none of a scene of no length.
            if (S != 0)
                previousShare = std::trunc(previousShare + double(E) * (double(credit.eighths) / double(S)));
        }
    }
    const qint64 eighthsToDate = previousEighths + todayEighths;
    const qint64 secondsToDate = previousSeconds + todaySeconds;
    // A scene finished today after earlier work is still marked as a part: 3 of 8 eighths before
    // and 5 today leave nothing to shoot, yet the earlier share is above zero. A share of less
    // than a second counts as none, so an estimate of 2 seconds would not mark that scene.
    const bool partlyShot = S > eighthsToDate || previousShare > 0;
    QString shown = scene.sceneNumber() + (partlyShot ? QStringLiteral("pt") : QString());
    // With several episodes the label holds more than the scene number, so the number at its start
    // is replaced and the mark stands right after it: "12 X" becomes "12pt X". This relies on the
    // label beginning with the scene number.
    if (totalEpisodes_ >= 2)
        shown = QString(label).replace(0, scene.sceneNumber().size(), shown);
    // At most one of the two is other than zero. With an estimate of 120 seconds, a scene whose
    // eighths are all shot in 100 shows -20 over/under; one still unfinished after 80 shows 40
    // remaining and no difference; one unfinished after 150 shows nothing remaining and 30 over.
    qint64 remaining = 0;
    qint64 overUnder = 0;
    if (S == eighthsToDate) {
        overUnder = secondsToDate - E;
    } else if (E > secondsToDate) {
        remaining = E - secondsToDate;
    } else {
        overUnder = secondsToDate - E;
    }
    return {shown,
            stringWithPages(previousEighths),
            stringWithPages(todayEighths),
            stringWithPages(eighthsToDate),
            stringWithPages(S - eighthsToDate),
            stringWithMinSec(E),
            stringWithMinSec(previousSeconds),
            stringWithMinSec(todaySeconds),
            stringWithMinSec(secondsToDate),
            stringWithMinSec(remaining),
            stringWithMinSec(overUnder)};
}

void ReportProgressReportStyle2::layout(ReportLayoutPass &pass)
{
    // Filled anew by the walk, so what an earlier run left must go first.
    includedOnPageNumber_.clear();
    // Without a production, a day or an episode there is nothing to report: one page with its footer.
    if (!hasReport()) {
        addReportPageNumber(pass, rectForReportPageNumber(0), 0);
        return;
    }
    const qreal L = printInfo().leftMargin();
    const QFont regular = regularFont();
    addHeader(pass, 0);
    drawFirstBlocksPages(pass, [&] {
        // The rules of the top block and of both grids are one path, stroked over all their texts.
        QPainterPath frame;
        drawTopBlock(pass, frame);
        drawGrids(pass, frame);
    });
    // The scene grid starts below the blocks, on the page where they end.
    const qreal blocksEnd = firstBlocksY(kFirstPageBlocks + statusGrowth_);
    Walk walk;
    walk.y = blocksEnd;
    // What is left below the blocks on the page where they end. With a body of 639 points and
    // blocks 344 deep, 295 are left: the heading takes 30, seventeen rows take 255, and the last
    // 10 are too few for another row.
    walk.remaining = qreal(remainingHeight()) - (blocksEnd - pageBodyTop(pass.page()));
    for (;;) {
        // Everything the loop carries from one round to the next is in `walk`, and it is handed
        // over here, before a round changes it. A new value that must outlast a round belongs in
        // Walk.
        pass.checkpoint(walk);
        if (walk.scene >= scenesCredited_.size())
            break;
        // Matters for the page shared with the blocks: after a page break in the loop, `y` is at
        // the top of the body and the test fails, so an empty page is never skipped.
        if (!walk.gridOnPage && walk.remaining < 30 + 15 && walk.y > pageBodyTop(pass.page())) {
            // The grid's heading goes with its first row: where the blocks above leave no room for both,
            // they open the next page.
            nextPage(pass);
            walk.y = pageBodyTop(pass.page());
            walk.remaining = qreal(remainingHeight());
        }
        if (!walk.gridOnPage) {
            drawGridHeading(pass, walk.y);
            walk.y += 30;
            walk.remaining -= 30;
            walk.gridOnPage = true;
        }
        // Starts a page and goes round again instead of drawing: the cleared flag makes the next
        // round put the heading above the row. The scene index has not moved, so no scene is lost.
        if (walk.remaining < 15) {
            nextPage(pass);
            walk.y = pageBodyTop(pass.page());
            walk.remaining = qreal(remainingHeight());
            walk.gridOnPage = false;
            continue;
        }
        const qreal y = walk.y;
        const Scene &scene = *scenesCredited_.at(walk.scene);
        // Rows outside the drawn area skip the work of making their texts, but the position below
        // advances all the same, which keeps page breaks equal between counting and drawing.
        if (pass.needsDrawing(QRectF(L, y, kGridWidth, 15))) {
            addBoxesForSceneAt(pass, y, true);
            const QStringList texts = sceneRow(scene);
            const int labelAlign = partials_ ? Qt::AlignLeft : Qt::AlignHCenter;
            drawText(pass, QRectF(L + 2, y + 2, 86, 12), texts.at(0), fittedFont(texts.at(0), regular, 86),
                     labelAlign);
            for (int k = 1; k < texts.size(); ++k) {
                // The first figure belongs to the column at 90, the end of the wide scene cell;
                // the texts are 41 wide, 2 points in from each side of the 45-point cell.
                const qreal x = L + 92 + 45 * (k - 1);
                drawText(pass, QRectF(x, y + 2, 41, 12), texts.at(k), fittedFont(texts.at(k), regular, 41),
                         Qt::AlignHCenter);
            }
        }
        walk.y += 15;
        walk.remaining -= 15;
        ++walk.scene;
    }
    // The notes follow the grid: on the page of the first page's blocks from its last row, on a later page
    // from below it.
    const qreal base = scenesCredited_.isEmpty()             ? blocksEnd - 15
                       : pass.page() == firstBlocksEndPage() ? walk.y - 15
                                                             : walk.y;
    // An empty scene list leaves the loop at its first test, before any heading is drawn, so the
    // notes then follow the blocks directly.
    NotesWalk notes;
    layoutNotes(pass, base, notes);
}
