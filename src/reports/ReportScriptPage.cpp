// The lined script page: what it gathers, how its text is measured and placed, and the walk over its paper
// pages.

#include "reports/ReportScriptPage.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/production/EpisodeCoverage.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/CameraType.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPage.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/CourierTextHeight.h"
#include "platform/util/StringUtil.h"
#include "platform/util/TextFit.h"
#include "reports/ReportPageFrame.h"
#include "reports/ReportScriptPageWalk.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// The format whose left edge a part type takes.
qint64 formatOfPartType(qint64 type)
{
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
        return type;
    case 5:
    case 8:
        return 2;
    default:
        return 0;
    }
}

// A scene's neighbours in the episode's running order (by sort order, then as stored): the last current scene
// before it and the first after it, each found through the episode's running-order index. Asked only for the
// scenes whose act or line needs them.
std::pair<std::shared_ptr<Scene>, std::shared_ptr<Scene>>
neighboursOf(Production &production, const QString &episodeUUID, const Scene &scene)
{
    const auto nearest = [&](const QString &sql) -> std::shared_ptr<Scene> {
        Statement st = production.database()->prepare(sql);
        st.bindText(1, episodeUUID);
        st.bindInteger(2, scene.sortOrder());
        return st.step() ? production.getSceneForUUID(st.text(0)) : nullptr;
    };
    return {nearest(QStringLiteral("SELECT SceneUUID FROM tblScene WHERE EpisodeUUID = ?1 AND SortOrder < ?2 "
                                   "AND DeletedFlag = 0 AND CurrentVersionFlag = 1 ORDER BY SortOrder DESC, "
                                   "rowid DESC LIMIT 1")),
            nearest(QStringLiteral("SELECT SceneUUID FROM tblScene WHERE EpisodeUUID = ?1 AND SortOrder > ?2 "
                                   "AND DeletedFlag = 0 AND CurrentVersionFlag = 1 ORDER BY SortOrder, rowid "
                                   "LIMIT 1"))};
}

