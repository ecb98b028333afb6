/*
 * Gathers the figures of one episode on one shoot day and lays them out as pages. gatherShared()
 * loads the days, scenes, notes and credits and runs gatherChanges() and gatherShots(); the report
 * group and the unit keys come first, because classOf() sorts days by them in the later steps. In
 * the layout the blocks at the top are placed by offsets: flowFirstBlocks() picks the page breaks
 * and firstBlocksY() turns an offset into a position on its page. The lists, the weather row and
 * the notes follow below, each walk object holding how far the drawing has come, so that a list
 * can go on over the next page.
 */
#include "reports/ReportProgressReport.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProgressReportClips.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/Shot.h"
#include "platform/data/records/ShotScene.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/Unit.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kListWidth = 540;
// The wild tracks' column: from 398 to the box's right edge, short of its rule.
constexpr qreal kWildTrackX = 398;
// 540 - 398 - 2 leaves 140 points for a wild track's text.
constexpr qreal kWildTrackWidth = kListWidth - kWildTrackX - 2;
// Appends `entry` to a ", "-joined list unless it is listed already.
void appendOnce(QString &list, const QString &entry)
{
    // Whole entries are compared, not parts of the text: with "12, 14A" listed, "14" is still
    // added.
    if (list.split(QStringLiteral(", "), Qt::SkipEmptyParts).contains(entry))
        return;
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += entry;
}

} // namespace

QString ReportProgressReport::withColon(const QString &key)
{
    return localized(key) + QStringLiteral(":");
}

void ReportProgressReport::addLine(QPainterPath &path, qreal x1, qreal y1, qreal x2, qreal y2)
{
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
}

// Strokes the collected rules in one go. The empty brush matters, since QPainter would otherwise
// fill the path, closing its open pieces to do so. The painter's own pen and brush are put back
// afterwards, and a pass without a painter skips the work.
void ReportProgressReport::strokeRules(ReportLayoutPass &pass, const QPainterPath &path)
{
    if (QPainter *painter = pass.painter()) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->restore();
    }
}

ReportProgressReport::ReportProgressReport(std::shared_ptr<Production> production,
                                           std::shared_ptr<StripBoardDay> shootDay, bool includeOtherUnits,
                                           qint64 version, const PrintInfo &printInfo,
                                           std::shared_ptr<Episode> episode, Style style)
    : ReportPageFrame(std::move(production), printInfo), includeOtherUnits_(includeOtherUnits),
      episode_(std::move(episode)), style_(std::move(style))
{
    setShootDay(std::move(shootDay), version);
    // The member is passed on, as the parameter has been moved from by now.
    setEpisode(episode_);
    // These titles are a default: a derived report can replace them in its own constructor, which
    // runs after this one, as the partial report does.
    setReportTitles(QStringLiteral("DAILY PROGRESS REPORT"),
                    QStringLiteral("DAILY PROGRESS REPORT (REVISED)"));
}

// Gives back the records retained while gathering, in the reverse of the order they were taken.
// scenesFullyCredited_ needs no release of its own, because its entries come out of scenes_.
ReportProgressReport::~ReportProgressReport()
{
    if (!production())
        return;
    Production &p = *production();
    p.releaseShotsAlsoDeleting(wildTracksToday_, false);
    p.releaseScenesAlsoDeleting(scenesPartiallyCredited_, false);
    p.releaseScenesAlsoDeleting(scenes_, false);
    p.releaseStripBoardDaysAlsoDeleting(shootDays_, false);
}

// Answers from unitKeys_ and asks the production only for a day not in it. A day without a unit is
// stored with an empty key, so the question is not asked twice.
QString ReportProgressReport::unitKeyOf(const QString &stripBoardDayUUID)
{
    auto found = unitKeys_.find(stripBoardDayUUID);
    if (found == unitKeys_.end()) {
        const auto unit = production()->unitForStripBoardDayUUID(stripBoardDayUUID);
        found = unitKeys_.insert(stripBoardDayUUID, unit ? unit->unitUUID() : QString());
    }
    return found.value();
}

// Sorts a day by its report group against the group of the report day. Without other units only
// the report day itself is Today, so a second day in the same group is Other, whatever its unit.
// With the report in group 5, a day of another unit in group 4 is Other, but Earlier when other
// units are included. It reads reportGroup_, reportUnitKey_ and unitKeys_, which have to be filled
// before the first call.
ReportProgressReport::DayClass ReportProgressReport::classOf(const StripBoardDay &day) const
{
    const qint64 group = day.reportGroupNumber();
    if (group > reportGroup_)
        return DayClass::Later;
    if (group == reportGroup_) {
        if (includeOtherUnits_ || day.stripBoardDayUUID() == shootDay()->stripBoardDayUUID())
            return DayClass::Today;
        return DayClass::Other;
    }
    if (includeOtherUnits_)
        return DayClass::Earlier;
    // An empty key matches nothing, so two days without a unit are not taken for days of one unit.
    // A report day without a unit therefore has no earlier days unless other units are included.
    const QString key = unitKeys_.value(day.stripBoardDayUUID());
    return !key.isEmpty() && key == reportUnitKey_ ? DayClass::Earlier : DayClass::Other;
}

ReportProgressReport::DayClass ReportProgressReport::classOfUUID(const QString &stripBoardDayUUID) const
{
    // A day that is not known counts as Other, which keeps its credits out of today's figures and
    // out of the earlier ones.
    const StripBoardDay *day = dayOfUUID(stripBoardDayUUID);
    return day ? classOf(*day) : DayClass::Other;
}

const QList<ReportProgressReport::SceneCreditRow> &ReportProgressReport::creditsOf(const Scene &scene) const
{
    // The answer is a reference, so the empty list has to outlive the call; one static list serves
    // the scenes without credits.
    static const QList<SceneCreditRow> none;
    const auto found = credits_.find(scene.sceneUUID());
    return found == credits_.end() ? none : found.value();
}

// Splits a scene's estimate over its credits and returns one share for each, in the same order.
// The order decides the result, since a share is limited by what the credits before it have left.
// For a completed scene estimated at 100 seconds with credits of 40, 30 and 50, a rule that gives
// the last credit the rest yields 40, 30 and 30.
QList<qint64> ReportProgressReport::estimateShares(const QList<Credit> &credits, qint64 estimate,
                                                   bool completed, ShareRule rule)
{
    QList<qint64> shares;
    qint64 c = 0;
    const qsizetype n = credits.size();
    for (qsizetype k = 0; k < n; ++k) {
        const Credit &credit = credits.at(k);
        const qint64 left = std::max<qint64>(0, estimate - c);
        qint64 share = 0;
        if (rule != ShareRule::CompletingCreditTakesTheRest) {
            // The last credit takes the rest only once the scene is completed. Unfinished, credits
            // of 40, 30 and 50 seconds against an estimate of 100 stay 40, 30 and 50 under the
            // rule that lets them earn their seconds, and become 40, 30 and 30 under the clamp.
            if (completed && k == n - 1)
                share = left;
            else if (!completed && rule == ShareRule::LastCreditTakesTheRestUnfinishedEarnsItsSeconds)
                share = credit.seconds;
            else
                share = std::clamp<qint64>(credit.seconds, 0, left);
            c += share;
        } else if (credit.completes) {
            share = left;
            // Marks the estimate as spent, so credits after the completing one get 0. The max
            // keeps c where it is when the seconds have already run past the estimate.
            c = std::max(c, estimate);
        } else {
            share = std::clamp<qint64>(credit.seconds, 0, left);
            // Here c runs on the seconds credited, not on the share given, and may pass the
            // estimate; the max that makes `left` holds the remainder at 0 then.
            c += credit.seconds;
        }
        shares.append(share);
    }
    return shares;
}

