/*
 * Builds the dialog that edits one script part and writes each edit back to the record. loadWindow
 * creates the widgets, fills them from the part and only then connects the handlers, so filling
 * the fields stores nothing. From there each handler reads its widget, stops if nothing applies,
 * sets the record and saves it, while showSpeaker goes the other way, from record to widgets. The
 * speaker is held in two fields, the bare name and the name with its modifier, and the handlers
 * must keep the two in step.
 */
#include "lining/ScriptPartWindowController.h"

#include "lining/ScriptTextView.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptElement.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/util/parsers/ParsedScript.h"
#include "ui/Alerts.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QVBoxLayout>

#include <iterator>

namespace {

// The kinds of paragraph, in the order the type list offers them.
struct PartKind {
    qint64 type;
    const char *title;
};
// The position here is also the row in the type list: partTypeChanged looks the chosen row up in
// this array, so rows must be added in this order and with none in between.
const PartKind kPartKinds[] = {{2, "Action"}, {3, "Dialogue"}, {5, "Dual Dialogue"}, {4, "Transition"}};

// The entry of the type list a part of that type shows: general text shows as action; a kind the list does
// not offer (a scene heading) shows none.
int kindIndexForPartType(qint64 type)
{
    // Only the local copy changes, so a part of type 8 shows row 0 while its record keeps 8.
    if (type == 8)
        type = 2;
    for (int i = 0; i < int(std::size(kPartKinds)); ++i)
        if (kPartKinds[i].type == type)
            return i;
    // Setting a combo box to -1 leaves it with no entry selected.
    return -1;
}

// What follows the speaker's name in a part's character ("ANNA (V.O.)" gives "(V.O.)").
QString modifierOf(const ScriptPart &part)
{
    const QString character = part.character(), name = part.characterOnly();
    // The modifier is derived, not stored by itself. With the name "ANNA", the four letters are
    // cut from "ANNA (V.O.)" and the blank trimmed. An empty name, or a character that does not
    // begin with it, gives an empty modifier.
    return !name.isEmpty() && character.startsWith(name) ? character.mid(name.size()).trimmed() : QString();
}
} // namespace

// initWithWindowNibName:scriptPart:scene:production:isNew:
ScriptPartWindowController::ScriptPartWindowController(const QString &windowNibName,
                                                       std::shared_ptr<ScriptPart> scriptPart,
                                                       std::shared_ptr<Scene> scene,
                                                       std::shared_ptr<Production> production, bool isNew)
    : WindowController(windowNibName), scriptPart_(std::move(scriptPart)), scene_(std::move(scene)),
      production_(std::move(production)), isNew_(isNew)
{
}