// The records of T whose `column` holds one of `keys`, read at once in the order stored and given by key
// (each raised once, as by one reading per key).
template <class T>
QHash<QString, RecordList<T>> retainByKey(Production &production, const QString &column,
                                          const QStringList &keys, QString (T::*keyOf)() const)
{
    QHash<QString, RecordList<T>> byKey;
    if (keys.isEmpty())
        return byKey;
    QVariantList values;
    for (const QString &key : keys)
        values << key;
    RecordList<T> all;
    retainRecords(production.database(), all,
                  QStringLiteral("%1 IN (%2)")
                      .arg(column, QStringList(keys.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                  values, QStringLiteral("rowid"));
    for (const auto &record : std::as_const(all))
        byKey[((*record).*keyOf)()] << record;
    return byKey;
}

} // namespace

// initWithProduction:shootDay:scriptPage:sceneUUID:includeLinesAndNotes:version:printInfo:forEpisodeUUID:
ReportScriptPage::ReportScriptPage(std::shared_ptr<Production> production,
                                   std::shared_ptr<StripBoardDay> shootDay,
                                   std::shared_ptr<ScriptPage> scriptPage, const QString &,
                                   bool includeLinesAndNotes, qint64 version, const PrintInfo &printInfo,
                                   const QString &, const LinedScriptRun *run)
    : PagedReportView(printInfo), production_(std::move(production)), shootDay_(std::move(shootDay)),
      scriptPage_(std::move(scriptPage)), includeLinesAndNotes_(includeLinesAndNotes), version_(version)
{
    // The many small reads of the page share one read of the file.
    Transaction reading(production_->database());
    const QString episodeUUID = scriptPage_ ? scriptPage_->episodeUUID() : QString();
    if (run && run->episodeUUID() != episodeUUID)
        run = nullptr;
    if (run) {
        scriptRevision_ = run->scriptRevision();
        episode_ = run->episode();
        totalEpisodes_ = run->totalEpisodes();
        settings_ = run->settings();
    } else {
        scriptRevision_ = production_->latestScriptRevisionForEpisodeUUID(episodeUUID);
        episode_ = production_->getEpisodeForUUID(episodeUUID);
        totalEpisodes_ = production_->totalEpisodes();
        settings_ = LinedScriptSettings::read(*production_);
    }
    watermark_ = scriptRevision_ ? scriptRevision_->watermark() : QString();

    // The geometry of the formats, read once.
    for (qint64 type : {1, 2, 3, 4, 13}) {
        const auto element = production_->scriptElementForPartType(type);
        leftIndents_.insert(type, element ? element->leftIndent() * 72.0 : 0.0);
    }
    const qreal headingLeft = leftIndents_.value(1);
    shift_ = headingLeft < 110 ? 110 - headingLeft : 0;
    actionWidth_ = production_->widthForElement(QStringLiteral("Action"));
    dialogueWidth_ = production_->widthForElement(QStringLiteral("Dialogue"));
    headingWidth_ = production_->widthForElement(QStringLiteral("Scene Heading"));
    transitionWidth_ = production_->widthForElement(QStringLiteral("Transition"));

    gatherParts(run);
    if (includeLinesAndNotes_) {
        gatherNotes(run);
        gatherCameraLines(run);
    }
    reading.commit();
}

PrintedPages ReportScriptPage::printPages(QPainter &painter, const std::function<bool(int page)> &wanted,
                                          const std::function<bool()> &nextSheet, int counted,
                                          const std::function<bool()> &firstSheet)
{
    Transaction reading(production_->database());
    const PrintedPages printed = PagedReportView::printPages(painter, wanted, nextSheet, counted, firstSheet);
    reading.commit();
    return printed;
}

ReportScriptPage::PaperPage ReportScriptPage::paperPage(int page)
{
    // Counting lays every page out, once while the layout holds.
    pageCount();
    return paperPages_.value(page);
}

ReportScriptPage::~ReportScriptPage()
{
    for (Note &note : notes_) {
        RecordList<ActionNote> list{note.actionNote};
        production_->releaseActionNotesAlsoDeleting(list, false);
    }
    for (Note &change : changes_) {
        RecordList<DialogChange> list{change.dialogChange};
        production_->releaseDialogChangesAlsoDeleting(list, false);
    }
    production_->releaseScriptPartsAlsoDeleting(heldParts_, false);
    production_->releaseScenesAlsoDeleting(scenesOnThisPage_, false);
}

qint64 ReportScriptPage::tempScriptPartID(const QList<std::shared_ptr<ScriptPart>> &parts)
{
    qint64 smallest = 0;
    for (const auto &part : parts) {
        // A text that does not begin with a number counts 0.
        const QString uuid = part->scriptPartUUID();
        qsizetype end = 0;
        if (end < uuid.size() && (uuid.at(end) == QLatin1Char('-') || uuid.at(end) == QLatin1Char('+')))
            ++end;
        while (end < uuid.size() && uuid.at(end).isDigit())
            ++end;
        smallest = std::min(smallest, uuid.left(end).toLongLong());
    }
    return smallest - 1;
}

void ReportScriptPage::gatherParts(const LinedScriptRun *run)
{
    if (!scriptPage_)
        return;
    const QString pageNumber = scriptPage_->pageNumber();
    if (run)
        holdRecords(scenesOnThisPage_, run->scenesOnPage(pageNumber));
    else
        production_->retainScenesForScriptPagesInEpisodeUUID(scenesOnThisPage_, {scriptPage_},
                                                             scriptPage_->episodeUUID());
    std::stable_sort(scenesOnThisPage_.begin(), scenesOnThisPage_.end(), sortBySortOrder<Scene>);
    const auto actPart = [](const Scene &scene, qint64 id, const QString &text, const QString &page) {
        auto part = std::make_shared<ScriptPart>();
        part->setScriptPartUUID(QString::number(id));
        part->setPartType(6);
        part->setScriptText(text);
        part->setSceneUUID(scene.sceneUUID());
        part->setPageNumber(page);
        return part;
    };
    // The scenes' parts in one reading.
    QStringList sceneUUIDs;
    for (const auto &scene : std::as_const(scenesOnThisPage_))
        sceneUUIDs << scene->sceneUUID();
    QHash<QString, RecordList<ScriptPart>> partsOfScene;
    if (!run)
        partsOfScene =
            retainByKey(*production_, QStringLiteral("SceneUUID"), sceneUUIDs, &ScriptPart::sceneUUID);
    for (const auto &scene : std::as_const(scenesOnThisPage_)) {
        RecordList<ScriptPart> fetched;
        if (run)
            holdRecords(fetched, run->partsOfScene(scene->sceneUUID()));
        else
            fetched = partsOfScene.take(scene->sceneUUID());
        std::stable_sort(fetched.begin(), fetched.end(), sortByPageOrder<ScriptPart>);
        QList<std::shared_ptr<ScriptPart>> parts(fetched.begin(), fetched.end());
        const QString act = scene->act();
        if (!act.isEmpty()) {
            const auto [previous, next] = *neighbours_.insert(
                scene->sceneUUID(), neighboursOf(*production_, scriptPage_->episodeUUID(), *scene));
            if (!previous || previous->act() != act)
                parts.prepend(actPart(*scene, tempScriptPartID(parts), act, scene->scriptPageNumber()));
            if (!next || next->act() != act) {
                const QString last = parts.isEmpty() ? scene->scriptPageNumber() : parts.last()->pageNumber();
                parts.append(actPart(*scene, tempScriptPartID(parts),
                                     QStringLiteral("%1 %2").arg(localized(QStringLiteral("ENDOF")), act),
                                     last));
            }
        }
        // An omitted scene prints its heading alone.
        for (const auto &part : std::as_const(parts)) {
            if (scene->includedFlag() || part->partType() == 1) {
                partIndex_.insert(part->scriptPartUUID(), int(allParts_.size()));
                allParts_ << part;
            }
        }
        heldParts_ << fetched;
    }
    for (int i = 0; i < allParts_.size(); ++i) {
        const ScriptPart &part = *allParts_.at(i);
        if (part.pageNumber() == pageNumber)
            pagePartIndexes_ << i;
        if (part.partType() != 6)
            lastPartOfScene_.insert(part.sceneUUID(), i);
    }
}

namespace {

// Hands on each of a part's notes or changes, in order, that is printed on the lined script with the slates
// and takes it names; lets go of the others.
template <class T, class Before, class SlatesOf, class Release, class Take>
void forEachMarkOnLines(RecordList<T> fetched, Before before, SlatesOf slatesOf, Release release, Take take)
{
    std::stable_sort(fetched.begin(), fetched.end(), before);
    for (const auto &record : std::as_const(fetched)) {
        const QString slates = record->includeOnLinedScriptFlag() == 1 ? slatesOf(*record) : QString();
        if (slates.isEmpty()) {
            RecordList<T> one{record};
            release(one);
            continue;
        }
        take(record, slates);
    }
}

} // namespace

void ReportScriptPage::gatherNotes(const LinedScriptRun *run)
{
    // The notes and changes of the page's parts in one reading each, or from the run's.
    QStringList partUUIDs;
    for (int index : std::as_const(pagePartIndexes_))
        partUUIDs << allParts_.at(index)->scriptPartUUID();
    QHash<QString, RecordList<ActionNote>> notesOfPart;
    if (settings_.showActionNotes && !run)
        notesOfPart = retainByKey(*production_, QStringLiteral("ScriptPartUUID"), partUUIDs,
                                  &ActionNote::scriptPartUUID);
    QHash<QString, RecordList<DialogChange>> changesOfPart;
    if (settings_.showDialogueChanges && !run)
        changesOfPart = retainByKey(*production_, QStringLiteral("ScriptPartUUID"), partUUIDs,
                                    &DialogChange::scriptPartUUID);
    // A part's notes or changes, from the run or the page's own reading.
    const auto fetchedFor = [run](auto &ofPart, auto ofPartInRun, const QString &partUUID) {
        std::remove_cvref_t<decltype(ofPart.take(partUUID))> fetched;
        if (run)
            holdRecords(fetched, (run->*ofPartInRun)(partUUID));
        else
            fetched = ofPart.take(partUUID);
        return fetched;
    };
    for (int index : std::as_const(pagePartIndexes_)) {
        const auto &part = allParts_.at(index);
        const QString sceneUUID = part->sceneUUID();
        if (settings_.showActionNotes) {
            forEachMarkOnLines(
                fetchedFor(notesOfPart, &LinedScriptRun::actionNotesOfPart, part->scriptPartUUID()),
                Production::sortByScriptPartLinkLocation,
                [&](const ActionNote &note) {
                    return run ? run->slatesTakesForActionNote(note, sceneUUID)
                               : production_->slatesTakesForActionNoteSceneUUID(note, sceneUUID);
                },
                [this](RecordList<ActionNote> &unused) {
                    production_->releaseActionNotesAlsoDeleting(unused, false);
                },
                [&](const std::shared_ptr<ActionNote> &note, const QString &slates) {
                    Note entry;
                    entry.actionNote = note;
                    entry.uuid = note->actionNoteUUID();
                    entry.part = index;
                    entry.slatesTakes = slates;
                    entry.text =
                        note->changeType() == 2 ? localized(QStringLiteral("OMITTED")) : note->note();
                    entry.color = note->firstShotFlag() == 1 ? settings_.firstShotActionNoteColor
                                                             : settings_.actionNoteColor;
                    notes_.push_back(entry);
                });
        }
        if (settings_.showDialogueChanges) {
            forEachMarkOnLines(
                fetchedFor(changesOfPart, &LinedScriptRun::dialogChangesOfPart, part->scriptPartUUID()),
                Production::sortByScriptPartVersionLinkLocation,
                [&](const DialogChange &change) {
                    return run ? run->slatesTakesForDialogChange(change, sceneUUID)
                               : production_->slatesTakesForDialogChangeSceneUUID(change, sceneUUID);
                },
                [this](RecordList<DialogChange> &unused) {
                    production_->releaseDialogChangesAlsoDeleting(unused, false);
                },
                [&](const std::shared_ptr<DialogChange> &change, const QString &slates) {
                    Note entry;
                    entry.dialogChange = change;
                    entry.uuid = change->dialogChangeUUID();
                    entry.part = index;
                    entry.slatesTakes = slates;
                    QColor color = Qt::black; // a kind without a colour of its own is boxed in black
                    switch (change->changeType()) {
                    case -1:
                        color = settings_.scriptedDialogueColor;
                        entry.text = change->dialog();
                        break;
                    case 1:
                        color = settings_.alternateDialogueColor;
                        entry.text = change->dialog();
                        break;
                    case 2:
                        color = settings_.omittedDialogueColor;
                        entry.text = change->linkWord();
                        break;
                    case 3:
                        color = settings_.insertedDialogueColor;
                        entry.text =
                            QStringLiteral("     %1\n%2").arg(change->characterName(), change->dialog());
                        break;
                    default:
                        entry.text = change->dialog();
                        break;
                    }
                    entry.color = color.isValid() ? color : QColor(Qt::black);
                    changes_.push_back(entry);
                });
        }
    }
    for (Note &note : notes_)
        if (!note.color.isValid())
            note.color = Qt::black;
}

void ReportScriptPage::gatherCameraLines(const LinedScriptRun *run)
{
    if (pagePartIndexes_.isEmpty())
        return;
    const int first = pagePartIndexes_.first();
    const QString pageNumber = scriptPage_->pageNumber();
    QSet<QString> pageParts;
    for (int index : std::as_const(pagePartIndexes_))
        pageParts.insert(allParts_.at(index)->scriptPartUUID());
    const auto isLinePart = [](qint64 type) {
        return type == 1 || type == 2 || type == 3 || type == 4 || type == 13;
    };

    QHash<QString, size_t> byUUID;
    // The coverage of the page's scenes, scene by scene: from the episode's when it holds them all, else in
    // one reading.
    SceneCoverageList &coverage = coverage_;
    QStringList sceneUUIDs;
    bool fromEpisode = run != nullptr;
    for (const auto &scene : std::as_const(scenesOnThisPage_)) {
        sceneUUIDs << scene->sceneUUID();
        fromEpisode = fromEpisode && run->coverage().appendCoverageOfScene(coverage, scene->sceneUUID());
    }
    if (!fromEpisode) {
        coverage.clear();
        production_->getSceneCoverageForSceneUUIDsExcludeShotUUID(coverage, sceneUUIDs, QString());
    }
    qsizetype partCount = 0;
    for (const auto &record : std::as_const(coverage))
        partCount += record->cameraLineParts.size();
    lineParts_.reserve(size_t(partCount)); // the lines point into it: it never grows after
    for (const auto &record : std::as_const(coverage)) {
        const auto scene = sceneForUUID(record->sceneUUID);
        auto it = byUUID.constFind(record->cameraLineUUID);
        if (it == byUUID.constEnd()) {
            Line line;
            line.cameraLineUUID = record->cameraLineUUID;
            line.slate = record->slate;
            line.shotLookDescription = record->shotLookDescription;
            line.cameraTypeUUID = record->cameraTypeUUID;
            // Each camera type is read once for the page.
            auto type = cameraTypes_.constFind(record->cameraTypeUUID);
            if (type == cameraTypes_.constEnd())
                type = cameraTypes_.insert(record->cameraTypeUUID,
                                           run ? run->cameraType(record->cameraTypeUUID)
                                               : production_->getCameraTypeForUUID(record->cameraTypeUUID));
            if (*type) {
                line.cameraTypeDescription = (*type)->title();
                line.cameraTypeColor = (*type)->lineColor();
            }
            line.lineColor = record->cameraLineColor;
            line.takeNumber = record->takeNumber;
            line.zone = record->zone;
            line.isWildTrack = record->isWildTrack;
            it = byUUID.insert(record->cameraLineUUID, lines_.size());
            lines_.push_back(std::move(line));
        }
        Line &line = lines_[*it];
        // The parts as the page reads them: each knows its scene.
        for (qsizetype q = 0; q < record->cameraLineParts.size(); ++q) {
            // A line that runs on into the next scene is drawn by where that scene begins.
            if (!record->cameraLineParts.at(q).extendedIntoSceneUUID.isEmpty() && scene &&
                !neighbours_.contains(record->sceneUUID))
                neighbours_.insert(record->sceneUUID,
                                   neighboursOf(*production_, scriptPage_->episodeUUID(), *scene));
            line.parts << &lineParts_.emplace_back(LinePart{record.get(), q});
        }
    }
    // Keep the lines that touch this page: one of its parts starts here, or it starts on an earlier page of
    // its scene and does not end before this one.
    std::vector<Line> kept;
    for (Line &line : lines_) {
        bool touches = std::any_of(line.parts.cbegin(), line.parts.cend(), [&](const auto &part) {
            return pageParts.contains(part->scriptPartUUIDStart());
        });
        for (qsizetype q = 0; !touches && q < line.parts.size(); ++q) {
            const auto &part = line.parts.at(q);
            const int start = partIndex_.value(part->scriptPartUUIDStart(), -1);
            if (start >= 0 && allParts_.at(start)->pageNumber() == pageNumber) {
                touches = true;
                break;
            }
            const qint64 type = part->lineType();
            if (!(type == 1 || type == 2 || type == 3 || type == 13) || start < 0 || start >= first)
                continue;
            bool laterInScene = false;
            bool reachesPage = false;
            for (qsizetype r = q + 1; r < line.parts.size(); ++r) {
                const auto &later = line.parts.at(r);
                if (!isLinePart(later->lineType()) || later->sceneUUID() != part->sceneUUID())
                    continue;
                laterInScene = true;
                const int at = partIndex_.value(later->scriptPartUUIDStart(), -1);
                if (at < 0 || at >= first)
                    reachesPage = true;
            }
            touches = !laterInScene || reachesPage;
        }
        if (touches)
            kept.push_back(std::move(line));
    }
    lines_ = std::move(kept);
}

std::shared_ptr<Scene> ReportScriptPage::sceneForUUID(const QString &uuid) const
{
    for (const auto &scene : scenesOnThisPage_)
        if (scene->sceneUUID() == uuid)
            return scene;
    return nullptr;
}

QList<std::shared_ptr<ScriptPart>> ReportScriptPage::scriptPartsOnThisPage() const
{
    QList<std::shared_ptr<ScriptPart>> parts;
    for (int index : pagePartIndexes_)
        parts << allParts_.at(index);
    return parts;
}

QStringList ReportScriptPage::cameraLineUUIDs() const
{
    QStringList uuids;
    for (const Line &line : lines_)
        uuids << line.cameraLineUUID;
    return uuids;
}

QStringList ReportScriptPage::actionNoteUUIDs() const
{
    QStringList uuids;
    for (const Note &note : notes_)
        uuids << note.uuid;
    return uuids;
}

QStringList ReportScriptPage::dialogueChangeUUIDs() const
{
    QStringList uuids;
    for (const Note &change : changes_)
        uuids << change.uuid;
    return uuids;
}

qreal ReportScriptPage::leftEdge(qint64 partType) const
{
    return leftIndents_.value(formatOfPartType(partType)) + shift_;
}

qreal ReportScriptPage::cueRight() const
{
    // The action's lines are broken in Courier 12 and printed a size smaller; the cue keeps as far in, to the
    // end of the action's last character, and clear of the dialogue changes' boxes in the right margin.
    const qreal actionCells = scriptCells(qreal(actionWidth_));
    return std::min(leftEdge(2) + actionCells * scriptCellWidth() * 11 / 12, paperSize().width() - 102);
}

const QStringList &ReportScriptPage::textLines(int index) const
{
    auto it = textLines_.find(index);
    if (it != textLines_.end())
        return *it;
    const ScriptPart &part = *allParts_.at(index);
    QStringList lines;
    const QString text = part.scriptText();
    const qint64 type = part.partType();
    if (type == 3 || type == 5) {
        // The cue line stands eleven character widths in, then the speech from the next line on. A cue
        // longer than the room up to the script's right edge goes on over more lines, each as far in.
        const QString indent(11, QLatin1Char(' '));
        QString cue = part.character();
        if (!part.dialogueNumber().isEmpty())
            cue += QStringLiteral("  (%1)").arg(part.dialogueNumber());
        const QFont font = scriptCourierFont(11);
        const qreal room = cueRight() - leftEdge(type) - ReportPageFrame::textAdvance(indent, font);
        const QStringList cueLines = room > 0 && ReportPageFrame::textAdvance(cue, font) > room
                                         ? ReportPageFrame::wrappedLines(cue, font, room)
                                         : QStringList{cue};
        for (const QString &line : cueLines)
            lines << indent + line;
    }
    if (!text.isEmpty()) {
        if (type == 6) {
            lines = ReportPageFrame::wrappedLines(text, scriptCourierFont(11), paperSize().width());
        } else if (const ScriptMeasuringBox box = scriptMeasuringBox(type); box.format) {
            // The script's own lines: broken as the script breaks them, in its face (Courier 12) and as
            // many characters a line as its format holds, and printed a size smaller, so each fits the box
            // it is printed in.
            qint64 width = production_->widthForElement(QString::fromLatin1(box.format));
            if (width <= 0 && type == 8)
                width = actionWidth_;
            lines << scriptPartLines(text, type, scriptPartCells(type, double(width)),
                                     scriptParentheticalCells(leftIndents_.value(3), leftIndents_.value(13)));
        }
    }
    // A speech the page breaks goes on under its cue on the next page: "(MORE)" at its foot, where its cue
    // stands.
    if ((type == 3 || type == 5) && goesOnOverThePage(index))
        lines << QString(11, QLatin1Char(' ')) + QStringLiteral("(MORE)");
    return *textLines_.insert(index, lines);
}

bool ReportScriptPage::goesOnOverThePage(int index) const
{
    const ScriptPart &part = *allParts_.at(index);
    // the next speech, or of two side by side the same column of the next pair
    const int next = index + (part.partType() == 5 ? 2 : 1);
    if (next >= allParts_.size())
        return false;
    // A page that ends on the speech's parenthetical carries the rest under the cue without "(MORE)", as
    // writers' programs set it: the speech is broken in its dialogue.
    const QString text = part.scriptText();
    if (text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1).startsWith(QLatin1Char('(')))
        return false;
    const ScriptPart &after = *allParts_.at(next);
    if (part.partType() != 5)
        return after.continuesSpeechOf(part);
    // of two side by side, each column goes on under its own speaker's cue
    const QString speaker = ScriptPartKind::speakerOf(part.character()).toUpper();
    return after.partType() == 5 && after.sceneUUID() == part.sceneUUID() &&
           after.pageNumber() != part.pageNumber() && !speaker.isEmpty() &&
           ScriptPartKind::speakerOf(after.character()).toUpper() == speaker;
}

