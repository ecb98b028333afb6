#include "lining/ScriptPartWindowController.h"

#include "lining/ScriptTextView.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ScriptPart.h"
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

namespace {

// The kinds of paragraph, in the order the type list offers them.
struct PartKind {
    qint64 type;
    const char *title;
};
const PartKind kPartKinds[] = {{1, "Scene Heading"}, {2, "Action"},        {3, "Dialogue"},
                               {4, "Transition"},    {5, "Dual Dialogue"}, {8, "General"}};

bool isSpeech(qint64 type)
{
    return type == 3 || type == 5;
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
    auto *speaker = new QHBoxLayout;
    cmbCharacter = new QComboBox(dialog);
    cmbCharacter->setObjectName(QStringLiteral("cmbCharacter"));
    cmbCharacter->setEditable(true);
    cmbCharacter->setInsertPolicy(QComboBox::NoInsert);
    tfModifier = new QLineEdit(dialog);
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
    form->addRow(localized(QStringLiteral("Character:")), speaker);
    layout->addLayout(form);
    layout->addWidget(tvScriptText, 1);
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), dialog);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDone);
    layout->addLayout(buttons);

    // The speakers offered: the scene's characters by name.
    RecordList<CharacterInScene> links;
    production_->retainCharacterInScenesForSceneUUID(links, scene_->sceneUUID());
    QStringList names;
    for (const auto &link : std::as_const(links))
        if (auto character = production_->getCharacterForUUID(link->characterUUID()))
            if (!names.contains(character->characterName()))
                names << character->characterName();
    production_->releaseCharacterInScenesAlsoDeleting(links, false);
    names.sort(Qt::CaseInsensitive);
    cmbCharacter->addItems(names);

    tfPageNumber->setText(scriptPart_->pageNumber());
    cmbPartType->setCurrentIndex(std::max(0, cmbPartType->findData(scriptPart_->partType())));
    tvScriptText->setPlainText(scriptPart_->scriptText());
    showSpeaker();

    const auto guard = [this](const char *step, auto work) {
        return [this, step, work] { guarded(QString::fromLatin1(step), work); };
    };
    connect(tfPageNumber, &QLineEdit::editingFinished, this,
            guard("page number", [this] { pageNumberDidEndEditing(); }));
    connect(cmbPartType, &QComboBox::activated, this, guard("part type", [this] { partTypeChanged(); }));
    connect(cmbCharacter, &QComboBox::activated, this, guard("character", [this] { characterChanged(); }));
    connect(cmbCharacter->lineEdit(), &QLineEdit::editingFinished, this,
            guard("character", [this] { characterChanged(); }));
    connect(tfModifier, &QLineEdit::editingFinished, this, guard("modifier", [this] { characterChanged(); }));
    connect(tvScriptText, &QTextEdit::textChanged, this, guard("text", [this] { textDidChange(); }));
    connect(cmdDone, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
    return dialog;
}

void ScriptPartWindowController::showSpeaker()
{
    const bool speech = isSpeech(scriptPart_->partType());
    cmbCharacter->setEnabled(speech);
    tfModifier->setEnabled(speech);
    QSignalBlocker block(cmbCharacter);
    QString name = scriptPart_->characterOnly();
    if (name.isEmpty())
        name = scriptPart_->character();
    cmbCharacter->setCurrentIndex(cmbCharacter->findText(name));
    cmbCharacter->setEditText(name);
    const QString character = scriptPart_->character();
    tfModifier->setText(character.startsWith(name) ? character.mid(name.size()).trimmed() : QString());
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
    Transaction transaction(production_->database());
    // The scene's later parts on the old page move with this one.
    RecordList<ScriptPart> parts;
    production_->retainScriptPartsForSceneUUID(parts, scene_->sceneUUID());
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
    const qint64 type = cmbPartType->currentData().toLongLong();
    if (type == scriptPart_->partType())
        return;
    scriptPart_->setPartType(type);
    if (!isSpeech(type)) {
        scriptPart_->setCharacter(QString());
        scriptPart_->setCharacterOnly(QString());
    }
    scriptPart_->save();
    showSpeaker();
}

void ScriptPartWindowController::characterChanged()
{
    if (!isSpeech(scriptPart_->partType()))
        return;
    const QString name = cmbCharacter->currentText().trimmed().toUpper();
    const QString modifier = tfModifier->text().trimmed().toUpper();
    const QString character = modifier.isEmpty() ? name : QStringLiteral("%1 %2").arg(name, modifier);
    if (character == scriptPart_->character() && name == scriptPart_->characterOnly())
        return;
    scriptPart_->setCharacterOnly(name);
    scriptPart_->setCharacter(character);
    scriptPart_->save();
}

void ScriptPartWindowController::textDidChange()
{
    const QString text = tvScriptText->toPlainText();
    if (text == scriptPart_->scriptText())
        return;
    scriptPart_->setScriptText(text);
    scriptPart_->save();
}
