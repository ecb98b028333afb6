#pragma once

// The editor of one inserted line of dialogue: everything the omitted-dialogue editor offers, with the
// inserted text (stored as it is edited) and its speaker shown. Modify writes the line into the script as a
// new speech before or after the linked part, or into it, which is split in two; the inserted change gives
// way to an omitted change on the new speech for the takes shot without the line.

#include "lining/ModifyOmittedDialogueWindowController.h"

class QComboBox;
class QLineEdit;

class ModifyInsertedDialogueWindowController : public ModifyOmittedDialogueWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:dialogueChange:
    ModifyInsertedDialogueWindowController(const QString &windowNibName,
                                           std::shared_ptr<Production> production,
                                           std::shared_ptr<DialogChange> dialogChange,
                                           QObject *parent = nullptr);
    ~ModifyInsertedDialogueWindowController() override;

    QString guardName() const override { return QStringLiteral("Inserted Dialogue"); }
    // controlTextDidEndEditing: — the inserted text is stored (a failed store keeps the text typed).
    void controlTextDidEndEditing() { dialogueTextDidEndEditing(); }

    QLabel *lblCharacter = nullptr;
    QComboBox *cmbCharacter = nullptr;
    QLineEdit *tfDialogue = nullptr;

protected:
    QString windowTitleText() const override;
    QString instructionText() const override;
    QWidget *noteFields() override;
    void filled() override;
    void modifyFirstPress() override;
    bool modifySecondPress() override;
};