double ReportScriptPage::scriptPartHeight(const ScriptPart &part) const
{
    const int index = partIndex_.value(part.scriptPartUUID(), -1);
    if (index < 0 || allParts_.at(index).get() != &part)
        return 0;
    return pieceHeight(Piece{index, 0, -1}, -1);
}

qreal ReportScriptPage::pieceHeight(const Piece &piece, int lineCount) const
{
    const qint64 type = allParts_.at(piece.part)->partType();
    if (type == 6)
        return 22;
    if (type != 1 && type != 2 && type != 3 && type != 4 && type != 5 && type != 8)
        return 46;
    const qsizetype total = textLines(piece.part).size() - piece.firstLine;
    const qsizetype lines = lineCount >= 0 ? std::min<qsizetype>(lineCount, total) : total;
    return lines * kScriptLine + kScriptLine;
}

float ReportScriptPage::advanceOf(const QList<Piece> &parts, qsizetype i, qreal h) const
{
    if (allParts_.at(parts.at(i).part)->partType() != 5)
        return float(h + 4);
    const Piece *next = i + 1 < parts.size() ? &parts.at(i + 1) : nullptr;
    if (!next || allParts_.at(next->part)->partType() != 5)
        return float(h);
    const qreal other = pieceHeight(*next, next->lineCount);
    return h > other ? float(h + 4) : float(std::floor(other) + 4);
}

