/*
 * Writes a parsed screenplay into a production as its latest script revision, within one database
 * transaction. main() wraps run(), which takes the scenes in order: importScene() builds a
 * candidate with its parts, sceneShouldBeAddedWithScriptParts() decides between keeping and
 * writing and leaves the matched version in decidedCurrent_, and the outcome goes into
 * revisionScenes_. When all scenes are in, the whole revision is laid out on pages and the scene
 * lengths are worked out from that layout. Saves, inserts and deletes go through helpers that note
 * the record, so a failed or cancelled run can make the database layer forget it.
 */
#include "script/ImportParsedScript.h"
#include "platform/data/RecordHold.h"
#include "platform/util/CourierTextHeight.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/ElementScriptPart.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripScene.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/StringUtil.h"
#include "script/ScriptPartMatcher.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace {

// The number of lines pageFactorForScriptParts() puts on a page before it starts the next one.
constexpr int PageLines = 57;
constexpr int LineHeight = 15;
constexpr double PointsPerInch = 72;
// Used when the production's lines-per-page setting gives zero; eight eighths of 6.75 lines make a
// page of 54.
constexpr double DefaultLinesPerEighth = 6.75;

// Thrown by checkCancelled() to leave run() from any depth before the commit. As a
// std::runtime_error it lands in main()'s handler, so a cancelled import takes the same way out as
// a failed one.
class ImportCancelled : public std::runtime_error {
public:
    ImportCancelled() : std::runtime_error("The import was cancelled.") {}
};

bool isDialogue(qint64 partType)
{
    return partType == ScriptPartKind::Dialogue || partType == ScriptPartKind::DualDialogue;
}

// A paragraph of a scene as it reads, whatever page breaks part it: its parts (each one that goes on from
// the one before it joined onto it) with white space runs made single spaces.
struct ReadParagraph {
    // For the parts "He walks" and "to the door." the text is "He walks to the door.", `at` holds
    // their two indexes and `from` holds 0 and 9.
    QString text;
    qint64 partType = 0;
    QString character;   // the cue of its first part
    QList<qsizetype> at; // each part's index in the scene, and where its text begins in `text`
    QList<qsizetype> from;
};

QList<ReadParagraph> paragraphsAsRead(const RecordList<ScriptPart> &parts)
{
    QList<ReadParagraph> paragraphs;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const ScriptPart &part = *parts.at(i);
        // The first part opens a paragraph whatever it says about continuing, so last() below has
        // something to refer to.
        if (i == 0 || !part.continuesPartOf(*parts.at(i - 1)))
            paragraphs.append(ReadParagraph{{}, part.partType(), part.character(), {}, {}});
        ReadParagraph &paragraph = paragraphs.last();
        // The joining space goes in before the offset is taken, so `from` points at the part's
        // first word and not at the space.
        if (!paragraph.text.isEmpty())
            paragraph.text += QLatin1Char(' ');
        paragraph.at.append(i);
        paragraph.from.append(paragraph.text.size());
        paragraph.text += part.scriptText().simplified();
    }
    return paragraphs;
}

// Whether two versions of a scene read the same once the page breaks within their paragraphs are put aside
// (a scene whose break moved, or that an older import kept whole over the break). If so, `pages` gets the
// page of each old part: that of the new part that holds its first word.
bool readTheSame(const RecordList<ScriptPart> &oldParts, const RecordList<ScriptPart> &newParts,
                 QList<QString> &pages)
{
    // Both versions are brought to the same form first. Since matching paragraphs then have
    // identical text, offsets into the old one can be compared directly with offsets into the new
    // one.
    const QList<ReadParagraph> before = paragraphsAsRead(oldParts);
    const QList<ReadParagraph> after = paragraphsAsRead(newParts);
    if (before.size() != after.size())
        return false;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const ReadParagraph &o = before.at(i);
        const ReadParagraph &n = after.at(i);
        if (o.text != n.text || o.partType != n.partType ||
            (isDialogue(o.partType) && o.character != n.character))
            return false;
    }
    // Filled only once every paragraph has matched; after a false result the caller's list is
    // unchanged.
    pages = QList<QString>(oldParts.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const ReadParagraph &o = before.at(i);
        const ReadParagraph &n = after.at(i);
        for (qsizetype k = 0; k < o.at.size(); ++k) {
            // Finds the last new part that begins at or before the old part's first word. With new
            // parts starting at 0 and 9, an old part starting at 12 gets the page of the second,
            // and one starting at 5 that of the first.
            qsizetype holder = 0;
            while (holder + 1 < n.from.size() && n.from.at(holder + 1) <= o.from.at(k))
                ++holder;
            pages[o.at.at(k)] = newParts.at(n.at.at(holder))->pageNumber();
        }
    }
    return true;
}

} // namespace

ImportParsedScript::ImportParsedScript(const ParsedScript &parsedScript,
                                       std::shared_ptr<Production> production,
                                       std::shared_ptr<StripBoardDay> stripBoardDay)
    : parsedScript_(parsedScript), production_(std::move(production)),
      stripBoardDay_(std::move(stripBoardDay))
{
    // The last episode chosen is stored per production: the key is a pattern whose %@ is replaced
    // by the production's UUID.
    episodeUUID_ = UserDefaults::standard().stringForKey(
        QString(QXLastSelectedEpisode).replace(QStringLiteral("%@"), production_->productionUUID()));
    episodic_ = production_->productionType() == Production::EpisodicSeries;
    production_->retainScriptRevisionsForEpisodeUUID(scriptRevisions_, episodeUUID_);
    // run() takes the last revision of this order as the one to import into, so the sort has to
    // come first.
    sortRecords(scriptRevisions_, sortByImportOrder<ScriptRevision>);
}

ImportParsedScript::~ImportParsedScript()
{
    // Gives back the revisions retained in the constructor. After a rollback the list is already
    // empty.
    production_->releaseScriptRevisionsAlsoDeleting(scriptRevisions_, false);
}

std::shared_ptr<ImportParsedScriptDelegate> ImportParsedScript::delegate() const
{
    // The pointer is copied under the lock and used outside it. The caller's copy keeps the
    // delegate alive through its call even if setDelegate() replaces it meanwhile, and no lock is
    // held while the delegate runs.
    std::lock_guard lock(delegateMutex_);
    return delegate_;
}

void ImportParsedScript::setDelegate(std::shared_ptr<ImportParsedScriptDelegate> delegate)
{
    std::lock_guard lock(delegateMutex_);
    delegate_ = std::move(delegate);
}

// ---- script page geometry ----

double ImportParsedScript::measuredTextHeight(const QString &text, double width)
{
    return courierTextHeight(text, width);
}

qint64 ImportParsedScript::widthForElement(const QString &name)
{
    return production_->widthForElement(name);
}