namespace {
// Cameras that share a setup, directly or through another camera that shares it, have the same root: the
// camera reached by following the cameras whose setup each shares, among the cameras given. A camera is
// named by its UUID, or by the number a read gave its UUID; `none` names no camera.
template <typename Camera> class SetupRoots {
public:
    explicit SetupRoots(Camera none = Camera()) : none_(none) {}
    // A camera added again keeps the setup given last. Add the cameras before asking for a root,
    // because rootOf() remembers its answers and a later add() does not renew them.
    void add(const Camera &camera, const Camera &setup)
    {
        if (camera != none_)
            setupOf_.insert(camera, setup);
    }
    Camera rootOf(const Camera &camera)
    {
        if (const auto found = roots_.constFind(camera); found != roots_.constEnd())
            return found.value();
        Camera at = camera;
        QSet<Camera> seen;
        // A camera with no entry, or with `none` as its setup, ends the chain: if A shares B's
        // setup and B shares C's, the root of A is C. The seen set stops a chain that leads back
        // to a camera already passed, which would otherwise never end.
        while (setupOf_.value(at, none_) != none_ && !seen.contains(at)) {
            seen.insert(at);
            at = setupOf_.value(at);
        }
        roots_.insert(camera, at);
        return at;
    }

private:
    Camera none_;
    QHash<Camera, Camera> setupOf_;
    QHash<Camera, Camera> roots_;
};
} // namespace

// Lists the setups as texts. A clip that recorded time and is not yet taken opens a setup and
// takes in the clips of the cameras that share it, their other slates following after commas. With
// the format "%1 %2", a clip 12A on one camera and a clip 12B on a camera sharing its setup give
// "1 12A,12B", and the next clip outside the group starts with 2. `taken` belongs to the caller
// and is added to, so what one call took in opens no setup in the next.
QStringList ReportProgressReport::setupWalk(const QList<SetupClip> &clips, const QString &format,
                                            QSet<QString> &taken)
{
    // Each clip's key (its shot and camera), made once.
    QList<QString> keys;
    keys.reserve(clips.size());
    for (const SetupClip &c : clips)
        keys.append(c.shotUUID + QLatin1Char('|') + c.cameraUUID);
    SetupRoots<QString> roots;
    // The chains are complete only after this loop, so the grouping by root has to wait for it.
    for (const SetupClip &clip : clips)
        roots.add(clip.cameraUUID, clip.setupUUID);
    // The clips of each setup (by place in `clips`), by the camera at its root.
    QHash<QString, QList<qsizetype>> byRoot;
    for (qsizetype i = 0; i < clips.size(); ++i)
        if (!clips.at(i).cameraUUID.isEmpty())
            byRoot[roots.rootOf(clips.at(i).cameraUUID)].append(i);
    QStringList setups;
    qint64 number = 0;
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const SetupClip &c = clips.at(i);
        if (c.recordedTime <= 0 || taken.contains(keys.at(i)))
            continue; // a take that recorded nothing is not absorbed: a later take can open the setup
        ++number;
        // The number goes in before the slates, so a percent sign within the slates is not taken
        // for a place still to be filled.
        QString text = QString(format).arg(number).arg(c.slates);
        QStringList slates{c.slates};
        // Every camera of c's setup, whichever of them comes first.
        if (!c.cameraUUID.isEmpty()) {
            // Clips that recorded nothing are in the group as well: once another clip has opened
            // the setup, they are taken in and their slates are listed.
            for (const qsizetype d : byRoot.value(roots.rootOf(c.cameraUUID))) {
                taken.insert(keys.at(d));
                if (!slates.contains(clips.at(d).slates)) {
                    slates.append(clips.at(d).slates);
                    text += QStringLiteral(",") + clips.at(d).slates;
                }
            }
        }
        setups.append(text);
        // A clip without a camera skips the loop above, so this line is what keeps the same shot
        // from opening a second setup.
        taken.insert(keys.at(i));
    }
    return setups;
}

qint64 ReportProgressReport::setupCount(const QList<ProgressReportReads::SetupCountClip> &cameras)
{
    // The walk opens one setup for the first clip that recorded time in each group of cameras sharing one,
    // absorbing the group's other clips, whatever their order; a clip of no camera absorbs only its shot's
    // other clips of no camera.
    using Clip = ProgressReportReads::SetupCountClip;
    SetupRoots<int> roots(Clip::NoUUID);
    for (const Clip &clip : cameras)
        roots.add(clip.camera, clip.setup);
    // Sets do the work of the walk's `taken` list, as several clips of one group leave one entry.
    // If two cameras sharing a setup, a third camera on its own and one shot without a camera all
    // recorded time, the result is 2 + 1 = 3.
    QSet<int> opened;
    QSet<int> shotsOfNoCamera;
    for (const Clip &clip : cameras) {
        if (!clip.recorded)
            continue;
        if (clip.camera == Clip::NoUUID)
            shotsOfNoCamera.insert(clip.shot);
        else
            opened.insert(roots.rootOf(clip.camera));
    }
    return opened.size() + shotsOfNoCamera.size();
}

// Even with the episode asked for, sceneLabel() adds it only in a production of two or more
// episodes.
QString ReportProgressReport::entryOf(const Scene &scene) const
{
    return style_.episodeInEntries ? sceneLabel(scene) : scene.sceneNumber();
}

void ReportProgressReport::gatherShared()
{
    Production &p = *production();
    // The figures read every clip of the earlier days, through the take tables' indexes: each page of them
    // is read from the file once for the report.
    const WidePageCache wide(*p.database());
    const StripBoardDay &reportDay = *shootDay();
    // The group, the unit key and the day maps are set before any day is classed; classOf() would
    // give wrong answers without them.
    reportGroup_ = reportDay.reportGroupNumber();
    totalEpisodes_ = p.totalEpisodes();
    p.retainStripBoardDaysAll(shootDays_);
    QHash<QString, QDate> dates;
    p.unitsAndDatesOfStripBoardDays(shootDays_, unitKeys_, dates);
    // The map holds plain pointers into shootDays_, so the days must stay in that list for as long
    // as the map is used.
    for (const auto &day : shootDays_)
        dayByUUID_.insert(day->stripBoardDayUUID(), day.get());
    reportUnitKey_ = unitKeyOf(reportDay.stripBoardDayUUID());
    // With emptyUnitKeyIsNoUnit an empty key is enough to mean no unit. Otherwise the unit record
    // itself is looked for, so a unit whose own UUID is empty still counts as one.
    reportDayWithoutUnit_ = style_.emptyUnitKeyIsNoUnit
                                ? reportUnitKey_.isEmpty()
                                : !p.unitForStripBoardDayUUID(reportDay.stripBoardDayUUID());
    p.retainScenesCurrentForEpisodeUUID(scenes_, episode_->episodeUUID());
    // This order carries through to the page: the fully credited scenes and the scenes added and
    // cut are picked by walking scenes_. The stable sort leaves scenes of equal sort order as they
    // were loaded.
    std::stable_sort(scenes_.begin(), scenes_.end(), sortBySortOrder<Scene>);

    // Notes of the day, then of the group's other days, with their texts (trimmed) and colours, read at once.
    {
        QStringList days;
        for (const auto &day : shootDays_)
            if (day->stripBoardDayUUID() == reportDay.stripBoardDayUUID() ||
                (includeOtherUnits_ && day->reportGroupNumber() == reportGroup_))
                days << day->stripBoardDayUUID();
        RecordList<StripBoardDayNote> notes;
        QHash<QString, std::pair<QString, QString>> texts;
        ProgressReportReads::retainProductionNotesOfDays(p, days, notes, texts);
        QHash<QString, RecordList<StripBoardDayNote>> notesOfDay;
        for (const auto &note : notes)
            notesOfDay[note->stripBoardDayUUID()].append(note);
        // The report day's notes are put in front wherever the day stands in the list; the notes
        // of the other days are added behind in the order of shootDays_.
        for (const QString &day : std::as_const(days)) {
            RecordList<StripBoardDayNote> &ofDay = notesOfDay[day];
            std::stable_sort(ofDay.begin(), ofDay.end(), sortBySortOrder<StripBoardDayNote>);
            if (day == reportDay.stripBoardDayUUID())
                productionNotes_ = ofDay + productionNotes_;
            else
                productionNotes_ += ofDay;
        }
        p.releaseStripBoardDayNotesAlsoDeleting(notes, false);
        // A note with no text found gets no entry here. noteText() then answers with an empty
        // string, and layoutNotes() passes over the note.
        for (const auto &note : productionNotes_) {
            const auto found = texts.constFind(note->noteUUID());
            if (found != texts.constEnd())
                noteTexts_.insert(note->noteUUID(),
                                  {found->first.trimmed(), colorFromColorString(found->second)});
        }
    }

    // Has to come after scenes_ is loaded, because the changes name their scenes by number and are
    // matched against that list.
    gatherChanges();

    // Every credit of the episode in one query, each scene's in the order the days were shot: report
    // group, then date (a credit whose day is missing first, as of group 0).
    QHash<QString, std::pair<qint64, QDate>> dayOrder;
    for (const auto &day : shootDays_)
        dayOrder.insert(day->stripBoardDayUUID(),
                        {day->reportGroupNumber(), dates.value(day->stripBoardDayUUID())});
    for (SceneCreditRow &credit : ProgressReportReads::sceneCredits(p, episode_->episodeUUID()))
        credits_[credit.sceneUUID].append(std::move(credit));
    for (auto &list : credits_)
        std::stable_sort(list.begin(), list.end(), [&](const SceneCreditRow &a, const SceneCreditRow &b) {
            return dayOrder.value(a.stripBoardDayUUID) < dayOrder.value(b.stripBoardDayUUID);
        });

    // Scenes credited to a day of another class, or to a day not known, stay out of the list.
    for (const auto &scene : scenes_) {
        const QString &creditDay = scene->stripBoardDayCreditedUUID();
        if (!creditDay.isEmpty() && dayOfUUID(creditDay) && classOfUUID(creditDay) == DayClass::Today)
            scenesFullyCredited_.append(scene);
    }
    scenesPartiallyCredited_ = p.partiallyCreditedScenesForStripBoardDayUUIDIncludeOtherUnitsInEpisode(
        reportDay.stripBoardDayUUID(), includeOtherUnits_, episode_.get());
    std::stable_sort(scenesPartiallyCredited_.begin(), scenesPartiallyCredited_.end(),
                     sortBySortOrder<Scene>);
    // The partial rows: the credits of today's days, the days the figures count as today's.
    for (const auto &scene : scenesPartiallyCredited_) {
        // Adds up today's credits alone: a scene with 2 eighths credited on an earlier day and 3
        // today shows 3. A scene with no credit of today's still gets its entry, with zeros.
        qint64 eighths = 0;
        qint64 seconds = 0;
        for (const SceneCreditRow &credit : creditsOf(*scene)) {
            if (classOfUUID(credit.stripBoardDayUUID) == DayClass::Today) {
                eighths += credit.eighths;
                seconds += credit.seconds;
            }
        }
        partialToday_.insert(scene->sceneUUID(), {eighths, seconds});
    }

    gatherShots();
}

