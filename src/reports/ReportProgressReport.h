#pragma once

#include "platform/data/Record.h"
#include "platform/data/production/ProductionProgress.h"
#include "platform/data/production/ProgressReportReads.h"
#include "reports/ReportPageFrame.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CompleteClip;
class QPainterPath;
class Episode;
class Scene;
class Shot;
class StripBoardDay;
class StripBoardDayNote;

// What the styles of the daily progress report share: for one shoot day and one episode, the days sorted
// into today's, the earlier, the later and the others; the scenes of the episode and the credits of each in
// the order the days were shot; the script's changes on shoot days and away from them; the setups, wild
// tracks and retakes; the header of every page, the times of the day and the walk of the day's notes.
//
// Everything is gathered once, when a report is made, in a handful of queries. The report writes nothing.
class ReportProgressReport : public ReportPageFrame {
public:
    ~ReportProgressReport() override;

    // The reports of a day every command and the day's package ask for: the daily progress report in the
    // production's style (KORVANEProgressReportStyle 1, 2 or 3; no style is the first), and the partial
    // progress report. Throws std::runtime_error for a style the production cannot have.
    enum class Kind { Daily, Partial };
    static std::unique_ptr<ReportProgressReport> make(Kind kind, std::shared_ptr<Production> production,
                                                      std::shared_ptr<StripBoardDay> shootDay,
                                                      bool includeOtherUnits, qint64 version,
                                                      const PrintInfo &printInfo,
                                                      std::shared_ptr<Episode> episode);

    // The script's changes: added and cut on today's days and on earlier ones, by report group whatever
    // the units, and as scripted away from the shoot days; the seconds are the estimates of the scenes
    // added and cut whole.
    struct Changes {
        qint64 todayScenesAdded = 0, todayEighthsAdded = 0, todaySecondsAdded = 0;
        qint64 todayScenesCut = 0, todayEighthsCut = 0, todaySecondsCut = 0;
        qint64 previousScenesAdded = 0, previousEighthsAdded = 0, previousSecondsAdded = 0;
        qint64 previousScenesCut = 0, previousEighthsCut = 0, previousSecondsCut = 0;
        qint64 scriptedScenes = 0, scriptedEighths = 0, scriptedSeconds = 0;
    };
    const Changes &changes() const { return changes_; }
    const QString &scenesAddedToday() const { return scenesAddedToday_; }
    const QString &scenesCutToday() const { return scenesCutToday_; }
    const QString &retakes() const { return retakes_; }
    const RecordList<Shot> &wildTracksToday() const { return wildTracksToday_; }
    qint64 todaySetups() const { return todaySetups_; }
    qint64 previousSetups() const { return previousSetups_; }
    qint64 todayWildTracks() const { return wildTracksToday_.size(); }
    qint64 previousWildTracks() const { return previousWildTracks_; }
    // The page (from 1) a production note is printed on, by its noteUUID; 0 when it is not printed.
    int includedOnPageNumber(const QString &noteUUID) const { return includedOnPageNumber_.value(noteUUID); }

    // How a scene's estimate is shared out over the credits of its days, taken in the order the days were
    // shot; each share lies between 0 and what is left of the estimate.
    enum class ShareRule {
        // A scene completed on some day earns its estimate over its days, its last credit taking what is
        // left; a scene not completed earns the seconds credited, up to its estimate.
        LastCreditTakesTheRest,
        // The same, but a scene not completed earns all the seconds credited, past its estimate too.
        LastCreditTakesTheRestUnfinishedEarnsItsSeconds,
        // Each credit earns its seconds, the credit marked as completing the scene what is left.
        CompletingCreditTakesTheRest,
    };
    struct Credit {
        qint64 seconds = 0;
        bool completes = false;
    };
    static QList<qint64> estimateShares(const QList<Credit> &credits, qint64 estimate, bool completed,
                                        ShareRule rule);

    // The top of the body of page p (under its header, however far its texts made it grow) and the lowest y
    // its body may reach.
    qreal pageBodyTop(int page) const;
    qreal bottomLimit(int page) const;