// Counts the lines a part takes by measuring its text at the width of its format. Blank lines
// before the part are not included; pageFactorForScriptParts() adds those.
int ImportParsedScript::determineScriptPartLines(const std::shared_ptr<ScriptPart> &part)
{
    const ScriptMeasuringBox box = scriptMeasuringBox(part->partType());
    // A speech without text still takes the line of its cue. A part type without a format takes no
    // lines at all.
    if (box.cueLine && part->scriptText().isEmpty())
        return 1;
    if (!box.format)
        return 0;
    QString text = part->scriptText();
    // The cue is measured together with the speech, so the count of a dialogue part includes it.
    // The layout relies on this when it takes one line off for the rest of a broken speech.
    if (box.cueLine)
        text = QString(11, QLatin1Char(' ')) + part->character() + QLatin1Char('\n') + text;
    const double width = double(widthForElement(QString::fromLatin1(box.format)) + box.offset);
    // The height is rounded up to a whole point, but the line count is cut down: 44.2 becomes 45
    // and gives 3 lines, while 40 gives 2.67 and so 2 lines.
    return int(std::ceil(courierTextHeight(text, width)) / LineHeight);
}

// Lays the parts out on pages one after another and stores in each the lines it takes, blank lines
// before it included unless it begins a page. `room` is what is left of the current page. A part
// longer than a page drives it below zero, which sends the next part to a new page.
void ImportParsedScript::pageFactorForScriptParts(const RecordList<ScriptPart> &parts)
{
    // Blank lines before a part: dialogue takes the character cue's format.
    QHash<qint64, qint64> linesBefore;
    // Each format is looked up once per type and remembered for this layout. A type without a
    // format has no blank lines before it.
    const auto blankLinesBefore = [&](qint64 partType) {
        const qint64 type = isDialogue(partType) ? ScriptElementCode::Character : partType;
        auto it = linesBefore.find(type);
        if (it == linesBefore.end()) {
            auto format = production_->scriptElementForPartType(type);
            it = linesBefore.insert(type, format ? format->linesBeforeText() : 0);
        }
        return it.value();
    };
    // A dual-dialogue part pairs with a dual-dialogue part that follows it in the same scene; a part without
    // such a partner is laid out as an ordinary paragraph.
    const auto pairsWithNext = [&](qsizetype i) {
        return parts.at(i)->partType() == ScriptPartKind::DualDialogue && i + 1 < parts.size() &&
               parts.at(i + 1)->partType() == ScriptPartKind::DualDialogue &&
               parts.at(i + 1)->sceneUUID() == parts.at(i)->sceneUUID();
    };

    int room = PageLines;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto &part = parts.at(i);
        const int lines = determineScriptPartLines(part);
        part->setLines(lines);
        if (pairsWithNext(i)) {
            const auto &next = parts.at(i + 1);
            const int nextLines = determineScriptPartLines(next);
            next->setLines(nextLines);
            // The two speeches stand side by side, so the page loses the longer one: with 8 and 12
            // lines and 10 left, a new page starts and has 57 - 12 = 45 left. Each part keeps its
            // own count, and sceneLengthForScriptParts() takes the larger again.
            const int taken = std::max(lines, nextLines);
            if (taken > room)
                room = PageLines;
            room -= taken;
            ++i; // counted with this one
            continue;
        }
        // The rest of a paragraph that the script's page broke is counted as the paragraph it is part of:
        // without blank lines before it, nor the cue over the rest of a speech.
        if (i > 0 && part->continuesPartOf(*parts.at(i - 1))) {
            // determineScriptPartLines() counted a cue for this part too, but the cue stands over
            // the first part of the speech, so one line comes off.
            const int rest = isDialogue(part->partType()) ? std::max(0, lines - 1) : lines;
            part->setLines(rest);
            if (rest > room)
                room = PageLines;
            room -= rest;
            continue;
        }
        // Nothing stands on the page yet, so the part begins at its top and the blank lines before
        // it are dropped.
        if (room == PageLines) {
            room -= lines;
            continue;
        }
        const qint64 need = blankLinesBefore(part->partType()) + lines;
        bool newPage;
        // A scene heading must not be left alone at the foot of a page, so it is tested together
        // with the part after it. With 3 lines for the heading and 5 for the next part, both with
        // their blank lines, 8 lines left already mean a new page, while an ordinary part needing
        // 8 would still fit.
        if (part->partType() == ScriptPartKind::SceneHeading && i + 1 < parts.size()) {
            const auto &next = parts.at(i + 1);
            const qint64 nextLines = determineScriptPartLines(next);
            newPage = need + nextLines + blankLinesBefore(next->partType()) >= room;
        } else {
            newPage = need > room;
        }
        // On a new page the part keeps the bare count set above, as it stands at the top.
        // Otherwise its blank lines become part of its count.
        if (newPage) {
            room = PageLines;
        } else {
            part->setLines(need);
        }
        room -= int(part->lines());
    }
}

ImportParsedScript::SceneLength
ImportParsedScript::sceneLengthForScriptParts(const RecordList<ScriptPart> &parts, double linesPerEighth)
{
    // Needs the line counts that pageFactorForScriptParts() has stored in the parts.
    qint64 total = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const auto &part = parts.at(i);
        if (part->partType() == ScriptPartKind::DualDialogue && i + 1 < parts.size() &&
            parts.at(i + 1)->partType() == ScriptPartKind::DualDialogue) {
            // A dual pair takes the height of its longer side, and its second part is stepped over
            // so that it is not counted again.
            total += std::max(part->lines(), parts.at(i + 1)->lines());
            ++i;
        } else {
            total += part->lines();
        }
    }
    SceneLength length;
    const float x = float(total) / float(linesPerEighth);
    // A scene counts at least one eighth, even with no lines. Above that it is rounded at the
    // half: at 6.75 lines per eighth, 30 lines give 4.44 and so 4 eighths, and 31 lines give 4.59
    // and so 5.
    if (x < 1) {
        length.eighths = 1;
    } else {
        const float whole = std::floor(x);
        length.eighths = qint64(whole) + (x - whole >= 0.5f ? 1 : 0);
    }
    // Each eighth is worth 7.5 seconds. A half second is rounded up below a minute and dropped
    // from there on: 5 eighths give 37.5 and so 38, 9 eighths give 67.5 and so 67.
    const double seconds = double(length.eighths) * 7.5;
    const double truncated = std::floor(seconds);
    length.seconds = qint64(truncated) + (seconds - truncated >= 0.5 && truncated < 60 ? 1 : 0);
    return length;
}