// Sums the script changes of the episode. Changes without a day make up the script as written;
// those with a day are split into today's and the earlier ones. That split goes by the report
// group alone and not by classOf(), so the changes of the group's other units count even when the
// report leaves those units out.
void ReportProgressReport::gatherChanges()
{
    Production &p = *production();
    const QList<ProgressReportReads::ChangeGroup> changes =
        ProgressReportReads::changeGroups(p, episode_->episodeUUID());
    Changes &f = changes_;
    QHash<QString, const Scene *> sceneByNumber;
    // Of two scenes with the same number, the later in sort order is the one found. The pointers
    // are good for this call, as scenes_ is not changed during it.
    for (const auto &scene : scenes_)
        sceneByNumber.insert(scene->sceneNumber(), scene.get());
    // The estimate of the current version of a changed scene (0 when there is none).
    const auto estimateOf = [&](const QString &number) -> qint64 {
        // The loaded scenes answer without a query; only a number that is not among them goes to
        // the production.
        if (const Scene *scene = sceneByNumber.value(number))
            return scene->estimatedRunningTime();
        const auto scene = p.currentVersionOfScene(number);
        return scene ? scene->estimatedRunningTime() : 0;
    };
    QSet<QString> addedToday;
    QSet<QString> cutToday;
    // Each group holds `n` changes of one type, day and scene, of `eighths` together.
    for (const auto &change : changes) {
        const qint64 type = change.changeType;
        const qint64 eighths = change.eighths;
        const qint64 n = change.count;
        if (change.stripBoardDayUUID.isEmpty()) {
            if (type == 1)
                f.scriptedScenes += n;
            else if (type == 2)
                f.scriptedScenes -= n;
            // Types 1 and 3 add eighths, types 2 and 4 take them away: 12 eighths added by type 1
            // and 3 removed by type 4 leave 9.
            f.scriptedEighths += (type == 1 || type == 3) ? eighths : -eighths;
            // The seconds scripted: the estimates of the episode's scenes added and cut away from the days.
            if (const Scene *scene = sceneByNumber.value(change.sceneNumber)) {
                // Seconds follow whole scenes only. A change of pages alone, type 3 or 4, leaves
                // them as they are, because the estimate belongs to the scene and not to its
                // length.
                if (type == 1)
                    f.scriptedSeconds += n * scene->estimatedRunningTime();
                else if (type == 2)
                    f.scriptedSeconds -= n * scene->estimatedRunningTime();
            }
            continue;
        }
        const StripBoardDay *day = dayOfUUID(change.stripBoardDayUUID);
        // A change dated to a later group is not yet part of the figures, and one whose day is not
        // known cannot be placed before or after the report.
        if (!day || day->reportGroupNumber() > reportGroup_)
            continue;
        // The six references below aim the switch at today's figures or at the earlier ones, so
        // both sets are counted by the same rules.
        const bool today = day->reportGroupNumber() == reportGroup_;
        qint64 &scenesAdded = today ? f.todayScenesAdded : f.previousScenesAdded;
        qint64 &eighthsAdded = today ? f.todayEighthsAdded : f.previousEighthsAdded;
        qint64 &secondsAdded = today ? f.todaySecondsAdded : f.previousSecondsAdded;
        qint64 &scenesCut = today ? f.todayScenesCut : f.previousScenesCut;
        qint64 &eighthsCut = today ? f.todayEighthsCut : f.previousEighthsCut;
        qint64 &secondsCut = today ? f.todaySecondsCut : f.previousSecondsCut;
        switch (type) {
        case 1:
            scenesAdded += n;
            eighthsAdded += eighths;
            secondsAdded += n * estimateOf(change.sceneNumber);
            if (today)
                addedToday.insert(change.sceneNumber);
            break;
        case 2:
            scenesCut += n;
            eighthsCut += eighths;
            secondsCut += n * estimateOf(change.sceneNumber);
            if (today)
                cutToday.insert(change.sceneNumber);
            break;
        // A scene that only grew longer is not an added scene: its eighths count, while the number
        // of scenes and the seconds stay.
        case 3:
            eighthsAdded += eighths;
            break;
        case 4:
            eighthsCut += eighths;
            break;
        default:
            break;
        }
    }
    // Walking the scenes rather than the changes gives the lists their scene order. A number that
    // belongs to none of the loaded scenes has been counted above but has no entry here.
    for (const auto &scene : scenes_) {
        if (addedToday.contains(scene->sceneNumber()))
            appendOnce(scenesAddedToday_, entryOf(*scene));
        if (cutToday.contains(scene->sceneNumber()))
            appendOnce(scenesCutToday_, entryOf(*scene));
    }
}

