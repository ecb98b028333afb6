#pragma once

#include "platform/appkit/WindowController.h"

#include <memory>

class QLineEdit;
class QPushButton;
class ScriptPart;

// The small box that renumbers one speech: it shows the part's dialogue number; Save (enabled only while the
// entry, trimmed, is a whole number) stores the trimmed entry on the part and saves it, ending the run with
// 1; Cancel ends it with 0.
class DialogueNumberEntryWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:scriptPart:
    DialogueNumberEntryWindowController(const QString &windowNibName, std::shared_ptr<ScriptPart> scriptPart);

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Dialogue Number"); }

    // Runs the box through the modal runner: 1 saved, 0 cancelled.
    int runModal();

    QLineEdit *tfDialogueNumber = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    void entryChanged();
    void save();

    std::shared_ptr<ScriptPart> scriptPart_;
};
