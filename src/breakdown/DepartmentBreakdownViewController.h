#pragma once

#include "breakdown/EditElementViewController.h"
#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "scenes/SceneScriptViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class CharacterInScene;
class DepartmentBreakdownViewController;
class Note;
class Production;
class QPushButton;
class QStandardItemModel;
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
// department with elements or notes). Selecting an element or department row marks the linked script text.
// A shot's breakdown offers no buttons.
class DepartmentBreakdownViewController : public ViewController, public EditElementViewDelegate {
    Q_OBJECT
public:
    // The kinds of row the table shows.
    enum class RowKind {
        ChronologyTitle,
        Scene,
        Department,
        Element,
        NoteHeader,
        Note,
        CharactersDivider,
        Character,
        CharacterDepartment,
    };
    struct Row {
        RowKind kind = RowKind::NoteHeader;
        QString text;
        std::shared_ptr<Scene> scene;
        std::shared_ptr<StripDepartment> department;
        std::shared_ptr<StripDepartmentElement> element;
        std::shared_ptr<Note> note;
        std::shared_ptr<CharacterInScene> character;
        // A character's department row: the scene elements its text lists.
        RecordList<StripDepartmentElement> elements;
        QString departmentUUID;
        QString characterUUID;
    };

    explicit DepartmentBreakdownViewController(QObject *parent = nullptr);
    // Character numbers in order: by the number they begin with ("2" before "10"), then by the rest.
    static bool characterNumberLess(const QString &a, const QString &b);
    ~DepartmentBreakdownViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Breakdown"); }

    void setDelegate(DepartmentBreakdownViewDelegate *delegate) { delegate_ = delegate; }
    DepartmentBreakdownViewDelegate *delegate() const { return delegate_; }
    // Clears what was shown, keeps the scene and shows its breakdown (nothing for no scene).
    void setScene(const std::shared_ptr<Scene> &scene);
    std::shared_ptr<Scene> scene() const { return scene_; }
    // Clears what was shown, keeps the scenes (and the production of the first) and shows their breakdown;
    // the copy-from-scene and add-department buttons are hidden.
    void setScenes(const RecordList<Scene> &scenes);
    const RecordList<Scene> &scenes() const { return scenes_; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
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

    int rowCount() const { return int(rows_.size()); }
    const Row &rowAt(int row) const { return rows_.at(row); }
    // The shown text of a row.
    QString textOfRow(int row) const;
    bool isGroupRow(int row) const;
    bool shouldSelectRow(int row) const;
    // A row became selected: its linked script text is marked.
    void tableViewSelectionDidChange(int row);
    // The double action: an element row asks the host to edit it.
    // editSomething:
    void editSomething(int row);
    // A department header's add button.
    // stripDepartmentWantsToAddElementForDepartmentCellView:
    void addElementForRow(int row);
    // The characters divider's add button.
    // stripCharactersExtrasDividerWantsToAddCharacter:
    void addCharacter();
    // A scene character's remove button: asks, then takes the character out of the scene in one transaction
    // and tells of it.
    // breakdownCharacterCell:wantsToRemoveCharacterFromScene:
    void removeCharacterAtRow(int row);
    // The button a row offers (a header's add-element, the divider's add), or null.
    QPushButton *buttonOfRow(int row) const;

    // editElementViewWantsToCancel:
    void editElementViewWantsToCancel(EditElementViewController *sheet) override;
    // Stores the element's title and description, the scene element's notes and character in one
    // transaction, ends the sheet and reloads the row.
    // editElementViewWantsToSave:
    void editElementViewWantsToSave(EditElementViewController *sheet) override;

    QPushButton *cmdCopyFromScene = nullptr;
    QPushButton *cmdAddDepartment = nullptr;
    QTableView *tvDepartmentElements = nullptr;

protected:
    QWidget *loadView() override;

private:
    bool shotBreakdown() const { return !scene_ && !scenes_.isEmpty(); }
    void appendDepartmentRows(const std::shared_ptr<StripDepartment> &department, bool onlyWithContent);
    void reloadTable();
    QString elementTitle(const QString &elementUUID) const;
    // An element row: the title, then the notes and the character's name on lines of their own.
    QString elementRowText(const StripDepartmentElement &element) const;
    void sortByCharacterNumber(RecordList<CharacterInScene> &characters) const;
    QString departmentTitle(const QString &departmentUUID) const;

    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    RecordList<Scene> scenes_;
    QList<Row> rows_;
    DepartmentBreakdownViewDelegate *delegate_ = nullptr;
    QPointer<SceneScriptViewController> sceneScriptView_;
    QStandardItemModel *model_ = nullptr;
};