qreal ReportScriptPage::textLinesHeight(const QList<Piece> &parts, qsizetype i) const
{
    const auto linesOf = [&](const Piece &piece) {
        const qsizetype total = textLines(piece.part).size() - piece.firstLine;
        return piece.lineCount >= 0 ? std::min<qsizetype>(piece.lineCount, total) : total;
    };
    const qint64 type = allParts_.at(parts.at(i).part)->partType();
    if (type != 1 && type != 2 && type != 3 && type != 4 && type != 5 && type != 8)
        return 0; // all of its room is space
    qsizetype lines = linesOf(parts.at(i));
    // two speeches side by side stand on the taller one's lines
    if (type == 5 && i + 1 < parts.size() && allParts_.at(parts.at(i + 1).part)->partType() == 5)
        lines = std::max(lines, linesOf(parts.at(i + 1)));
    return qreal(lines) * kScriptLine;
}

qreal ReportScriptPage::fitScale(const QList<Piece> &parts) const
{
    // Only the text of a script page as it starts its first paper page is fitted: a page of the script
    // is one page of the book. Printed at 11 on 11-point lines with a line and 4 points between paragraphs,
    // a full page of a screenplay set at 12 on 12-point lines, blank lines between its paragraphs, can run
    // longer than the paper: the room between paragraphs is then made smaller, never the lines of the text,
    // down to a quarter of it. Text that does not fit even so goes on to a further paper page.
    qreal total = 0;
    qreal text = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (parts.at(i).firstLine != 0)
            return 1;
        const ScriptPart &part = *allParts_.at(parts.at(i).part);
        total += advanceOf(parts, i, pieceHeight(parts.at(i), parts.at(i).lineCount));
        text += textLinesHeight(parts, i);
        // the second of two speeches side by side takes no room of its own
        if (part.partType() == 5 && i + 1 < parts.size() &&
            allParts_.at(parts.at(i + 1).part)->partType() == 5 &&
            allParts_.at(parts.at(i + 1).part)->sceneUUID() == part.sceneUUID())
            ++i;
    }
    const qreal space = textSpace();
    const qreal between = total - text;
    if (total <= space || between <= 0)
        return 1;
    // a point to spare, so that the sums of the placement come out inside the page
    const qreal scale = (space - 1 - text) / between;
    return scale >= 0.25 ? scale : 1;
}

