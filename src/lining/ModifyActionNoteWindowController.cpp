/*
 * Edits one action note and works it into the script text. loadWindow builds the field, finds the
 * linked part and hands its text and the note's range to the inherited window; typing and new
 * selections then go back into actionNote_, which may be null, in which case the window opens
 * empty. Stored ranges count the cue in front of a speech while offsets in the script text do not,
 * so cuePrefix is subtracted wherever a range is read and added where one is stored. The remaining
 * overrides supply the inherited editor with take links, the rewritten text and the version
 * record.
 */
#include "lining/ModifyActionNoteWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/ActionNote.h"
#include "platform/data/records/ActionNoteTake.h"
#include "platform/data/records/ScriptPart.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ModifyActionNoteWindowController::ModifyActionNoteWindowController(const QString &windowNibName,
                                                                   std::shared_ptr<Production> production,
                                                                   std::shared_ptr<ActionNote> actionNote,
                                                                   QObject *parent)
    : NoteEditorWindowController(windowNibName, std::move(production), parent),
      actionNote_(std::move(actionNote))
{
}

ModifyActionNoteWindowController::~ModifyActionNoteWindowController() = default;

// Works from part_, so part_ has to be set before the result is used; without a part it is 0. For
// a type 3 part spoken by ANNA it is 4 + 12 = 16, so a stored location of 20 means offset 4 in the
// text. An action gives 0 and its locations are used as they are.
qint64 ModifyActionNoteWindowController::cuePrefix() const
{
    if (!part_ || (part_->partType() != 3 && part_->partType() != 5))
        return 0;
    // The 12 stands for the eleven blanks before the name and the line break after it, the form in
    // which the inserted-dialogue editor renders a speech. The two must change together.
    return part_->character().size() + 12;
}

QWidget *ModifyActionNoteWindowController::loadWindow()
{
    auto *middle = new QWidget;
    lblNote = new QLabel(localized(QStringLiteral("Note")), middle);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    tfNote = new QLineEdit(middle);
    tfNote->setObjectName(QStringLiteral("tfNote"));
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lblNote);
    column->addWidget(tfNote);
    QDialog *dialog = makeWindow(
        localized(QStringLiteral("Action Note")),
        localized(QStringLiteral("Select the words the note belongs to. Modify works the note into "
                                 "the script and keeps the text before as a version.")),
        middle);
    connect(tfNote, &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(); });
    if (!actionNote_)
        return dialog;
    // OMITTED is for display only: the field is disabled, and controlTextDidEndEditing stores text
    // for change type 1 alone, so the word never ends up in the note. Types other than 1 and 2
    // leave the field empty.
    if (actionNote_->changeType() == 2) {
        tfNote->setText(localized(QStringLiteral("OMITTED")));
        tfNote->setEnabled(false);
    } else if (actionNote_->changeType() == 1) {
        tfNote->setText(actionNote_->note());
    }
    // The part is looked up before the location is worked out, because cuePrefix reads part_ and
    // would return 0 for a speech while it is still null.
    part_ = production_->getScriptPartForUUID(actionNote_->scriptPartUUID());
    const qint64 location = actionNote_->linkWordRangeLocation() - cuePrefix();
    // Modify works a note into an action only
    fill(part_, part_ ? part_->scriptText() : QString(), location, actionNote_->linkWordRangeLength(),
         part_ && part_->partType() == 2);
    return dialog;
}

void ModifyActionNoteWindowController::controlTextDidEndEditing()
{
    // This runs when the field ends editing, through endEditing and again when the window closes,
    // so unchanged text is skipped to avoid storing the same note twice.
    if (!actionNote_ || actionNote_->changeType() != 1 || tfNote->text() == actionNote_->note())
        return;
    storeTypedText(actionNote_->note(), tfNote->text(),
                   [this](const QString &text) { actionNote_->setNote(text); });
}

void ModifyActionNoteWindowController::windowWillClose()
{
    // tfNote is null until loadWindow has run, so a window closed without ever being loaded has
    // nothing to store. The text is stored before the inherited closing work begins.
    if (tfNote)
        controlTextDidEndEditing(); // a closing window ends the editing of the text
    NoteEditorWindowController::windowWillClose();
}

Record &ModifyActionNoteWindowController::noteRecord()
{
    // Needs a note: actionNote_ is dereferenced without a test, as it is in the flag setter and
    // the take link methods.
    return *actionNote_;
}

qint64 ModifyActionNoteWindowController::includeOnLinedScriptFlag() const
{
    return actionNote_ ? actionNote_->includeOnLinedScriptFlag() : 0;
}