QWidget *ScriptPartWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("ScriptPartWindow"));
    dialog->setWindowTitle(localized(QStringLiteral("Script Part")));
    dialog->resize(560, 380);
    auto *layout = new QVBoxLayout(dialog);
    auto *form = new QFormLayout;
    tfPageNumber = new QLineEdit(dialog);
    tfPageNumber->setObjectName(QStringLiteral("tfPageNumber"));
    tfPageNumber->setMaximumWidth(80);
    cmbPartType = new QComboBox(dialog);
    cmbPartType->setObjectName(QStringLiteral("cmbPartType"));
    for (const PartKind &kind : kPartKinds)
        cmbPartType->addItem(localized(QString::fromLatin1(kind.title)), kind.type);
    vCharacter = new QWidget(dialog);
    vCharacter->setObjectName(QStringLiteral("vCharacter"));
    auto *speaker = new QHBoxLayout(vCharacter);
    speaker->setContentsMargins(0, 0, 0, 0);
    cmbCharacter = new QComboBox(vCharacter);
    cmbCharacter->setObjectName(QStringLiteral("cmbCharacter"));
    // only an entry picked from the scene's characters sets the speaker: nothing typed makes one
    cmbCharacter->setEditable(false);
    tfModifier = new QLineEdit(vCharacter);
    tfModifier->setObjectName(QStringLiteral("tfModifier"));
    tfModifier->setPlaceholderText(QStringLiteral("(O.S.)"));
    tfModifier->setMaximumWidth(120);
    speaker->addWidget(cmbCharacter, 1);
    speaker->addWidget(tfModifier);
    tvScriptText = new QTextEdit(dialog);
    tvScriptText->setObjectName(QStringLiteral("tvScriptText"));
    tvScriptText->setAcceptRichText(false);
    tvScriptText->setFont(scriptCourierFont(12));
    form->addRow(localized(QStringLiteral("Page:")), tfPageNumber);
    form->addRow(localized(QStringLiteral("Type:")), cmbPartType);
    form->addRow(localized(QStringLiteral("Character:")), vCharacter);
    // Kept so that showSpeaker can hide the whole character row, label included.
    form_ = form;
    layout->addLayout(form);
    layout->addWidget(tvScriptText, 1);
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), dialog);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    // Buttons in a QDialog are auto-default, so Return in the page or modifier field would
    // otherwise press Done and close the window.
    cmdDone->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);

    // The speakers offered: the scene's characters by number, each once.
    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForSceneUUID(links, scene_->sceneUUID());
    // The list takes its entries in the order of the links, so the sort must come before the loop.
    production_->sortByCharacterNumber(links);
    for (const auto &link : std::as_const(links))
        if (auto character = production_->getCharacterForUUID(link->characterUUID()))
            if (!characterUUIDs_.contains(character->characterUUID())) {
                characterUUIDs_ << character->characterUUID();
                // The entry shows the number with the name but carries the plain name as its data.
                // showSpeaker finds the entry by that data, and characterChanged stores it.
                cmbCharacter->addItem(character->characterNumberName(), character->characterName());
            }
    production_->releaseCharacterInScenesAlsoDeleting(links, false);

    tfPageNumber->setText(scriptPart_->pageNumber());
    cmbPartType->setCurrentIndex(kindIndexForPartType(scriptPart_->partType()));
    // the kind of a part already written stays
    cmbPartType->setEnabled(isNew_);
    tvScriptText->setPlainText(scriptPart_->scriptText());
    // Needs the speaker list filled and form_ set, since it looks the speaker up and hides or
    // shows the row.
    showSpeaker();

    // The returned closure outlives this call, so it holds its own copies of the step name and the
    // work.
    const auto guard = [this](const char *step, auto work) {
        return [this, step, work] { guarded(QString::fromLatin1(step), work); };
    };
    // Sent on Return or when the field loses focus, not at each key. Changing 7 to 12 therefore
    // never moves the later parts to page 1 on the way.
    connect(tfPageNumber, &QLineEdit::editingFinished, this,
            guard("page number", [this] { pageNumberDidEndEditing(); }));
    connect(cmbPartType, &QComboBox::activated, this, guard("part type", [this] { partTypeChanged(); }));
    connect(cmbCharacter, &QComboBox::activated, this, guard("character", [this] { characterChanged(); }));
    connect(tfModifier, &QLineEdit::editingFinished, this, guard("modifier", [this] { modifierChanged(); }));
    connect(tvScriptText, &QTextEdit::textChanged, this, guard("text", [this] { textDidChange(); }));
    connect(cmdDone, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    return dialog;
}

void ScriptPartWindowController::showSpeaker()
{
    const bool speech = ScriptPartKind::isSpeech(scriptPart_->partType());
    // Only a speech has a speaker: for any other part the character row is not shown.
    if (form_)
        form_->setRowVisible(vCharacter, speech);
    // Bringing the list in line with the record must not look like a choice. A speaker missing
    // from the list gives -1: the box is blank but the record keeps its name.
    QSignalBlocker block(cmbCharacter);
    // the entry of the part's speaker, by name as the script writes it
    cmbCharacter->setCurrentIndex(speech ? cmbCharacter->findData(scriptPart_->characterOnly().trimmed())
                                         : -1);
    tfModifier->setText(speech ? modifierOf(*scriptPart_) : QString());
}

int ScriptPartWindowController::runModal()
{
    auto *dialog = static_cast<QDialog *>(window());
    ModalRequest request;
    request.name = windowNibName();
    request.title = dialog->windowTitle();
    request.widget = dialog;
    return ModalRunner::current().runModal(dialog, request);
}

