#pragma once

// The editor of one omitted-dialogue change, opened from its view beside the shot's script: the omitted
// words chosen again in the speech, the takes it applies to, whether it is on the lined script, its deletion,
// and Modify, which rewrites the speech as it was spoken and keeps the text before as a version record
// linked to the takes already shot.

#include "lining/NoteEditorWindowController.h"

class DialogChange;
class QLineEdit;

class ModifyOmittedDialogueWindowController : public NoteEditorWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:dialogueChange:
    ModifyOmittedDialogueWindowController(const QString &windowNibName,
                                          std::shared_ptr<Production> production,
                                          std::shared_ptr<DialogChange> dialogChange,
                                          QObject *parent = nullptr);
    ~ModifyOmittedDialogueWindowController() override;

    QString guardName() const override { return QStringLiteral("Omitted Dialogue"); }
    std::shared_ptr<DialogChange> dialogChange() const { return dialogChange_; }

protected:
    QWidget *loadWindow() override;
    // The window's title and instruction, and the change's own fields between the script and the takes.
    virtual QString windowTitleText() const;
    virtual QString instructionText() const;
    virtual QWidget *noteFields() { return nullptr; }
    // The window was filled for the change.
    virtual void filled() {}
    // The kind of note a new selection is parsed for: omitted and inserted lines link alike.
    virtual qint64 parseNoteType() const { return 5; }

    Record &noteRecord() override;
    qint64 includeOnLinedScriptFlag() const override;
    void setIncludeOnLinedScriptFlag(qint64 flag) override;
    QString deleteQuestionTitle() const override { return QStringLiteral("MESSAGE124TITLE"); }
    QString deleteQuestion() const override { return QStringLiteral("MESSAGE124"); }
    QStringList linkedTakeUUIDs() override;
    void linkTake(const QString &takeUUID) override;
    void unlinkTake(const QString &takeUUID, const QString &deleteGroupUUID) override;
    QString rewrittenText(const QString &scriptText) const override;
    QString modifyMessageTitle() const override { return QStringLiteral("MESSAGE125TITLE"); }
    QString modifyMessage() const override { return QStringLiteral("MESSAGE125"); }
    void insertVersionRecord(const ScriptPart &part, const QString &oldText, const QString &newText,
                             qint64 version, const QStringList &takeUUIDs) override;
    QStringList coveredTakeUUIDs(const QString &scriptPartUUID) override;
    void scriptSelectionChanged(qint64 location, qint64 length, const QString &text) override;

    // The length of the cue prefix a change's link counts before the speech ("           NAME\n").
    qint64 cuePrefix() const;

    // controlTextDidEndEditing: of the field holding the change's words (an alternate's spoken words, an
    // inserted line), when the editor has one: the words are stored (a failed store keeps the text typed).
    // Closing the window, and Modify, end the editing first.
    void dialogueTextDidEndEditing();
    void endEditing() override { dialogueTextDidEndEditing(); }
    void windowWillClose() override;
    // The field of the change's words, shown by noteFields(); none for an omission.
    QLineEdit *makeDialogueField(QWidget *parent, const char *name);

    std::shared_ptr<DialogChange> dialogChange_;
    QLineEdit *dialogueField_ = nullptr;
};