double ImportParsedScript::linesPerEighth()
{
    // The setting is lines per page and an eighth of it is wanted: 54 gives 6.75. A value that is
    // not a number reads as 0 and ends in the default.
    double perEighth = production_->settingValueForKey(KORVANEAverageLinesPerPage).toLongLong() * 0.125;
    if (perEighth == 0)
        perEighth = production_->settingValueForKey(KORVANEAverageLinesPerPage).toLongLong() * 0.125;
    return perEighth == 0 ? DefaultLinesPerEighth : perEighth;
}

// ---- scene versions ----

std::shared_ptr<Scene> ImportParsedScript::unusedCurrentVersion(const QString &sceneNumber) const
{
    // Scenes already taken by an earlier screenplay scene are passed over. If two current scenes
    // are numbered 12, the first two screenplay scenes numbered 12 take one each in running order,
    // and a third finds none.
    for (const auto &scene : currentScenes_) {
        if (scene->sceneNumber() == sceneNumber && !usedCurrentScenes_.contains(scene->sceneUUID()))
            return scene;
    }
    return nullptr;
}

// Decides what becomes of a screenplay scene: true means a version is to be written, false that
// the current one stays. It also has effects the callers depend on: it leaves the matched version
// in decidedCurrent_, updates page numbers on scenes and parts, adds to skippedScenes and collects
// the character links to carry over.
bool ImportParsedScript::sceneShouldBeAddedWithScriptParts(const std::shared_ptr<Scene> &candidate,
                                                           const RecordList<ScriptPart> &scriptParts,
                                                           RecordList<CharacterInScene> &charactersInScene,
                                                           const RecordList<Scene> &currentScenes,
                                                           QStringList &skippedScenes)
{
    Q_UNUSED(currentScenes);
    decidedCurrent_ = unusedCurrentVersion(candidate->sceneNumber());
    const auto current = decidedCurrent_;
    // Marked as used before anything is decided, so a later scene with the same number cannot take
    // this version as well, whether it is replaced, kept or skipped.
    if (current)
        usedCurrentScenes_.insert(current->sceneUUID());
    // With a single revision there is no earlier import to compare against, so every scene is
    // written.
    if (firstImport_)
        return true;
    const qint64 type = production_->productionType();
    if (type != Production::SingleProduction && type != Production::EpisodicSeries)
        return true;
    if (!current)
        return true;

    RecordList<ScriptPart> currentParts;
    production_->retainScriptPartsForSceneUUID(currentParts, current->sceneUUID());
    sortRecords(currentParts, sortByPageOrder<ScriptPart>);
    // Gives the parts back on each of the returns below and when something throws. It refers to
    // currentParts, which is declared before it and so outlives it.
    struct Release {
        Production &production;
        RecordList<ScriptPart> &parts;
        ~Release() { production.releaseScriptPartsAlsoDeleting(parts, false); }
    } release{*production_, currentParts};

    // Omitted before and omitted now: only the page can have changed, and all the parts take the
    // scene's page.
    if (!current->includedFlag() && !candidate->includedFlag()) {
        current->setScriptPageNumber(candidate->scriptPageNumber());
        saveRecord(current);
        for (const auto &part : std::as_const(currentParts)) {
            part->setPageNumber(candidate->scriptPageNumber());
            saveRecord(part);
        }
        return false;
    }

    bool same = currentParts.size() == scriptParts.size();
    if (same) {
        for (qsizetype i = 0; i < currentParts.size(); ++i) {
            const auto &old = currentParts.at(i);
            const auto &fresh = scriptParts.at(i);
            // Two different tests are made here. Text equal apart from white space at its ends is
            // enough for the old part to take the new page, but only exactly equal text, and for
            // dialogue the same character, leaves the scene unchanged.
            if (old->scriptText().trimmed() == fresh->scriptText().trimmed()) {
                old->setPageNumber(fresh->pageNumber());
                saveRecord(old);
            }
            if (old->scriptText() != fresh->scriptText() ||
                (isDialogue(old->partType()) && old->character() != fresh->character()))
                same = false;
        }
    }
    // A page break that moved within a paragraph changes no text: the scene stays, its parts on the pages
    // where their words now stand.
    if (QList<QString> pages; !same && readTheSame(currentParts, scriptParts, pages)) {
        // The parts may be divided differently in the two versions, so the pages come from
        // readTheSame(), one for each old part, and not from the new part at the same index.
        same = true;
        for (qsizetype i = 0; i < currentParts.size(); ++i) {
            const auto &old = currentParts.at(i);
            if (old->pageNumber() != pages.at(i)) {
                old->setPageNumber(pages.at(i));
                saveRecord(old);
            }
        }
    }
    // Equal text is not enough: a scene that goes from omitted to included, or the other way, is
    // not kept here even if its parts read the same. A kept scene takes over the act, and
    // keepCurrentScene() adds page and order.
    if (same && current->includedFlag() && candidate->includedFlag()) {
        current->setAct(candidate->act());
        saveRecord(current);
        return false;
    }
    // A changed scene that has camera lines is not replaced. Its number is reported to the
    // delegate and the caller keeps the current version. Unchanged scenes have returned above, so
    // they do not show up in that report.
    if (production_->anyCameraLinesForSceneUUID(current->sceneUUID())) {
        skippedScenes.append(candidate->sceneNumber());
        return false;
    }
    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForSceneUUID(links, current->sceneUUID());
    for (const auto &link : std::as_const(links)) {
        // Links of type 3 are carried over to the new version. They are copied because the
        // originals stay with the version being replaced; links of other types are not taken
        // along.
        if (link->characterInSceneType() == 3) {
            auto copy = std::make_shared<CharacterInScene>();
            link->copyFieldsTo(*copy);
            charactersInScene.append(copy);
        }
    }
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    return true;
}

// ---- the run ----

void ImportParsedScript::status(const QString &message)
{
    if (auto d = delegate())
        d->importParsedScriptSendsStatusMessage(this, message);
}

void ImportParsedScript::checkCancelled() const
{
    // The hook runs before the flag is read, so a cancellation asked for during the hook takes
    // effect at this very check.
    if (stepHook_)
        stepHook_();
    if (isCancelled())
        throw ImportCancelled();
}

// The record is noted before it is written, so if the save throws it is already among those
// rollBackHeldRecords() will forget. insertRecord() and deleteRecord() keep the same order.
void ImportParsedScript::saveRecord(const std::shared_ptr<Record> &record)
{
    touch(record);
    record->save();
}

void ImportParsedScript::insertRecord(const std::shared_ptr<Record> &record)
{
    touch(record);
    record->insertIntoDatabase(production_->database(), true);
}

void ImportParsedScript::deleteRecord(const std::shared_ptr<Record> &record)
{
    touch(record);
    record->deleteFromDatabaseWithGroupUUID(QString());
}