QList<ReportScriptPage::Placed> ReportScriptPage::addScriptPartsToPage(QList<Piece> &parts, int page,
                                                                       bool) const
{
    const qreal H = paperSize().height();
    const qreal W = paperSize().width();
    // The room between paragraphs, made smaller where a full page needs it; the lines keep their pitch.
    const qreal scale = fitScale(parts);
    const qreal pitch = kScriptLine;
    float y = float(page * H + 50);
    float space = float(textSpace());
    QList<Placed> placed;
    qsizetype used = 0;
    QList<Piece> carried; // the rest of a part split at the foot of the page
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const Piece piece = parts.at(i);
        const ScriptPart &part = *allParts_.at(piece.part);
        const qint64 type = part.partType();
        const qsizetype lineTotal = textLines(piece.part).size() - piece.firstLine;
        const int lines =
            int(piece.lineCount >= 0 ? std::min<qsizetype>(piece.lineCount, lineTotal) : lineTotal);
        qreal h = pieceHeight(piece, lines);
        const bool hasNext = i + 1 < parts.size();
        const Piece *next = hasNext ? &parts.at(i + 1) : nullptr;
        const bool nextIsDual = next && allParts_.at(next->part)->partType() == 5;
        const qreal textHeight = textLinesHeight(parts, i);
        float advance = float(textHeight + (advanceOf(parts, i, h) - textHeight) * scale);
        Piece rest;
        bool split = false;
        int shown = lines;
        if (advance > space) {
            // A part taller than a whole page would never fit: it is split at a line, what fits stays on
            // this page and the rest goes on the next. Any other part waits for the next page whole.
            const bool splittable =
                (type == 1 || type == 2 || type == 3 || type == 4 || type == 5 || type == 8) && lines > 1 &&
                !(type == 5 && nextIsDual);
            const bool neverFits = advance > float(textSpace());
            if (!splittable || (!placed.isEmpty() && !neverFits))
                break;
            shown = std::max(1, int(std::floor((space - 4 - pitch) / pitch)));
            if (shown >= lines)
                break;
            h = pieceHeight(piece, shown);
            advance = float(shown * kScriptLine + (h + 4 - shown * kScriptLine) * scale);
            rest = Piece{piece.part, piece.firstLine + shown, piece.lineCount >= 0 ? lines - shown : -1};
            split = true;
        }
        const qreal x = leftEdge(type);
        Placed p{Piece{piece.part, piece.firstLine, shown}, shown, {}, pitch};
        switch (type) {
        case 1:
            // A heading the script wraps is printed on its lines; its box is its first line's.
            p.rect = QRectF(x, y, (headingWidth_ + 50) * 0.94, std::max<qreal>(12, shown * pitch));
            break;
        case 2:
        case 8:
            p.rect = QRectF(x, y, actionWidth_ * 0.94, advance);
            break;
        case 3:
            p.rect = QRectF(x, y, dialogueWidth_ * 0.94, advance);
            break;
        case 4:
            p.rect = QRectF(x, y, transitionWidth_ * 0.94, advance);
            break;
        case 5:
            p.rect = QRectF(x, y, (dialogueWidth_ - 20) * 0.94, advance);
            break;
        case 6:
            p.rect = QRectF(0, y, W, advance);
            break;
        default:
            p.rect = QRectF(x, y, 0, advance); // takes room, prints nothing
            break;
        }
        placed << p;
        used = i + 1;
        // Two speeches side by side: the second stands beside the first, on the same advance.
        if (type == 5 && nextIsDual && allParts_.at(next->part)->sceneUUID() == part.sceneUUID()) {
            const qsizetype nextLines = textLines(next->part).size() - next->firstLine;
            const int nextShown =
                int(next->lineCount >= 0 ? std::min<qsizetype>(next->lineCount, nextLines) : nextLines);
            placed << Placed{
                Piece{next->part, next->firstLine, nextShown}, nextShown,
                QRectF(x + (dialogueWidth_ + 10) * 0.94, y, (dialogueWidth_ - 20) * 0.94, advance), pitch};
            used = i + 2;
            ++i;
        }
        y += advance;
        space -= advance;
        if (split) {
            carried << rest;
            break;
        }
    }
    parts = carried + parts.mid(used);
    return placed;
}