// Counts the setups and wild tracks of the earlier days, then builds today's lists one day at a
// time. A report day without a unit, in a report without other units, leaves the earlier setups
// uncounted; this agrees with classOf(), which finds no earlier days for it.
void ReportProgressReport::gatherShots()
{
    Production &p = *production();
    const QString episodeUUID = episode_->episodeUUID();

    // The earlier days' setups, counted from their cameras.
    if (includeOtherUnits_)
        previousSetups_ =
            setupCount(ProgressReportReads::setupCountClips(p, reportGroup_, episodeUUID, QString()));
    else if (!reportUnitKey_.isEmpty())
        previousSetups_ =
            setupCount(ProgressReportReads::setupCountClips(p, reportGroup_, episodeUUID, reportUnitKey_));

    // The earlier days' wild tracks, counted by day.
    {
        // Only days classed as Earlier are added. Today's wild tracks come from the shots further
        // down and would be counted twice otherwise.
        const QHash<QString, qint64> wilds = ProgressReportReads::wildTracksByDay(p, episodeUUID);
        for (auto it = wilds.constBegin(); it != wilds.constEnd(); ++it)
            if (dayOfUUID(it.key()) && classOfUUID(it.key()) == DayClass::Earlier)
                previousWildTracks_ += it.value();
    }

    // Today's setups a day at a time (numbered from 1 on each day, what one absorbed staying absorbed),
    // then today's wild tracks and retakes.
    QHash<QString, std::shared_ptr<Scene>> sceneByUUID;
    // This map knows the episode's current scenes only; a link that leads elsewhere is settled
    // where it is met below.
    for (const auto &scene : scenes_)
        sceneByUUID.insert(scene->sceneUUID(), scene);
    // Today's clips, read once for the rolls and the setups.
    const QString reportDayUUID = shootDay()->stripBoardDayUUID();
    RecordList<CompleteClip> todaysClips;
    // These clips serve the rolls as well as the setups of each of today's days, so they are kept
    // until the end of the method.
    ProgressReportClips::retainForStripBoardDayUUID(p, todaysClips, reportDayUUID, includeOtherUnits_);
    cameraRolls_ = ProgressReportClips::rolls(todaysClips, reportDayUUID, false);
    soundRolls_ = ProgressReportClips::rolls(todaysClips, reportDayUUID, true);
    // Today's shots and the scenes linked to them, read at once.
    QStringList todaysDays;
    for (const auto &day : shootDays_)
        if (classOf(*day) == DayClass::Today)
            todaysDays << day->stripBoardDayUUID();
    RecordList<Shot> todaysShots;
    QHash<QString, QList<ProgressReportReads::SceneLink>> sceneLinks;
    ProgressReportReads::retainShotsOfDays(p, todaysDays, todaysShots, sceneLinks);
    QHash<QString, RecordList<Shot>> shotsOfDay;
    for (const auto &shot : std::as_const(todaysShots))
        shotsOfDay[shot->stripBoardDayUUID()].append(shot);
    QSet<QString> absorbed;
    RecordList<Scene> retaken;
    for (const auto &day : shootDays_) {
        if (classOf(*day) != DayClass::Today)
            continue;
        // The day's clips of complete takes of ordinary shots, in the order of the face sheet.
        RecordList<CompleteClip> clips;
        for (const auto &clip : std::as_const(todaysClips))
            if (clip->shot && clip->shot->stripBoardDayUUID() == day->stripBoardDayUUID() &&
                !clip->shot->isWildTrack() && clip->clip && clip->clip->takeComplete())
                clips.append(clip);
        // A clip takes part when its shot is of the episode, or for the partial report when one of the
        // shot's scenes is.
        const auto ofThisEpisode = [&](const CompleteClip &clip) {
            // A shot can be linked to scenes of several episodes. By its scenes it counts for each
            // of those episodes, by its own episode for that one alone.
            if (!style_.setupsByShotScenes)
                return clip.shot->episodeUUID() == episodeUUID;
            // A clip with no linked scene takes no part under this rule, since nothing ties it to
            // the episode. Scenes not loaded with the episode are asked for one by one.
            for (const auto &link : clip.shotScenes) {
                const auto scene = sceneByUUID.value(link->sceneUUID());
                const auto other = scene ? scene : p.getSceneForUUID(link->sceneUUID());
                if (other && other->episodeUUID() == episodeUUID)
                    return true;
            }
            return false;
        };
        // A clip without a camera goes in with empty UUIDs, which setupWalk() reads as no camera.
        QList<SetupClip> ofEpisode;
        for (const auto &clip : clips)
            if (clip->shot && clip->clip && ofThisEpisode(*clip))
                ofEpisode.append({clip->shot->shotUUID(),
                                  clip->camera ? clip->camera->cameraUUID() : QString(),
                                  clip->camera ? clip->camera->setupUUID() : QString(), clip->shot->slates(),
                                  clip->clip->recordedTime()});
        setupsToday_ += setupWalk(ofEpisode, style_.todaySetupFormat, absorbed);

        for (const auto &shot : std::as_const(shotsOfDay[day->stripBoardDayUUID()])) {
            const QList<ProgressReportReads::SceneLink> links = sceneLinks.value(shot->shotUUID());
            bool inEpisode = false;
            // A link whose scene is not loaded carries the scene's episode itself, so no query is
            // needed for it; its `found` flag has to be set before that episode is compared. One
            // matching scene is enough.
            for (const auto &link : links) {
                const auto scene = sceneByUUID.value(link.sceneUUID);
                if (scene ? scene->episodeUUID() == episodeUUID
                          : link.found && link.episodeUUID == episodeUUID) {
                    inEpisode = true;
                    break;
                }
            }
            // Compared in upper case, so "Retake" and "RETAKE" are the same type.
            const QString type = shot->shotType().toUpper();
            if (inEpisode && type == QStringLiteral("WILD TRACK")) {
                appendHeld(wildTracksToday_, shot);
            } else if (inEpisode && type == QStringLiteral("RETAKE")) {
                // Scenes of other episodes linked to the same shot are not listed, and a scene
                // retaken in several shots is listed once, at its first place.
                for (const auto &link : links) {
                    const auto scene = sceneByUUID.value(link.sceneUUID);
                    if (scene && !retaken.contains(scene))
                        retaken.append(scene);
                }
            }
        }
    }
    // The setups and labels are texts by now and need no records. The wild tracks were added
    // through appendHeld() and are given back in the destructor, after the last page has been
    // drawn.
    p.releaseShotsAlsoDeleting(todaysShots, false);
    p.releaseCompleteClipsAlsoDeleting(todaysClips, false);
    todaySetups_ = setupsToday_.size();
    QStringList retakeEntries;
    for (const auto &scene : retaken)
        retakeEntries.append(sceneLabel(*scene));
    retakes_ = retakeEntries.join(style_.retakeSeparator);
}

// Only the value "1" switches this on; a setting that is missing or holds anything else counts as
// off.
bool ReportProgressReport::countsPartialCredits() const
{
    return production()->settingValueForKey(QStringLiteral("KORVANEIncludePartialsInDailyProgressReport")) ==
           QStringLiteral("1");
}

// With a single episode the scene number stands alone. With two or more, scene 12 of episode 103
// reads "12 (103)", and the brackets are empty when the episode is not found.
QString ReportProgressReport::sceneLabel(const Scene &scene) const
{
    if (totalEpisodes_ < 2)
        return scene.sceneNumber();
    // The lists measure their rows in every pass: each episode's number is read once.
    auto found = episodeNumbers_.constFind(scene.episodeUUID());
    if (found == episodeNumbers_.cend()) {
        const auto episode = production()->getEpisodeForUUID(scene.episodeUUID());
        found = episodeNumbers_.insert(scene.episodeUUID(), episode ? episode->episodeNumber() : QString());
    }
    return QStringLiteral("%1 (%2)").arg(scene.sceneNumber(), found.value());
}

QString ReportProgressReport::noteText(const StripBoardDayNote &note) const
{
    return noteTexts_.value(note.noteUUID()).first;
}

QString ReportProgressReport::wildTrackText(const Shot &shot) const
{
    return QStringLiteral("%1 - %2").arg(shot.slates(), shot.description());
}

// The pages lie one below the other in a single run of coordinates, so each page starts one paper
// height further down. On paper 792 high with a top margin of 20 and no header growth, the body
// starts at 92 on page 0 and at 884 on page 1. The result is cut to a whole number.
qreal ReportProgressReport::pageBodyTop(int page) const
{
    return std::trunc(paperSize().height() * page + printInfo().topMargin() + 72 + headerLayout().growth);
}

// On the page where the first blocks end, the lists start right below them; on other pages they
// start at the top of the body.
qreal ReportProgressReport::listTopOfPage(int page) const
{
    return page == firstBlocksEndPage() ? firstBlocksY(style_.firstListOffset) : pageBodyTop(page);
}