void ImportParsedScript::main()
{
    // These results are filled only after run() has returned. After a failure the delegate is
    // still called, with empty lists, and failureReason_ holds the message.
    RecordList<Scene> notInScript;
    RecordList<Character> all;
    RecordList<Character> atStart;
    QStringList skipped;
    try {
        run();
        succeeded_ = true;
        notInScript = scenesNotInScript_;
        all = allCharacters_;
        atStart = charactersAtStart_;
        skipped = skippedScenes_;
    } catch (const std::exception &e) {
        failureReason_ = QString::fromUtf8(e.what());
        // By now the exception has left run(), so its transaction object is gone and the lists can
        // be read again from the database as it stands.
        rollBackHeldRecords();
    }
    if (auto d = delegate())
        d->importParsedScriptDidFinishWithScenesNotInScript(this, notInScript, all, atStart, skipped);
}

void ImportParsedScript::rollBackHeldRecords()
{
    // The records held in memory may carry values that were not committed. Each is forgotten by
    // table and UUID, including those that were read but not noted as touched; a record without a
    // UUID has nothing to be found by.
    const auto db = production_->database();
    const auto forget = [&](const std::shared_ptr<Record> &record) {
        if (record && !record->uuid().isEmpty())
            db->forgetRecord(record->tableName(), record->uuid());
    };
    for (const auto &record : touched_)
        forget(record);
    for (const auto &scene : std::as_const(currentScenes_))
        forget(scene);
    for (const auto &part : std::as_const(collectedParts_))
        forget(part);
    for (const auto &character : std::as_const(allCharacters_))
        forget(character);
    if (revision_)
        forget(revision_);
    // With the lists emptied, nothing of the failed run is left in this object, and the destructor
    // has no revisions to give back.
    touched_.clear();
    currentScenes_.clear();
    scenesNotInScript_.clear();
    revisionScenes_.clear();
    collectedParts_.clear();
    allCharacters_.clear();
    charactersAtStart_.clear();
    newParts_.clear();
    charactersInScene_.clear();
    skippedScenes_.clear();
    scriptRevisions_.clear();
    // A second failure is added to the reason instead of being let out, because main() has yet to
    // tell the delegate that the import is over.
    try {
        production_->setupProductionForUse();
    } catch (const std::exception &e) {
        failureReason_ += QStringLiteral(" The production's lists could not be read again: %1")
                              .arg(QString::fromUtf8(e.what()));
    }
}

void ImportParsedScript::placeScenesNotInScript(const RecordList<Scene> &orderBefore)
{
    // The revision numbers its scenes 1, 2, 3 ... in screenplay order; a scene the screenplay no longer has
    // would keep a number of the old order and stand among scenes it never stood by. It keeps its place
    // instead: right after the scene it followed before (of those still in the script), and the running
    // order is numbered again with it.
    if (scenesNotInScript_.isEmpty())
        return;
    QList<std::shared_ptr<Scene>> order;
    // A scene goes in once even if it has several entries, since a double would take up two places
    // in the numbering.
    for (const RevisionScene &r : revisionScenes_)
        if (r.scene && !order.contains(r.scene))
            order.append(r.scene);
    std::stable_sort(order.begin(), order.end(), sortBySortOrder<Scene>);
    // Scenes are looked up by UUID, which replaceScene() leaves unchanged on the current row, so a
    // scene rewritten by this import still counts as the one that stood there before.
    const auto placeOf = [&order](const QString &sceneUUID) {
        for (qsizetype i = 0; i < order.size(); ++i)
            if (order.at(i)->sceneUUID() == sceneUUID)
                return i;
        return qsizetype(-1);
    };
    // Going through the old order from the front lets a dropped scene lean on one placed just
    // before it. With A B C D before and A D left, B goes after A, then C after B, which gives A B
    // C D again.
    for (qsizetype i = 0; i < orderBefore.size(); ++i) {
        const auto &dropped = orderBefore.at(i);
        if (!scenesNotInScript_.contains(dropped) || placeOf(dropped->sceneUUID()) >= 0)
            continue;
        // If none of the earlier scenes is found, `after` stays -1 and the scene is inserted at
        // the very front.
        qsizetype after = -1;
        for (qsizetype j = i - 1; j >= 0 && after < 0; --j)
            after = placeOf(orderBefore.at(j)->sceneUUID());
        order.insert(after + 1, dropped);
    }
    qint64 sortOrder = 0;
    for (const auto &scene : std::as_const(order)) {
        // The counter moves on for every scene inside the test, while only scenes whose number
        // differs are changed and saved.
        if (scene->sortOrder() != ++sortOrder) {
            scene->setSortOrder(sortOrder);
            saveRecord(scene);
        }
    }
}

void ImportParsedScript::run()
{
    if (scriptRevisions_.isEmpty())
        throw std::runtime_error("The episode has no script revision to import into.");
    revision_ = scriptRevisions_.back();
    // One revision means the one being imported into is the first. This switches off the
    // comparison with current scenes and switches on the numbering of characters in
    // finishCharacters().
    firstImport_ = scriptRevisions_.size() == 1;
    episodic_ = production_->productionType() == Production::EpisodicSeries;

    // Everything from here to the commit belongs to one transaction, so an exception or a
    // cancellation at any step leaves before any of it is committed.
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);

    // The characters are read into two lists: one is reported to the delegate as the state before
    // the scenes were read, the other is sorted by finishCharacters() at the end.
    production_->retainCharactersAll(charactersAtStart_);
    production_->retainCharactersAll(allCharacters_);
    if (episodic_)
        production_->retainScenesCurrentForEpisodeUUID(currentScenes_, episodeUUID_);
    else
        production_->retainScenesCurrent(currentScenes_);
    sortRecords(currentScenes_, sortBySortOrder<Scene>);
    // Starts with all current scenes and strikes out one for each screenplay scene of the same
    // number, upper and lower case being equal here. What is left is what the screenplay no longer
    // has; importOmittedRange() may strike out more.
    scenesNotInScript_ = currentScenes_;
    for (const auto &parsed : std::as_const(parsedScript_.scenes)) {
        const QString number = parsed.sceneNumber.toUpper();
        for (qsizetype i = 0; i < scenesNotInScript_.size(); ++i) {
            if (scenesNotInScript_.at(i)->sceneNumber().toUpper() == number) {
                scenesNotInScript_.removeAt(i);
                break;
            }
        }
    }
    checkCancelled();

    // The formats come first because the blank lines stored here are what the page layout reads
    // later on.
    applyParagraphFormats();
    revision_->setWatermark(parsedScript_.waterMark);
    saveRecord(revision_);

    // The running order before the import, for the scenes the screenplay no longer has.
    RecordList<Scene> orderBefore = currentScenes_;
    for (const auto &parsed : std::as_const(parsedScript_.scenes)) {
        checkCancelled();
        status(QStringLiteral("%1 %2...").arg(localized(QStringLiteral("MESSAGE76")), parsed.sceneNumber));
        importScene(parsed);
    }
    // Has to wait for the last scene, as it sorts by the running order the scenes were given in
    // the loop.
    placeScenesNotInScript(orderBefore);
    checkCancelled();

    // The layout stores the line counts and linesPerEighth_ sets the divisor; eighthsPhase() needs
    // both.
    measureRevision();
    checkCancelled();
    linesPerEighth_ = linesPerEighth();
    eighthsPhase();
    checkCancelled();

    // The parts are held until here because eighthsPhase() reads their line counts.
    production_->releaseScenesAlsoDeleting(currentScenes_, false);
    production_->releaseScriptPartsAlsoDeleting(collectedParts_, false);

    finishCharacters();
    revision_->setImportDate(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    saveRecord(revision_);
    // The last point at which a cancellation can still stop the import; after the commit it would
    // have nothing left to undo.
    checkCancelled();
    transaction.commit();
    touched_.clear();
}

