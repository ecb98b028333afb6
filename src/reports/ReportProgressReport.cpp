#include "reports/ReportProgressReport.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/Clip.h"
#include "platform/data/records/CompleteClip.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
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
// Appends `entry` to a ", "-joined list unless it is listed already.
void appendOnce(QString &list, const QString &entry)
{
    if (list.split(QStringLiteral(", "), Qt::SkipEmptyParts).contains(entry))
        return;
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += entry;
}

QString shotKey(const CompleteClip &c)
{
    return (c.shot ? c.shot->shotUUID() : QString()) + QLatin1Char('|') +
           (c.camera ? c.camera->cameraUUID() : QString());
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
    setEpisode(episode_);
    setReportTitles(QStringLiteral("DAILY PROGRESS REPORT"),
                    QStringLiteral("DAILY PROGRESS REPORT (REVISED)"));
}

ReportProgressReport::~ReportProgressReport()
{
    if (!production())
        return;
    Production &p = *production();
    p.releaseSceneCreditedsAlsoDeleting(allCredits_, false);
    p.releaseShotsAlsoDeleting(wildTracksToday_, false);
    p.releaseScenesAlsoDeleting(scenesPartiallyCredited_, false);
    p.releaseScenesAlsoDeleting(scenes_, false);
    p.releaseStripBoardDaysAlsoDeleting(shootDays_, false);
}

QString ReportProgressReport::unitKeyOf(const QString &stripBoardDayUUID)
{
    auto found = unitKeys_.find(stripBoardDayUUID);
    if (found == unitKeys_.end()) {
        const auto unit = production()->unitForStripBoardDayUUID(stripBoardDayUUID);
        found = unitKeys_.insert(stripBoardDayUUID, unit ? unit->unitUUID() : QString());
    }
    return found.value();
}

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
    const QString key = unitKeys_.value(day.stripBoardDayUUID());
    return !key.isEmpty() && key == reportUnitKey_ ? DayClass::Earlier : DayClass::Other;
}

ReportProgressReport::DayClass ReportProgressReport::classOfUUID(const QString &stripBoardDayUUID) const
{
    const StripBoardDay *day = dayOfUUID(stripBoardDayUUID);
    return day ? classOf(*day) : DayClass::Other;
}

const RecordList<SceneCredited> &ReportProgressReport::creditsOf(const Scene &scene) const
{
    static const RecordList<SceneCredited> none;
    const auto found = credits_.find(scene.sceneUUID());
    return found == credits_.end() ? none : found.value();
}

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
        if (rule == ShareRule::LastCreditTakesTheRest) {
            if (!completed)
                share = credit.seconds;
            else
                share = k == n - 1 ? left : std::clamp<qint64>(credit.seconds, 0, left);
            c += share;
        } else if (credit.completes) {
            share = left;
            c = std::max(c, estimate);
        } else {
            share = std::clamp<qint64>(credit.seconds, 0, left);
            c += credit.seconds;
        }
        shares.append(share);
    }
    return shares;
}

QStringList ReportProgressReport::setupWalk(const RecordList<CompleteClip> &clips, const QString &format,
                                            QList<CompleteClip *> &absorbed) const
{
    QStringList setups;
    const auto cameraOf = [](const CompleteClip &c) { return c.camera ? c.camera->cameraUUID() : QString(); };
    const auto slateOf = [](const CompleteClip &c) { return c.shot ? c.shot->slates() : QString(); };
    // The cameras (by shot and camera) absorbed into a setup already.
    QSet<QString> taken;
    for (const CompleteClip *c : absorbed)
        taken.insert(shotKey(*c));
    // The camera whose setup each camera shares.
    QHash<QString, QString> setupOf;
    for (const auto &clip : clips)
        if (clip->camera)
            setupOf.insert(clip->camera->cameraUUID(), clip->camera->setupUUID());
    const auto rootOf = [&](const QString &camera) {
        QString at = camera;
        QSet<QString> seen;
        while (!setupOf.value(at).isEmpty() && !seen.contains(at)) {
            seen.insert(at);
            at = setupOf.value(at);
        }
        return at;
    };
    // The clips of each setup, by the camera at its root.
    QHash<QString, QList<CompleteClip *>> byRoot;
    for (const auto &clip : clips)
        if (!cameraOf(*clip).isEmpty())
            byRoot[rootOf(cameraOf(*clip))].append(clip.get());
    qint64 number = 0;
    for (const auto &clip : clips) {
        CompleteClip &c = *clip;
        if (taken.contains(shotKey(c)))
            continue;
        if (!c.clip || c.clip->recordedTime() <= 0)
            continue;
        ++number;
        QString text = QString(format).arg(number).arg(slateOf(c));
        QStringList slates{slateOf(c)};
        // Every camera of c's setup, whichever of them comes first: cameras that share a setup, directly
        // or through another camera that shares it, have the same root.
        if (!cameraOf(c).isEmpty()) {
            for (CompleteClip *d : byRoot.value(rootOf(cameraOf(c)))) {
                if (d == &c)
                    continue;
                taken.insert(shotKey(*d));
                absorbed.append(d);
                if (!slates.contains(slateOf(*d))) {
                    slates.append(slateOf(*d));
                    text += QStringLiteral(",") + slateOf(*d);
                }
            }
        }
        setups.append(text);
        taken.insert(shotKey(c));
        absorbed.append(&c);
    }
    return setups;
}