    // How the styles differ in what they share.
    struct Style {
        // The number format of today's setups ("%1-%2" or "%1 %2": number, slates).
        QString todaySetupFormat;
        // Between the scenes of the retakes text.
        QString retakeSeparator = QStringLiteral(",");
        // Entries of the added and cut lists carry the episode in a production of several episodes.
        bool episodeInEntries = false;
        // The times of the day: the first row's offset below the heading, the sound wrap's label key, the
        // wrap heading's height, the value box of a report of one unit, and whether a day of a unit whose
        // key is empty counts as without unit.
        qreal timesFirstRow = 11;
        QString soundWrapKey;
        qreal wrapHeadingHeight = 11;
        qreal oneUnitValueX = 35;
        qreal oneUnitValueWidth = 45;
        bool emptyUnitKeyIsNoUnit = true;
        // With the other units taken in, the times' headings and labels print alone, no day's times.
        bool otherUnitsPrintNoTimes = false;
        // The shoot-day block's left edge this far left of W - L; the day line's offset right of it and its
        // width; the date line's offset.
        qreal dayBlockOffset = 90;
        qreal dayLineOffset = 0;
        qreal dayLineWidth = 100;
        qreal dateLabelOffset = 0;
        // The lists: their top on the first page below its body top, the rules after the partials and the
        // setups columns, and whether the box draws its own top edge.
        qreal firstListOffset = 178;
        qreal listRules[2] = {239, 392};
        bool listTopEdge = false;
        // Today's setups are those of clips whose shot has a scene of the episode (else those of the
        // episode's shots).
        bool setupsByShotScenes = false;
        // With credits counted, a scene's estimate is shared over the credits of the days the figures
        // count alone (today's and earlier days), so the day completing the scene takes what is left of it
        // even when a credit of another unit's day or a later day stands after it.
        bool sharesOverCountedDaysOnly = false;
        // With credits counted, a scene not completed earns all its seconds, past its estimate too (else up
        // to its estimate).
        bool unfinishedEarnsItsSeconds = false;
        // The notes label is the key's text upper-cased (else as the strings table has it).
        bool notesLabelUpperCase = true;
    };

protected:
    ReportProgressReport(std::shared_ptr<Production> production, std::shared_ptr<StripBoardDay> shootDay,
                         bool includeOtherUnits, qint64 version, const PrintInfo &printInfo,
                         std::shared_ptr<Episode> episode, Style style);

    using SceneCreditRow = ProgressReportReads::SceneCreditRow;
    enum class DayClass { Today, Earlier, Later, Other };
    // Gathers what the styles share; a style then works its figures from it.
    void gatherShared();
    DayClass classOf(const StripBoardDay &day) const;
    DayClass classOfUUID(const QString &stripBoardDayUUID) const;
    const StripBoardDay *dayOfUUID(const QString &stripBoardDayUUID) const
    {
        return dayByUUID_.value(stripBoardDayUUID);
    }
    // The scene's credits, in the order the days were shot (report group, then date).
    const QList<SceneCreditRow> &creditsOf(const Scene &scene) const;
    // The scene's number, with its episode in a production of several episodes.
    QString sceneLabel(const Scene &scene) const;
    QString noteText(const StripBoardDayNote &note) const;
    QString wildTrackText(const Shot &shot) const;
    bool hasReport() const { return production() && shootDay() && episode_; }
    // The production counts the partial credits of scenes (else whole scenes, on the day completed).
    bool countsPartialCredits() const;

    // The body's fonts: Helvetica 8, plain and bold.
    static QFont regularFont() { return helvetica(8); }
    static QFont boldFont() { return helvetica(8, true); }
    // A label key's text followed by a colon.
    static QString withColon(const QString &key);
    // One rule of a block's path, and the path stroked once, 1 point wide, where the pass draws.
    static void addLine(QPainterPath &path, qreal x1, qreal y1, qreal x2, qreal y2);
    static void strokeRules(ReportLayoutPass &pass, const QPainterPath &path);

    void addHeader(ReportLayoutPass &pass, int page);
    // Where the header's texts go on every page: the titles wrap clear of the shoot-day block, the day line
    // inside the page, and the participants line as deep as its names need; what comes below moves down by
    // `growth`.
    struct HeaderLayout {
        QString screenPlayTitle;
        qreal titleWidth = 0;
        qreal reportTitleGrowth = 0;
        qreal titleGrowth = 0;
        QString dayLine;
        qreal dayLineX = 0;
        qreal dayLineWidth = 0;
        qreal dayLineGrowth = 0;
        qreal participantsHeight = 30;
        qreal growth = 0;
    };
    const HeaderLayout &headerLayout() const;
    void nextPage(ReportLayoutPass &pass);
    // The times of the day in the first block's left column, from y0.
    void drawTimes(ReportLayoutPass &pass, qreal y0);
    // The notes label and the day's notes below `base` (the bottom of what came before them), continued
    // over the pages; the footer of the last page.
    struct NotesWalk {
        bool notesLabelAdded = false;
        qsizetype note = 0;
        qsizetype noteLine = 0;
        qreal y = 0;
    };
    void layoutNotes(ReportLayoutPass &pass, qreal base, NotesWalk &walk);
    // The lists of the day (scenes fully and partly credited, setups, wild tracks) in a box on each page
    // until all are listed, then the weather row; the bottom the notes start from, less 18.
    struct ListsWalk {
        // The front of each working list: the entries before it are listed.
        qsizetype fully = 0;
        qsizetype partial = 0;
        qsizetype setup = 0;
        qsizetype wild = 0;
        // A wild track taller than a page: the lines of it already listed.
        qsizetype wildLine = 0;
        bool anyBlock = false;
        qreal blockBottom = 0;
        bool weatherAdded = false;
    };
    qreal layoutListsAndWeather(ReportLayoutPass &pass, ListsWalk &lists);
    // The pages of a report of the lists: the first page's blocks drawn by `drawFirstPage`, then the lists,
    // the weather and the notes; a report without a production, day or episode has one page and its footer.
    void layoutPagesOfLists(ReportLayoutPass &pass, const std::function<void()> &drawFirstPage);
    // The top of the lists of page p: on the page where the first page's blocks end, below them.
    qreal listTopOfPage(int page) const;

