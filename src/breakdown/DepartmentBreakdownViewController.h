#pragma once

#include "breakdown/AddEditNoteViewController.h"
#include "breakdown/BreakdownCharacterCellView.h"
#include "breakdown/BreakdownRowsModel.h"
#include "breakdown/EditElementViewController.h"
#include "breakdown/NoteCellView.h"
#include "breakdown/SceneChronologyCellView.h"
#include "breakdown/SelectDepartmentsViewController.h"
#include "breakdown/SelectScenesViewController.h"
#include "breakdown/StripCharactersExtrasDividerCellView.h"
#include "breakdown/StripDepartmentCellView.h"
#include "breakdown/StripDepartmentElementCellView.h"
#include "lining/SceneScriptViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <memory>

class CharacterInScene;
class DepartmentBreakdownViewController;
struct DepartmentBreakdownRequests;
class Note;
class NoteRowDelegate;
class Production;
class ProductionDocument;
class QPushButton;
class QTableView;
class Scene;
class StripDepartment;
class StripDepartmentElement;

// Told by the breakdown of a scene; the host opens the sheets and refreshes the breakdown after a save.
class DepartmentBreakdownViewDelegate {
public:
    virtual ~DepartmentBreakdownViewDelegate() = default;
    // departmentBreakdownView:wantsToAddElementForStripDepartment:
    virtual void departmentBreakdownViewWantsToAddElementForStripDepartment(
        DepartmentBreakdownViewController *view, const std::shared_ptr<StripDepartment> &stripDepartment) = 0;
    // departmentBreakdownView:wantsToEditElement:
    virtual void
    departmentBreakdownViewWantsToEditElement(DepartmentBreakdownViewController *view,
                                              const std::shared_ptr<StripDepartmentElement> &element) = 0;
    virtual void departmentBreakdownViewWantsToAddCharacter(DepartmentBreakdownViewController *view) = 0;
};