// Finds where the blocks at the top break over pages, as offsets from their own top. Each page
// takes the last band that fits, so `bands` has to be in ascending order. With 600 points of room
// on each page, a height of 1000 and bands at 300, 550 and 700, all below the times, the single
// break falls at 550, and the remaining 450 fit on page 1. `reserve` is room kept free above the
// bottom limit.
void ReportProgressReport::flowFirstBlocks(const QList<qreal> &bands, qreal height, qreal reserve)
{
    firstBlockBreaks_.clear();
    // The times of the day stand whole in the left column of the first page.
    const qreal times = style_.timesFirstRow + 15 * 11;
    qreal from = 0;
    for (int page = 0;; ++page) {
        const qreal room = bottomLimit(page) - reserve - pageBodyTop(page);
        if (height - from <= room)
            break;
        qreal at = -1;
        qreal past = -1;
        for (const qreal band : bands) {
            // A band at or before `from` would make no progress and the loop would not end; one
            // above `times` would cut the times in two; one at `height` would leave nothing for
            // the next page.
            if (band <= from || band < times || band >= height)
                continue;
            if (band - from <= room)
                at = band;
            else if (past < 0)
                past = band;
        }
        // A band deeper than a whole page runs past its page's limit: the blocks break below it.
        if (at < 0)
            at = past;
        // With no band left to break at, the rest stays on this page even though it is deeper than
        // the room.
        if (at < 0)
            break;
        firstBlockBreaks_.append(at);
        from = at;
    }
}

// An offset that lies exactly on a break belongs to two pages. With a break at 550, offset 550 is
// the top of page 1, but as a bottom edge it is the end of page 0.
int ReportProgressReport::firstBlocksPageOf(qreal offset, bool bottomEdge) const
{
    return int(std::count_if(firstBlockBreaks_.cbegin(), firstBlockBreaks_.cend(),
                             [&](qreal b) { return bottomEdge ? b < offset : b <= offset; }));
}

// From page 1 on, the offset is measured from the break that opened the page: with a break at 550,
// offset 600 stands 50 below the body top of page 1.
qreal ReportProgressReport::firstBlocksY(qreal offset, bool bottomEdge) const
{
    const int page = firstBlocksPageOf(offset, bottomEdge);
    return page == 0 ? pageBodyTop(0) + offset : pageBodyTop(page) + offset - firstBlockBreaks_.at(page - 1);
}

// Adds the part of a rule that falls on the page being laid out. Equal offsets make a rule across;
// different offsets make a rule down at x1, and x2 is not used then.
void ReportProgressReport::addFirstBlocksRule(const ReportLayoutPass &pass, QPainterPath &path, qreal x1,
                                              qreal offset1, qreal x2, qreal offset2, bool bottomEdge) const
{
    if (offset1 == offset2) {
        if (firstBlocksPageOf(offset1, bottomEdge) == pass.page())
            addLine(path, x1, firstBlocksY(offset1, bottomEdge), x2, firstBlocksY(offset1, bottomEdge));
        return;
    }
    // Down: a piece on each page the rule reaches.
    for (qreal from = std::min(offset1, offset2), to = std::max(offset1, offset2); from < to;) {
        const int page = firstBlocksPageOf(from);
        // Cuts the rule at the next break, so that with a break at 550 a rule from 0 to 800
        // becomes 0 to 550 on page 0 and 550 to 800 on page 1. The lower end is placed as a bottom
        // edge; without that it would jump to the top of the next page.
        const qreal end = page < firstBlockBreaks_.size() ? std::min(to, firstBlockBreaks_.at(page)) : to;
        if (page == pass.page())
            addLine(path, x1, firstBlocksY(from), x1, firstBlocksY(end, true));
        from = end;
    }
}

void ReportProgressReport::addFirstBlocksFrame(const ReportLayoutPass &pass, QPainterPath &path,
                                               qreal height) const
{
    const qreal L = printInfo().leftMargin();
    addFirstBlocksRule(pass, path, L, 0, L + kListWidth, 0);
    addFirstBlocksRule(pass, path, L, 0, L, height);
    addFirstBlocksRule(pass, path, L + kListWidth, 0, L + kListWidth, height);
    addFirstBlocksRule(pass, path, L, height, L + kListWidth, height, true);
    addFirstBlocksRule(pass, path, L + 82, 0, L + 82, height);
    // A break is drawn twice, as the bottom edge that closes the box on one page and as the top
    // edge that opens it on the next.
    for (const qreal b : firstBlockBreaks_) {
        if (b >= height)
            continue;
        addFirstBlocksRule(pass, path, L, b, L + kListWidth, b, true);
        addFirstBlocksRule(pass, path, L, b, L + kListWidth, b);
    }
}

// Runs `draw` once for each page the first blocks reach. It goes through the whole of the blocks
// each time, and addFirstBlocksRule() leaves out the rules of other pages. A pass without a
// painter does not draw but still turns the pages, so it ends on the same page as one that does.
void ReportProgressReport::drawFirstBlocksPages(ReportLayoutPass &pass, const std::function<void()> &draw)
{
    for (;;) {
        if (pass.painter())
            draw();
        if (pass.page() >= firstBlocksEndPage())
            break;
        nextPage(pass);
    }
}

// The lowest position the body may reach, with 40 points kept for the foot of the page. On paper
// 792 high with a bottom margin of 10 and no footer rise, that is 742 on page 0 and 1534 on page
// 1.
qreal ReportProgressReport::bottomLimit(int page) const
{
    return paperSize().height() * (page + 1) - printInfo().bottomMargin() - 40 - footerRise();
}

// Measures the header once and keeps the result, so the titles, the episode and the shoot day have
// to be set before the first call. pageBodyTop() calls it, and so does whatever measures pages:
// the partial report sets its titles before it fits its rows for this reason.
const ReportProgressReport::HeaderLayout &ReportProgressReport::headerLayout() const
{
    if (headerLayout_)
        return *headerLayout_;
    HeaderLayout h;
    const PrintInfo &info = printInfo();
    const qreal L = info.leftMargin();
    const qreal W = paperSize().width();
    const QFont titleFont = helvetica(15, true);
    const QFont lineFont = helvetica(10);
    if (production()) {
        h.screenPlayTitle = production()->title();
        if (totalEpisodes_ >= 2 && episode_)
            h.screenPlayTitle =
                QStringLiteral("%1 - Ep. %2").arg(h.screenPlayTitle, episode_->episodeNumber());
    }
    if (shootDay() && production()) {
        const StripBoardDay &day = *shootDay();
        if (includeOtherUnits_) {
            h.dayLine = QStringLiteral("%1 - All Units").arg(day.title());
        } else {
            const auto unit = production()->unitForStripBoardDayUUID(day.stripBoardDayUUID());
            h.dayLine = QStringLiteral("%1 - %2").arg(day.title(), unit ? unit->title() : QString());
        }
    }
    // The day line stands where the block puts it unless it would run into the right margin: then it
    // starts as far left as it needs, and a line wider than its box wraps there, the date line moving down.
    const qreal x = W - L - style_.dayBlockOffset;
    // Rounding up gives the line a little more than its measured width, so a text that just fits
    // is not wrapped over a fraction of a point.
    h.dayLineWidth = std::min(style_.dayLineWidth, std::ceil(textAdvance(h.dayLine, lineFont)));
    h.dayLineX = std::min(x + style_.dayLineOffset, W - info.rightMargin() - h.dayLineWidth);
    // The titles stay centred on the page and clear of the shoot-day block's texts at their right.
    h.titleWidth = std::min(W - 2 * L, 2 * (std::min(x + style_.dateLabelOffset, h.dayLineX) - 4 - W / 2));
    // A growth is the height a text needs beyond its base height; addHeader() adds the same 20
    // back when it draws.
    h.reportTitleGrowth = growthOfText(headerTitle(), titleFont, h.titleWidth, 20);
    h.titleGrowth = growthOfText(h.screenPlayTitle, titleFont, h.titleWidth, 20);
    h.dayLineGrowth = growthOfText(h.dayLine, lineFont, h.dayLineWidth, 20);
    const qreal participantsTop = 40 + std::max(h.reportTitleGrowth + h.titleGrowth, h.dayLineGrowth);
    const QString participants = production() ? production()->progressReportParticipants() : QString();
    h.participantsHeight = 30 + growthOfText(participants, lineFont, W - 2 * L, 30);
    // Zero when nothing wraps: 40 + 30 - 70. A title needing 18 points more moves the participants
    // to 58 and gives 58 + 30 - 70 = 18, the distance by which the body moves down.
    h.growth = participantsTop + h.participantsHeight - 70;
    headerLayout_ = h;
    return *headerLayout_;
}

