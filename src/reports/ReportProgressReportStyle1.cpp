#include "reports/ReportProgressReportStyle1.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/ProductionProgress.h"
#include "platform/data/records/Camera.h"
#include "platform/data/records/CameraRoll.h"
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

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kBlockWidth = 540;
constexpr qreal kSummaryHeight = 178;
const QString kIncludePartials = QStringLiteral("KORVANEIncludePartialsInDailyProgressReport");

QFont regularFont()
{
    return ReportPageFrame::helvetica(8);
}

QFont boldFont()
{
    return ReportPageFrame::helvetica(8, true);
}

QString withColon(const QString &key)
{
    return localized(key) + QStringLiteral(":");
}

// Appends `entry` to a ", "-joined list unless it is listed already.
void appendOnce(QString &list, const QString &entry)
{
    if (list.split(QStringLiteral(", "), Qt::SkipEmptyParts).contains(entry))
        return;
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += entry;
}

void strokeRules(ReportLayoutPass &pass, const QPainterPath &path)
{
    if (QPainter *painter = pass.painter()) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(path);
        painter->restore();
    }
}

void addLine(QPainterPath &path, qreal x1, qreal y1, qreal x2, qreal y2)
{
    path.moveTo(x1, y1);
    path.lineTo(x2, y2);
}
} // namespace

// What the walk over the lists, weather and notes carries from one page to the next.
struct ReportProgressReportStyle1::Walk {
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
    bool notesLabelAdded = false;
    qsizetype note = 0;
    qsizetype noteLine = 0;
    qreal y = 0;
};

ReportProgressReportStyle1::ReportProgressReportStyle1(std::shared_ptr<Production> production,
                                                       std::shared_ptr<StripBoardDay> shootDay,
                                                       bool includeOtherUnits, qint64 version,
                                                       const PrintInfo &printInfo,
                                                       std::shared_ptr<Episode> episode)
    : ReportPageFrame(std::move(production), printInfo), includeOtherUnits_(includeOtherUnits),
      episode_(std::move(episode))
{
    setShootDay(shootDay, version);
    setEpisode(episode_);
    setReportTitles(QStringLiteral("DAILY PROGRESS REPORT"),
                    QStringLiteral("DAILY PROGRESS REPORT (REVISED)"));
    if (this->production() && shootDay && episode_)
        gather();
}

ReportProgressReportStyle1::~ReportProgressReportStyle1()
{
    if (!production())
        return;
    production()->releaseScenesAlsoDeleting(scenes_, false);
    production()->releaseStripBoardDaysAlsoDeleting(shootDays_, false);
}

QString ReportProgressReportStyle1::unitKeyOf(const QString &stripBoardDayUUID)
{
    auto found = unitKeys_.find(stripBoardDayUUID);
    if (found == unitKeys_.end()) {
        const auto unit = production()->unitForStripBoardDayUUID(stripBoardDayUUID);
        found = unitKeys_.insert(stripBoardDayUUID, unit ? unit->unitUUID() : QString());
    }
    return found.value();
}

ReportProgressReportStyle1::DayClass ReportProgressReportStyle1::classOf(const StripBoardDay &day) const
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

QStringList ReportProgressReportStyle1::setupWalk(RecordList<CompleteClip> &clips, const QString &format,
                                                  QList<CompleteClip *> &absorbed) const
{
    QStringList setups;
    const auto shotOf = [](const CompleteClip &c) { return c.shot ? c.shot->shotUUID() : QString(); };
    const auto cameraOf = [](const CompleteClip &c) { return c.camera ? c.camera->cameraUUID() : QString(); };
    const auto slateOf = [](const CompleteClip &c) { return c.shot ? c.shot->slates() : QString(); };
    // The cameras (by shot and camera) absorbed into a setup already.
    QSet<QString> taken;
    for (const CompleteClip *c : absorbed)
        taken.insert(shotOf(*c) + QLatin1Char('|') + cameraOf(*c));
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
    qint64 number = 0;
    for (const auto &clip : clips) {
        CompleteClip &c = *clip;
        if (taken.contains(shotOf(c) + QLatin1Char('|') + cameraOf(c)))
            continue;
        if (!c.clip || c.clip->recordedTime() <= 0)
            continue;
        ++number;
        QString text = QString(format).arg(number).arg(slateOf(c));
        QStringList slates{slateOf(c)};
        // Every camera of c's setup, whichever of them comes first: cameras that share a setup, directly
        // or through another camera that shares it, have the same root.
        const QString root = rootOf(cameraOf(c));
        for (const auto &other : clips) {
            CompleteClip &d = *other;
            if (&d == &c || cameraOf(d).isEmpty() || rootOf(cameraOf(d)) != root)
                continue;
            taken.insert(shotOf(d) + QLatin1Char('|') + cameraOf(d));
            absorbed.append(&d);
            if (!slates.contains(slateOf(d))) {
                slates.append(slateOf(d));
                text += QStringLiteral(",") + slateOf(d);
            }
        }
        setups.append(text);
        taken.insert(shotOf(c) + QLatin1Char('|') + cameraOf(c));
        absorbed.append(&c);
    }
    return setups;
}

