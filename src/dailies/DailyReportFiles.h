#pragma once

// What the day's report files share: the day title in their names, the episodes worked on the day, the name
// words, and the kinds of daily report with the view each prints from.

#include "platform/data/Record.h"
#include "reports/ReportPrintPath.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CompleteClip;
class DayFacingClips;
class Episode;
class Production;
class ReportView;
class Scene;
class StripBoardDay;

namespace DailyReportFiles {

// reportShootDay: the day's title made safe as a file name, followed for a day of any unit but the main unit
// by " - " and the unit's title, made safe the same way.
QString reportShootDay(Production &production, const StripBoardDay &day);

// The production's title made safe as a file name.
QString productionTitle(Production &production);

// A name word: the text of the key in the strings table; a key without a text stands for itself.
QString nameWord(const char *key);

// One episode worked on the day, with its scenes shot that day in running order.
struct EpisodeOfDay {
    std::shared_ptr<Episode> episode;
    RecordList<Scene> scenes;
};
// episodesForStripBoardDayUUID:: the episodes of the scenes shot on the day, in the production's order.
QList<EpisodeOfDay> episodesForDay(Production &production, const StripBoardDay &day);

// What a report is made for.
struct Subject {
    std::shared_ptr<Production> production;
    std::shared_ptr<StripBoardDay> day;
    qint64 version = 0;
    std::shared_ptr<Episode> episode;
    bool includeOtherUnits = false;
    // The day's complete clips of every kind, when they have been read already: the day's logs hold copies
    // of them rather than reading the day again.
    const RecordList<CompleteClip> *dayClips = nullptr;
    // The day's scenes and their clips for the facing pages, when they have been read already.
    const DayFacingClips *facingClips = nullptr;
};
using MakeView = std::function<std::unique_ptr<ReportView>(const Subject &, const PrintInfo &)>;

// A kind of daily report printed from one view. `make` gives null when the day has nothing for the report;
// a kind whose report cannot be printed yet has no `make` at all.
struct Kind {
    const char *id;
    ReportMargins margins;
    MakeView make;
    // The words its file is named with after the production's title (see namePieces).
    const char *word = nullptr;
    const char *middle = nullptr;
};
// The kinds: "editorLog", "editorLogByCameraRoll", "editorLogRed", "editorLogRedByCameraRoll", "vfxShots",
// "detailedEditorLog",
// "timecodeLog", "timecodeLogByCameraRoll", "timecodeLogPhotos", "timecodeLogPhotosByCameraRoll",
// "coverage", "reportToEditor", "progressReport", "lunchReport". A report that lands is one line of the
// table in DailyReportFiles.cpp.
const std::vector<Kind> &kinds();
const Kind *kind(const char *id);

// How a file of `kind` for `day` is named, before its revision and extension: the production's title, the
// kind's word and middle words, the day; the name the print panel proposes when the report prints alone.
QStringList namePieces(Production &production, const StripBoardDay &day, const Kind &kind);

// Writes the view of `kind` for `subject` into the PDF at `path`; false (and no file) when the day has
// nothing for the report. Throws std::runtime_error when the report cannot be printed yet or the file
// cannot be written.
[[nodiscard]] bool writeReport(const Kind &kind, const Subject &subject, const QString &path);
// Why a report of the day made no view (nothing to print), in words for the user: the takes it leaves out
// because they are not marked complete. Empty when there are none (the day has nothing to log).
QString nothingToPrint(Production &production, const StripBoardDay &day);

// Which pages of a facing-and-lined document.
enum class Pages { FacingAndLined = 1, FacingOnly = 2, LinedOnly = 3 };
// Why the day's facing-and-lined document of those pages has no page: for the lined pages alone, that the
// day's scenes have none; else nothingToPrint's reason, or that no script page has takes to face it.
QString nothingToFace(Production &production, const StripBoardDay &day, Pages pages);
// The facing pages (those with takes) and the lined pages of the scenes' script pages, in page order, merged
// into the PDF at `path`: the facing pages with `margins`, the lined pages with the same but for a left
// margin of 35. The facing pages of a shoot day take its scenes and their clips from one read (the subject's
// when given). Returns the number of pages written.
int writeFacingAndLined(const Subject &subject, const RecordList<Scene> &scenes, Pages pages,
                        ReportMargins margins, const QString &path);
// The margins of the facing and lined pages of the day's package and of the report groups' files: the facing
// pages with those of the lined pages.
inline constexpr ReportMargins filedFacingAndLinedMargins{20, 25, 35, 35};

} // namespace DailyReportFiles
