/*
 * Asks for a script part's dialogue number in a small modal dialog and saves it on the part. The
 * trimmed entry decides both whether Save can be pressed and what is stored, so blanks alone never
 * become a number. Saving closes the dialog with 1 and Cancel closes it with 0, leaving the part
 * untouched.
 */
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
// The entry as a dialogue number: any text ("12A" too), with spaces and tabs trimmed from both ends.
QString trimmedNumber(const QString &entry)
{
    // Moves two ends inwards and cuts once: a space, "12 A" and a tab give start 1 and end 5,
    // hence "12 A" with its inner space kept. For blanks alone start meets end and the result is
    // empty.
    qsizetype start = 0;
    qsizetype end = entry.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(entry.at(start)))
        ++start;
    while (end > start && blank(entry.at(end - 1)))
        --end;
    return entry.mid(start, end - start);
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
    if (scriptPart_)
        tfDialogueNumber->setText(scriptPart_->dialogueNumber());
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    // Return in the entry field then presses Save, but only while the button is enabled.
    cmdSave->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(localized(QStringLiteral("DIALOGUENUMBER")), dialog));
    layout->addWidget(tfDialogueNumber);
    layout->addLayout(buttons);
    // Connected after the field got its first text, so that text raises no signal; the
    // entryChanged call at the end sets Save's state for it.
    connect(tfDialogueNumber, &QLineEdit::textChanged, this, [this] { entryChanged(); });
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(); }); });
    connect(cmdCancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(0); });
    entryChanged();
    return dialog;
}

void DialogueNumberEntryWindowController::entryChanged()
{
    cmdSave->setEnabled(!trimmedNumber(tfDialogueNumber->text()).isEmpty());
}

void DialogueNumberEntryWindowController::save()
{
    const QString number = trimmedNumber(tfDialogueNumber->text());
    // Shows the user the trimmed form. If this alters the text, entryChanged runs again and comes
    // to the same result, as trimming twice changes nothing.
    tfDialogueNumber->setText(number);
    // Without a part or a number the dialog stays open and nothing is stored.
    if (!scriptPart_ || number.isEmpty())
        return;
    scriptPart_->setDialogueNumber(number);
    scriptPart_->save();
    // Comes last on purpose: if saving throws, this line is skipped and the dialog stays open with
    // the entry. The cast relies on loadWindow building a QDialog.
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
