/*
 * Names a shoot day's report files, groups the day's scenes by episode and prints the day's
 * reports to PDF. A static table pairs each report id with margins, a view factory and name words;
 * a row found there supplies both the file's name and the view that writeReport prints. A null
 * view stands for "nothing to print", and the reason in words is worked out separately afterwards.
 * Facing and lined script pages take their own path, where the sheets of many views are stacked
 * into one document.
 */
#include "dailies/DailyReportFiles.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/PdfMerger.h"
#include "platform/appkit/ReportView.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/Records.h"
#include "platform/util/StringUtil.h"
#include "reports/ReportCoverage.h"
#include "reports/ReportEditorLog.h"
#include "reports/ReportEditorLog3.h"
#include "reports/ReportEditorLogRed.h"
#include "reports/ReportEditorLogRed3.h"
#include "reports/ReportEditorReport.h"
#include "reports/ReportFacingAndLinedScriptView.h"
#include "reports/ReportFacingPage.h"
#include "reports/ReportFacingPage3.h"
#include "reports/ReportLayoutChoice.h"
#include "reports/ReportProgressReport.h"
#include "reports/ReportScriptPage.h"
#include "reports/ReportTimecodeLog.h"
#include "reports/TakesLeftOut.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <stdexcept>

namespace DailyReportFiles {

QString reportShootDay(Production &production, const StripBoardDay &day)
{
    const QString title = stringByStrippingIllegalFileNameCharacters(day.title());
    const auto unit = production.unitForStripBoardDayUUID(day.stripBoardDayUUID());
    // A day whose unit cannot be found is named like a main unit day, by its title alone.
    if (!unit || unit->unitUUID() == production.mainUnitUUID())
        return title;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the day's title is
    // not taken for a placeholder. "Day 4" of a unit titled "Splinter" gives "Day 4 - Splinter".
    return QStringLiteral("%1 - %2").arg(title, stringByStrippingIllegalFileNameCharacters(unit->title()));
}

QString productionTitle(Production &production)
{
    return stringByStrippingIllegalFileNameCharacters(production.title());
}

QString nameWord(const char *key)
{
    return localized(QString::fromUtf8(key));
}

// Sorts the day's scenes once, then picks them out per episode, so each episode's list inherits
// the running order. Episodes without a scene that day are left out, and so is a scene whose
// episode is not among the production's episodes.
QList<EpisodeOfDay> episodesForDay(Production &production, const StripBoardDay &day)
{
    RecordList<Scene> scenes;
    production.retainScenesForShotsOnStripBoardDayUUID(scenes, day.stripBoardDayUUID());
    // Stable, so scenes with the same sort order keep the order in which they were fetched.
    std::stable_sort(scenes.begin(), scenes.end(),
                     [](const auto &a, const auto &b) { return a->sortOrder() < b->sortOrder(); });
    QList<EpisodeOfDay> days;
    for (const auto &episode : production.episodes()) {
        EpisodeOfDay e{episode, {}};
        for (const auto &scene : scenes)
            if (scene->episodeUUID() == episode->episodeUUID())
                e.scenes.append(scene);
        if (!e.scenes.isEmpty())
            days.append(e);
    }
    // Pairs with the retain above and must stay after the grouping loop, which still reads the
    // list.
    production.releaseScenesAlsoDeleting(scenes, false);
    return days;
}

namespace {

// A layout-driven log of the day, or nothing when the day has neither clips nor notes for it.
template <class Log> std::unique_ptr<ReportView> unlessEmpty(std::unique_ptr<Log> log)
{
    // The test runs on the concrete log type, before the pointer is converted to ReportView. A log
    // that is already null skips it and is returned as null.
    if (log && log->hasNothingToPrint())
        return nullptr;
    return log;
}

// The order selects both the layout looked up and the sorting of the log: the table binds 1 for
// the plain log and 2 for the one by camera roll. The first callable builds the fixed log, the
// second builds one from a layout's settings. Both capture by reference, so they may only run
// during this call.
std::unique_ptr<ReportView> editorLog(const Subject &s, const PrintInfo &info, qint64 order, bool vfx)
{
    return ReportLayoutChoice::view(
        *s.production, ReportEditorLog3::reportUUIDForDaySortOrder(order), info,
        [&]() -> std::unique_ptr<ReportView> {
            return ReportEditorLog::forShootDay(s.production, s.day, s.version, order, info, vfx, s.dayClips);
        },
        [&](std::shared_ptr<MasterReportSetting> settings) {
            return unlessEmpty(std::make_unique<ReportEditorLog3>(s.production, std::move(settings), s.day,
                                                                  s.version, order));
        });
}

// Same choice as editorLog, but with its own set of layout ids; the day's already read clips are
// not handed on here.
std::unique_ptr<ReportView> editorLogRed(const Subject &s, const PrintInfo &info, qint64 order)
{
    return ReportLayoutChoice::view(
        *s.production, ReportEditorLogRed3::reportUUIDForSortOrder(order), info,
        [&]() -> std::unique_ptr<ReportView> {
            return ReportEditorLogRed::forShootDay(s.production, s.day, s.version, order, info);
        },
        [&](std::shared_ptr<MasterReportSetting> settings) {
            return unlessEmpty(std::make_unique<ReportEditorLogRed3>(s.production, std::move(settings), s.day,
                                                                     s.version, order));
        });
}

// The detailed editor's log: with the newest revision of a single production, never revised; from the
// layout of the day's editor's log when one is linked to it.
std::unique_ptr<ReportView> detailedEditorLog(const Subject &s, const PrintInfo &info)
{
    return ReportLayoutChoice::view(
        *s.production, ReportEditorLog3::reportUUIDForDaySortOrder(1), info,
        [&]() -> std::unique_ptr<ReportView> {
            // The emptiness test has to come before front(), which is undefined on an empty list.
            // Any other production type, or one without episodes, gives a null revision.
            const auto revision = s.production->productionType() == Production::SingleProduction &&
                                          !s.production->episodes().isEmpty()
                                      ? s.production->latestScriptRevisionForEpisodeUUID(
                                            s.production->episodes().front()->episodeUUID())
                                      : nullptr;
            // The 0 stands where the other reports pass the subject's version, so the requested
            // version has no effect on this log.
            return std::make_unique<ReportFacingPage>(s.production, s.day, 0, 1, info, revision, false);
        },
        [&](std::shared_ptr<MasterReportSetting> settings) {
            return std::make_unique<ReportFacingPage3>(s.production, s.day, 0, 1, std::move(settings));
        });
}

// Has no layout variant. The four timecode rows of the table are the combinations of order 1 or 2
// with photos on or off.
std::unique_ptr<ReportView> timecodeLog(const Subject &s, const PrintInfo &info, qint64 order, bool photos)
{
    return ReportTimecodeLog::forShootDay(s.production, s.day, s.version, order, info, photos, s.dayClips);
}

} // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers to its rows stay valid. Its name words are string literals, which the rows can point to
// without owning.
const std::vector<Kind> &kinds()
{
    using namespace std::placeholders;
    // id, margins (top, bottom, left, right), the view (none: the report cannot be printed yet), the words
    // of its file name.
    static const std::vector<Kind> table = {
        {"editorLog", {20, 10, 45, 35}, std::bind(editorLog, _1, _2, 1, false), "EDITORLOG"},
        {"editorLogByCameraRoll",
         {20, 10, 45, 35},
         std::bind(editorLog, _1, _2, 2, false),
         "EDITORLOG",
         "By Camera Roll"},
        {"editorLogRed", {20, 10, 45, 35}, std::bind(editorLogRed, _1, _2, 1), "EDITORLOGRED"},
        {"editorLogRedByCameraRoll",
         {20, 10, 45, 35},
         std::bind(editorLogRed, _1, _2, 2),
         "EDITORLOGRED",
         "By Camera Roll"},
        {"vfxShots",
         {20, 10, 45, 35},
         [](const Subject &s, const PrintInfo &info) -> std::unique_ptr<ReportView> {
             // Always makes a view, so this kind never reports an empty day through a null result.
             // The final true sets it apart from the detailed editor's log, which builds the same
             // class with false.
             return std::make_unique<ReportFacingPage>(s.production, s.day, s.version, 1, info, nullptr,
                                                       true);
         },
         "VFX Shots"},
        {"detailedEditorLog", {20, 25, 35, 35}, detailedEditorLog, "DETAILED EDITOR LOG"},
        {"timecodeLog", {20, 10, 35, 35}, std::bind(timecodeLog, _1, _2, 1, false), "DAILYTIMECODELOG"},
        {"timecodeLogByCameraRoll",
         {20, 10, 35, 35},
         std::bind(timecodeLog, _1, _2, 2, false),
         "DAILYTIMECODELOG",
         "By Camera Roll"},
        {"timecodeLogPhotos",
         {20, 10, 35, 35},
         std::bind(timecodeLog, _1, _2, 1, true),
         "DAILYTIMECODELOG",
         "With Photos"},
        {"timecodeLogPhotosByCameraRoll",
         {20, 10, 35, 35},
         std::bind(timecodeLog, _1, _2, 2, true),
         "DAILYTIMECODELOG",
         "With Photos By Camera Roll"},
        {"coverage",
         {20, 10, 35, 35},
         [](const Subject &s, const PrintInfo &info) -> std::unique_ptr<ReportView> {
             return ReportCoverage::forShootDay(s.production, s.day, s.version, info);
         },
         "COVERAGE"},
        {"reportToEditor",
         {20, 10, 35, 35},
         [](const Subject &s, const PrintInfo &info) -> std::unique_ptr<ReportView> {
             // The episode is optional in the subject, so it is tested before its UUID is read;
             // without one a null string is passed.
             return std::make_unique<ReportEditorReport>(s.production, info,
                                                         s.episode ? s.episode->episodeUUID() : QString());
         },
         "REPORTTOEDITOR"},
        {"progressReport",
         {20, 10, 35, 35},
         [](const Subject &s, const PrintInfo &info) -> std::unique_ptr<ReportView> {
             // The lunch report below is the same call with Kind::Partial in place of Kind::Daily.
             return ReportProgressReport::make(ReportProgressReport::Kind::Daily, s.production, s.day,
                                               s.includeOtherUnits, s.version, info, s.episode);
         },
         "PROGRESSREPORT"},
        {"lunchReport",
         {20, 10, 35, 35},
         [](const Subject &s, const PrintInfo &info) -> std::unique_ptr<ReportView> {
             return ReportProgressReport::make(ReportProgressReport::Kind::Partial, s.production, s.day,
                                               s.includeOtherUnits, s.version, info, s.episode);
         },
         "LUNCHREPORT"},
    };
    return table;
}

// Title and day are always present, the words between them only when the kind has them. For
// "timecodeLogByCameraRoll" the pieces are the title, the text for DAILYTIMECODELOG, "By Camera
// Roll" and the day. Only the first word goes through the strings table; the middle words are used
// as written.
QStringList namePieces(Production &production, const StripBoardDay &day, const Kind &kind)
{
    QStringList pieces{productionTitle(production)};
    if (kind.word)
        pieces << nameWord(kind.word);
    if (kind.middle)
        pieces << QString::fromUtf8(kind.middle);
    pieces << reportShootDay(production, day);
    return pieces;
}

// Compares the text of the ids, case-sensitively, not their addresses. An unknown or null id gives
// null, so callers must test the result.
const Kind *kind(const char *id)
{
    for (const Kind &k : kinds())
        if (qstrcmp(k.id, id) == 0)
            return &k;
    return nullptr;
}

bool writeReport(const Kind &kind, const Subject &subject, const QString &path)
{
    // Calling an empty std::function would throw std::bad_function_call; this gives a readable
    // message instead, before any view is built.
    if (!kind.make)
        throw std::runtime_error("This report cannot be printed yet.");
    const PrintInfo setUp = ReportPrintPath::fileSetUp(*subject.production, kind.margins, path);
    // The view is laid out with the same set-up it is written with, so its pages match the paper
    // and margins of the file.
    std::unique_ptr<ReportView> view = kind.make(subject, setUp);
    if (!view)
        return false;
    ReportPrintPath::writeFile(*view, setUp, QFileInfo(path).fileName());
    return true;
}

// Counts first and fetches the clips only when some are incomplete. The empty result is also a
// signal: nothingToFace tests for it to choose its own wording.
QString nothingToPrint(Production &production, const StripBoardDay &day)
{
    const qint64 left = production.countClipsNotCompleteForStripBoardDayUUID(day.stripBoardDayUUID());
    if (left <= 0)
        return {};
    RecordList<CompleteClip> clips;
    // Incomplete clips must be asked for explicitly, since they are the ones the message has to
    // name.
    production.retainCompleteClips(
        clips, {.stripBoardDayUUID = day.stripBoardDayUUID(), .includeIncompleteClips = true});
    const QStringList names = takesNotCompleteNames(production, clips);
    // The names are already held as strings, so the clips can be released before the message is
    // put together.
    production.releaseCompleteClipsAlsoDeleting(clips, false);
    // The count is filled in before the line of take names is appended, so a percent sign in a
    // name cannot be read as a placeholder.
    return localized(
               QStringLiteral("%1 of the day's take clips are not marked Complete, and this report lists "
                              "complete takes only. Tick Complete on those takes in the shoot day's log, "
                              "or turn on Production > Production Options > Default Take as Complete "
                              "for the takes still to come."))
               .arg(left) +
           takesNotCompleteLine(names);
}

QString nothingToFace(Production &production, const StripBoardDay &day, Pages pages)
{
    // Lined pages do not depend on takes, so unmarked takes cannot be the reason here and are not
    // looked up.
    if (pages == Pages::LinedOnly)
        return localized(QStringLiteral("the day's scenes have no script pages."));
    const QString why = nothingToPrint(production, day);
    return why.isEmpty() ? localized(QStringLiteral("no script page of the day has takes to face it.")) : why;
}

int writeFacingAndLined(const Subject &subject, const RecordList<Scene> &scenes, Pages pages,
                        ReportMargins margins, const QString &path)
{
    Production &production = *subject.production;
    const RecordList<ScriptPage> scriptPages = production.scriptPagesForScenes(scenes);
    PrintInfo setUp = ReportPrintPath::fileSetUp(production, margins, path);
    const bool facingOnly = pages == Pages::FacingOnly;
    // Facing pages printed alone have a different layout id from those printed with lined pages,
    // so each can be linked to its own layout.
    const QString facingReport = ReportFacingPage3::reportUUIDForShootDay(facingOnly);
    if (pages != Pages::LinedOnly)
        if (const auto paper = ReportLayoutChoice::paperWhenLinked(production, facingReport))
            setUp.setPaperSize(*paper);
    // The lined pages of the day's package keep a left margin of 35 points.
    PrintInfo linedSetUp = setUp;
    // The copy is taken after the layout's paper size is set, so facing and lined pages share the
    // paper. With margins {20, 10, 45, 35} the facing pages keep 45 on the left and the lined ones
    // get 35; with filedFacingAndLinedMargins both have 35 already.
    linedSetUp.setLeftMargin(35);
    // Holds the clips when the subject brings none. It is declared outside the loop so the pointer
    // stays valid for every page, and before the sheets so that it outlives the views kept there.
    std::optional<DayFacingClips> ownClips;
    const DayFacingClips *dayClips = subject.facingClips;
    // Read once for all pages, and only when facing pages are wanted and there is a day; otherwise
    // the pointer stays null.
    if (!dayClips && subject.day && pages != Pages::LinedOnly)
        dayClips = &ownClips.emplace(subject.production, *subject.day);
    // Every sheet of every page view, in page order, stacked into one document written once.
    QList<ReportFacingAndLinedScriptView::PageView> sheets;
    // One list serves all the script pages, and layout views get its address, so what an earlier
    // page records is seen by later ones. It must not be reset inside the loop.
    QStringList shotsIncluded;
    // A view of three sheets adds (view, 0), (view, 1) and (view, 2), all sharing ownership, so
    // the view lives as long as any of its sheets is listed. A view without pages adds nothing.
    const auto add = [&sheets](const std::shared_ptr<ReportView> &view) {
        for (int sheet = 0, count = view->pageCount(); sheet < count; ++sheet)
            sheets.append({view, sheet});
    };
    // Each page's facing sheets go in just before its lined sheets. With three script pages, takes
    // on the second only and one sheet per view, the order is lined 1, facing 2, lined 2, lined 3:
    // four sheets. Facing pages alone give one, lined pages alone three.
    for (const auto &page : scriptPages) {
        if (pages != Pages::LinedOnly) {
            std::shared_ptr<ReportView> facing = ReportLayoutChoice::view(
                production, facingReport, setUp,
                [&]() -> std::unique_ptr<ReportView> {
                    auto fixed =
                        std::make_unique<ReportFacingPage>(subject.production, subject.day, page, QString(),
                                                           shotsIncluded, subject.version, setUp, dayClips);
                    // The view has to be built before it can tell whether it has items. Null drops
                    // only the facing page; the lined page is still added.
                    return fixed->anyFacingPageItems() ? std::move(fixed) : nullptr;
                },
                [&](std::shared_ptr<MasterReportSetting> settings) -> std::unique_ptr<ReportView> {
                    auto fromLayout = std::make_unique<ReportFacingPage3>(
                        subject.production, subject.day, page, QString(), &shotsIncluded, std::move(settings),
                        subject.version, QString(), facingOnly, dayClips);
                    return fromLayout->anyFacingPageItems() ? std::move(fromLayout) : nullptr;
                });
            if (facing)
                add(facing);
        }
        if (pages != Pages::FacingOnly)
            add(std::make_shared<ReportScriptPage>(subject.production, subject.day, page, QString(), true,
                                                   subject.version, linedSetUp, QString()));
    }
    // Unlike writeReport, this still writes a file when there is nothing to print, and the caller
    // learns of it from the returned 0.
    if (sheets.isEmpty()) {
        // No page has anything to print: the document is written without pages.
        PdfMerger empty;
        QString error;
        if (!empty.write(path, &error))
            throw std::runtime_error(error.toStdString());
        return 0;
    }
    // The document takes the facing set-up, while each lined view was already built with its own
    // left margin.
    ReportFacingAndLinedScriptView document(sheets, setUp);
    ReportPrintPath::writeFile(document, setUp, QFileInfo(path).fileName());
    return document.pageCount();
}

} // namespace DailyReportFiles
