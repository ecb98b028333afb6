/*
 * Adapts the omitted-dialogue editor to a line that was spoken differently: noteFields adds a
 * field for the spoken words, and filled loads them and hides the script from users who may not
 * rewrite it. Storing the words and rewriting the speech are left to the inherited code.
 */
#include "lining/ModifyAlternateDialogueWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/records/DialogChange.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

ModifyAlternateDialogueWindowController::ModifyAlternateDialogueWindowController(
    const QString &windowNibName, std::shared_ptr<Production> production,
    std::shared_ptr<DialogChange> dialogChange, QObject *parent)
    : ModifyOmittedDialogueWindowController(windowNibName, std::move(production), std::move(dialogChange),
                                            parent)
{
}

ModifyAlternateDialogueWindowController::~ModifyAlternateDialogueWindowController() = default;

QString ModifyAlternateDialogueWindowController::windowTitleText() const
{
    return localized(QStringLiteral("Alternate Dialogue"));
}

QString ModifyAlternateDialogueWindowController::instructionText() const
{
    return localized(QStringLiteral("Select the words that were said differently. Modify writes the words "
                                    "spoken into the script and keeps the text before as a version."));
}

// Has to run before filled, which uses tfNewDialogue without testing it.
QWidget *ModifyAlternateDialogueWindowController::noteFields()
{
    auto *fields = new QWidget;
    auto *form = new QFormLayout(fields);
    form->setContentsMargins(0, 0, 0, 0);
    lblNewDialogue = new QLabel(localized(QStringLiteral("Spoken:")), fields);
    lblNewDialogue->setObjectName(QStringLiteral("lblNewDialogue"));
    tfNewDialogue = makeDialogueField(fields, "tfNewDialogue");
    form->addRow(lblNewDialogue, tfNewDialogue);
    return fields;
}

// A missing part is treated like a missing right, and testing it first keeps part_ from being
// dereferenced when null. Only the view is cleared; the part keeps its text.
void ModifyAlternateDialogueWindowController::filled()
{
    if (dialogChange_)
        tfNewDialogue->setText(dialogChange_->dialog());
    // without the right to rewrite the script its text is not shown here at all
    if (!part_ || !userMayRewrite(*part_))
        tvScript->clear();
}