QString ReportProgressReport::entryOf(const Scene &scene) const
{
    return style_.episodeInEntries ? sceneLabel(scene) : scene.sceneNumber();
}

void ReportProgressReport::gatherShared()
{
    Production &p = *production();
    const StripBoardDay &reportDay = *shootDay();
    reportGroup_ = reportDay.reportGroupNumber();
    totalEpisodes_ = p.totalEpisodes();
    p.retainStripBoardDaysAll(shootDays_);
    for (const auto &day : shootDays_) {
        unitKeyOf(day->stripBoardDayUUID());
        dayByUUID_.insert(day->stripBoardDayUUID(), day.get());
    }
    reportUnitKey_ = unitKeyOf(reportDay.stripBoardDayUUID());
    reportDayWithoutUnit_ = style_.emptyUnitKeyIsNoUnit
                                ? reportUnitKey_.isEmpty()
                                : !p.unitForStripBoardDayUUID(reportDay.stripBoardDayUUID());
    p.retainScenesCurrentForEpisodeUUID(scenes_, episode_->episodeUUID());
    std::stable_sort(scenes_.begin(), scenes_.end(), sortBySortOrder<Scene>);

    // Notes of the day, then of the group's other days.
    for (const auto &day : shootDays_) {
        const bool isReportDay = day->stripBoardDayUUID() == reportDay.stripBoardDayUUID();
        if (!isReportDay && !(includeOtherUnits_ && day->reportGroupNumber() == reportGroup_))
            continue;
        RecordList<StripBoardDayNote> notes;
        p.retainStripBoardDayNotesForStripBoardDayUUIDForNoteType(notes, day->stripBoardDayUUID(), 1);
        std::stable_sort(notes.begin(), notes.end(), sortBySortOrder<StripBoardDayNote>);
        if (isReportDay)
            productionNotes_ = notes + productionNotes_;
        else
            productionNotes_ += notes;
        p.releaseStripBoardDayNotesAlsoDeleting(notes, false);
    }

    gatherChanges();

    // Every credit of the episode in one query, each scene's in the order the days were shot: report
    // group, then date (a credit whose day is missing first, as of group 0).
    p.retainSceneCreditedsForEpisodeUUID(allCredits_, episode_->episodeUUID());
    QHash<QString, std::pair<qint64, QDate>> dayOrder;
    for (const auto &day : shootDays_)
        dayOrder.insert(day->stripBoardDayUUID(),
                        {day->reportGroupNumber(), p.dateForStripBoardDayUUID(day->stripBoardDayUUID())});
    for (const auto &credit : allCredits_)
        credits_[credit->sceneUUID()].append(credit);
    for (auto &list : credits_)
        std::stable_sort(list.begin(), list.end(), [&](const auto &a, const auto &b) {
            return dayOrder.value(a->stripBoardDayUUID()) < dayOrder.value(b->stripBoardDayUUID());
        });

    for (const auto &scene : scenes_) {
        const QString &creditDay = scene->stripBoardDayCreditedUUID();
        if (!creditDay.isEmpty() && dayOfUUID(creditDay) && classOfUUID(creditDay) == DayClass::Today)
            scenesFullyCredited_.append(scene);
    }
    scenesPartiallyCredited_ = p.partiallyCreditedScenesForStripBoardDayUUIDIncludeOtherUnitsInEpisode(
        reportDay.stripBoardDayUUID(), includeOtherUnits_, episode_.get());
    std::stable_sort(scenesPartiallyCredited_.begin(), scenesPartiallyCredited_.end(),
                     sortBySortOrder<Scene>);

    gatherShots();
    cameraRolls_ = p.cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(reportDay.stripBoardDayUUID(),
                                                                               includeOtherUnits_);
    soundRolls_ = p.soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(reportDay.stripBoardDayUUID(),
                                                                             includeOtherUnits_);
}