void ReportScriptPage::addHeaderForScriptPage(ReportLayoutPass &pass, const QString &heading, int page) const
{
    const qreal H = paperSize().height();
    const qreal W = paperSize().width();
    QString text = heading;
    if (totalEpisodes_ >= 2 && includeLinesAndNotes_)
        text = QStringLiteral("%1 (%2)").arg(heading, episode_ ? episode_->episodeNumber() : QString());
    ReportPageFrame::drawWrappedText(pass, QRectF(W - 135, page * H + 20, 80, 12), text,
                                     scriptCourierFont(10), Qt::AlignRight);
    if (watermark_.isEmpty() || !pass.needsDrawing(QRectF(0, page * H, W, H)))
        return;
    // The watermark across the page, light grey, under everything else.
    QPainter &painter = *pass.painter();
    painter.save();
    QFont font = ReportPageFrame::helvetica(72, true);
    const qreal diagonal = std::hypot(W, H) * 0.8;
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(watermark_);
    if (width > diagonal)
        font.setPixelSize(std::max(1, int(72 * diagonal / width)));
    painter.translate(W / 2, page * H + H / 2);
    painter.rotate(-std::atan2(H, W) * 180 / M_PI);
    setPainterFont(painter, font);
    painter.setPen(QColor(211, 211, 211));
    painter.drawText(QRectF(-diagonal / 2, -60, diagonal, 120), Qt::AlignCenter, watermark_);
    painter.restore();
}