void ScriptPartWindowController::pageNumberDidEndEditing()
{
    const QString page = tfPageNumber->text().trimmed();
    const QString old = scriptPart_->pageNumber();
    if (page == old)
        return;
    // All the moved parts and this one are saved in one transaction, committed only after the last
    // save.
    Transaction transaction(production_->database());
    // The scene's later parts on the old page move with this one.
    RecordList<ScriptPart> parts;
    production_->retainScriptPartsForSceneUUID(parts, scene_->sceneUUID());
    // With three parts on pages 7, 7 and 8, changing the first to 7A moves the second and leaves
    // the third. Earlier parts on the old page stay. The edited part is skipped here because it is
    // saved through scriptPart_ below.
    for (const auto &part : std::as_const(parts))
        if (part->pageOrder() > scriptPart_->pageOrder() && part->pageNumber() == old &&
            part->scriptPartUUID() != scriptPart_->scriptPartUUID()) {
            part->setPageNumber(page);
            part->save();
        }
    production_->releaseScriptPartsAlsoDeleting(parts, false);
    scriptPart_->setPageNumber(page);
    scriptPart_->save();
    transaction.commit();
}

void ScriptPartWindowController::partTypeChanged()
{
    const int index = cmbPartType->currentIndex();
    if (!isNew_ || index < 0 || index >= int(std::size(kPartKinds)))
        return;
    const qint64 type = kPartKinds[index].type;
    // Choosing the same kind again leaves the indents alone. Choosing Action for a type 8 part
    // does convert it to 2.
    if (type != scriptPart_->partType()) {
        scriptPart_->setPartType(type);
        // the paragraph takes the margins of its new kind
        if (const auto element = production_->scriptElementForPartType(type)) {
            scriptPart_->setLeftIndent(element->leftIndent());
            scriptPart_->setRightIndent(element->rightIndent());
        }
    }
    // Both speaker fields are emptied together, so going from Dialogue to Action and back does not
    // bring the speaker back.
    if (!ScriptPartKind::isSpeech(type)) {
        scriptPart_->setCharacter(QString());
        scriptPart_->setCharacterOnly(QString());
    }
    scriptPart_->save();
    showSpeaker();
}

void ScriptPartWindowController::characterChanged()
{
    const int index = cmbCharacter->currentIndex();
    if (!ScriptPartKind::isSpeech(scriptPart_->partType()) || index < 0)
        return;
    const QString name = cmbCharacter->itemData(index).toString();
    // Must be read before the name changes, because it is found by cutting the old name off.
    // Choosing BEN for "ANNA (V.O.)" gives "BEN (V.O.)"; with the name set first, the modifier
    // would come out empty.
    const QString modifier = modifierOf(*scriptPart_);
    scriptPart_->setCharacterOnly(name);
    scriptPart_->setCharacter(modifier.isEmpty() ? name : QStringLiteral("%1 %2").arg(name, modifier));
    scriptPart_->save();
}

void ScriptPartWindowController::modifierChanged()
{
    if (!ScriptPartKind::isSpeech(scriptPart_->partType()))
        return;
    // the modifier as typed, after the name with one blank
    const QString modifier = tfModifier->text();
    // Only the full character changes here. The bare name stays, so the speaker can still be found
    // in the list.
    const QString name = scriptPart_->characterOnly();
    const QString character = modifier.isEmpty() ? name
                              : name.isEmpty()   ? modifier
                                                 : QStringLiteral("%1 %2").arg(name, modifier);
    // Leaving the field untouched also ends editing, and then there is nothing to save.
    if (character == scriptPart_->character())
        return;
    scriptPart_->setCharacter(character);
    scriptPart_->save();
}

void ScriptPartWindowController::textDidChange()
{
    // textChanged is also sent when only formatting changes, so the text is compared before
    // saving.
    const QString text = tvScriptText->toPlainText();
    if (text == scriptPart_->scriptText())
        return;
    scriptPart_->setScriptText(text);
    scriptPart_->save();
}
