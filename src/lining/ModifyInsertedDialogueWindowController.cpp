/*
 * Shows an inserted line with its speaker and, on the second press of Modify, turns it into a
 * speech of its own. noteFields builds the widgets that filled then loads; the first press only
 * informs the user and relabels the button. The second press works out whether the stored link
 * falls at the start, at the end or inside the linked part, refuses a link outside the text before
 * anything is written, and does the rest in one transaction, from the new speech to the deletion
 * of the inserted change.
 */
#include "lining/ModifyInsertedDialogueWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/Take.h"
#include "platform/util/parsers/ParsedScript.h"
#include "ui/Alerts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

ModifyInsertedDialogueWindowController::ModifyInsertedDialogueWindowController(
    const QString &windowNibName, std::shared_ptr<Production> production,
    std::shared_ptr<DialogChange> dialogChange, QObject *parent)
    : ModifyOmittedDialogueWindowController(windowNibName, std::move(production), std::move(dialogChange),
                                            parent)
{
}

ModifyInsertedDialogueWindowController::~ModifyInsertedDialogueWindowController() = default;

QString ModifyInsertedDialogueWindowController::windowTitleText() const
{
    return localized(QStringLiteral("Inserted Dialogue"));
}

QString ModifyInsertedDialogueWindowController::instructionText() const
{
    return localized(QStringLiteral("Select the words the line was said before. Modify writes the line into "
                                    "the script as a speech of its own."));
}

// Has to run before filled, which uses the combo box and the text field without testing them.
QWidget *ModifyInsertedDialogueWindowController::noteFields()
{
    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    lblCharacter = new QLabel(localized(QStringLiteral("Character:")), fields);
    lblCharacter->setObjectName(QStringLiteral("lblCharacter"));
    cmbCharacter = new QComboBox(fields);
    cmbCharacter->setObjectName(QStringLiteral("cmbCharacter"));
    // the speaker was chosen when the line was marked: shown, never written back
    cmbCharacter->setEnabled(false);
    tfDialogue = makeDialogueField(fields, "tfDialogue");
    form->addRow(lblCharacter, cmbCharacter);
    form->addRow(localized(QStringLiteral("Line:")), tfDialogue);
    return fields;
}

// Offers the names of the characters linked to the part's scene; a link whose character cannot be
// found is skipped. Without a change or a part the fields stay empty.
void ModifyInsertedDialogueWindowController::filled()
{
    if (!dialogChange_ || !part_)
        return;
    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForSceneUUID(links, part_->sceneUUID());
    QStringList names;
    for (const auto &link : std::as_const(links))
        if (const auto character = production_->getCharacterForUUID(link->characterUUID()))
            names << character->characterName();
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    names.sort(Qt::CaseInsensitive);
    cmbCharacter->addItems(names);
    // The index is looked up after sorting, so it matches the order in the box. A speaker who is
    // not linked to the scene gives -1, which leaves nothing selected.
    cmbCharacter->setCurrentIndex(int(names.indexOf(dialogChange_->characterName())));
    tfDialogue->setText(dialogChange_->dialog());
}

void ModifyInsertedDialogueWindowController::modifyFirstPress()
{
    // the script stays as it is: the second press writes the line into it
    Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("MESSAGE125TITLE")),
                  localized(QStringLiteral("MESSAGE125B")), {localized(QStringLiteral("OK"))}, 1);
    cmdModify->setText(localized(QStringLiteral("SAVE")));
}