QString ReportScriptPage::productionTitleText() const
{
    // The title as the production's files are named, but whole: the page prints it however long it is.
    const QString base = titleWithoutIllegalFileNameCharacters(production_->title());
    const QString revision = scriptRevision_ ? scriptRevision_->title() : QString();
    return totalEpisodes_ < 2 ? QStringLiteral("%1 - %2").arg(base, revision)
                              : QStringLiteral("%1 Ep %2 - %3")
                                    .arg(base,
                                         stringByStrippingIllegalFileNameCharacters(
                                             episode_ ? episode_->episodeNumber() : QString()),
                                         revision);
}

qreal ReportScriptPage::footTitleHeight() const
{
    if (footTitleHeight_)
        return *footTitleHeight_;
    const QFont font = scriptCourierFont(10);
    const qsizetype lines =
        ReportPageFrame::wrappedLines(productionTitleText(), font, paperSize().width() - 70).size();
    return *(footTitleHeight_ = std::max<qsizetype>(1, lines) * std::ceil(ReportPageFrame::lineHeight(font)));
}

qreal ReportScriptPage::textSpace() const
{
    // 20 points at the top, 30 for the header and 20 at the foot; on a lined page the foot's title and
    // camera key above that.
    const qreal space = paperSize().height() - 70;
    return includeLinesAndNotes_ ? space - footHeight() : space;
}

qreal ReportScriptPage::footHeight() const
{
    if (footHeight_)
        return *footHeight_;
    // As many rows of the key as all the camera types of the page's lines take: a paper page's own take
    // no more.
    QStringList types;
    for (const Line &line : lines_)
        if (!line.isWildTrack && !types.contains(line.cameraTypeUUID))
            types << line.cameraTypeUUID;
    const qsizetype rows = std::max<qsizetype>(1, cameraKeyRows(types).size());
    return *(footHeight_ = footTitleHeight() + kCameraKeyRow * qreal(rows));
}

void ReportScriptPage::invalidateLayout()
{
    PagedReportView::invalidateLayout();
    footTitleHeight_.reset();
    footHeight_.reset();
}

void ReportScriptPage::addProductionTitleOnPage(ReportLayoutPass &pass, int page) const
{
    const qreal H = paperSize().height();
    const qreal W = paperSize().width();
    const QString text = productionTitleText();
    const qreal left = printInfo().leftMargin();
    if (includeLinesAndNotes_) {
        const qreal height = footTitleHeight();
        ReportPageFrame::drawWrappedText(pass, QRectF(left, (page + 1) * H - 20 - height, W - 70, height),
                                         text, scriptCourierFont(10), Qt::AlignHCenter);
    } else {
        // Centred where it always is, clear of the page number at the top right: a title too long for the
        // room left of it is set smaller, and wraps there at the smallest size.
        const qreal centre = left + (W - 70) / 2;
        const qreal half = std::max<qreal>(1, std::min((W - 70) / 2, W - 135 - 4 - centre));
        const QFont font = ReportPageFrame::fittedFont(text, scriptCourierFont(12), 2 * half, 8);
        const qreal height = std::max<qreal>(22, ReportPageFrame::heightOfText(text, font, 2 * half));
        ReportPageFrame::drawWrappedText(pass, QRectF(centre - half, page * H + 20, 2 * half, height), text,
                                         font, Qt::AlignHCenter);
    }
}

