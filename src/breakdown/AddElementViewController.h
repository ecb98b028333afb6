#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <functional>
#include <memory>

class AddElementElementsModel;
class AddElementViewController;
class Character;
class Department;
class Element;
class ElementScriptPart;
class Production;
class QCheckBox;
class QDialog;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class Scene;
class StripDepartment;

// Told by the add-element sheet; the delegate ends the sheet.
class AddElementViewDelegate {
public:
    virtual ~AddElementViewDelegate() = default;
    // addElementViewDidCancel:
    virtual void addElementViewDidCancel(AddElementViewController *sheet) = 0;
    // addElementViewDidSave:
    virtual void addElementViewDidSave(AddElementViewController *sheet) = 0;
};

// The sheet that creates breakdown elements from the selected script text, or puts existing ones, into the
// ticked departments of a scene, for the ticked characters (scene mode); or gives them to one character in
// every scene the character is in (character mode). In scene mode the departments offered are the scene's
// and the one the sheet was opened from is ticked; in character mode they are every department for the file
// owner and the user's own for anyone else. The elements listed are those of the ticked departments, then
// under "Other Elements" the rest the user may see; an existing element placed in a scene brings the
// elements linked to it. A save is one transaction; its notices follow the commit.
class AddElementViewController : public ViewController {
    Q_OBJECT
public:
    explicit AddElementViewController(QObject *parent = nullptr);
    ~AddElementViewController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Add Element"); }

    void setDelegate(AddElementViewDelegate *delegate) { delegate_ = delegate; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    void setScene(const std::shared_ptr<Scene> &scene) { scene_ = scene; }
    void setStripDepartment(const std::shared_ptr<StripDepartment> &department)
    {
        stripDepartment_ = department;
    }
    // Character mode: the character the elements are for (no scene is set then).
    void setCharacter(const std::shared_ptr<Character> &character) { character_ = character; }
    std::shared_ptr<Character> character() const { return character_; }
    void setElementScriptParts(const RecordList<ElementScriptPart> &parts) { elementScriptParts_ = parts; }
    const RecordList<ElementScriptPart> &elementScriptParts() const { return elementScriptParts_; }
    std::shared_ptr<StripDepartment> stripDepartment() const { return stripDepartment_; }

    // Fills the lists and runs the sheet over the window of `parent`; `ended` runs when it ends.
    void presentAsSheet(QWidget *parent, std::function<void()> ended);
    void endSheet();
    // Rebuilds the element list from the ticked departments and the search text; ticks survive. The ticked
    // departments' elements are read whole, the others page by page as the list is scrolled.
    void refreshElements();
    // The element of the list titled so, ignoring case; null when none.
    // elementForElementTitle:
    std::shared_ptr<Element> elementForElementTitle(const QString &title) const;
    // The element list's rows.
    AddElementElementsModel *elementsModel() const { return elementsModel_; }
    const RecordList<Department> &departments() const { return departments_; }
    const RecordList<Character> &characters() const { return characters_; }

    void save(QObject *sender = nullptr);
    void cancel(QObject *sender = nullptr);
    // saveAsOneElementChanged:
    void saveAsOneElementChanged(QObject *sender = nullptr);

    QLineEdit *tfSearchElement = nullptr;
    QListWidget *tvDepartments = nullptr;
    QListView *tvElements = nullptr;
    QListWidget *tvCharacters = nullptr;
    QLineEdit *tfScriptText = nullptr;
    QLineEdit *tfElement = nullptr;
    QLineEdit *tfElementDescription = nullptr;
    QLineEdit *tfNotes = nullptr;
    QCheckBox *chkSaveAsOneElement = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;

private:
    void fill();
    void fillForCharacter();
    // Save in character mode: the character's elements and their places in its scenes; answers how many
    // scene elements were written.
    int saveForCharacter(const QList<int> &departmentRows, const QString &notes);
    // The scenes the character is in: its strips, or where it has none its scene links, each once.
    QStringList scenesOfCharacter() const;
    // The department stamped on what a user who is not the file owner writes; "" for the file owner.
    QString stampedDepartment() const;
    void proposeTitleFromSelectedText();
    void tickElementRow(int row);
    // The row of the first element titled so in the list (ignoring case); -1 when none.
    int rowOfElementTitle(const QString &title) const;
    QList<int> tickedRows(QListWidget *list) const;
    QList<int> tickedElementRows() const;
    // Writes the scene element unless the department already holds the element (for that character, when
    // one is given); answers whether it was written. The user's department is stamped on it when asked, and
    // always for a user who is not the file owner.
    bool placeElement(const std::shared_ptr<StripDepartment> &department, const QString &elementUUID,
                      const QString &characterUUID, const QString &notes, bool stampDepartment);
    // The elements linked to one just placed go into their departments of the scene (added when the scene
    // lacks them), for the same character.
    void placeLinkedElements(const QString &elementUUID, const QString &characterUUID);
    // The departments an element belongs to: its own, then those it was added to.
    QStringList departmentsOfElement(const QString &elementUUID, const QString &homeDepartmentUUID) const;
    // The conditions on tblElement of an element listed: not deleted, one the user may see, and holding the
    // search text; their values are appended to `values`.
    QString listedElementConditions(QVariantList &values) const;

    AddElementViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<StripDepartment> stripDepartment_;
    std::shared_ptr<Character> character_;
    RecordList<ElementScriptPart> elementScriptParts_;
    RecordList<Department> departments_;
    RecordList<Character> characters_;
    AddElementElementsModel *elementsModel_ = nullptr;
    QDialog *sheet_ = nullptr;
};