// Draws the header with the measures of headerLayout(), the same that pageBodyTop() uses, so the
// texts keep to the room left for them. It needs a production and a shoot day, which is why
// layoutPagesOfLists() asks hasReport() first.
void ReportProgressReport::addHeader(ReportLayoutPass &pass, int page)
{
    const PrintInfo &info = printInfo();
    const HeaderLayout &h = headerLayout();
    const qreal L = info.leftMargin();
    const qreal W = paperSize().width();
    const qreal top = paperSize().height() * page + info.topMargin();
    const qreal titleX = (W - h.titleWidth) / 2;
    drawText(pass, QRectF(titleX, top, h.titleWidth, 20 + h.reportTitleGrowth), headerTitle(),
             helvetica(15, true), Qt::AlignHCenter);
    // This is the date of printing; the date of the shoot day stands at the right.
    drawText(pass, QRectF(L, top, 100, 20), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
             helvetica(10), Qt::AlignLeft);
    // The production title stands under the report title, however many lines that took.
    drawText(pass, QRectF(titleX, top + 20 + h.reportTitleGrowth, h.titleWidth, 20 + h.titleGrowth),
             h.screenPlayTitle, helvetica(15, true), Qt::AlignHCenter);
    const qreal x = W - L - style_.dayBlockOffset;
    const StripBoardDay &day = *shootDay();
    drawText(pass, QRectF(h.dayLineX, top, h.dayLineWidth, 20 + h.dayLineGrowth), h.dayLine, helvetica(10),
             Qt::AlignLeft);
    const qreal dateX = x + style_.dateLabelOffset;
    const qreal dateY = top + 20 + h.dayLineGrowth;
    drawText(pass, QRectF(dateX, dateY, 40, 20), QStringLiteral("Date:"), helvetica(10), Qt::AlignLeft);
    const QDate date = production()->dateForStripBoardDayUUID(day.stripBoardDayUUID());
    drawText(pass, QRectF(dateX + 30, dateY, 70, 20),
             date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString(), helvetica(10),
             Qt::AlignLeft);
    // The participants line grows with its names; the body below moves down with it.
    const qreal participantsTop = top + 40 + std::max(h.reportTitleGrowth + h.titleGrowth, h.dayLineGrowth);
    drawText(pass, QRectF(L, participantsTop, W - 2 * L, h.participantsHeight),
             production()->progressReportParticipants(), helvetica(10), Qt::AlignHCenter);
    // Later pages get a rule where the body begins.
    if (page > 0) {
        QPainterPath rule;
        addLine(rule, L, top + 72 + h.growth, L + 540, top + 72 + h.growth);
        strokeRules(pass, rule);
    }
}

// The order matters: the number belongs to the page being left, and pass.page() names the new one
// as soon as newPage() has run.
void ReportProgressReport::nextPage(ReportLayoutPass &pass)
{
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    pass.newPage();
    addHeader(pass, pass.page());
}

// Prints the column of times from y0 down. The labels are printed in any case; the times only when
// a source day is found.
void ReportProgressReport::drawTimes(ReportLayoutPass &pass, qreal y0)
{
    const qreal L = printInfo().leftMargin();
    const QFont bold = boldFont();
    const QFont regular = regularFont();
    // The source day: the report day, or with other units the first day of its group of the same unit
    // (a day without unit: of the main unit, or the group's only day).
    const StripBoardDay *source = shootDay().get();
    if (includeOtherUnits_ && style_.otherUnitsPrintNoTimes) {
        source = nullptr;
    } else if (includeOtherUnits_) {
        source = nullptr;
        qsizetype inGroup = 0;
        for (const auto &day : shootDays_)
            if (day->reportGroupNumber() == reportGroup_)
                ++inGroup;
        const QString mainUnit = production()->mainUnitUUID();
        for (const auto &day : shootDays_) {
            if (day->reportGroupNumber() != reportGroup_)
                continue;
            // The first day that meets one of the conditions wins, in the order of shootDays_.
            // When none does, `source` stays null and the column has labels without times.
            const QString key = unitKeys_.value(day->stripBoardDayUUID());
            if ((!reportUnitKey_.isEmpty() && key == reportUnitKey_) ||
                (reportDayWithoutUnit_ && !key.isEmpty() && key == mainUnit) ||
                (reportDayWithoutUnit_ && inGroup == 1)) {
                source = day.get();
                break;
            }
        }
    }
    struct Row {
        QString label;
        bool heading;
        QString (StripBoardDay::*time)() const;
    };
    // The loop below finds the wrap heading by its index 12, and flowFirstBlocks() takes the
    // column to be the first row plus 15 rows of 11. Adding, removing or moving a row means
    // changing both.
    const Row rows[] = {
        {localized(QStringLiteral("TIME")), true, nullptr},
        {withColon(QStringLiteral("CALL")), false, &StripBoardDay::crewCallTime},
        {localized(QStringLiteral("CALL")) + QStringLiteral(" 2:"), false, &StripBoardDay::secondCallTime},
        {withColon(QStringLiteral("FIRSTSHOT")), false, &StripBoardDay::firstShotTime},
        {localized(QStringLiteral("LUNCH")), true, nullptr},
        {withColon(QStringLiteral("OUT")), false, &StripBoardDay::timeOutLunch},
        {withColon(QStringLiteral("IN")), false, &StripBoardDay::timeInLunch},
        {withColon(QStringLiteral("FIRSTSHOT")), false, &StripBoardDay::firstShotAfterLunchTime},
        {localized(QStringLiteral("DINNER")), true, nullptr},
        {withColon(QStringLiteral("OUT")), false, &StripBoardDay::timeOutDinner},
        {withColon(QStringLiteral("IN")), false, &StripBoardDay::timeInDinner},
        {withColon(QStringLiteral("FIRSTSHOT")), false, &StripBoardDay::firstShotAfterDinnerTime},
        {localized(QStringLiteral("WRAP")), true, nullptr},
        {withColon(QStringLiteral("CAMERA")), false, &StripBoardDay::cameraWrapTime},
        {withColon(style_.soundWrapKey), false, &StripBoardDay::soundWrapTime},
        {withColon(QStringLiteral("SCRIPT")), false, &StripBoardDay::scriptWrapTime},
    };
    const qreal valueX = includeOtherUnits_ ? 35 : style_.oneUnitValueX;
    const qreal valueWidth = includeOtherUnits_ ? 45 : style_.oneUnitValueWidth;
    qreal y = y0;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row &row = rows[i];
        if (row.heading) {
            // The wrap heading may stand taller than the others.
            const qreal height = i == 12 ? style_.wrapHeadingHeight : 11;
            drawText(pass, QRectF(L, y, 82, height), row.label, fittedFont(row.label, bold, 82),
                     Qt::AlignHCenter);
        } else {
            drawText(pass, QRectF(L + 5, y, 50, 11), row.label, fittedFont(row.label, bold, 50),
                     Qt::AlignLeft);
            if (source) {
                const QString time = localizedTimeFromDate((source->*row.time)());
                drawText(pass, QRectF(L + valueX, y, valueWidth, 11), time,
                         fittedFont(time, regular, valueWidth), Qt::AlignRight);
            }
        }
        // The step stays 11 after the wrap heading too, so a taller heading box does not push the
        // rows below it down.
        y += i == 0 ? style_.timesFirstRow : 11;
    }
}