// Carries the screenplay's own indents and spacing over to the production's paragraph formats. The
// action settings also serve the scene heading, and element types not listed here leave the
// formats alone.
void ImportParsedScript::applyParagraphFormats()
{
    for (const ParsedElement &element : std::as_const(parsedScript_.elements)) {
        QStringList names;
        switch (element.elementType) {
        case ScriptElementCode::Action:
            names = {QStringLiteral("Scene Heading"), QStringLiteral("Action")};
            break;
        case ScriptElementCode::Dialogue:
            names = {QStringLiteral("Dialogue")};
            break;
        case ScriptElementCode::Transition:
            names = {QStringLiteral("Transition")};
            break;
        case ScriptElementCode::Character:
            names = {QStringLiteral("Character")};
            break;
        default:
            // Goes on with the next element, as the switch is inside the loop.
            continue;
        }
        for (const auto &format : std::as_const(production_->scriptElements())) {
            if (!names.contains(format->elementType()))
                continue;
            // The parser measures in points and the formats in inches: 108 points become 1.5.
            format->setLeftIndent(element.leftIndent / PointsPerInch);
            format->setRightIndent(element.maxRightPosition / PointsPerInch);
            // The spacing is turned into blank lines when it is a multiple of 12 or else of 11
            // points, so both 24 and 22 give 2. Other values, such as 18, leave the format's
            // number as it was.
            if (std::fmod(element.spaceBefore, 12) == 0)
                format->setLinesBeforeText(qint64(element.spaceBefore / 12));
            else if (std::fmod(element.spaceBefore, 11) == 0)
                format->setLinesBeforeText(qint64(element.spaceBefore / 11));
            saveRecord(format);
        }
    }
}

void ImportParsedScript::importScene(const ParsedScene &parsed)
{
    auto candidate = std::make_shared<Scene>();
    // The candidate starts as a copy of the version it may replace, so what is not set below
    // carries over. The version is only looked up here; it is marked as used when
    // sceneShouldBeAddedWithScriptParts() decides.
    if (auto current = unusedCurrentVersion(parsed.sceneNumber))
        current->copyFromScene(candidate);
    else
        candidate->setCurrentVersionFlag(true);
    candidate->setProductionUUID(production_->productionUUID());
    // In a series the scene belongs to the episode being imported. Otherwise it keeps the episode
    // it was copied with, and takes the chosen one only if that is empty.
    candidate->setEpisodeUUID(episodic_ ? episodeUUID_ : candidate->episodeUUID());
    if (candidate->episodeUUID().isEmpty())
        candidate->setEpisodeUUID(episodeUUID_);
    candidate->setScriptRevisionUUID(revision_->scriptRevisionUUID());
    candidate->setSceneNumber(parsed.sceneNumber);
    candidate->setAct(parsed.act);
    if (!parsed.act.isEmpty() && !production_->acts().contains(parsed.act))
        production_->acts().append(parsed.act);
    candidate->setScriptPageNumber(QString::number(parsed.scriptPageNumber));
    candidate->setIncludedFlag(parsed.includedFlag != 0);
    // A new version is described by its own heading: nothing of the version it may replace stays.
    candidate->setSlug(parsed.slug);
    candidate->setHasHeadingFlag(parsed.hasHeading);
    candidate->setIntExtUUID(QString());
    candidate->setSceneLocationUUID(QString());
    candidate->setDayNightUUID(QString());
    candidate->setExtension(QString());
    candidate->setSceneHeading(QString());

    // Both lists are members shared by the methods that follow, so they have to be emptied before
    // each scene.
    newParts_.clear();
    charactersInScene_.clear();
    // Holds what readCharacterCue() returned for the latest speech, so that the rest of a speech
    // broken by the page can be given the same value instead of being judged anew.
    qint64 speechHeardAs = 1;
    for (const ParsedScriptPart &parsedPart : std::as_const(parsedScript_.scriptParts)) {
        if (parsedPart.sceneID != parsed.sceneID)
            continue;
        auto part = std::make_shared<ScriptPart>();
        part->setProductionUUID(production_->productionUUID());
        part->setPageNumber(QString::number(parsedPart.pageNumber));
        part->setPageOrder(parsedPart.pageOrder);
        part->setPartType(parsedPart.partType);
        part->setScriptText(parsedPart.scriptText);
        part->setCharacter(parsedPart.character);
        // The heading of an included scene is read in full. For an omitted one only the text of
        // the first non-empty heading is kept. Dialogue that continues the part before it passes
        // on the earlier speech's value; any other dialogue passes none.
        if (part->partType() == ScriptPartKind::SceneHeading && candidate->includedFlag())
            readSceneHeading(candidate, part);
        else if (part->partType() == ScriptPartKind::SceneHeading && candidate->sceneHeading().isEmpty())
            candidate->setSceneHeading(part->scriptText().trimmed());
        else if (isDialogue(part->partType()))
            speechHeardAs =
                readCharacterCue(part, charactersInScene_,
                                 !newParts_.isEmpty() && part->continuesSpeechOf(*newParts_.last())
                                     ? std::optional(speechHeardAs)
                                     : std::nullopt);
        // Appended last, because the dialogue branch compares the part with newParts_.last(),
        // which must still be the part before it.
        newParts_.append(part);
    }

    const qsizetype dash = candidate->sceneNumber().indexOf(QLatin1Char('-'));
    // An omitted scene numbered "12-15" stands for the scenes from 12 to 15, unless a current
    // scene bears that very number. If no unused current scene is numbered 12, it is written as an
    // ordinary scene.
    if (!candidate->includedFlag() && dash >= 0 && !unusedCurrentVersion(candidate->sceneNumber())) {
        const QString first = candidate->sceneNumber().left(dash).trimmed();
        const QString last = candidate->sceneNumber().mid(dash + 1).trimmed();
        if (unusedCurrentVersion(first)) {
            importOmittedRange(candidate, first, last);
            return;
        }
    }
    writeOrdinaryScene(candidate);
}