void ReportScriptPage::layout(ReportLayoutPass &pass)
{
    WalkState state;
    for (int index : std::as_const(pagePartIndexes_))
        state.toPlace << Piece{index, 0, -1};
    for (size_t i = 0; i < lines_.size(); ++i)
        state.lines << int(i);
    state.notePlaced.assign(notes_.size(), 0);
    state.changePlaced.assign(changes_.size(), 0);
    state.heading = scriptPage_ ? scriptPage_->pageNumber() : QString();
    for (;;) {
        pass.checkpoint(state);
        if (state.started)
            pass.newPage();
        state.started = true;
        layoutPaperPage(pass, state);
        if (state.done)
            break;
    }
}

void ReportScriptPage::layoutPaperPage(ReportLayoutPass &pass, WalkState &state)
{
    const int p = pass.page();
    PaperPage record;
    record.heading = state.heading;
    PageContext page;
    page.page = p;
    page.top = p * paperSize().height();
    page.record = &record;

    QList<Piece> parts = state.toPlace;
    page.placed = addScriptPartsToPage(parts, p, true);
    state.rest = parts + state.rest;
    QSet<int> placedParts;
    for (const Placed &placed : std::as_const(page.placed)) {
        page.rects.insert(placed.piece.part, placed.rect);
        placedParts.insert(placed.piece.part);
        record.parts << PlacedPart{allParts_.at(placed.piece.part)->scriptPartUUID(), placed.rect,
                                   placed.piece.firstLine, placed.lineCount};
    }
    if (!page.placed.isEmpty()) {
        page.firstIndex = page.placed.first().piece.part;
        page.lastIndex = page.placed.first().piece.part;
        for (const Placed &placed : std::as_const(page.placed))
            page.lastIndex = std::max(page.lastIndex, placed.piece.part);
    }

    // The notes offered to this page: those not placed yet whose part is on it.
    QList<int> offeredNotes;
    QList<int> offeredChanges;
    for (size_t i = 0; i < notes_.size(); ++i)
        if (!state.notePlaced[i] && placedParts.contains(notes_[i].part))
            offeredNotes << int(i);
    for (size_t i = 0; i < changes_.size(); ++i)
        if (!state.changePlaced[i] && placedParts.contains(changes_[i].part))
            offeredChanges << int(i);

    addHeaderForScriptPage(pass, state.heading, p);
    addProductionTitleOnPage(pass, p);
    const qsizetype linesBefore = state.lines.size();
    const qsizetype notesBefore = offeredNotes.size() + offeredChanges.size();
    const auto notesGoOnBefore = state.noteGoesOn;
    const auto changesGoOnBefore = state.changeGoesOn;
    if (!page.placed.isEmpty() && !state.lines.isEmpty())
        addCameraLines(pass, page, state.lines, settings_.showActionNotes && !offeredNotes.isEmpty(),
                       settings_.showDialogueChanges && !offeredChanges.isEmpty());
    if (settings_.showActionNotes)
        addMarginNotes(pass, page, false, offeredNotes, state, record.actionNotes);
    if (settings_.showDialogueChanges)
        addMarginNotes(pass, page, true, offeredChanges, state, record.dialogueChanges);
    redrawScriptParts(pass, page.placed);
    paperPages_.insert(p, record);

    if (!state.lines.isEmpty() || !offeredNotes.isEmpty() || !offeredChanges.isEmpty()) {
        const bool progressed =
            state.lines.size() < linesBefore || offeredNotes.size() + offeredChanges.size() < notesBefore ||
            state.noteGoesOn != notesGoOnBefore || state.changeGoesOn != changesGoOnBefore;
        if (progressed && !page.placed.isEmpty()) {
            // The same text again, beside the rest of its lines and notes.
            state.heading = QStringLiteral("%1 (dup)").arg(scriptPage_->pageNumber());
            state.toPlace.clear();
            for (const Placed &placed : std::as_const(page.placed))
                state.toPlace << placed.piece;
            return;
        }
        // A fresh page placed nothing of what was left: no further page would, so it is left out.
        for (int line : std::as_const(state.lines))
            qWarning("Lined script page %s: camera line of slate %s has no room on any page; left out",
                     qPrintable(scriptPage_->pageNumber()), qPrintable(lines_[size_t(line)].slate));
        for (int note : std::as_const(offeredNotes))
            qWarning("Lined script page %s: action note %s has no room on any page; left out",
                     qPrintable(scriptPage_->pageNumber()), qPrintable(notes_[size_t(note)].uuid));
        for (int change : std::as_const(offeredChanges))
            qWarning("Lined script page %s: dialogue change %s has no room on any page; left out",
                     qPrintable(scriptPage_->pageNumber()), qPrintable(changes_[size_t(change)].uuid));
        state.lines.clear();
    }
    state.toPlace = state.rest;
    state.rest.clear();
    if (state.toPlace.isEmpty()) {
        state.done = true;
        return;
    }
    state.heading = QStringLiteral("%1 (cont)").arg(scriptPage_->pageNumber());
    state.lines.clear();
    for (size_t i = 0; i < lines_.size(); ++i)
        state.lines << int(i);
}
