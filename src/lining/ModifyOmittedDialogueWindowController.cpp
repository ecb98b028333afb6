/*
 * Edits one DialogChange, whose link is a range of words in a speech, in the window the base class
 * builds. loadWindow() finds the script part, turns the stored range into a position in the speech
 * and passes both to fill(); from then on the base class's handlers call the overrides here.
 * Stored ranges count from the start of the rendered cue while the view holds the speech alone, so
 * cuePrefix() is taken off on reading and added before a new selection is parsed. Modify comes
 * through rewrittenText() and then insertVersionRecord().
 */
#include "lining/ModifyOmittedDialogueWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/DialogChange.h"
#include "platform/data/records/DialogChangeTake.h"
#include "platform/data/records/ScriptPart.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

ModifyOmittedDialogueWindowController::ModifyOmittedDialogueWindowController(
    const QString &windowNibName, std::shared_ptr<Production> production,
    std::shared_ptr<DialogChange> dialogChange, QObject *parent)
    : NoteEditorWindowController(windowNibName, std::move(production), parent),
      dialogChange_(std::move(dialogChange))
{
}

ModifyOmittedDialogueWindowController::~ModifyOmittedDialogueWindowController() = default;

// Eleven spaces, the name and a line break stand before the speech: for ANNA that is 4 + 12 = 16,
// so a stored location of 18 is character 2 of the speech. Without a part the answer is 0 and
// positions stay unshifted.
qint64 ModifyOmittedDialogueWindowController::cuePrefix() const
{
    return part_ ? part_->character().size() + 12 : 0;
}

QLineEdit *ModifyOmittedDialogueWindowController::makeDialogueField(QWidget *parent, const char *name)
{
    dialogueField_ = new QLineEdit(parent);
    dialogueField_->setObjectName(QString::fromLatin1(name));
    // editingFinished can come on Return and again when the focus leaves, so the handler has to
    // bear repeated calls for one text.
    connect(dialogueField_, &QLineEdit::editingFinished, this, [this] { dialogueTextDidEndEditing(); });
    return dialogueField_;
}

void ModifyOmittedDialogueWindowController::dialogueTextDidEndEditing()
{
    // Words equal to the record's are not written again, so the calls from the field, Modify and
    // the closing window store a text once. An omission has no field and stops here.
    if (!dialogChange_ || !dialogueField_ || dialogueField_->text() == dialogChange_->dialog())
        return;
    storeTypedText(dialogChange_->dialog(), dialogueField_->text(),
                   [this](const QString &text) { dialogChange_->setDialog(text); });
}

void ModifyOmittedDialogueWindowController::windowWillClose()
{
    dialogueTextDidEndEditing(); // a closing window ends the editing of the words
    NoteEditorWindowController::windowWillClose();
}

QWidget *ModifyOmittedDialogueWindowController::loadWindow()
{
    QDialog *dialog = makeWindow(windowTitleText(), instructionText(), noteFields());
    if (!dialogChange_)
        return dialog;
    // part_ has to be set before the call of fill() below, because cuePrefix() in its arguments
    // reads it.
    part_ = production_->getScriptPartForUUID(dialogChange_->scriptPartUUID());
    // a change on an earlier text shows that text, and cannot rewrite the speech again
    const qint64 version = dialogChange_->scriptPartVersion();
    QString shown = part_ ? part_->scriptText() : QString();
    if (version != 0 && part_) {
        // insertVersionRecord() keeps the replaced speech in the record's dialog, so that is the
        // text to show; with no such record the view is empty.
        const auto record =
            production_->originalDialogChangeVersionForScriptPartUUID(version, part_->scriptPartUUID());
        shown = record ? record->dialog() : QString();
    }
    fill(part_, shown, dialogChange_->linkWordRangeLocation() - cuePrefix(),
         dialogChange_->linkWordRangeLength(), version == 0);
    // fill() sets the button's visibility by the user's rights, so hiding it has to come
    // afterwards.
    if (version != 0)
        cmdModify->hide();
    filled();
    return dialog;
}

QString ModifyOmittedDialogueWindowController::windowTitleText() const
{
    return localized(QStringLiteral("Omitted Dialogue"));
}

QString ModifyOmittedDialogueWindowController::instructionText() const
{
    return localized(
        QStringLiteral("Select the words that were left out. Modify rewrites the speech as it was "
                       "spoken and keeps the text before as a version."));
}

Record &ModifyOmittedDialogueWindowController::noteRecord()
{
    return *dialogChange_;
}

qint64 ModifyOmittedDialogueWindowController::includeOnLinedScriptFlag() const
{
    return dialogChange_ ? dialogChange_->includeOnLinedScriptFlag() : 0;
}

void ModifyOmittedDialogueWindowController::setIncludeOnLinedScriptFlag(qint64 flag)
{
    dialogChange_->setIncludeOnLinedScriptFlag(flag);
}