void ImportParsedScript::importOmittedRange(const std::shared_ptr<Scene> &candidate, const QString &first,
                                            const QString &last)
{
    // The scenes of the range: from the scene numbered first to the first numbered last, in running order;
    // the first alone when no scene is numbered last.
    RecordList<Scene> range;
    bool inRange = false;
    bool reachedLast = false;
    for (const auto &scene : std::as_const(currentScenes_)) {
        if (usedCurrentScenes_.contains(scene->sceneUUID()))
            continue;
        // The first number is tested before the last within the same step, so a range that begins
        // and ends with one number takes just that scene.
        if (!inRange && scene->sceneNumber() == first)
            inRange = true;
        if (!inRange)
            continue;
        range.append(scene);
        if (scene->sceneNumber() == last) {
            reachedLast = true;
            break;
        }
    }
    // Without the last number the loop has run on to the end of the script, and omitting all of
    // that would be far too much, so the range is cut to its first scene.
    if (!reachedLast)
        range = range.mid(0, 1);
    // These scenes are omitted by the screenplay, not missing from it, so they must not be
    // reported or placed as dropped scenes.
    for (const auto &scene : std::as_const(range))
        scenesNotInScript_.removeOne(scene);

    for (const auto &inRangeScene : std::as_const(range)) {
        checkCancelled();
        // Each scene of the range gets an omitted version of its own, with a single heading part
        // that reads OMITTED, on the page where the screenplay shows the range.
        auto omitted = std::make_shared<Scene>();
        omitted->setProductionUUID(production_->productionUUID());
        omitted->setEpisodeUUID(inRangeScene->episodeUUID());
        omitted->setSceneNumber(inRangeScene->sceneNumber());
        omitted->setScriptRevisionUUID(revision_->scriptRevisionUUID());
        omitted->setHasHeadingFlag(true);
        omitted->setIncludedFlag(false);
        omitted->setCurrentVersionFlag(true);
        auto part = std::make_shared<ScriptPart>();
        part->setProductionUUID(production_->productionUUID());
        part->setScriptText(QStringLiteral("OMITTED"));
        part->setPartType(ScriptPartKind::SceneHeading);
        part->setLines(1);
        part->setPageOrder(1);
        part->setPageNumber(candidate->scriptPageNumber());
        if (auto format = production_->scriptElementForPartType(ScriptPartKind::SceneHeading)) {
            part->setLeftIndent(format->leftIndent());
            part->setRightIndent(format->rightIndent());
        }
        newParts_ = {part};
        charactersInScene_.clear();

        // Every scene of the range takes a place of its own in the running order, so a range of
        // four moves the scenes after it on by four.
        ++sortOrderCounter_;
        const bool add = sceneShouldBeAddedWithScriptParts(omitted, newParts_, charactersInScene_,
                                                           currentScenes_, skippedScenes_);
        const auto current = decidedCurrent_;
        // The current version stays if it was omitted already or if it has camera lines; it then
        // takes the range's page.
        if (!add) {
            keepCurrentScene(current, candidate);
        } else {
            holdRecord(omitted);
            if (current) {
                // Unlike in replaceScene(), the old version keeps its row and UUID and only stops
                // being current, while the omitted version is a new row.
                current->setCurrentVersionFlag(false);
                saveRecord(current);
                RecordList<ScriptPart> oldParts;
                production_->retainScriptPartsForSceneUUID(oldParts, current->sceneUUID());
                // The old paragraphs stay with the old version, but the strip script parts and
                // element script parts that point at them are removed, as the omitted scene has no
                // such text.
                for (const auto &old : std::as_const(oldParts)) {
                    RecordList<StripScriptPart> strips;
                    production_->retainStripScriptPartsForScriptPartUUID(strips, old->scriptPartUUID());
                    for (const auto &strip : std::as_const(strips)) {
                        touch(strip);
                        production_->deleteStripScriptPartUUIDWithDeleteGroupUUID(
                            strip->stripScriptPartUUID(), QString());
                    }
                    production_->releaseStripScriptPartsAlsoDeleting(strips, false);
                    RecordList<ElementScriptPart> tags;
                    production_->retainElementScriptPartsForScriptPartUUID(tags, old->scriptPartUUID());
                    for (const auto &tag : std::as_const(tags))
                        deleteRecord(tag);
                    production_->releaseElementScriptPartsAlsoDeleting(tags, true);
                }
                production_->releaseScriptPartsAlsoDeleting(oldParts, false);
            } else {
                omitted->setAct(candidate->act());
            }
            omitted->setScriptPageNumber(candidate->scriptPageNumber());
            omitted->setSlug(QStringLiteral("OMITTED"));
            omitted->setSortOrder(sortOrderCounter_);
            omitted->setScriptedEighths(0);
            // The scene goes in before its links and its part, which take its UUID below.
            insertRecord(omitted);
            // The old version is recorded as the previous one, so eighthsPhase() can log the
            // eighths that the omission takes away.
            revisionScenes_.push_back({omitted, current, true});
            for (const auto &link : std::as_const(charactersInScene_)) {
                link->setSceneUUID(omitted->sceneUUID());
                insertRecord(link);
            }
            for (const auto &newPart : std::as_const(newParts_)) {
                newPart->setSceneUUID(omitted->sceneUUID());
                if (newPart->scriptPartUUID().isEmpty())
                    insertRecord(newPart);
            }
        }
        newParts_.clear();
    }
}

// A screenplay scene that changes nothing of its current version: that version only takes the script's page
// and running order, and counts among the revision's scenes.
void ImportParsedScript::keepCurrentScene(const std::shared_ptr<Scene> &current,
                                          const std::shared_ptr<Scene> &candidate)
{
    if (!current)
        return;
    current->setScriptPageNumber(candidate->scriptPageNumber());
    current->setSortOrder(sortOrderCounter_);
    saveRecord(current);
    // The entry is marked as not written: the scene's parts still take up room in the page layout,
    // but eighthsPhase() leaves its length and its log alone.
    revisionScenes_.push_back({current, nullptr, false});
}