void ReportProgressReportStyle1::gather()
{
    Production &p = *production();
    const StripBoardDay &reportDay = *shootDay();
    reportGroup_ = reportDay.reportGroupNumber();
    totalEpisodes_ = p.totalEpisodes();
    p.retainStripBoardDaysAll(shootDays_);
    for (const auto &day : shootDays_)
        unitKeyOf(day->stripBoardDayUUID());
    reportUnitKey_ = unitKeyOf(reportDay.stripBoardDayUUID());
    p.retainScenesCurrentForEpisodeUUID(scenes_, episode_->episodeUUID());
    std::stable_sort(scenes_.begin(), scenes_.end(), sortBySortOrder<Scene>);

    QHash<QString, StripBoardDay *> dayByUUID;
    for (const auto &day : shootDays_)
        dayByUUID.insert(day->stripBoardDayUUID(), day.get());
    // The days in the order they were shot: report group, then date.
    QList<StripBoardDay *> dayOrder;
    for (const auto &day : shootDays_)
        dayOrder.append(day.get());
    QHash<QString, QDate> dates;
    for (StripBoardDay *day : dayOrder)
        dates.insert(day->stripBoardDayUUID(), p.dateForStripBoardDayUUID(day->stripBoardDayUUID()));
    std::stable_sort(dayOrder.begin(), dayOrder.end(), [&](StripBoardDay *a, StripBoardDay *b) {
        if (a->reportGroupNumber() != b->reportGroupNumber())
            return a->reportGroupNumber() < b->reportGroupNumber();
        return dates.value(a->stripBoardDayUUID()) < dates.value(b->stripBoardDayUUID());
    });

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

    // Script changes: added and cut on the shoot days, scripted away from them.
    RecordList<EighthsChanged> changes;
    p.retainEighthsChangedsForEpisodeUUID(changes, episode_->episodeUUID());
    Figures &f = figures_;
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
            continue;
        }
        const StripBoardDay *day = dayByUUID.value(change->stripBoardDayUUID());
        if (!day || day->reportGroupNumber() > reportGroup_)
            continue;
        const bool today = day->reportGroupNumber() == reportGroup_;
        qint64 &scenesAdded = today ? f.todayScenesAdded : f.previousScenesAdded;
        qint64 &eighthsAdded = today ? f.todayEighthsAdded : f.previousEighthsAdded;
        qint64 &scenesCut = today ? f.todayScenesCut : f.previousScenesCut;
        qint64 &eighthsCut = today ? f.todayEighthsCut : f.previousEighthsCut;
        switch (type) {
        case 1:
            ++scenesAdded;
            eighthsAdded += eighths;
            if (today)
                addedToday.insert(change->sceneNumber());
            break;
        case 2:
            ++scenesCut;
            eighthsCut += eighths;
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
            appendOnce(scenesAddedToday_, scene->sceneNumber());
        if (cutToday.contains(scene->sceneNumber()))
            appendOnce(scenesCutToday_, scene->sceneNumber());
    }

    // Every credit of the shoot days, a day at a time in the order they were shot, by scene.
    QHash<QString, QList<std::shared_ptr<SceneCredited>>> credits;
    for (StripBoardDay *day : dayOrder) {
        RecordList<SceneCredited> ofDay;
        p.retainSceneCreditedsForStripBoardDayUUID(ofDay, day->stripBoardDayUUID());
        for (const auto &credit : ofDay) {
            if (credit->eighthsCredited() == 0 && credit->secondsCredited() == 0)
                continue;
            credits[credit->sceneUUID()].append(credit);
        }
        p.releaseSceneCreditedsAlsoDeleting(ofDay, false);
    }

    const bool partials = p.settingValueForKey(kIncludePartials) == QStringLiteral("1");
    for (const auto &scene : scenes_) {
        const StripBoardDay *creditDay = scene->stripBoardDayCreditedUUID().isEmpty()
                                             ? nullptr
                                             : dayByUUID.value(scene->stripBoardDayCreditedUUID());
        const DayClass creditClass = creditDay ? classOf(*creditDay) : DayClass::Other;
        if (creditDay && creditClass == DayClass::Today)
            scenesFullyCredited_.append(scene);
        const auto &sceneCredits = credits.value(scene->sceneUUID());
        // The partial rows: credits of today's days of a scene not fully credited today.
        qint64 partialEighths = 0;
        qint64 partialSeconds = 0;
        bool creditedToday = false;
        for (const auto &credit : sceneCredits) {
            const StripBoardDay *day = dayByUUID.value(credit->stripBoardDayUUID());
            if (day && classOf(*day) == DayClass::Today) {
                creditedToday = true;
                partialEighths += credit->eighthsCredited();
                partialSeconds += credit->secondsCredited();
            }
        }
        if (creditedToday && !(creditDay && creditClass == DayClass::Today)) {
            scenesPartiallyCredited_.append(scene);
            partialToday_.insert(scene->sceneUUID(), {partialEighths, partialSeconds});
        }
        if (!scene->includedFlag())
            continue;
        const qint64 estimate = scene->estimatedRunningTime();
        if (partials) {
            if (creditDay && creditClass == DayClass::Today)
                ++f.todayScenesCredited;
            else if (creditDay && creditClass == DayClass::Earlier)
                ++f.previousScenesCredited;
            qint64 tE = 0, tS = 0, tT = 0, pE = 0, pS = 0, pT = 0, c = 0;
            const qsizetype n = sceneCredits.size();
            for (qsizetype k = 1; k <= n; ++k) {
                const SceneCredited &credit = *sceneCredits.at(k - 1);
                qint64 share = 0;
                if (!creditDay) {
                    share = credit.secondsCredited();
                } else {
                    // A fully credited scene earns its estimate over its days, the last taking what is left;
                    // no share goes below nothing or past the estimate.
                    const qint64 left = std::max<qint64>(0, estimate - c);
                    share = k == n ? left : std::clamp<qint64>(credit.secondsCredited(), 0, left);
                }
                c += share;
                const StripBoardDay *day = dayByUUID.value(credit.stripBoardDayUUID());
                const DayClass dayClass = day ? classOf(*day) : DayClass::Other;
                if (dayClass == DayClass::Today) {
                    tE += credit.eighthsCredited();
                    tS += credit.secondsCredited();
                    tT += share;
                } else if (dayClass == DayClass::Earlier) {
                    pE += credit.eighthsCredited();
                    pS += credit.secondsCredited();
                    pT += share;
                }
            }
            f.todayEighthsCredited += tE;
            f.todayERTSeconds += tT;
            f.todayARTSeconds += tS;
            f.previousEighthsCredited += pE;
            f.previousERTSeconds += pT;
            f.previousARTSeconds += pS;
            f.estimatedTimeNotCredited += estimate - c;
            f.eighthsNotCredited += scene->scriptedEighths() - tE - pE;
            continue;
        }
        if (scene->stripBoardDayCreditedUUID().isEmpty()) {
            f.estimatedTimeNotCredited += estimate;
            f.eighthsNotCredited += scene->scriptedEighths();
            continue;
        }
        if (!creditDay)
            continue;
        const auto seconds = qint64(std::trunc(scene->totalSecondsCredited()));
        if (creditClass == DayClass::Today) {
            ++f.todayScenesCredited;
            f.todayEighthsCredited += scene->totalEighthsCredited();
            f.todayARTSeconds += seconds;
            f.todayERTSeconds += estimate;
        } else if (creditClass == DayClass::Earlier) {
            ++f.previousScenesCredited;
            f.previousEighthsCredited += scene->totalEighthsCredited();
            f.previousARTSeconds += seconds;
            f.previousERTSeconds += estimate;
        } else if (creditClass == DayClass::Later) {
            f.estimatedTimeNotCredited += estimate;
            f.eighthsNotCredited += scene->scriptedEighths();
        }
    }

    // Setups, wild tracks and retakes, a day at a time.
    QHash<QString, std::shared_ptr<Scene>> sceneByUUID;
    for (const auto &scene : scenes_)
        sceneByUUID.insert(scene->sceneUUID(), scene);
    const auto inEpisode = [&](const Shot &shot, RecordList<ShotScene> &links) {
        p.retainShotScenesForShotUUID(links, shot.shotUUID());
        for (const auto &link : links) {
            const auto scene = sceneByUUID.value(link->sceneUUID());
            if (scene || (p.getSceneForUUID(link->sceneUUID()) &&
                          p.getSceneForUUID(link->sceneUUID())->episodeUUID() == episode_->episodeUUID()))
                return true;
        }
        return false;
    };
    RecordList<Scene> retaken;
    QList<CompleteClip *> absorbedToday;
    QList<RecordList<CompleteClip>> todayClips;
    for (const auto &day : shootDays_) {
        const DayClass dayClass = classOf(*day);
        if (dayClass != DayClass::Today && dayClass != DayClass::Earlier)
            continue;
        const bool today = dayClass == DayClass::Today;
        RecordList<CompleteClip> clips;
        p.retainCompleteClipsForStripBoardDayUUIDOfShotTypeIncludeIncompleteClipsCircleTakesOnly(
            clips, day->stripBoardDayUUID(), QStringLiteral("SHOT"), false, false);
        p.sortClipsForFaceSheet(clips);
        RecordList<CompleteClip> ofEpisode;
        for (const auto &clip : clips)
            if (clip->shot && clip->shot->episodeUUID() == episode_->episodeUUID())
                ofEpisode.append(clip);
        if (today) {
            todayClips.append(clips);
            setupsToday_ += setupWalk(ofEpisode, QStringLiteral("%1-%2"), absorbedToday);
        } else {
            QList<CompleteClip *> absorbed;
            f.previousSetups += setupWalk(ofEpisode, QStringLiteral("%1 %2"), absorbed).size();
            p.releaseCompleteClipsAlsoDeleting(clips, false);
        }
        RecordList<Shot> shots;
        p.retainShotsForStripBoardDayUUID(shots, day->stripBoardDayUUID());
        for (const auto &shot : shots) {
            RecordList<ShotScene> links;
            if (!inEpisode(*shot, links)) {
                p.releaseShotScenesAlsoDeleting(links, false);
                continue;
            }
            const QString type = shot->shotType().toUpper();
            if (type == QStringLiteral("WILD TRACK")) {
                if (today) {
                    ++f.todayWildTracks;
                    wildTracksToday_.append(shot);
                } else {
                    ++f.previousWildTracks;
                }
            } else if (type == QStringLiteral("RETAKE") && today) {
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
    f.todaySetups = setupsToday_.size();
    cameraRolls_ = ProductionProgress::cameraRollsForReportForStripBoardDayUUIDIncludeOtherUnits(
        p, reportDay.stripBoardDayUUID(), includeOtherUnits_);
    soundRolls_ = ProductionProgress::soundRollsForReportForStripBoardDayUUIDIncludeOtherUnits(
        p, reportDay.stripBoardDayUUID(), includeOtherUnits_);
    for (auto &clips : todayClips)
        p.releaseCompleteClipsAlsoDeleting(clips, false);
    QStringList retakeEntries;
    for (const auto &scene : retaken)
        retakeEntries.append(sceneLabel(*scene));
    retakes_ = retakeEntries.join(QStringLiteral(","));
    std::stable_sort(scenesFullyCredited_.begin(), scenesFullyCredited_.end(), sortBySortOrder<Scene>);
    std::stable_sort(scenesPartiallyCredited_.begin(), scenesPartiallyCredited_.end(),
                     sortBySortOrder<Scene>);
}

QString ReportProgressReportStyle1::sceneLabel(const Scene &scene) const
{
    if (totalEpisodes_ < 2)
        return scene.sceneNumber();
    const auto episode = production()->getEpisodeForUUID(scene.episodeUUID());
    return QStringLiteral("%1 (%2)").arg(scene.sceneNumber(), episode ? episode->episodeNumber() : QString());
}

QString ReportProgressReportStyle1::noteText(const StripBoardDayNote &note) const
{
    const auto record = production()->getNoteForUUID(note.noteUUID());
    return record ? record->note().trimmed() : QString();
}

QString ReportProgressReportStyle1::wildTrackText(const Shot &shot) const
{
    return QStringLiteral("%1 - %2").arg(shot.slates(), shot.description());
}

qint64 ReportProgressReportStyle1::projectedSeconds(qint64 eighthsShot, qint64 secondsShot,
                                                    qint64 eighthsNotCredited)
{
    if (eighthsShot == 0)
        return 0;
    // Seconds per eighth shot so far, over every eighth of the script.
    const double total = double(eighthsShot + eighthsNotCredited);
    return qint64(std::llround(total * double(secondsShot) / double(eighthsShot)));
}

QString ReportProgressReportStyle1::ratioText(qint64 eighthsShot, qint64 secondsShot)
{
    if (eighthsShot == 0)
        return QStringLiteral("0");
    const double minutes = double(secondsShot) / 60.0;
    const double pages = double(eighthsShot) * 0.125;
    return QString::asprintf("%f", minutes / pages);
}

qreal ReportProgressReportStyle1::bodyTopOfPage(int page) const
{
    const PrintInfo &info = printInfo();
    if (page == 0)
        return std::trunc(info.topMargin() + 72 + kSummaryHeight);
    return std::trunc(paperSize().height() * page + info.topMargin() + 72);
}

qreal ReportProgressReportStyle1::bottomLimit(int page) const
{
    return paperSize().height() * (page + 1) - printInfo().bottomMargin() - 40;
}

void ReportProgressReportStyle1::addHeader(ReportLayoutPass &pass, int page)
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
    drawText(pass, QRectF(x, top, 100, 20), dayLine, helvetica(10), Qt::AlignLeft);
    drawText(pass, QRectF(x, top + 20, 40, 20), QStringLiteral("Date:"), helvetica(10), Qt::AlignLeft);
    const QDate date = production()->dateForStripBoardDayUUID(day.stripBoardDayUUID());
    drawText(pass, QRectF(x + 30, top + 20, 70, 20),
             date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString(), helvetica(10),
             Qt::AlignLeft);
    // The participants line grows with its text; the body below keeps its place.
    drawText(pass, QRectF(L, top + 40, W - 2 * L, 30),
             ProductionProgress::progressReportParticipants(*production()), helvetica(10), Qt::AlignHCenter);
    if (page > 0) {
        QPainterPath rule;
        addLine(rule, L, top + 72, L + kBlockWidth, top + 72);
        strokeRules(pass, rule);
    }
}

void ReportProgressReportStyle1::nextPage(ReportLayoutPass &pass)
{
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
    pass.newPage();
    addHeader(pass, pass.page());
}

void ReportProgressReportStyle1::drawTimes(ReportLayoutPass &pass, qreal y0)
{
    const qreal L = printInfo().leftMargin();
    const QFont bold = boldFont();
    const QFont regular = regularFont();
    // The source day: the report day, or with other units the first day of its group of the same unit.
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
            const bool withoutUnit = reportUnitKey_.isEmpty();
            if ((!withoutUnit && key == reportUnitKey_) ||
                (withoutUnit && !key.isEmpty() && key == mainUnit) || (withoutUnit && inGroup == 1)) {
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
        {withColon(QStringLiteral("SOUND")), false, &StripBoardDay::soundWrapTime},
        {withColon(QStringLiteral("SCRIPT")), false, &StripBoardDay::scriptWrapTime},
    };
    qreal y = y0;
    for (const Row &row : rows) {
        if (row.heading) {
            drawText(pass, QRectF(L, y, 82, 11), row.label, fittedFont(row.label, bold, 82),
                     Qt::AlignHCenter);
        } else {
            drawText(pass, QRectF(L + 5, y, 50, 11), row.label, fittedFont(row.label, bold, 50),
                     Qt::AlignLeft);
            if (source) {
                const QString time = localizedTimeFromDate((source->*row.time)());
                drawText(pass, QRectF(L + 35, y, 45, 11), time, fittedFont(time, regular, 45),
                         Qt::AlignRight);
            }
        }
        y += 11;
    }
}

void ReportProgressReportStyle1::drawSummary(ReportLayoutPass &pass)
{
    const PrintInfo &info = printInfo();
    const qreal L = info.leftMargin();
    const qreal y0 = std::trunc(info.topMargin() + 72);
    const QFont bold = boldFont();
    const QFont regular = regularFont();
    QPainterPath grid;
    addLine(grid, L, y0, L + kBlockWidth, y0);
    addLine(grid, L, y0, L, y0 + kSummaryHeight);
    addLine(grid, L + kBlockWidth, y0, L + kBlockWidth, y0 + kSummaryHeight);
    addLine(grid, L, y0 + kSummaryHeight, L + kBlockWidth, y0 + kSummaryHeight);
    addLine(grid, L + 82, y0, L + 82, y0 + kSummaryHeight);
    addLine(grid, L + 82, y0 + 15, L + kBlockWidth, y0 + 15);
    for (int dy = 30; dy <= 135; dy += 15)
        addLine(grid, L + 82, y0 + dy, L + kBlockWidth, y0 + dy);
    for (qreal x : {131, 166, 202})
        addLine(grid, L + x, y0, L + x, y0 + 135);
    for (qreal x : {242, 272, 302, 338, 368, 418, 454, 504})
        addLine(grid, L + x, y0, L + x, y0 + 60);
    addLine(grid, L + 282, y0 + 135, L + 282, y0 + kSummaryHeight);

    // A figure too wide for its cell is set smaller, the cell keeps its place.
    const auto cell = [&](qreal x, qreal y, qreal width, const QString &text, const QFont &font, int align) {
        drawText(pass, QRectF(L + x, y0 + y, width, 15), text, fittedFont(text, font, width), align);
    };
    const auto heading = [&](qreal x, qreal width, const QString &text) {
        cell(x, 2, width, text, bold, Qt::AlignHCenter);
    };
    heading(131, 35, localized(QStringLiteral("PAGES")));
    heading(166, 36, localized(QStringLiteral("SCENES")));
    heading(202, 40, localized(QStringLiteral("SETUPS")));
    heading(242, 30, localized(QStringLiteral("ERT")));
    heading(272, 30, localized(QStringLiteral("ART")));
    heading(302, 36, QStringLiteral("+/-"));
    heading(338, 30, localized(QStringLiteral("WILDS")));
    heading(368, 50, QStringLiteral("(+)%1:").arg(localized(QStringLiteral("SCENES"))));
    heading(418, 36, QStringLiteral("(+)%1:").arg(localized(QStringLiteral("PGS"))));
    heading(454, 50, QStringLiteral("(-)%1:").arg(localized(QStringLiteral("SCENES"))));
    heading(504, 36, QStringLiteral("(-)%1:").arg(localized(QStringLiteral("PGS"))));
    const QString labels[] = {localized(QStringLiteral("TODAY")),   localized(QStringLiteral("PREVIOUS")),
                              localized(QStringLiteral("TODATE")),  localized(QStringLiteral("SCRIPTED")),
                              QStringLiteral("(+) 1/8ths"),         QStringLiteral("(-) 1/8ths"),
                              localized(QStringLiteral("CURRENT")), localized(QStringLiteral("REMAINING"))};
    for (int row = 0; row < 8; ++row)
        cell(86, 17 + 15 * row, 45, labels[row], bold, Qt::AlignLeft);
    const QString lowerLabels[] = {withColon(QStringLiteral("ADDEDTODAY")),
                                   withColon(QStringLiteral("CUTTODAY")),
                                   withColon(QStringLiteral("CAMROLLS")), withColon(QStringLiteral("SOUND")),
                                   withColon(QStringLiteral("RETAKES"))};
    for (int row = 0; row < 5; ++row)
        cell(205, 62 + 15 * row, 80, lowerLabels[row], bold, Qt::AlignLeft);
    cell(82, 135, 200, localized(QStringLiteral("PROJECTEDRUNNINGTIME")), bold, Qt::AlignHCenter);
    cell(88, 154, 30, withColon(QStringLiteral("MIN")), bold, Qt::AlignLeft);
    cell(188, 154, 30, withColon(QStringLiteral("PAGES")), bold, Qt::AlignLeft);
    cell(88, 165, 30, withColon(QStringLiteral("RATIO")), bold, Qt::AlignLeft);
    cell(176, 165, 20, QStringLiteral("X"), bold, Qt::AlignLeft);
    cell(236, 165, 20, QStringLiteral("="), bold, Qt::AlignLeft);
    cell(282, 135, 258, localized(QStringLiteral("ALTPROJECTEDRUNNINGTIME")), bold, Qt::AlignHCenter);
    cell(302, 165, 40, withColon(QStringLiteral("CREDITED")), bold, Qt::AlignLeft);
    cell(382, 165, 60, QStringLiteral("+ %1:").arg(localized(QStringLiteral("REMAINING"))), bold,
         Qt::AlignLeft);
    cell(482, 165, 40, QStringLiteral("="), bold, Qt::AlignLeft);

    drawTimes(pass, y0);

    const Figures &f = figures_;
    const auto pages = [](qint64 eighths) { return stringWithPages(eighths); };
    const auto minSec = [](qint64 seconds) { return stringWithMinSec(seconds); };
    const auto count = [](qint64 n) { return QString::number(n); };
    struct Line {
        qint64 eighths, scenes, setups, ert, art, wilds, scenesAdded, eighthsAdded, scenesCut, eighthsCut;
    };
    const Line today{f.todayEighthsCredited, f.todayScenesCredited, f.todaySetups,      f.todayERTSeconds,
                     f.todayARTSeconds,      f.todayWildTracks,     f.todayScenesAdded, f.todayEighthsAdded,
                     f.todayScenesCut,       f.todayEighthsCut};
    const Line previous{f.previousEighthsCredited, f.previousScenesCredited, f.previousSetups,
                        f.previousERTSeconds,      f.previousARTSeconds,     f.previousWildTracks,
                        f.previousScenesAdded,     f.previousEighthsAdded,   f.previousScenesCut,
                        f.previousEighthsCut};
    const Line toDate{today.eighths + previous.eighths,
                      today.scenes + previous.scenes,
                      today.setups + previous.setups,
                      today.ert + previous.ert,
                      today.art + previous.art,
                      today.wilds + previous.wilds,
                      today.scenesAdded + previous.scenesAdded,
                      today.eighthsAdded + previous.eighthsAdded,
                      today.scenesCut + previous.scenesCut,
                      today.eighthsCut + previous.eighthsCut};
    int row = 0;
    for (const Line *line : {&today, &previous, &toDate}) {
        const qreal y = 17 + 15 * row++;
        cell(131, y, 33, pages(line->eighths), regular, Qt::AlignRight);
        cell(166, y, 33, count(line->scenes), regular, Qt::AlignRight);
        cell(202, y, 38, count(line->setups), regular, Qt::AlignRight);
        cell(242, y, 28, minSec(line->ert), regular, Qt::AlignRight);
        cell(272, y, 28, minSec(line->art), regular, Qt::AlignRight);
        cell(302, y, 34, minSec(line->art - line->ert), regular, Qt::AlignRight);
        cell(338, y, 28, count(line->wilds), regular, Qt::AlignRight);
        cell(368, y, 50, count(line->scenesAdded), regular, Qt::AlignHCenter);
        cell(418, y, 34, pages(line->eighthsAdded), regular, Qt::AlignRight);
        cell(454, y, 50, count(line->scenesCut), regular, Qt::AlignHCenter);
        cell(504, y, 34, pages(line->eighthsCut), regular, Qt::AlignRight);
    }
    const qint64 currentEighths = f.scriptedEighths + toDate.eighthsAdded - toDate.eighthsCut;
    const qint64 currentScenes = f.scriptedScenes + toDate.scenesAdded - toDate.scenesCut;
    const qint64 lower[5][2] = {{f.scriptedEighths, f.scriptedScenes},
                                {toDate.eighthsAdded, toDate.scenesAdded},
                                {toDate.eighthsCut, toDate.scenesCut},
                                {currentEighths, currentScenes},
                                {currentEighths - toDate.eighths, currentScenes - toDate.scenes}};
    // The lower rows' texts, each in the room right of its label; a text too long for one line is set
    // smaller down to the floor and wraps under the block's frame rather than being cut.
    const QString lowerTexts[5] = {scenesAddedToday_, scenesCutToday_, cameraRolls_, soundRolls_, retakes_};
    const qreal lowerX[5] = {267, 256, 250, 242, 252};
    for (int i = 0; i < 5; ++i) {
        const qreal y = 62 + 15 * i;
        cell(131, y, 33, pages(lower[i][0]), regular, Qt::AlignRight);
        cell(166, y, 33, count(lower[i][1]), regular, Qt::AlignRight);
        // The text starts clear of its label, however long the label's translation.
        const qreal x =
            std::max(lowerX[i], 205 + std::ceil(QFontMetricsF(bold).horizontalAdvance(lowerLabels[i])) + 3);
        const qreal width = kBlockWidth - 2 - x;
        cell(x, y, width, lowerTexts[i], i == 2 ? systemFont(8) : regular, Qt::AlignLeft);
    }

    const qint64 eighthsShot = toDate.eighths;
    const qint64 secondsShot = toDate.art;
    cell(118, 154, 40, minSec(secondsShot), regular, Qt::AlignRight);
    cell(228, 154, 40, pages(eighthsShot), regular, Qt::AlignRight);
    cell(118, 165, 40, ratioText(eighthsShot, secondsShot), regular, Qt::AlignRight);
    cell(190, 165, 30, pages(eighthsShot + f.eighthsNotCredited), regular, Qt::AlignRight);
    if (eighthsShot == 0)
        cell(246, 165, 20, minSec(f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    else
        cell(246, 165, 30, minSec(projectedSeconds(eighthsShot, secondsShot, f.eighthsNotCredited)), regular,
             Qt::AlignRight);
    cell(337, 165, 30, minSec(secondsShot), regular, Qt::AlignRight);
    cell(442, 165, 30, minSec(f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    cell(497, 165, 30, minSec(secondsShot + f.estimatedTimeNotCredited), regular, Qt::AlignRight);
    strokeRules(pass, grid);
}

void ReportProgressReportStyle1::layoutListBlock(ReportLayoutPass &pass, Walk &walk)
{
    const qreal L = printInfo().leftMargin();
    const int p = pass.page();
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal line = lineHeight(regular);
    const qsizetype nf = scenesFullyCredited_.size() - walk.fully;
    const qsizetype np = scenesPartiallyCredited_.size() - walk.partial;
    const qsizetype ns = setupsToday_.size() - walk.setup;
    qreal wildHeight = 15;
    for (qsizetype i = walk.wild; i < wildTracksToday_.size(); ++i)
        wildHeight =
            std::trunc(wildHeight + heightOfText(wildTrackText(*wildTracksToday_.at(i)), regular, 151));
    qreal height =
        std::max({qreal(12 * nf + 27), qreal(12 * np + 15), qreal(12 * (ns / 2 + 1) + 15), wildHeight});
    const qreal top = bodyTopOfPage(p);
    qreal bottom = top + std::max<qreal>(0, height);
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

    for (qsizetype i = 0; walk.fully < scenesFullyCredited_.size(); ++i) {
        const qreal y = top + 27 + 12 * i;
        if (i > 0 && y + 12 > bottom)
            break;
        const Scene &scene = *scenesFullyCredited_.at(walk.fully++);
        const auto seconds = qint64(std::trunc(scene.totalSecondsCredited()));
        cell(4, y, 30, sceneLabel(scene), Qt::AlignLeft);
        cell(34, y, 30, stringWithPages(scene.totalEighthsCredited()), Qt::AlignRight);
        cell(65, y, 30, stringWithMinSec(scene.estimatedRunningTime()), Qt::AlignRight);
        cell(95, y, 30, stringWithMinSec(seconds), Qt::AlignRight);
        cell(125, y, 30, stringWithMinSec(seconds - scene.estimatedRunningTime()), Qt::AlignRight);
    }
    for (qsizetype i = 0; walk.partial < scenesPartiallyCredited_.size(); ++i) {
        const qreal y = top + 15 + 12 * i;
        if (i > 0 && y + 12 > bottom)
            break;
        const Scene &scene = *scenesPartiallyCredited_.at(walk.partial++);
        const auto figures = partialToday_.value(scene.sceneUUID());
        cell(161, y, 80,
             QStringLiteral("%1: %2 - %3")
                 .arg(sceneLabel(scene), stringWithPages(figures.first), stringWithMinSec(figures.second)),
             Qt::AlignLeft);
    }
    {
        qreal y = top + 15;
        int column = 0;
        while (walk.setup < setupsToday_.size()) {
            cell(245 + 70 * column, y, 70, setupsToday_.at(walk.setup++), Qt::AlignLeft);
            if (y + 24 > bottom) {
                if (column == 1)
                    break;
                column = 1;
                y = top + 15;
            } else {
                y += 12;
            }
        }
    }
    {
        qreal y = top + 15;
        while (walk.wild < wildTracksToday_.size()) {
            const QStringList lines =
                wrappedLines(wildTrackText(*wildTracksToday_.at(walk.wild)), regular, 151);
            const qsizetype left = lines.size() - walk.wildLine;
            const qreal h = heightOfLines(left, regular);
            if (y + h > bottom) {
                // A wild track taller than a whole block goes on over the pages, split at a line.
                const bool atTop = y <= top + 15;
                const auto fit = qsizetype((bottom - y) / line);
                if (!atTop || fit < 1)
                    break;
                drawLines(pass, QRectF(L + 398, y, 151, fit * line), lines, walk.wildLine, fit, regular,
                          Qt::AlignLeft);
                walk.wildLine += fit;
                break;
            }
            drawLines(pass, QRectF(L + 398, y, 151, h), lines, walk.wildLine, left, regular, Qt::AlignLeft);
            walk.wildLine = 0;
            ++walk.wild;
            y = std::trunc(y + h);
        }
    }
    QPainterPath frame;
    for (qreal x : {0, 157, 239, 392, 540})
        addLine(frame, L + x, top, L + x, bottom);
    addLine(frame, L, bottom, L + kBlockWidth, bottom);
    strokeRules(pass, frame);
    walk.anyBlock = true;
    walk.blockBottom = bottom;
}

void ReportProgressReportStyle1::layout(ReportLayoutPass &pass)
{
    includedOnPageNumber_.clear();
    // Without a production, a day or an episode there is nothing to report: one page with its footer.
    if (!production() || !shootDay() || !episode_) {
        addReportPageNumber(pass, rectForReportPageNumber(0), 0);
        return;
    }
    addHeader(pass, 0);
    if (pass.painter())
        drawSummary(pass);
    const QFont regular = regularFont();
    const QFont bold = boldFont();
    const qreal L = printInfo().leftMargin();
    Walk walk;
    const auto listsLeft = [&] {
        return walk.fully < scenesFullyCredited_.size() || walk.partial < scenesPartiallyCredited_.size() ||
               walk.setup < setupsToday_.size() || walk.wild < wildTracksToday_.size();
    };
    for (;;) {
        pass.checkpoint(walk);
        if (!listsLeft())
            break;
        if (walk.anyBlock)
            nextPage(pass);
        layoutListBlock(pass, walk);
    }
    qreal yw = walk.anyBlock ? walk.blockBottom : bodyTopOfPage(0);
    if (yw + 18 >= bottomLimit(pass.page())) {
        nextPage(pass);
        yw = bodyTopOfPage(pass.page());
    }
    drawText(pass, QRectF(L + 3, yw + 3, 50, 15), withColon(QStringLiteral("WEATHER")), bold, Qt::AlignLeft);
    const QString weather = shootDay()->weatherNotes();
    // The weather row grows with its text.
    const qreal weatherHeight = std::max<qreal>(18, std::ceil(heightOfText(weather, regular, 486)) + 3);
    drawText(pass, QRectF(L + 53, yw + 3, 486, weatherHeight - 3), weather, regular, Qt::AlignLeft);
    if (QPainter *painter = pass.painter()) {
        painter->save();
        painter->setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter->drawRect(QRectF(L, yw, kBlockWidth, weatherHeight));
        painter->restore();
    }
    yw += weatherHeight - 18;
    walk.weatherAdded = true;

    const qreal noteWidth = paperSize().width() - printInfo().leftMargin() - printInfo().rightMargin() - 20;
    bool anyNote = false;
    for (const auto &note : productionNotes_)
        anyNote = anyNote || !noteText(*note).isEmpty();
    const QString label = withColon(QStringLiteral("NOTES")).toUpper();
    if (!anyNote) {
        if (yw + 33 < bottomLimit(pass.page()))
            drawText(pass, QRectF(L + 3, yw + 21, 50, 15), label, bold, Qt::AlignLeft);
        addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
        return;
    }
    if (yw + 42 > bottomLimit(pass.page())) {
        nextPage(pass);
        yw = bodyTopOfPage(pass.page());
    }
    drawText(pass, QRectF(L + 3, yw + 18, 50, 12), label, bold, Qt::AlignLeft);
    walk.notesLabelAdded = true;
    walk.y = yw + 30;
    const qreal line = lineHeight(regular);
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
        const QColor color = record ? colorFromColorString(record->textColor()) : QColor();
        if (walk.y + h >= bottom) {
            const bool atTop = walk.y <= bodyTopOfPage(pass.page()) + 30;
            const auto fit = qsizetype((bottom - walk.y) / line);
            if (walk.noteLine == 0 && !atTop &&
                heightOfLines(lines.size(), regular) < bottom - bodyTopOfPage(0)) {
                nextPage(pass);
                walk.y = bodyTopOfPage(pass.page());
                continue;
            }
            // A note taller than what a page holds goes on over the next, split at a line.
            if (fit >= 1) {
                if (walk.noteLine == 0)
                    includedOnPageNumber_.insert(note.noteUUID(), pass.page() + 1);
                drawLines(pass, QRectF(L + 20, walk.y, noteWidth, fit * line), lines, walk.noteLine, fit,
                          regular, Qt::AlignLeft, color.isValid() ? color : QColor(Qt::black));
                walk.noteLine += fit;
            }
            nextPage(pass);
            walk.y = bodyTopOfPage(pass.page());
            continue;
        }
        if (walk.noteLine == 0)
            includedOnPageNumber_.insert(note.noteUUID(), pass.page() + 1);
        drawLines(pass, QRectF(L + 20, walk.y, noteWidth, h), lines, walk.noteLine, left, regular,
                  Qt::AlignLeft, color.isValid() ? color : QColor(Qt::black));
        walk.y = std::trunc(walk.y + h);
        walk.noteLine = 0;
        ++walk.note;
    }
    addReportPageNumber(pass, rectForReportPageNumber(pass.page()), pass.page());
}