QStringList ModifyOmittedDialogueWindowController::linkedTakeUUIDs()
{
    QStringList takes;
    if (!dialogChange_)
        return takes;
    // Rows with DeletedFlag set do not count as links. The base class asks again after a change to
    // the links, so the answer is read anew and not kept here.
    Statement st = production_->database()->prepare(QStringLiteral(
        "SELECT TakeUUID FROM tblDialogChangeTake WHERE DeletedFlag = 0 AND DialogChangeUUID = ?"));
    st.bindAll({dialogChange_->dialogChangeUUID()});
    while (st.step())
        takes << st.text(0);
    return takes;
}

// Runs inside the transaction of changeLinks(), whose callers pass only takes not linked yet, so
// one pair does not get a second row.
void ModifyOmittedDialogueWindowController::linkTake(const QString &takeUUID)
{
    auto link = std::make_shared<DialogChangeTake>();
    link->setProductionUUID(production_->productionUUID());
    link->setDialogChangeUUID(dialogChange_->dialogChangeUUID());
    link->setTakeUUID(takeUUID);
    link->insertIntoDatabase(production_->database(), true);
}

void ModifyOmittedDialogueWindowController::unlinkTake(const QString &takeUUID,
                                                       const QString &deleteGroupUUID)
{
    deleteRecordsWhere<DialogChangeTake>(production_->database(),
                                         QStringLiteral("DialogChangeUUID = ? AND TakeUUID = ?"),
                                         {dialogChange_->dialogChangeUUID(), takeUUID}, deleteGroupUUID);
}

QString ModifyOmittedDialogueWindowController::rewrittenText(const QString &scriptText) const
{
    const qint64 location = dialogChange_->linkWordRangeLocation() - cuePrefix();
    const qint64 length = dialogChange_->linkWordRangeLength();
    // A range that begins in the cue or runs past the speech gives a null text, which
    // modifyFirstPress() tells apart from an empty one.
    if (location < 0 || length < 0 || location + length > scriptText.size())
        return {};
    QString text = scriptText;
    // an omission carries no dialogue: its words drop out
    text.replace(location, length, dialogChange_->dialog());
    return text;
}

// Has no transaction of its own: modifySecondPress() holds one around the new speech, this record
// and its take links.
void ModifyOmittedDialogueWindowController::insertVersionRecord(const ScriptPart &part,
                                                                const QString &oldText,
                                                                const QString &newText, qint64 version,
                                                                const QStringList &takeUUIDs)
{
    auto record = std::make_shared<DialogChange>();
    record->setProductionUUID(production_->productionUUID());
    record->setScriptPartUUID(part.scriptPartUUID());
    record->setChangeType(-1);
    record->setDialog(oldText);
    record->setLinkWord(newText);
    record->setLinkWordRangeLocation(part.character().size() + 12);
    record->setLinkWordRangeLength(newText.size());
    record->insertIntoDatabase(production_->database(), true);
    for (const QString &take : takeUUIDs) {
        auto link = std::make_shared<DialogChangeTake>();
        link->setProductionUUID(production_->productionUUID());
        link->setDialogChangeUUID(record->dialogChangeUUID());
        link->setTakeUUID(take);
        link->insertIntoDatabase(production_->database(), true);
    }
    // The version is set by a second write after the insert; loadWindow() takes a version other
    // than 0 as a change on an earlier text.
    record->setScriptPartVersion(version);
    record->save();
}

QStringList ModifyOmittedDialogueWindowController::coveredTakeUUIDs(const QString &scriptPartUUID)
{
    return production_->takeUUIDsCoveredByDialogChangeVersions(scriptPartUUID);
}

void ModifyOmittedDialogueWindowController::scriptSelectionChanged(qint64 location, qint64 length,
                                                                   const QString &text)
{
    // A bare caret leaves the link alone, and so does a selection starting at the end: in a text
    // of 11 characters the last start accepted is 10, in an empty text there is none.
    if (!dialogChange_ || !part_ || length == 0 || location > tvScript->toPlainText().size() - 1)
        return;
    const qint64 prefix = cuePrefix();
    // The spaces and the line break here must agree with the 12 in cuePrefix(). Both placeholders
    // are filled in one call, so a "%2" within the name stays plain text.
    const QString rendered = QStringLiteral("           %1\n%2").arg(part_->character(), part_->scriptText());
    QString linkWord;
    qint64 linkLocation = 0, linkLength = 0, linkPosition = 0;
    if (!Production::parseScriptPartType(part_->partType(), parseNoteType(), rendered, text, linkWord,
                                         linkLocation, linkLength, linkPosition, {location + prefix, length}))
        return; // the link stays as it was
    // The parser's location already counts the cue, so it is stored as it comes; loadWindow()
    // takes the prefix off again.
    Transaction transaction(production_->database(), Transaction::Kind::Immediate);
    dialogChange_->setLinkWord(linkWord);
    dialogChange_->setLinkWordPosition(linkPosition);
    dialogChange_->setLinkWordRangeLocation(linkLocation);
    dialogChange_->setLinkWordRangeLength(linkLength);
    dialogChange_->save();
    transaction.commit();
}