// Draws one page's block of four lists side by side, starting where `walk` stands, and moves
// `walk` past what was drawn. It first measures what is left of each list, makes the block as high
// as the longest, and cuts it at the page's limit; the drawing loops then keep to that bottom, and
// the rest waits for the next call.
void ReportProgressReport::layoutListBlock(ReportLayoutPass &pass, ListsWalk &walk)
{
    const qreal L = printInfo().leftMargin();
    const int p = pass.page();
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal line = lineHeight(regular);
    // Rows are 12 high; a scene label, partial row or setup longer than its cell wraps and its row grows.
    qreal fullyHeight = 27;
    for (qsizetype i = walk.fully; i < scenesFullyCredited_.size(); ++i)
        fullyHeight += rowHeight(sceneLabel(*scenesFullyCredited_.at(i)), 30);
    qreal partialHeight = 15;
    for (qsizetype i = walk.partial; i < scenesPartiallyCredited_.size(); ++i)
        partialHeight += rowHeight(partialRowText(*scenesPartiallyCredited_.at(i)), 80);
    // The setups stand in two columns, the first holding the first n / 2 + 1 of those left.
    const qsizetype ns = setupsToday_.size() - walk.setup;
    qreal setupColumns[2] = {15, 15};
    // With 5 setups left, 5 / 2 + 1 = 3 are measured in the first column and 2 in the second.
    for (qsizetype i = 0; i < ns; ++i)
        setupColumns[i < ns / 2 + 1 ? 0 : 1] += rowHeight(setupsToday_.at(walk.setup + i), 70);
    qreal wildHeight = 15;
    // Cutting to whole points after each track repeats how the drawing loop moves down, so the
    // measured height keeps in step with it.
    for (qsizetype i = walk.wild; i < wildTracksToday_.size(); ++i)
        wildHeight = std::trunc(
            wildHeight + heightOfText(wildTrackText(*wildTracksToday_.at(i)), regular, kWildTrackWidth));
    qreal height = std::max(
        {fullyHeight, partialHeight, setupColumns[0] + (ns == 0 ? 12 : 0), setupColumns[1], wildHeight});
    const qreal top = listTopOfPage(p);
    qreal bottom = top + std::max<qreal>(0, height);
    // A cut block ends about 15 points above the limit: with its top at 92 and the limit at 742
    // the bottom is 92 + 635 = 727.
    if (bottom > bottomLimit(p))
        bottom = top + std::trunc(bottomLimit(p) - top - 15);

    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, int align) {
        drawText(pass, QRectF(L + x, y, width, 12), text, fittedFont(text, regular, width), align);
    };
    drawText(pass, QRectF(L, top + 2, 157, 15), localized(QStringLiteral("SCENESFULLYCREDITED")), bold,
             Qt::AlignHCenter);
    drawText(pass, QRectF(L + 157, top + 2, 84, 15), localized(QStringLiteral("PARTIALS")).toUpper(), bold,
             Qt::AlignHCenter);
    drawText(pass, QRectF(L + 241, top + 2, 143, 15), localized(QStringLiteral("SETUPS")).toUpper(), bold,
             Qt::AlignHCenter);
    drawText(pass, QRectF(L + 384, top + 2, 153, 15), localized(QStringLiteral("WILDTRACKS")).toUpper(), bold,
             Qt::AlignHCenter);
    const QString columns = QStringLiteral("#               %1     %2       %3      +/-")
                                .arg(localized(QStringLiteral("PAGES")), localized(QStringLiteral("ERT")),
                                     localized(QStringLiteral("ART")));
    drawText(pass, QRectF(L, top + 15, 157, 15), columns, fittedFont(columns, bold, 157), Qt::AlignHCenter);

    for (qreal y = top + 27; walk.fully < scenesFullyCredited_.size();) {
        const Scene &scene = *scenesFullyCredited_.at(walk.fully);
        const QString label = sceneLabel(scene);
        const qreal h = rowHeight(label, 30);
        // The first row is drawn even if it does not fit. Each block thus takes at least one scene
        // off the list, and a very tall label cannot hold up the pages. The partial rows follow
        // the same rule.
        if (y > top + 27 && y + h > bottom)
            break;
        ++walk.fully;
        const auto seconds = qint64(std::trunc(scene.totalSecondsCredited()));
        drawText(pass, QRectF(L + 4, y, 30, h), label, fittedFont(label, regular, 30), Qt::AlignLeft);
        cell(34, y, 30, stringWithPages(scene.totalEighthsCredited()), Qt::AlignRight);
        cell(65, y, 30, stringWithMinSec(scene.estimatedRunningTime()), Qt::AlignRight);
        cell(95, y, 30, stringWithMinSec(seconds), Qt::AlignRight);
        // The difference of the time credited, fractions and all, truncated once: 89.5 s credited against
        // 100 s estimated is 10 seconds under, not 11.
        const auto difference =
            qint64(std::trunc(float(scene.totalSecondsCredited()) - float(scene.estimatedRunningTime())));
        cell(125, y, 30, stringWithMinSec(difference), Qt::AlignRight);
        y += h;
    }
    for (qreal y = top + 15; walk.partial < scenesPartiallyCredited_.size();) {
        const QString text = partialRowText(*scenesPartiallyCredited_.at(walk.partial));
        const qreal h = rowHeight(text, 80);
        if (y > top + 15 && y + h > bottom)
            break;
        ++walk.partial;
        drawText(pass, QRectF(L + 161, y, 80, h), text, fittedFont(text, regular, 80), Qt::AlignLeft);
        y += h;
    }
    {
        qreal y = top + 15;
        int column = 0;
        while (walk.setup < setupsToday_.size()) {
            const QString &setup = setupsToday_.at(walk.setup++);
            const qreal h = rowHeight(setup, 70);
            drawText(pass, QRectF(L + 245 + 70 * column, y, 70, h), setup, fittedFont(setup, regular, 70),
                     Qt::AlignLeft);
            // Looks ahead to the next setup, since the column has to change before a row that
            // would not fit. The halves measured above only set the height of the block; here the
            // first column is filled to the bottom before the second is begun.
            const qreal next =
                walk.setup < setupsToday_.size() ? rowHeight(setupsToday_.at(walk.setup), 70) : 12;
            if (y + h + next > bottom) {
                if (column == 1)
                    break;
                column = 1;
                y = top + 15;
            } else {
                y += h;
            }
        }
    }
    {
        qreal y = top + 15;
        while (walk.wild < wildTracksToday_.size()) {
            const QStringList lines =
                wrappedLines(wildTrackText(*wildTracksToday_.at(walk.wild)), regular, kWildTrackWidth);
            const qsizetype left = lines.size() - walk.wildLine;
            const qreal h = heightOfLines(left, regular);
            if (y + h > bottom) {
                // A wild track taller than a whole block goes on over the pages, split at a line.
                const bool atTop = y <= top + 15;
                const auto fit = qsizetype((bottom - y) / line);
                if (!atTop || fit < 1)
                    break;
                drawLines(pass, QRectF(L + kWildTrackX, y, kWildTrackWidth, fit * line), lines, walk.wildLine,
                          fit, regular, Qt::AlignLeft);
                // walk.wild stays on this track, so the next block takes it up again at this line.
                walk.wildLine += fit;
                break;
            }
            drawLines(pass, QRectF(L + kWildTrackX, y, kWildTrackWidth, h), lines, walk.wildLine, left,
                      regular, Qt::AlignLeft);
            walk.wildLine = 0;
            ++walk.wild;
            y = std::trunc(y + h);
        }
    }
    QPainterPath frame;
    for (qreal x : {qreal(0), qreal(157), style_.listRules[0], style_.listRules[1], qreal(kListWidth)})
        addLine(frame, L + x, top, L + x, bottom);
    if (style_.listTopEdge)
        addLine(frame, L, top, L + kListWidth, top);
    addLine(frame, L, bottom, L + kListWidth, bottom);
    strokeRules(pass, frame);
    // Tells layoutListsAndWeather() that this page has its block: another one opens a new page,
    // and the weather row goes below blockBottom.
    walk.anyBlock = true;
    walk.blockBottom = bottom;
}

// The text is measured in the font fitted to the width. A caller has to draw it with the same
// fitted font and width, or the row will not match its text.
qreal ReportProgressReport::rowHeight(const QString &text, qreal width)
{
    return std::max<qreal>(12, std::ceil(heightOfText(text, fittedFont(text, regularFont(), width), width)));
}

