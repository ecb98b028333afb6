#include "lining/DialogueNumberEntryWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/records/ScriptPart.h"
#include "ui/Alerts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The entry as a dialogue number: the stored number is a whole number, so other text is not taken.
bool readNumber(const QString &entry, qint64 &number)
{
    bool ok = false;
    number = entry.trimmed().toLongLong(&ok);
    return ok && !entry.trimmed().isEmpty();
}
} // namespace

// initWithWindowNibName:scriptPart:
DialogueNumberEntryWindowController::DialogueNumberEntryWindowController(
    const QString &windowNibName, std::shared_ptr<ScriptPart> scriptPart)
    : WindowController(windowNibName), scriptPart_(std::move(scriptPart))
{
}

QWidget *DialogueNumberEntryWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("DialogueNumberEntryWindowController"));
    dialog->setWindowTitle(localized(QStringLiteral("DIALOGUENUMBER")));
    tfDialogueNumber = new QLineEdit(dialog);
    tfDialogueNumber->setObjectName(QStringLiteral("tfDialogueNumber"));
    if (scriptPart_ && scriptPart_->dialogueNumber() != 0)
        tfDialogueNumber->setText(QString::number(scriptPart_->dialogueNumber()));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    cmdSave->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(localized(QStringLiteral("DIALOGUENUMBER")), dialog));
    layout->addWidget(tfDialogueNumber);
    layout->addLayout(buttons);
    connect(tfDialogueNumber, &QLineEdit::textChanged, this, [this] { entryChanged(); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    entryChanged();
    return dialog;
}

void DialogueNumberEntryWindowController::entryChanged()
{
    qint64 number = 0;
    cmdSave->setEnabled(readNumber(tfDialogueNumber->text(), number));
}

void DialogueNumberEntryWindowController::save()
{
    qint64 number = 0;
    if (!scriptPart_ || !readNumber(tfDialogueNumber->text(), number))
        return;
    scriptPart_->setDialogueNumber(number);
    scriptPart_->save();
    static_cast<QDialog *>(window())->done(1);
}

int DialogueNumberEntryWindowController::runModal()
{
    auto *dialog = static_cast<QDialog *>(window());
    ModalRequest request;
    request.name = windowNibName();
    request.title = dialog->windowTitle();
    request.widget = dialog;
    return ModalRunner::current().runModal(dialog, request);
}