void ImportParsedScript::writeOrdinaryScene(const std::shared_ptr<Scene> &candidate)
{
    // Counted for kept scenes too, so kept and written scenes share one unbroken running order.
    ++sortOrderCounter_;
    const bool add = sceneShouldBeAddedWithScriptParts(candidate, newParts_, charactersInScene_,
                                                       currentScenes_, skippedScenes_);
    const auto current = decidedCurrent_;
    if (!add) {
        keepCurrentScene(current, candidate);
        newParts_.clear();
        charactersInScene_.clear();
        return;
    }
    candidate->setSortOrder(sortOrderCounter_);
    holdRecord(candidate);

    if (candidate->hasHeadingFlag() && !newParts_.isEmpty()) {
        const QString t = newParts_.front()->scriptText();
        const QString omit = localized(QStringLiteral("OMIT")).toUpper();
        // The heading text has the last word on whether the scene is omitted. A heading under four
        // characters is not tested for the omit word and counts as present. A scene parsed as
        // omitted whose heading does not begin with that word is included again and marked as
        // restored.
        if (t.size() < 4) {
            if (!candidate->includedFlag()) {
                candidate->setIncludedFlag(true);
                candidate->setSlug(localized(QStringLiteral("RESTORED")).toUpper());
            }
        } else if (t.startsWith(omit)) {
            candidate->setIncludedFlag(false);
            candidate->setSlug(localized(QStringLiteral("OMITTED")).toUpper());
        } else if (!candidate->includedFlag()) {
            candidate->setIncludedFlag(true);
            candidate->setSlug(localized(QStringLiteral("RESTORED")).toUpper());
        }
    }

    if (current) {
        // replaceScene() writes into the current version's row, so the candidate is inserted as a
        // row of its own only when there is no current version.
        replaceScene(candidate, current);
    } else {
        candidate->setCurrentVersionFlag(true);
        insertRecord(candidate);
        revisionScenes_.push_back({candidate, nullptr, true});
        for (const auto &link : std::as_const(charactersInScene_)) {
            link->setSceneUUID(candidate->sceneUUID());
            insertRecord(link);
        }
        writeNewParts(candidate);
    }
    newParts_.clear();
    charactersInScene_.clear();
}

void ImportParsedScript::replaceScene(const std::shared_ptr<Scene> &candidate,
                                      const std::shared_ptr<Scene> &current)
{
    // The replaced version moves to an archived copy under a new UUID; the scene's own row, under its UUID,
    // takes the new version.
    auto archived = std::make_shared<Scene>();
    // The direction is from the object called to the argument: current is the source here, and
    // further down the candidate is the source and current the target.
    current->copyFromScene(archived);
    archived->setCurrentVersionFlag(false);
    insertRecord(archived);

    RecordList<CharacterInScene> oldLinks;
    // The old links are fetched before any new ones are inserted under the same scene UUID.
    // Fetched later, the new links would move to the archive with them.
    production_->retainCharacterInScenesForSceneUUID(oldLinks, current->sceneUUID());

    candidate->setCurrentVersionFlag(true);
    // This overwrites the old version, which is why the archived copy has to be made first. The
    // candidate has served its purpose afterwards, and the rest works with current.
    candidate->copyFromScene(current);
    saveRecord(current);
    revisionScenes_.push_back({current, archived, true});

    for (const auto &link : std::as_const(oldLinks)) {
        link->setSceneUUID(archived->sceneUUID());
        saveRecord(link);
    }
    production_->releaseCharacterInScenesAlsoDeleting(oldLinks, false);
    for (const auto &link : std::as_const(charactersInScene_)) {
        link->setSceneUUID(current->sceneUUID());
        insertRecord(link);
    }

    // Paragraphs: a new paragraph that matches an old one takes over the old one's row (and with it what
    // points at it); the old text is kept as a copy in the archive.
    RecordList<ScriptPart> oldParts;
    production_->retainScriptPartsForSceneUUID(oldParts, current->sceneUUID());
    sortRecords(oldParts, sortByPageOrder<ScriptPart>);
    const QList<ScriptPartMatcher::Match> matches = ScriptPartMatcher::matchParts(oldParts, newParts_);
    QList<bool> matched(oldParts.size(), false);
    for (const auto &match : matches) {
        const auto &old = oldParts.at(match.oldIndex);
        matched[match.oldIndex] = true;
        auto copy = std::make_shared<ScriptPart>();
        // The old text must be copied before the new text is written over it three lines further
        // down.
        old->copyFromScriptPart(copy);
        copy->setSceneUUID(archived->sceneUUID());
        insertRecord(copy);

        const auto &fresh = newParts_.at(match.newIndex);
        fresh->copyFromScriptPart(old);
        // Set again after the copy, since the new part has not been given a scene yet.
        old->setSceneUUID(current->sceneUUID());
        old->matchFound = true;
        // The old row takes the new part's place in the list, so writeNewParts() saves it where it
        // would otherwise insert a second one.
        newParts_[match.newIndex] = old;
        // At this point the row already holds the new text, so the links of a match flagged this
        // way are repaired against what the paragraph says now.
        if (match.bySameWords)
            repairLinksOfScriptPart(old->scriptPartUUID(), old->scriptText());
    }
    // Old paragraphs without a match go to the archive as they are, under their own UUID. From old
    // A, B, C and new A, C, D, with A and C matched, B moves here and D is inserted by
    // writeNewParts(). Strip script parts on B are deleted because its text has left the current
    // scene.
    for (qsizetype i = 0; i < oldParts.size(); ++i) {
        if (matched.at(i))
            continue;
        const auto &old = oldParts.at(i);
        old->setSceneUUID(archived->sceneUUID());
        RecordList<StripScriptPart> strips;
        production_->retainStripScriptPartsForScriptPartUUID(strips, old->scriptPartUUID());
        for (const auto &strip : std::as_const(strips)) {
            touch(strip);
            production_->deleteStripScriptPartUUIDWithDeleteGroupUUID(strip->stripScriptPartUUID(),
                                                                      QString());
        }
        production_->releaseStripScriptPartsAlsoDeleting(strips, false);
        saveRecord(old);
    }
    for (const auto &old : std::as_const(oldParts))
        touch(old);
    writeNewParts(current);
    production_->releaseScriptPartsAlsoDeleting(oldParts, false);
}

void ImportParsedScript::repairLinksOfScriptPart(const QString &scriptPartUUID, const QString &text)
{
    ScriptPartMatcher::repairLinksOfScriptPart(
        *production_, scriptPartUUID, text,
        {[this](const std::shared_ptr<Record> &link) { saveRecord(link); },
         [this](const std::shared_ptr<Record> &link) { deleteRecord(link); }});
}

