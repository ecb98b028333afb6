#pragma once

// What the editors of a note on the script have in common (the action note and the dialogue-change
// editors): a modal window showing the part's script text, the table of the takes of the part's scene with a
// box per take that links it to the note, Apply All, the box that puts the note on the lined script, Delete
// (after a question) and the two-stage Modify that rewrites the part's text as a new version.
//
// Result codes of the modal run: 0 closed (Done, the close box, a declined deletion), 99 deletion confirmed,
// 1 the part's text was rewritten. Every change is stored at once, each user action in one transaction; a
// failed write shows the Error alert, and the window reads the links again from the file.

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QStringList>
#include <functional>
#include <memory>

class Production;
class QCheckBox;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class ScriptPart;
class Take;

class NoteEditorWindowController : public WindowController {
    Q_OBJECT
public:
    ~NoteEditorWindowController() override;

    // Runs the window modally until it ends; answers the result code.
    int runModal();

    // applyToAllTakes: — links every take of the scene not linked yet (one transaction).
    void applyToAllTakes();
    // The table's box of a row was clicked: the take's link is made or deleted (one transaction).
    void toggleTakeAtRow(int row);
    // includeOnLinedScriptChanged: — the stored flag is inverted and saved.
    void includeOnLinedScriptChanged();
    // delete: — asks; YES ends the run with 99, NO with 0.
    void deleteNote();
    // done: — in the second stage of Modify asks before the rewrite is dropped; else closes.
    void done();
    // modify: — the first press shows the rewritten text to edit, the second stores it as a new version.
    void modify();

    qint64 modifyStage() const { return modifyStage_; }
    const RecordList<Take> &takes() const { return takes_; }
    // Whether the row's take is linked to the note.
    bool rowIsLinked(int row) const;

    QLabel *lblInstruction = nullptr;
    QPlainTextEdit *tvScript = nullptr;
    QLabel *lblTakes = nullptr;
    QTableView *lstTakes = nullptr;
    QPushButton *cmdApplyAll = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdModify = nullptr;
    QPushButton *cmdDone = nullptr;
    QCheckBox *chkIncludeOnLinedScript = nullptr;

protected:
    NoteEditorWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                               QObject *parent);

    // The shared window: the script text, the takes table and the buttons; `middle` (the note's own
    // fields) stands between the script and the takes.
    QDialog *makeWindow(const QString &title, const QString &instruction, QWidget *middle);
    // Fills the window for the note of the part: the script text with the link selected when it fits, the
    // takes of the part's scene, the box, and Modify by the user's rights (shown to the file's creator and
    // the episode's script manager, enabled when `modifiable`).
    // `shown` is the text the view shows (the part's, or the text an earlier version replaced).
    void fill(const std::shared_ptr<ScriptPart> &part, const QString &shown, qint64 linkLocation,
              qint64 linkLength, bool modifiable);
    // Whether the current user may rewrite the part's text: the file's creator or the episode's script
    // manager.
    bool userMayRewrite(const ScriptPart &part) const;

    // The note's record, its key, its lined-script flag and the question asked before deleting it.
    virtual Record &noteRecord() = 0;
    virtual qint64 includeOnLinedScriptFlag() const = 0;
    virtual void setIncludeOnLinedScriptFlag(qint64 flag) = 0;
    virtual QString deleteQuestionTitle() const = 0;
    virtual QString deleteQuestion() const = 0;
    // The takes linked to the note, read from the file; linking and unlinking one (inside a transaction).
    virtual QStringList linkedTakeUUIDs() = 0;
    virtual void linkTake(const QString &takeUUID) = 0;
    virtual void unlinkTake(const QString &takeUUID, const QString &deleteGroupUUID) = 0;
    // The part's text with the note worked in, shown at the first press of Modify; null text when the
    // stored link does not lie within the text (the text is shown as it is).
    virtual QString rewrittenText(const QString &scriptText) const = 0;
    // The first press's message (title and message keys).
    virtual QString modifyMessageTitle() const = 0;
    virtual QString modifyMessage() const = 0;
    // After the part took its new text as `version`: the version record of the text before (oldText) is
    // inserted and linked to every take of the scene no earlier version record of the part covers.
    virtual void insertVersionRecord(const ScriptPart &part, const QString &oldText, const QString &newText,
                                     qint64 version, const QStringList &takeUUIDs) = 0;
    // The takes earlier version records of the part cover, read from the file.
    virtual QStringList coveredTakeUUIDs(const QString &scriptPartUUID) = 0;
    // Ends the editing of the note's own fields (their text stored) before Modify reads the note.
    virtual void endEditing() {}
    // The first and the second press of Modify; the second answers whether it wrote (the run then ends
    // with 1). By default the first shows the rewritten text to edit and the second stores it as the part's
    // new text, keeping the text before as a version.
    virtual void modifyFirstPress();
    virtual bool modifySecondPress();
    // Whether Done and the close box ask before a rewrite in Modify's second stage is let go.
    virtual bool asksBeforeDroppingRewrite() const { return true; }
    // Stores a text typed in one of the note's fields (set puts it on the record), in one transaction; a
    // failed store puts the text before back on the record, keeps the field as typed and shows the Error
    // alert.
    void storeTypedText(const QString &before, const QString &typed,
                        const std::function<void(const QString &)> &set);
    // Ends the modal run with `code` (the window stays for the caller to close).
    void endRun(int code);
    // The script text view reads only, or takes edits.
    void setScriptEditable(bool editable);
    // The selection in the script text changed (not while the window fills it, nor in Modify's second stage).
    virtual void scriptSelectionChanged(qint64 location, qint64 length, const QString &text) = 0;

    bool windowShouldClose() override;
    void windowWillClose() override;

    std::shared_ptr<Production> production_;
    std::shared_ptr<ScriptPart> part_;

private:
    void reloadTakes();
    // Changes the take links in one transaction, given those the file holds; the table shows the file after.
    void changeLinks(const std::function<void(const QStringList &linked)> &change);
    // In Modify's second stage: whether the user lets the rewrite go.
    bool dropRewrite();

    RecordList<Take> takes_;
    QStringList linked_;
    QStandardItemModel *model_ = nullptr;
    QDialog *dialog_ = nullptr;
    bool skipIt_ = false;
    qint64 modifyStage_ = 0;
    bool closingManually_ = false;
    int result_ = 0;
};
