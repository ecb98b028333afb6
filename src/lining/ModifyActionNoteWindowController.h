#pragma once

// The editor of one action note, opened from its view beside the shot's script: the note's text, the takes
// it applies to, whether it is on the lined script, its deletion, and for a note on an action Modify, which
// works the note into the part's text and keeps the text before as a version record linked to the takes
// already shot.

#include "lining/NoteEditorWindowController.h"

class ActionNote;
class QLineEdit;

class ModifyActionNoteWindowController : public NoteEditorWindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:actionNote:
    ModifyActionNoteWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                     std::shared_ptr<ActionNote> actionNote, QObject *parent = nullptr);
    ~ModifyActionNoteWindowController() override;

    QString guardName() const override { return QStringLiteral("Action Note"); }
    std::shared_ptr<ActionNote> actionNote() const { return actionNote_; }
    // controlTextDidEndEditing: — the note's text is stored (a failed store keeps the text typed).
    void controlTextDidEndEditing();

    QLabel *lblNote = nullptr;
    QLineEdit *tfNote = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

    Record &noteRecord() override;
    qint64 includeOnLinedScriptFlag() const override;
    void setIncludeOnLinedScriptFlag(qint64 flag) override;
    QString deleteQuestionTitle() const override { return QStringLiteral("MESSAGE123TITLE"); }
    QString deleteQuestion() const override { return QStringLiteral("MESSAGE123"); }
    QStringList linkedTakeUUIDs() override;
    void linkTake(const QString &takeUUID) override;
    void unlinkTake(const QString &takeUUID, const QString &deleteGroupUUID) override;
    QString rewrittenText(const QString &scriptText) const override;
    QString modifyMessageTitle() const override { return QStringLiteral("MESSAGE125TITLE"); }
    QString modifyMessage() const override { return QStringLiteral("MESSAGE125A"); }
    void insertVersionRecord(const ScriptPart &part, const QString &oldText, const QString &newText,
                             qint64 version, const QStringList &takeUUIDs) override;
    QStringList coveredTakeUUIDs(const QString &scriptPartUUID) override;
    void scriptSelectionChanged(qint64 location, qint64 length, const QString &text) override;
    void endEditing() override { controlTextDidEndEditing(); }
    // The action's rewrite is let go without a question.
    bool asksBeforeDroppingRewrite() const override { return false; }

private:
    // The length of the cue prefix a speech's stored link counts before its text (0 for other parts).
    qint64 cuePrefix() const;

    std::shared_ptr<ActionNote> actionNote_;
};
