#pragma once

#include "breakdown/AddEditNoteViewController.h"
#include "breakdown/NoteCellView.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Constants.h"
#include "platform/data/Record.h"
#include "ui/AlertViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class Note;
class Production;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Scene;
class SceneNote;
class SceneNotesViewController;
class StripBoard;
class StripBoardDay;
class StripBoardDayNote;
class StripScriptPart;
class StripScriptPartSelection;

// The script text selected or highlighted in a scene's script view: a part with its selected ranges, not
// yet stored.
struct SelectedScriptPart {
    std::shared_ptr<StripScriptPart> part;
    RecordList<StripScriptPartSelection> selections;
};

// What the notes list of a scene asks of the scene's script view.
class SceneNotesScriptView {
public:
    virtual ~SceneNotesScriptView() = default;
    // The selected or highlighted text; a new note is linked to it.
    virtual QList<SelectedScriptPart> &selectedScriptParts() = 0;
    // Highlights the text linked to the UUID and adds it to the selected parts.
    virtual void highlightForEntityUUID(const QString &uuid) = 0;
    // Takes every highlight off the script text.
    virtual void clearScriptHighlights() = 0;
};

// Told about a scene's owe notes (kind 8).
class SceneNotesViewDelegate {
public:
    virtual ~SceneNotesViewDelegate() = default;
    virtual void sceneNotesViewAddedOweNotes(SceneNotesViewController *) {}
    virtual void sceneNotesViewDeletedLastOweNote(SceneNotesViewController *) {}
};

// The notes of one kind of a scene (kinds 1-8) or of a shoot day (1 production, 2 editor, 3 on set): add,
// edit, delete after a question, reorder by dragging. A scene's new note is linked to the script text
// selected in the scene's script view. Each change is one transaction; a failure rolls it back and shows the
// Error alert.
class SceneNotesViewController : public ViewController,
                                 public NoteCellDelegate,
                                 public AddEditNoteViewDelegate,
                                 public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit SceneNotesViewController(std::shared_ptr<Production> production, QObject *parent = nullptr);
    ~SceneNotesViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Notes List"); }

    void setScene(const std::shared_ptr<Scene> &scene) { scene_ = scene; }
    void setSceneScriptViewController(SceneNotesScriptView *scriptView) { scriptView_ = scriptView; }
    void setDelegate(SceneNotesViewDelegate *delegate) { delegate_ = delegate; }
    void setStripBoardDay(const std::shared_ptr<StripBoardDay> &day) { stripBoardDay_ = day; }
    void setSceneNoteType(qint64 type);
    void setStripBoardDayNoteType(qint64 type);
    qint64 sceneNoteType() const { return sceneNoteType_; }
    qint64 stripBoardDayNoteType() const { return stripBoardDayNoteType_; }

    void refreshView();
    void cleanHouse();
    void configureNotesButtons();
    void clearScriptSelections();
    void resetNoteSortOrders();
    void addNote(QObject *sender = nullptr);
    void deleteNote(QObject *sender = nullptr);
    void editNote(QObject *sender = nullptr);
    void tableViewClicked();
    void deselectNotes();
    // The drag text of a row ("Note:<link uuid>", or "" for a note the user does not own).
    QString pasteboardStringForRow(int row) const;
    // performDragReorderOnNotesWithDragInfo:row:
    void performDragReorderOnNotesWithDragInfoRow(const QStringList &items, int row);

    void noteCellWantsToEditNote(NoteCellView *cell) override;
    void addEditNoteViewWantsToCancel(AddEditNoteViewController *editor) override;
    void addEditNoteViewWantsToSave(AddEditNoteViewController *editor) override;
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    int rowCount() const;
    std::shared_ptr<Note> noteAtRow(int row) const;
    int heightOfRow(int row) const;
    // The editor open now, if any.
    AddEditNoteViewController *editor() const { return editor_; }
    AlertViewController *confirmation() const { return confirmation_; }

    QTableView *tvNotes = nullptr;
    QLabel *lblTitle = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *loadView() override;

private:
    bool sceneMode() const { return bool(scene_); }
    bool dayMode() const { return !scene_ && stripBoardDay_; }
    bool mayAdd() const;
    bool mayEdit(const Note &note) const;
    int selectedRow() const;
    QString linkUUIDAtRow(int row) const;
    void reloadTable();
    void openEditor(const std::shared_ptr<Note> &note);
    void moveRow(int from, int to);

    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<StripBoardDay> stripBoardDay_;
    std::shared_ptr<StripBoard> stripBoard_;
    qint64 sceneNoteType_ = 0;
    qint64 stripBoardDayNoteType_ = 0;
    SceneNotesScriptView *scriptView_ = nullptr;
    SceneNotesViewDelegate *delegate_ = nullptr;
    RecordList<SceneNote> sceneRows_;
    RecordList<StripBoardDayNote> dayRows_;
    std::shared_ptr<SceneNote> editingSceneLink_;
    std::shared_ptr<StripBoardDayNote> editingDayLink_;
    QStandardItemModel *model_ = nullptr;
    QPointer<AddEditNoteViewController> editor_;
    QPointer<AlertViewController> confirmation_;
};