// The breakdown table of one scene (its departments with their elements and notes, then its characters), or
// of all the scenes of a shot (their chronology, characters with the elements tied to them, then every
// department with elements or notes). Selecting a row marks the linked script text. Each row is drawn by its
// cell, which shows the buttons the signed-in user may use; every handler asks the same rights again before
// it acts. A shot's breakdown offers no buttons but the notes', the characters' open buttons and boxes and
// the elements' on-call-sheet boxes.
class DepartmentBreakdownViewController : public ViewController,
                                          public EditElementViewDelegate,
                                          public StripDepartmentCellDelegate,
                                          public StripDepartmentElementCellDelegate,
                                          public StripCharactersExtrasDividerDelegate,
                                          public BreakdownCharacterCellDelegate,
                                          public NoteCellDelegate,
                                          public AddEditNoteViewDelegate,
                                          public SelectScenesViewDelegate,
                                          public SelectDepartmentsViewDelegate {
    Q_OBJECT
public:
    // The kinds of row the table shows, and a row.
    using RowKind = BreakdownRowsModel::RowKind;
    using Row = BreakdownRowsModel::Row;

    explicit DepartmentBreakdownViewController(QObject *parent = nullptr);
    // Character numbers in order: by the number they begin with ("2" before "10"), then by the rest.
    static bool characterNumberLess(const QString &a, const QString &b);
    ~DepartmentBreakdownViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Breakdown"); }

    void setDelegate(DepartmentBreakdownViewDelegate *delegate) { delegate_ = delegate; }
    DepartmentBreakdownViewDelegate *delegate() const { return delegate_; }
    // The document whose character windows the breakdown opens.
    void setDocument(ProductionDocument *document);
    // Clears what was shown, keeps the scene and shows its breakdown (nothing for no scene).
    void setScene(const std::shared_ptr<Scene> &scene);
    std::shared_ptr<Scene> scene() const { return scene_; }
    // Clears what was shown, keeps the scenes (and the production of the first) and shows their breakdown;
    // the copy-from-scene and add-department buttons are hidden.
    void setScenes(const RecordList<Scene> &scenes);
    const RecordList<Scene> &scenes() const { return scenes_; }
    void setProduction(const std::shared_ptr<Production> &production);
    void setSceneScriptViewController(SceneScriptViewController *controller)
    {
        sceneScriptView_ = controller;
    }
    SceneScriptViewController *sceneScriptViewController() const { return sceneScriptView_; }

    // Rebuilds the rows of the scene.
    void refreshView();
    // Rebuilds the rows of the shot's scenes.
    void refreshViewForScenes();
    // Hands back the records the rows hold and empties the table.
    void cleanHouse();

    int rowCount() const;
    const Row &rowAt(int row) const;
    // The shown text of a row.
    QString textOfRow(int row) const;
    bool isGroupRow(int row) const;
    bool shouldSelectRow(int row) const;
    // The row's height as its cell measures it.
    int heightOfRow(int row) const;
    // A row became selected: the notes list drops its selection and the row's script text is marked.
    void tableViewSelectionDidChange(int row);
    // The double action: a scene character opens, a scene element is edited, one's own note is edited.
    // editSomething:
    void editSomething(int row);
    // The names of the buttons a row's cell shows now ("cmdAddElement", "cmdDelete" ...).
    QStringList buttonsOfRow(int row) const;
    // Where the named button of a row lies in the table's viewport; empty when the row does not show it.
    QRect buttonRectOfRow(int row, const QString &name) const;

    // The department header's add-element button.
    void addElementForRow(int row) { stripDepartmentWantsToAddElementForDepartmentCellView(row); }
    // The characters divider's add button.
    void addCharacter() { stripCharactersExtrasDividerWantsToAddCharacter(); }
    // A scene character's remove button: asks, then takes the character out of the scene in one transaction
    // and tells of it.
    void removeCharacterAtRow(int row) { breakdownCharacterCellWantsToRemoveCharacterFromScene(row); }

    // copyFromScene: the scene picker, for the breakdown to copy into this scene.
    void copyFromScene(QObject *sender = nullptr);
    // The "selectDepartments" segue: the picker of the departments this scene lacks.
    void selectDepartments(QObject *sender = nullptr);
    SelectScenesViewController *selectScenesViewController() const { return selectScenes_; }
    SelectDepartmentsViewController *selectDepartmentsViewController() const { return selectDepartments_; }

    // StripDepartmentCellDelegate
    void stripDepartmentWantsToDeleteStripDepartmentForCellView(int row) override;
    void stripDepartmentWantsToAddElementForDepartmentCellView(int row) override;
    void stripDepartmentWantsToAddNote(int row) override;
    // StripDepartmentElementCellDelegate
    void stripDepartmentElementWantsToEditElementForCellView(int row) override;
    void stripDepartmentElementWantsToDeleteElementForCellView(int row) override;
    void stripDepartmentElementOnCallSheetChanged(int row, bool on) override;
    // StripCharactersExtrasDividerDelegate
    void stripCharactersExtrasDividerWantsToAddCharacter() override;
    // BreakdownCharacterCellDelegate
    void breakdownCharacterCellWantsToOpenCharacterUUID(int row, const QString &characterUUID) override;
    void breakdownCharacterCellWantsToRemoveCharacterFromScene(int row) override;
    void breakdownCharacterCellChoseInSceneType(int row, qint64 characterInSceneType) override;
    // NoteCellDelegate
    void noteCellWantsToEditNote(NoteCellView *cell) override;
    bool answersNoteCellWantsToDeleteNote() const override { return true; }
    void noteCellWantsToDeleteNote(NoteCellView *cell) override;
    // AddEditNoteViewDelegate: a new note is written with its links to the selected script text in one
    // transaction; an edited note keeps its links.
    void addEditNoteViewWantsToCancel(AddEditNoteViewController *editor) override;
    void addEditNoteViewWantsToSave(AddEditNoteViewController *editor) override;
    // SelectScenesViewDelegate: the chosen scene's breakdown is copied into this one.
    void selectScenesViewWantsToSaveScenes(SelectScenesViewController *picker,
                                           const RecordList<Scene> &scenes) override;
    void selectScenesViewWantsToCancel(SelectScenesViewController *picker) override;
    // SelectDepartmentsViewDelegate: the chosen departments join the scene at the end of its order, in one
    // transaction.
    void selectDepartmentsViewSelectedDepartments(SelectDepartmentsViewController *picker,
                                                  const RecordList<Department> &departments) override;
    void selectDepartmentsViewWantsToCancel(SelectDepartmentsViewController *picker) override;

    // editElementViewWantsToCancel:
    void editElementViewWantsToCancel(EditElementViewController *sheet) override;
    // Stores the element's title and description, the scene element's notes and character in one
    // transaction, ends the sheet and reloads the row; then tells of a changed title and of the characters
    // whose elements changed.
    // editElementViewWantsToSave:
    void editElementViewWantsToSave(EditElementViewController *sheet) override;

    // Whether the signed-in user may change the breakdown of the scene shown (canManageStrip).
    bool canManageScene() const;

    QPushButton *cmdCopyFromScene = nullptr;
    QPushButton *cmdAddDepartment = nullptr;
    QTableView *tvDepartmentElements = nullptr;

protected:
    QWidget *loadView() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool shotBreakdown() const { return !scene_ && !scenes_.isEmpty(); }
    bool validRow(int row, RowKind kind) const;
    using Entry = StripDepartmentElementCellView::Entry;
    using Labels = StripDepartmentElementCellView::Labels;
    // The record of an entry as it is now (null when it has gone), for a handler that acts on it.
    std::shared_ptr<StripDepartmentElement> recordOf(const Entry &entry) const;
    void reloadTable();
    // What the rows' rights are worked out from during one configuring: whether the user may change a strip's
    // breakdown, by strip, and the departments of the rows' entries, by key (null for one not found).
    struct RowRights {
        QHash<QString, bool> byStrip;
        QHash<QString, std::shared_ptr<StripDepartment>> departments;
        bool departmentsListed = false;
        // The answer for the entries of the strip department configured last.
        QString lastStripDepartmentUUID;
        bool lastMayManage = false;
    };
    // The cells' states of every row, for the signed-in user and the table's width.
    void configureRows();
    // The rows' sizes for the table's width, their texts and buttons kept.
    void layOutRows();
    void configureRow(int row, RowRights &rights);
    void resizeRow(int row);
    void insertRow(int row, Row inserted);
    void removeRow(int row);
    void configureButtons();
    // An element row: the title, then the notes and the character's name on lines of their own.
    static QString elementRowText(const QString &title, const QString &notes, const QString &characterName);
    int rowOfNoteUUID(const QString &noteUUID) const;
    bool mayDeleteNote(const Note &note) const;
    bool mayEditNote(const Note &note) const;
    void openNoteEditor(const std::shared_ptr<Note> &note);
    int cellWidth() const;

    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    RecordList<Scene> scenes_;
    DepartmentBreakdownViewDelegate *delegate_ = nullptr;
    QPointer<ProductionDocument> document_;
    QPointer<SceneScriptViewController> sceneScriptView_;
    BreakdownRowsModel *model_ = nullptr;
    StripDepartmentCellView *departmentCells_ = nullptr;
    StripDepartmentElementCellView *elementCells_ = nullptr;
    StripCharactersExtrasDividerCellView *dividerCells_ = nullptr;
    BreakdownCharacterCellView *characterCells_ = nullptr;
    SceneChronologyCellView *sceneCells_ = nullptr;
    NoteRowDelegate *noteCells_ = nullptr;
    // The note open in the note sheet for editing (none for a new note), and the department a new note is
    // written for.
    std::shared_ptr<Note> editingNote_;
    std::shared_ptr<StripDepartment> addingNoteForStripDepartment_;
    QPointer<AddEditNoteViewController> noteEditor_;
    QPointer<SelectScenesViewController> selectScenes_;
    QPointer<SelectDepartmentsViewController> selectDepartments_;
    int widthOfLastLayout_ = 0;
    DepartmentBreakdownRequests *requests_ = nullptr;
};
