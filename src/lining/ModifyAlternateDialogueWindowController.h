#pragma once

// The editor of one alternate line of dialogue: everything the omitted-dialogue editor offers, with the words
// actually spoken (stored as they are edited). Modify writes them into the speech in place of the words they
// replace and keeps the text before as a version record linked to the takes already shot.

#include "lining/ModifyOmittedDialogueWindowController.h"

class QLabel;
class QLineEdit;

class ModifyAlternateDialogueWindowController : public ModifyOmittedDialogueWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:dialogueChange:
    ModifyAlternateDialogueWindowController(const QString &windowNibName,
                                            std::shared_ptr<Production> production,
                                            std::shared_ptr<DialogChange> dialogChange,
                                            QObject *parent = nullptr);
    ~ModifyAlternateDialogueWindowController() override;

    QString guardName() const override { return QStringLiteral("Alternate Dialogue"); }
    // controlTextDidEndEditing: — the spoken words are stored (a failed store keeps the text typed).
    void controlTextDidEndEditing() { dialogueTextDidEndEditing(); }

    QLabel *lblNewDialogue = nullptr;
    QLineEdit *tfNewDialogue = nullptr;

protected:
    QString windowTitleText() const override;
    QString instructionText() const override;
    QWidget *noteFields() override;
    void filled() override;
    qint64 parseNoteType() const override { return 4; }
};