// Returns false, with nothing written, when the stored link no longer fits the text, and true once
// all changes are committed. The steps are: find the place, insert the new speech, split the old
// part if needed, renumber the parts after it, then replace the inserted change by an omission.
bool ModifyInsertedDialogueWindowController::modifySecondPress()
{
    DialogChange &change = *dialogChange_;
    const auto part = part_;
    const QString text = part->scriptText();
    const qint64 prefix = part->character().size() + 12;
    // Built only to compare positions with the stored link, which counts from the start of this
    // rendered form. For ANNA saying "Hello there friend" the text starts at 16 and ends at 34.
    const QString rendered = QStringLiteral("           %1\n%2").arg(part->character(), text);
    const qint64 link = change.linkWordRangeLocation();
    const bool atStart = link == rendered.indexOf(QLatin1Char('\n')) + 1;
    // An empty text has its start and end at the same position; the start wins, so the line then
    // goes before the part.
    const bool atEnd = !atStart && link == rendered.size();
    qint64 split = 0;
    const bool splits = !atStart && !atEnd && !text.trimmed().isEmpty();
    if (splits) {
        // Positions 1 and 3 cut before the linked words, 2 cuts after them. With "there" linked at
        // 22, length 5, in ANNA's speech, the split is 22 - 16 = 6 or 27 - 16 = 11. Any other
        // position gives 0, which turns negative for a speech and is refused below.
        const qint64 position = change.linkWordPosition();
        const qint64 at = position == 1 || position == 3 ? link
                          : position == 2                ? link + change.linkWordRangeLength()
                                                         : 0;
        split = ScriptPartKind::isSpeech(part->partType()) ? at - prefix : at;
        // a stored link outside the text never cuts it
        if (split < 0 || split > text.size()) {
            Alerts::alert(QStringLiteral("messageOnly"), localized(QStringLiteral("Inserted Dialogue")),
                          localized(QStringLiteral("The words this line was placed by are no longer in the "
                                                   "speech. Select them again, then save.")),
                          {localized(QStringLiteral("OK"))}, 1);
            return false;
        }
    }
    // One group UUID is shared by all deletions of this press, so they can be recognised as
    // belonging together.
    const QString group = Record::newUUID();
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    RecordList<ScriptPart> parts;
    // Read before the new records are inserted, so the renumbering below moves only the parts that
    // were already there.
    production_->retainScriptPartsForSceneUUID(parts, part->sceneUUID());
    std::stable_sort(parts.begin(), parts.end(), &sortByPageOrder<ScriptPart>);
    const qint64 order = part->pageOrder();
    const auto element = production_->scriptElementForPartType(3);

    auto speech = std::make_shared<ScriptPart>();
    speech->setProductionUUID(production_->productionUUID());
    speech->setSceneUUID(part->sceneUUID());
    speech->setPageNumber(part->pageNumber());
    // At the start the new speech takes the part's own place and the part moves down; otherwise it
    // takes the place after it.
    speech->setPageOrder(atStart ? order : order + 1);
    speech->setPartType(3);
    // Without an element for part type 3 the speech is stored with its indents unset.
    if (element) {
        speech->setLeftIndent(element->leftIndent());
        speech->setRightIndent(element->rightIndent());
    }
    speech->setCharacter(change.characterName());
    speech->setCharacterOnly(change.characterName());
    speech->setScriptText(change.dialog());
    speech->insertIntoDatabase(production_->database(), true);

    std::shared_ptr<ScriptPart> rest;
    // Links into a speech count the cue before the text, links into other parts do not. The new
    // locations have to keep the same form.
    const qint64 linkPrefix = ScriptPartKind::isSpeech(part->partType()) ? prefix : 0;
    if (splits) {
        const QString before = text.left(split);
        const QString after = text.mid(split);
        const QString kept = before.trimmed();
        const QString moved = after.trimmed();
        // the blanks the trimming takes from the front of each half
        const qint64 keptLead = kept.isEmpty() ? before.size() : before.indexOf(kept.at(0));
        const qint64 movedLead = moved.isEmpty() ? after.size() : after.indexOf(moved.at(0));
        rest = std::make_shared<ScriptPart>();
        rest->setProductionUUID(production_->productionUUID());
        rest->setSceneUUID(part->sceneUUID());
        rest->setPageNumber(part->pageNumber());
        rest->setPartType(part->partType());
        rest->setCharacter(part->character());
        rest->setCharacterOnly(part->characterOnly());
        rest->setLeftIndent(part->leftIndent());
        rest->setRightIndent(part->rightIndent());
        rest->setPageOrder(order + 2);
        rest->setScriptText(moved);
        rest->insertIntoDatabase(production_->database(), true);
        // Every note and change stays on its words: those from the split on go with them to the part split
        // off, the others stay, each moved by the blanks trimmed before it and kept within its part's text.
        const qint64 from = split + linkPrefix;
        struct Place {
            bool goes;
            qint64 location, length;
        };
        // Maps a stored range to the half it now belongs to. With the split at 6 in ANNA's speech,
        // "friend" at 28 goes along and lands at 28 - 6 = 22. A range on "Hello there" starts
        // before the split, so it stays and is cut from length 11 to 5. The clamps keep the start
        // at or after the cue and the length from going negative.
        const auto follow = [&](qint64 location, qint64 length) {
            const bool goes = location >= from;
            const qint64 shift = goes ? split + movedLead : keptLead;
            const qint64 textEnd = linkPrefix + (goes ? moved.size() : kept.size());
            const qint64 start = std::clamp(location - shift, linkPrefix, textEnd);
            const qint64 end = std::clamp(location + length - shift, start, textEnd);
            return Place{goes, start, end - start};
        };
        // Works for both record types because they name their link fields alike. The part is
        // changed only for ranges that go; the range is adjusted either way.
        const auto move = [&](auto &record) {
            const Place place = follow(record.linkWordRangeLocation(), record.linkWordRangeLength());
            if (place.goes)
                record.setScriptPartUUID(rest->scriptPartUUID());
            record.setLinkWordRangeLocation(place.location);
            record.setLinkWordRangeLength(place.length);
        };
        changeRecordsWhere<ActionNote>(production_->database(), QStringLiteral("ScriptPartUUID = ?"),
                                       {part->scriptPartUUID()}, [&](ActionNote &note) { move(note); });
        // The inserted change itself is left out, since it is deleted at the end.
        changeRecordsWhere<DialogChange>(
            production_->database(), QStringLiteral("ScriptPartUUID = ? AND DialogChangeUUID <> ?"),
            {part->scriptPartUUID(), change.dialogChangeUUID()}, [&](DialogChange &other) { move(other); });
        part->setScriptText(kept);
        part->save();
    } else if (!atStart && !atEnd) {
        // a blank speech: nothing is split off, and what it held goes
        part->setScriptText(QString());
        part->save();
    }
    // the parts from the new speech on make room for it (and for the part split off, where the line went
    // into the middle of the speech)
    const qint64 room = atStart || atEnd ? 1 : 2;
    // With the old part at 4 and a split, the speech gets 5 and the split-off part 6, so an old 5
    // becomes 7. At the start the speech gets 4, and the old part itself moves to 5.
    for (const auto &other : std::as_const(parts))
        if (other->pageOrder() >= speech->pageOrder()) {
            other->setPageOrder(other->pageOrder() + room);
            other->save();
        }
    production_->releaseScriptPartsAlsoDeleting(parts, false);

    // the takes shot without the line: an omission on the new speech
    auto omitted = std::make_shared<DialogChange>();
    omitted->setProductionUUID(production_->productionUUID());
    omitted->setScriptPartUUID(speech->scriptPartUUID());
    omitted->setChangeType(2);
    omitted->setCharacterName(change.characterName());
    omitted->setLinkWord(change.dialog());
    omitted->setLinkWordPosition(1);
    // The start of the new speech's text, just behind its cue; together with the length the
    // omission covers the whole line.
    omitted->setLinkWordRangeLocation(change.characterName().size() + 12);
    omitted->setLinkWordRangeLength(change.dialog().size());
    omitted->setIncludeOnLinedScriptFlag(1);
    omitted->insertIntoDatabase(production_->database(), true);
    // Read while the inserted change still has its take links, which are deleted further down.
    // Taken later, takes shot with the line would be marked as lacking it.
    const QStringList withLine = linkedTakeUUIDs();
    int linked = 0;
    for (const auto &take : production_->allTakesForScene(part->sceneUUID()))
        if (!withLine.contains(take->takeUUID())) {
            auto l = std::make_shared<DialogChangeTake>();
            l->setProductionUUID(production_->productionUUID());
            l->setDialogChangeUUID(omitted->dialogChangeUUID());
            l->setTakeUUID(take->takeUUID());
            l->insertIntoDatabase(production_->database(), true);
            ++linked;
        }
    // When every take of the scene has the line, or there are no takes, the omission applies to
    // nothing and is deleted again.
    if (linked == 0)
        omitted->deleteFromDatabaseWithGroupUUID(group);
    // The take links go before the change they belong to, under the same group.
    deleteRecordsWhere<DialogChangeTake>(production_->database(), QStringLiteral("DialogChangeUUID = ?"),
                                         {change.dialogChangeUUID()}, group);
    change.deleteFromDatabaseWithGroupUUID(group);
    transaction.commit();
    return true;
}