// Serves both the measuring and the drawing of a partial row, so the two cannot differ.
QString ReportProgressReport::partialRowText(const Scene &scene) const
{
    const auto figures = partialToday_.value(scene.sceneUUID());
    return QStringLiteral("%1: %2 - %3")
        .arg(sceneLabel(scene), stringWithPages(figures.first), stringWithMinSec(figures.second));
}

// Lays out the lists block by block, one to a page, then the weather row below the last block. The
// value returned is where layoutNotes() measures from.
qreal ReportProgressReport::layoutListsAndWeather(ReportLayoutPass &pass, ListsWalk &lists)
{
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal L = printInfo().leftMargin();
    ListsWalk &walk = lists;
    const auto listsLeft = [&] {
        return walk.fully < scenesFullyCredited_.size() || walk.partial < scenesPartiallyCredited_.size() ||
               walk.setup < setupsToday_.size() || walk.wild < wildTracksToday_.size();
    };
    for (;;) {
        pass.checkpoint(walk);
        // A day with nothing in its lists draws no block at all, and the weather row then stands
        // directly below the first blocks.
        if (!listsLeft())
            break;
        // A block opens with its headings (27 points) and a row, above the 15 points it keeps clear of the
        // page's bottom limit: where the blocks above leave no room for them, it opens the next page.
        if (walk.anyBlock || listTopOfPage(pass.page()) + 27 + 12 + 15 > bottomLimit(pass.page()))
            nextPage(pass);
        layoutListBlock(pass, walk);
    }
    const QString weather = shootDay()->weatherNotes();
    // The weather row grows with its text; a row that does not fit above the page's bottom limit goes to the
    // next page.
    const qreal weatherHeight = std::max<qreal>(18, std::ceil(heightOfText(weather, regular, 486)) + 3);
    qreal yw = walk.anyBlock ? walk.blockBottom : listTopOfPage(pass.page());
    if (yw + weatherHeight >= bottomLimit(pass.page())) {
        nextPage(pass);
        yw = listTopOfPage(pass.page());
    }
    drawText(pass, QRectF(L + 3, yw + 3, 50, 15), withColon(QStringLiteral("WEATHER")), bold, Qt::AlignLeft);
    // The text from the row's top, its label 3 lower.
    drawText(pass, QRectF(L + 53, yw, 486, weatherHeight), weather, regular, Qt::AlignLeft);
    if (QPainter *painter = pass.painter()) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter->drawRect(QRectF(L, yw, kListWidth, weatherHeight));
        painter->restore();
    }
    // The value returned lies 18 above the bottom of the row, however tall the weather has made
    // it. A row 48 high at 500 gives 530, and the notes' label, placed 18 further down, starts at
    // the row's bottom, 548.
    yw += weatherHeight - 18;
    walk.weatherAdded = true;
    return yw;
}

// Lays out the whole report: header, first blocks, lists with the weather, then the notes. Each
// part goes on from the page the one before it ended on. The page numbers come from nextPage() for
// the pages left behind and from layoutNotes() for the last one. The map of notes to pages is
// emptied first, so a second layout does not keep the places of the first.
void ReportProgressReport::layoutPagesOfLists(ReportLayoutPass &pass,
                                              const std::function<void()> &drawFirstPage)
{
    includedOnPageNumber_.clear();
    // With no report to show, the page carries nothing but its number.
    if (!hasReport()) {
        addReportPageNumber(pass, rectForReportPageNumber(0), 0);
        return;
    }
    addHeader(pass, 0);
    drawFirstBlocksPages(pass, drawFirstPage);
    ListsWalk lists;
    const qreal base = layoutListsAndWeather(pass, lists);
    NotesWalk notes;
    layoutNotes(pass, base, notes);
}

// Places the notes below the weather row, with `base` as returned by layoutListsAndWeather().
// Notes without text are passed over, and the walk keeps the current note and line, so that a long
// note can go on over several pages.
void ReportProgressReport::layoutNotes(ReportLayoutPass &pass, qreal base, NotesWalk &walk)
{
    const qreal L = printInfo().leftMargin();
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal noteWidth = paperSize().width() - printInfo().leftMargin() - printInfo().rightMargin() - 20;
    bool anyNote = false;
    for (const auto &note : productionNotes_)
        anyNote = anyNote || !noteText(*note).isEmpty();
    const QString label = style_.notesLabelUpperCase ? withColon(QStringLiteral("NOTES")).toUpper()
                                                     : withColon(QStringLiteral("NOTES"));
    if (!anyNote) {
        // The label alone never adds a page: a day without notes has it 21 below the row above; a day whose
        // notes are all of no text has it where the label of notes goes, when notes would fit below it.
        if (productionNotes_.isEmpty() && base + 33 < bottomLimit(pass.page())) {
            drawText(pass, QRectF(L + 3, base + 21, 50, 15), label, bold, Qt::AlignLeft);
            walk.notesLabelAdded = true;
        } else if (!productionNotes_.isEmpty() && base + 42 <= bottomLimit(pass.page())) {
            drawText(pass, QRectF(L + 3, base + 18, 50, 12), label, bold, Qt::AlignLeft);
            walk.notesLabelAdded = true;
        }
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        return;
    }
    // The first note starts 30 below `base`, and 12 more leave room for a line of it; with less
    // than that the label moves to the next page together with its notes.
    if (base + 42 > bottomLimit(pass.page())) {
        nextPage(pass);
        base = pageBodyTop(pass.page());
    }
    drawText(pass, QRectF(L + 3, base + 18, 50, 12), label, bold, Qt::AlignLeft);
    walk.notesLabelAdded = true;
    walk.y = base + 30;
    const qreal line = lineHeight(regular);
    // The height the notes of a page after the first may fill.
    const qreal pageRoom = bottomLimit(1) - pageBodyTop(1);
    for (;;) {
        pass.checkpoint(walk);
        if (walk.note >= productionNotes_.size())
            break;
        const StripBoardDayNote &note = *productionNotes_.at(walk.note);
        const QString text = noteText(note);
        if (text.isEmpty()) {
            ++walk.note;
            continue;
        }
        const QStringList lines = wrappedLines(text, regular, noteWidth);
        const qsizetype left = lines.size() - walk.noteLine;
        const qreal h = heightOfLines(left, regular);
        const qreal bottom = bottomLimit(pass.page());
        const QColor stored = noteTexts_.value(note.noteUUID()).second;
        // A note whose colour is missing or cannot be read is printed in black.
        const QColor color = stored.isValid() ? stored : QColor(Qt::black);
        if (walk.y + h >= bottom) {
            // Just below the label counts as the top of the page as well. A note there is split
            // and not moved on, which would leave the label alone on its page.
            const bool atTop = walk.y <= pageBodyTop(pass.page()) + 30;
            // Can come out as 0 when the page is nearly full; the note then goes on over the page
            // with no line drawn here.
            const auto fit = qsizetype((bottom - walk.y) / line);
            // A note that fits a page of its own goes there whole.
            if (walk.noteLine == 0 && !atTop && heightOfLines(lines.size(), regular) < pageRoom) {
                nextPage(pass);
                walk.y = pageBodyTop(pass.page());
                continue;
            }
            // A note taller than what a page holds goes on over the next, split at a line.
            if (fit >= 1) {
                // Recorded at the note's first line only, so a note running over several pages is
                // found under the page where it begins. Pages are counted from 1 here.
                if (walk.noteLine == 0)
                    includedOnPageNumber_.insert(note.noteUUID(), pass.page() + 1);
                drawLines(pass, QRectF(L + 20, walk.y, noteWidth, fit * line), lines, walk.noteLine, fit,
                          regular, Qt::AlignLeft, color);
                walk.noteLine += fit;
            }
            nextPage(pass);
            walk.y = pageBodyTop(pass.page());
            continue;
        }
        if (walk.noteLine == 0)
            includedOnPageNumber_.insert(note.noteUUID(), pass.page() + 1);
        drawLines(pass, QRectF(L + 20, walk.y, noteWidth, h), lines, walk.noteLine, left, regular,
                  Qt::AlignLeft, color);
        walk.y = std::trunc(walk.y + h);
        // Without this the next note would start at the line where the last one was taken up
        // again.
        walk.noteLine = 0;
        ++walk.note;
    }
    // Numbers the page the report ends on; the pages before it got theirs from nextPage().
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