    // The first page's blocks (style 1's summary, the status table and the tables under it), from the
    // first page's body top down. Blocks deeper than the first page holds go on at the top of the next
    // page's body, broken between two of their bands, and so on: offsets are from the blocks' top.
    // Breaks the blocks, `height` deep, where they would reach past a page's bottom limit less `reserve`: at
    // the lowest of `bands` (offsets between two bands, ascending; none above the foot of the times of the
    // day) that keeps what is above it on the page. Blocks that fit stay whole on the first page.
    void flowFirstBlocks(const QList<qreal> &bands, qreal height, qreal reserve);
    // The page (from 0) an offset of the blocks is on (of a bottom edge at that offset: the page above where
    // they break), and the page they end on.
    int firstBlocksPageOf(qreal offset, bool bottomEdge = false) const;
    int firstBlocksEndPage() const { return int(firstBlockBreaks_.size()); }
    // The y of an offset of the blocks; of a bottom edge at that offset: on the page above where they break.
    qreal firstBlocksY(qreal offset, bool bottomEdge = false) const;
    // A rule of the blocks from (x1, offset1) to (x2, offset2), across or down: its pieces on the page being
    // laid out. A rule across at a break goes on the next page's top unless it is a bottom edge.
    void addFirstBlocksRule(const ReportLayoutPass &pass, QPainterPath &path, qreal x1, qreal offset1,
                            qreal x2, qreal offset2, bool bottomEdge = false) const;
    // The frame of a first-page box `height` deep, 540 wide from L, with the divider of its times column
    // at L + 82: on each page it reaches, each part closed by a bottom edge and the next opened by a top
    // edge where it breaks.
    void addFirstBlocksFrame(const ReportLayoutPass &pass, QPainterPath &path, qreal height) const;
    // Draws the blocks by `draw` on each page they reach, turning the pages: the pass ends on the last.
    void drawFirstBlocksPages(ReportLayoutPass &pass, const std::function<void()> &draw);

    bool includeOtherUnits_ = false;
    std::shared_ptr<Episode> episode_;
    Style style_;
    RecordList<StripBoardDay> shootDays_;
    RecordList<Scene> scenes_;
    RecordList<StripBoardDayNote> productionNotes_;
    // Scenes of the episode (included or not) completed on one of today's days, in script order.
    RecordList<Scene> scenesFullyCredited_;
    // Scenes partly credited today and not completed today, in script order.
    RecordList<Scene> scenesPartiallyCredited_;
    QStringList setupsToday_;
    // By sceneUUID: the eighths and seconds of today's days the partial rows show.
    QHash<QString, std::pair<qint64, qint64>> partialToday_;
    RecordList<Shot> wildTracksToday_;
    Changes changes_;
    QString scenesAddedToday_;
    QString scenesCutToday_;
    QString retakes_;
    QString cameraRolls_;
    QString soundRolls_;
    qint64 todaySetups_ = 0;
    qint64 previousSetups_ = 0;
    qint64 previousWildTracks_ = 0;
    qint64 totalEpisodes_ = 1;
    qint64 reportGroup_ = 0;
    QHash<QString, int> includedOnPageNumber_;

private:
    QString unitKeyOf(const QString &stripBoardDayUUID);
    void layoutListBlock(ReportLayoutPass &pass, ListsWalk &walk);
    // The height of a list row of `text` in a cell `width` wide: 12, or the lines it wraps to there.
    static qreal rowHeight(const QString &text, qreal width);
    // A partial row: the scene, and the eighths and time of today's days.
    QString partialRowText(const Scene &scene) const;
    // The setups of the clips, in their order: the first clip of some recorded time of a camera opens a setup
    // with every camera that shares it; `taken` holds the shots' cameras absorbed already (by shot and
    // camera).
    static QStringList setupWalk(const QList<SetupClip> &clips, const QString &format, QSet<QString> &taken);
    // The number of setups the walk finds in these clips with nothing absorbed before: a setup
    // for each group of cameras sharing one in which some clip recorded time, and for each shot of such a
    // clip of no camera.
    static qint64 setupCount(const QList<ProgressReportReads::SetupCountClip> &cameras);
    QString entryOf(const Scene &scene) const;
    void gatherChanges();
    void gatherShots();

    // The offsets at which the first page's blocks go on at the top of the next page.
    QList<qreal> firstBlockBreaks_;
    mutable std::optional<HeaderLayout> headerLayout_;
    // By episodeUUID: the episode's number, as the scene labels show it.
    mutable QHash<QString, QString> episodeNumbers_;
    QString reportUnitKey_;
    bool reportDayWithoutUnit_ = false;
    QHash<QString, QString> unitKeys_;
    QHash<QString, StripBoardDay *> dayByUUID_;
    QHash<QString, QList<SceneCreditRow>> credits_;
    // By noteUUID: the text of each production note, trimmed, and its colour.
    QHash<QString, std::pair<QString, QColor>> noteTexts_;
};