// Gives the parts their scene, their order from 1 and, if the production asks for it, their
// dialogue numbers, which also start at 1 in each scene. Without that setting the existing numbers
// are left alone.
void ImportParsedScript::writeNewParts(const std::shared_ptr<Scene> &scene)
{
    const bool numberDialogue =
        production_->settingValueForKey(KORVANENumberDialogueFlag) == QLatin1String("1");
    qint64 pageOrder = 0;
    qint64 dialogueNumber = 0;
    std::shared_ptr<ScriptPart> before;
    for (const auto &part : std::as_const(newParts_)) {
        part->setSceneUUID(scene->sceneUUID());
        part->setPageOrder(++pageOrder);
        // The rest of a speech the page broke is the same speech: it keeps its number.
        if (numberDialogue && isDialogue(part->partType()))
            part->setDialogueNumber(before && part->continuesSpeechOf(*before)
                                        ? before->dialogueNumber()
                                        : QString::number(++dialogueNumber));
        before = part;
        // Parts that replaceScene() took over from the old version already have a row and are
        // saved; the others are inserted.
        if (part->isInDatabase())
            saveRecord(part);
        else
            insertRecord(part);
    }
}

void ImportParsedScript::measureRevision()
{
    // Kept scenes are collected as well as written ones, in screenplay order, because the layout
    // runs through the whole revision and where a scene begins on a page depends on those before
    // it.
    for (const auto &entry : revisionScenes_) {
        RecordList<ScriptPart> parts;
        production_->retainScriptPartsForSceneUUID(parts, entry.scene->sceneUUID());
        sortRecords(parts, sortByPageOrder<ScriptPart>);
        collectedParts_.append(parts);
    }
    pageFactorForScriptParts(collectedParts_);
    for (const auto &part : std::as_const(collectedParts_)) {
        // Only parts that the layout changed are written back.
        if (part->hasChanges())
            saveRecord(part);
    }
}

// The change types follow from the calls in eighthsPhase(): 1 for a scene added or restored, 2 for
// one omitted, 3 for one that grew and 4 for one that shrank. The eighths are passed as a positive
// amount.
void ImportParsedScript::logEighthsChange(const std::shared_ptr<Scene> &scene, qint64 changeType,
                                          qint64 eighths)
{
    auto change = std::make_shared<EighthsChanged>();
    change->setProductionUUID(production_->productionUUID());
    change->setSceneUUID(scene->sceneUUID());
    change->setEpisodeUUID(scene->episodeUUID());
    change->setSceneNumber(scene->sceneNumber());
    change->setChangeType(changeType);
    change->setEighths(eighths);
    change->setMethod(QStringLiteral("I"));
    change->setScriptRevisionUUID(revision_->scriptRevisionUUID());
    // With a strip board day the change is dated by that day; otherwise it carries today's date
    // and no day.
    if (stripBoardDay_) {
        change->setStripBoardDayUUID(stripBoardDay_->stripBoardDayUUID());
        change->setChangeDate(dateStringForTransportingFromDate(QDateTime(
            production_->dateForStripBoardDayUUID(stripBoardDay_->stripBoardDayUUID()), QTime(0, 0))));
    } else {
        change->setStripBoardDayUUID(QString());
        change->setChangeDate(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    }
    insertRecord(change);
}

void ImportParsedScript::setSceneLength(const std::shared_ptr<Scene> &scene, qint64 eighths, qint64 seconds)
{
    // The estimate is the new version's: what it was for the text this version replaced no longer holds.
    const qint64 stored = scene->scriptedEighths();
    scene->setScriptedEighths(eighths);
    scene->setEstimatedRunningTime(seconds);
    if (eighths != stored) {
        RecordList<StripScene> stripScenes;
        production_->retainStripScenesForSceneUUID(stripScenes, scene->sceneUUID());
        // The strip takes the new length when the scene has exactly one strip scene. With none or
        // several, no strip is changed.
        if (stripScenes.size() == 1) {
            if (auto strip = production_->getStripForUUID(stripScenes.front()->stripUUID())) {
                strip->setStripEighths(eighths);
                saveRecord(strip);
            }
        }
        production_->releaseStripScenesAlsoDeleting(stripScenes, false);
    }
    saveRecord(scene);
}

void ImportParsedScript::eighthsPhase()
{
    // The parts' lines as the layout wrote them, by part.
    QHash<QString, RecordList<ScriptPart>> partsOfScene;
    for (const auto &part : std::as_const(collectedParts_))
        partsOfScene[part->sceneUUID()].append(part);

    for (const auto &entry : revisionScenes_) {
        const auto &scene = entry.scene;
        // Kept scenes are passed over, so their lengths stay and nothing is logged for them.
        if (!entry.written || scene->scriptRevisionUUID() != revision_->scriptRevisionUUID())
            continue;
        checkCancelled();
        status(QStringLiteral("%1 - Scene: %2...")
                   .arg(localized(QStringLiteral("Calculating Pages")), scene->sceneNumber()));
        // This is the archived copy or the superseded scene, so it still holds the old length
        // although the current row has just been given the new one.
        const auto &previous = entry.previousVersion;
        if (scene->includedFlag()) {
            const SceneLength length =
                sceneLengthForScriptParts(partsOfScene.value(scene->sceneUUID()), linesPerEighth_);
            setSceneLength(scene, length.eighths, length.seconds);
        } else {
            // An omitted scene counts no pages and no time.
            setSceneLength(scene, 0, 0);
        }
        // A new scene is logged as added, and if it is omitted also as omitted, with 0 eighths.
        // For a replaced scene a change of the included flag comes before the comparison of
        // lengths: an omission logs the old length, since the new one is 0. From 6 to 9 eighths
        // logs type 3 with 3, from 9 to 6 type 4 with 3, and an equal length logs nothing.
        if (!previous) {
            logEighthsChange(scene, 1, scene->scriptedEighths());
            if (!scene->includedFlag())
                logEighthsChange(scene, 2, scene->scriptedEighths());
        } else if (previous->includedFlag() && !scene->includedFlag()) {
            logEighthsChange(scene, 2, previous->scriptedEighths());
        } else if (!previous->includedFlag() && scene->includedFlag()) {
            logEighthsChange(scene, 1, scene->scriptedEighths());
        } else if (scene->scriptedEighths() > previous->scriptedEighths()) {
            logEighthsChange(scene, 3, scene->scriptedEighths() - previous->scriptedEighths());
        } else if (scene->scriptedEighths() < previous->scriptedEighths()) {
            logEighthsChange(scene, 4, previous->scriptedEighths() - scene->scriptedEighths());
        }
    }
}

void ImportParsedScript::finishCharacters()
{
    // Sorted first, because the numbers given below follow this order. They are given only at the
    // first import of a single production, so later imports leave existing character numbers as
    // they are.
    production_->sortByScenesDialogue(allCharacters_);
    if (firstImport_ && production_->productionType() == Production::SingleProduction) {
        qint64 number = 0;
        for (const auto &character : std::as_const(allCharacters_)) {
            character->setCharacterNumber(QString::number(++number));
            saveRecord(character);
        }
    }
}