void ModifyActionNoteWindowController::setIncludeOnLinedScriptFlag(qint64 flag)
{
    actionNote_->setIncludeOnLinedScriptFlag(flag);
}

QStringList ModifyActionNoteWindowController::linkedTakeUUIDs()
{
    QStringList takes;
    if (!actionNote_)
        return takes;
    // Links marked as deleted are left out, so a take that was unlinked no longer counts as
    // linked.
    Statement st = production_->database()->prepare(QStringLiteral(
        "SELECT TakeUUID FROM tblActionNoteTake WHERE DeletedFlag = 0 AND ActionNoteUUID = ?"));
    st.bindAll({actionNote_->actionNoteUUID()});
    while (st.step())
        takes << st.text(0);
    return takes;
}

void ModifyActionNoteWindowController::linkTake(const QString &takeUUID)
{
    auto link = std::make_shared<ActionNoteTake>();
    link->setProductionUUID(production_->productionUUID());
    link->setActionNoteUUID(actionNote_->actionNoteUUID());
    link->setTakeUUID(takeUUID);
    link->insertIntoDatabase(production_->database(), true);
}

void ModifyActionNoteWindowController::unlinkTake(const QString &takeUUID, const QString &deleteGroupUUID)
{
    deleteRecordsWhere<ActionNoteTake>(production_->database(),
                                       QStringLiteral("ActionNoteUUID = ? AND TakeUUID = ?"),
                                       {actionNote_->actionNoteUUID(), takeUUID}, deleteGroupUUID);
}

// Cuts the linked words out of the given text and puts the note in their place, leaving the stored
// part alone. With "He sits down.", location 3, length 4 and the note "falls", the result is "He
// falls down.". A range of length 0 inserts the note at its location.
QString ModifyActionNoteWindowController::rewrittenText(const QString &scriptText) const
{
    const qint64 location = actionNote_->linkWordRangeLocation() - cuePrefix();
    const qint64 length = actionNote_->linkWordRangeLength();
    // The range was stored earlier and may no longer fit the text; a null string is returned then
    // instead of a cut in the wrong place.
    if (location < 0 || length < 0 || location + length > scriptText.size())
        return {};
    QString text = scriptText;
    // an omitted action has no text: its words go
    text.replace(location, length, actionNote_->changeType() == 1 ? actionNote_->note() : QString());
    return text;
}

// Keeps the old text in the note field and the new text as the linked words, with a range that
// covers all of the new text from 0 on. It opens no transaction of its own.
void ModifyActionNoteWindowController::insertVersionRecord(const ScriptPart &part, const QString &oldText,
                                                           const QString &newText, qint64 version,
                                                           const QStringList &takeUUIDs)
{
    auto record = std::make_shared<ActionNote>();
    record->setProductionUUID(production_->productionUUID());
    record->setScriptPartUUID(part.scriptPartUUID());
    // Change type -1 sets a version apart from the notes a user makes, which this editor handles
    // as types 1 and 2.
    record->setChangeType(-1);
    record->setNote(oldText);
    record->setLinkWord(newText);
    record->setLinkWordRangeLocation(0);
    record->setLinkWordRangeLength(newText.size());
    record->insertIntoDatabase(production_->database(), true);
    for (const QString &take : takeUUIDs) {
        auto link = std::make_shared<ActionNoteTake>();
        link->setProductionUUID(production_->productionUUID());
        link->setActionNoteUUID(record->actionNoteUUID());
        link->setTakeUUID(take);
        link->insertIntoDatabase(production_->database(), true);
    }
    // The version number goes in with a second write, after the record and its take links have
    // been inserted.
    record->setScriptPartVersion(version);
    record->save();
}

QStringList ModifyActionNoteWindowController::coveredTakeUUIDs(const QString &scriptPartUUID)
{
    return production_->takeUUIDsCoveredByActionNoteVersions(scriptPartUUID);
}

// The reverse of the conversion in loadWindow: offset 4 selected in ANNA's speech is stored as 20.
// Range and words are saved together so that they keep describing the same selection.
void ModifyActionNoteWindowController::scriptSelectionChanged(qint64 location, qint64 length,
                                                              const QString &text)
{
    if (!actionNote_)
        return;
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    actionNote_->setLinkWordRangeLocation(location + cuePrefix());
    actionNote_->setLinkWordRangeLength(length);
    // An empty selection clears the linked words, whatever text was passed along with it.
    actionNote_->setLinkWord(length > 0 ? text : QString());
    actionNote_->save();
    transaction.commit();
}