void ReportProgressReport::gatherChanges()
{
    Production &p = *production();
    RecordList<EighthsChanged> changes;
    p.retainEighthsChangedsForEpisodeUUID(changes, episode_->episodeUUID());
    Changes &f = changes_;
    QHash<QString, const Scene *> sceneByNumber;
    for (const auto &scene : scenes_)
        sceneByNumber.insert(scene->sceneNumber(), scene.get());
    // The estimate of the current version of a changed scene (0 when there is none).
    const auto estimateOf = [&](const QString &number) -> qint64 {
        if (const Scene *scene = sceneByNumber.value(number))
            return scene->estimatedRunningTime();
        const auto scene = p.currentVersionOfScene(number);
        return scene ? scene->estimatedRunningTime() : 0;
    };
    QSet<QString> addedToday;
    QSet<QString> cutToday;
    for (const auto &change : changes) {
        const qint64 type = change->changeType();
        const qint64 eighths = change->eighths();
        if (change->stripBoardDayUUID().isEmpty()) {
            if (type == 1)
                ++f.scriptedScenes;
            else if (type == 2)
                --f.scriptedScenes;
            f.scriptedEighths += (type == 1 || type == 3) ? eighths : -eighths;
            // The seconds scripted: the estimates of the episode's scenes added and cut away from the days.
            if (const Scene *scene = sceneByNumber.value(change->sceneNumber())) {
                if (type == 1)
                    f.scriptedSeconds += scene->estimatedRunningTime();
                else if (type == 2)
                    f.scriptedSeconds -= scene->estimatedRunningTime();
            }
            continue;
        }
        const StripBoardDay *day = dayOfUUID(change->stripBoardDayUUID());
        if (!day || day->reportGroupNumber() > reportGroup_)
            continue;
        const bool today = day->reportGroupNumber() == reportGroup_;
        qint64 &scenesAdded = today ? f.todayScenesAdded : f.previousScenesAdded;
        qint64 &eighthsAdded = today ? f.todayEighthsAdded : f.previousEighthsAdded;
        qint64 &secondsAdded = today ? f.todaySecondsAdded : f.previousSecondsAdded;
        qint64 &scenesCut = today ? f.todayScenesCut : f.previousScenesCut;
        qint64 &eighthsCut = today ? f.todayEighthsCut : f.previousEighthsCut;
        qint64 &secondsCut = today ? f.todaySecondsCut : f.previousSecondsCut;
        switch (type) {
        case 1:
            ++scenesAdded;
            eighthsAdded += eighths;
            secondsAdded += estimateOf(change->sceneNumber());
            if (today)
                addedToday.insert(change->sceneNumber());
            break;
        case 2:
            ++scenesCut;
            eighthsCut += eighths;
            secondsCut += estimateOf(change->sceneNumber());
            if (today)
                cutToday.insert(change->sceneNumber());
            break;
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
    p.releaseEighthsChangedsAlsoDeleting(changes, false);
    for (const auto &scene : scenes_) {
        if (addedToday.contains(scene->sceneNumber()))
            appendOnce(scenesAddedToday_, entryOf(*scene));
        if (cutToday.contains(scene->sceneNumber()))
            appendOnce(scenesCutToday_, entryOf(*scene));
    }
}

void ReportProgressReport::gatherShots()
{
    Production &p = *production();
    const QString episodeUUID = episode_->episodeUUID();

    // The earlier days' setups, in one walk over their takes.
    {
        RecordList<CompleteClip> clips;
        if (includeOtherUnits_)
            p.retainCompleteClipsOfShotTypeIncludeIncompleteClipsCircleTakesOnlyLessThanReportGroupForEpisodeUUID(
                clips, QStringLiteral("SHOT"), false, false, reportGroup_, episodeUUID);
        else if (!reportUnitKey_.isEmpty())
            p.retainCompleteClipsOfShotTypeIncludeIncompleteClipsCircleTakesOnlyLessThanReportGroupForEpisodeUUIDUnitUUID(
                clips, QStringLiteral("SHOT"), false, false, reportGroup_, episodeUUID, reportUnitKey_);
        p.sortClipsForFaceSheet(clips);
        QList<CompleteClip *> absorbed;
        previousSetups_ = setupWalk(clips, QStringLiteral("%1 %2"), absorbed).size();
        p.releaseCompleteClipsAlsoDeleting(clips, false);
    }

    // The earlier days' wild tracks.
    {
        RecordList<Shot> wilds;
        p.retainShotsForShotTypeForEpisodeUUID(wilds, Shot::wildTrack(), episodeUUID);
        for (const auto &shot : wilds)
            if (dayOfUUID(shot->stripBoardDayUUID()) &&
                classOfUUID(shot->stripBoardDayUUID()) == DayClass::Earlier)
                ++previousWildTracks_;
        p.releaseShotsAlsoDeleting(wilds, false);
    }

    // Today's setups a day at a time (numbered from 1 on each day, what one absorbed staying absorbed),
    // then today's wild tracks and retakes.
    QHash<QString, std::shared_ptr<Scene>> sceneByUUID;
    for (const auto &scene : scenes_)
        sceneByUUID.insert(scene->sceneUUID(), scene);
    QList<CompleteClip *> absorbed;
    QList<RecordList<CompleteClip>> todayClips;
    RecordList<Scene> retaken;
    for (const auto &day : shootDays_) {
        if (classOf(*day) != DayClass::Today)
            continue;
        RecordList<CompleteClip> clips;
        p.retainCompleteClipsForStripBoardDayUUIDOfShotTypeIncludeIncompleteClipsCircleTakesOnly(
            clips, day->stripBoardDayUUID(), QStringLiteral("SHOT"), false, false);
        p.sortClipsForFaceSheet(clips);
        RecordList<CompleteClip> ofEpisode;
        for (const auto &clip : clips)
            if (clip->shot && clip->shot->episodeUUID() == episodeUUID)
                ofEpisode.append(clip);
        todayClips.append(clips);
        setupsToday_ += setupWalk(ofEpisode, style_.todaySetupFormat, absorbed);

        RecordList<Shot> shots;
        p.retainShotsForStripBoardDayUUID(shots, day->stripBoardDayUUID());
        for (const auto &shot : shots) {
            RecordList<ShotScene> links;
            p.retainShotScenesForShotUUID(links, shot->shotUUID());
            bool inEpisode = false;
            for (const auto &link : links) {
                const auto scene = sceneByUUID.value(link->sceneUUID());
                const auto other = scene ? scene : p.getSceneForUUID(link->sceneUUID());
                if (other && other->episodeUUID() == episodeUUID) {
                    inEpisode = true;
                    break;
                }
            }
            const QString type = shot->shotType().toUpper();
            if (inEpisode && type == QStringLiteral("WILD TRACK")) {
                shot->setUserCount(shot->userCount() + 1);
                wildTracksToday_.append(shot);
            } else if (inEpisode && type == QStringLiteral("RETAKE")) {
                for (const auto &link : links) {
                    const auto scene = sceneByUUID.value(link->sceneUUID());
                    if (scene && !retaken.contains(scene))
                        retaken.append(scene);
                }
            }
            p.releaseShotScenesAlsoDeleting(links, false);
        }
        p.releaseShotsAlsoDeleting(shots, false);
    }
    todaySetups_ = setupsToday_.size();
    for (auto &clips : todayClips)
        p.releaseCompleteClipsAlsoDeleting(clips, false);
    QStringList retakeEntries;
    for (const auto &scene : retaken)
        retakeEntries.append(sceneLabel(*scene));
    retakes_ = retakeEntries.join(QStringLiteral(","));
}

bool ReportProgressReport::countsPartialCredits() const
{
    return production()->settingValueForKey(QStringLiteral("KORVANEIncludePartialsInDailyProgressReport")) ==
           QStringLiteral("1");
}

QString ReportProgressReport::sceneLabel(const Scene &scene) const
{
    if (totalEpisodes_ < 2)
        return scene.sceneNumber();
    const auto episode = production()->getEpisodeForUUID(scene.episodeUUID());
    return QStringLiteral("%1 (%2)").arg(scene.sceneNumber(), episode ? episode->episodeNumber() : QString());
}

QString ReportProgressReport::noteText(const StripBoardDayNote &note) const
{
    const auto record = production()->getNoteForUUID(note.noteUUID());
    return record ? record->note().trimmed() : QString();
}

QString ReportProgressReport::wildTrackText(const Shot &shot) const
{
    return QStringLiteral("%1 - %2").arg(shot.slates(), shot.description());
}

qreal ReportProgressReport::pageBodyTop(int page) const
{
    return std::trunc(paperSize().height() * page + printInfo().topMargin() + 72);
}

qreal ReportProgressReport::bottomLimit(int page) const
{
    return paperSize().height() * (page + 1) - printInfo().bottomMargin() - 40;
}

void ReportProgressReport::addHeader(ReportLayoutPass &pass, int page)
{
    const PrintInfo &info = printInfo();
    const qreal L = info.leftMargin();
    const qreal W = paperSize().width();
    const qreal top = paperSize().height() * page + info.topMargin();
    drawText(pass, QRectF(L, top, W - 2 * L, 20), headerTitle(), helvetica(15, true), Qt::AlignHCenter);
    drawText(pass, QRectF(L, top, 100, 20), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat),
             helvetica(10), Qt::AlignLeft);
    QString title = production()->title();
    if (totalEpisodes_ >= 2 && episode_)
        title = QStringLiteral("%1 - Ep. %2").arg(title, episode_->episodeNumber());
    drawText(pass, QRectF(L, top + 20, W - 2 * L, 20), title, helvetica(15, true), Qt::AlignHCenter);
    const qreal x = W - L - 90;
    const StripBoardDay &day = *shootDay();
    QString dayLine;
    if (includeOtherUnits_) {
        dayLine = QStringLiteral("%1 - All Units").arg(day.title());
    } else {
        const auto unit = production()->unitForStripBoardDayUUID(day.stripBoardDayUUID());
        dayLine = QStringLiteral("%1 - %2").arg(day.title(), unit ? unit->title() : QString());
    }
    drawText(pass, QRectF(x + style_.dayLineOffset, top, 100, 20), dayLine, helvetica(10), Qt::AlignLeft);
    drawText(pass, QRectF(x, top + 20, 40, 20), QStringLiteral("Date:"), helvetica(10), Qt::AlignLeft);
    const QDate date = production()->dateForStripBoardDayUUID(day.stripBoardDayUUID());
    drawText(pass, QRectF(x + 30, top + 20, 70, 20),
             date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString(), helvetica(10),
             Qt::AlignLeft);
    // The participants line grows with its text; the body below keeps its place.
    drawText(pass, QRectF(L, top + 40, W - 2 * L, 30), production()->progressReportParticipants(),
             helvetica(10), Qt::AlignHCenter);
    if (page > 0) {
        QPainterPath rule;
        addLine(rule, L, top + 72, L + 540, top + 72);
        strokeRules(pass, rule);
    }
}

void ReportProgressReport::nextPage(ReportLayoutPass &pass)
{
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    pass.newPage();
    addHeader(pass, pass.page());
}

void ReportProgressReport::drawTimes(ReportLayoutPass &pass, qreal y0)
{
    const qreal L = printInfo().leftMargin();
    const QFont bold = boldFont();
    const QFont regular = regularFont();
    // The source day: the report day, or with other units the first day of its group of the same unit
    // (a day without unit: of the main unit, or the group's only day).
    const StripBoardDay *source = shootDay().get();
    if (includeOtherUnits_) {
        source = nullptr;
        qsizetype inGroup = 0;
        for (const auto &day : shootDays_)
            if (day->reportGroupNumber() == reportGroup_)
                ++inGroup;
        const QString mainUnit = production()->mainUnitUUID();
        for (const auto &day : shootDays_) {
            if (day->reportGroupNumber() != reportGroup_)
                continue;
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
        y += i == 0 ? style_.timesFirstRow : 11;
    }
}

void ReportProgressReport::layoutNotes(ReportLayoutPass &pass, qreal base, NotesWalk &walk)
{
    const qreal L = printInfo().leftMargin();
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal noteWidth = paperSize().width() - printInfo().leftMargin() - printInfo().rightMargin() - 20;
    bool anyNote = false;
    for (const auto &note : productionNotes_)
        anyNote = anyNote || !noteText(*note).isEmpty();
    const QString label = withColon(QStringLiteral("NOTES")).toUpper();
    if (!anyNote) {
        // The label alone never adds a page.
        if (base + 33 < bottomLimit(pass.page())) {
            drawText(pass, QRectF(L + 3, base + 21, 50, 15), label, bold, Qt::AlignLeft);
            walk.notesLabelAdded = true;
        }
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        return;
    }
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
        const auto record = production()->getNoteForUUID(note.noteUUID());
        const QColor stored = record ? colorFromColorString(record->textColor()) : QColor();
        const QColor color = stored.isValid() ? stored : QColor(Qt::black);
        if (walk.y + h >= bottom) {
            const bool atTop = walk.y <= pageBodyTop(pass.page()) + 30;
            const auto fit = qsizetype((bottom - walk.y) / line);
            // A note that fits a page of its own goes there whole.
            if (walk.noteLine == 0 && !atTop && heightOfLines(lines.size(), regular) < pageRoom) {
                nextPage(pass);
                walk.y = pageBodyTop(pass.page());
                continue;
            }
            // A note taller than what a page holds goes on over the next, split at a line.
            if (fit >= 1) {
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
        walk.noteLine = 0;
        ++walk.note;
    }
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
