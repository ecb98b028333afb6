#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"

#include <functional>
#include <memory>

class Character;
class Production;
class EditElementViewController;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class Scene;
class StripDepartmentElement;

// Told by the element sheet; the delegate stores and ends the sheet.
class EditElementViewDelegate {
public:
    virtual ~EditElementViewDelegate() = default;
    // editElementViewWantsToCancel:
    virtual void editElementViewWantsToCancel(EditElementViewController *sheet) = 0;
    // editElementViewWantsToSave:
    virtual void editElementViewWantsToSave(EditElementViewController *sheet) = 0;
};

// The sheet that edits one element of a scene department: the element's title and description (shared by
// every scene that uses it), the notes of this use and its character. It stores nothing itself.
class EditElementViewController : public ViewController {
    Q_OBJECT
public:
    // initWithNibName:bundle:
    explicit EditElementViewController(const QString &nibName = QStringLiteral("EditElementViewController"),
                                       QObject *parent = nullptr);
    ~EditElementViewController() override;

    void setDelegate(EditElementViewDelegate *delegate) { delegate_ = delegate; }
    EditElementViewDelegate *delegate() const { return delegate_; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    void setScene(const std::shared_ptr<Scene> &scene) { scene_ = scene; }
    std::shared_ptr<Scene> scene() const { return scene_; }
    void setStripDepartmentElement(const std::shared_ptr<StripDepartmentElement> &element);
    std::shared_ptr<StripDepartmentElement> stripDepartmentElement() const { return element_; }
    // The character chosen in the combo box; null for its empty first entry, or for a typed name no
    // character of the scene has.
    std::shared_ptr<Character> selectedCharacter() const { return selectedCharacter_; }
    // Whether the user changed the box since the sheet filled it (an element whose character is not among
    // the scene's keeps it otherwise).
    bool characterChangedByUser() const { return characterChangedByUser_; }
    // comboBox:indexOfItemWithStringValue: the first entry named exactly so (case counts), -1 for none.
    int indexOfItemWithStringValue(const QString &name) const;
    const RecordList<Character> &characters() const { return characters_; }

    // Runs the sheet over the window of `parent`; `ended` runs when it ends.
    void presentAsSheet(QWidget *parent, std::function<void()> ended);
    void endSheet();
    void save(QObject *sender = nullptr);
    void cancel(QObject *sender = nullptr);

    QLineEdit *tfTitle = nullptr;
    QLineEdit *tfDescription = nullptr;
    QLineEdit *tfNotes = nullptr;
    QComboBox *cmbCharacter = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;

private:
    void fill();

    EditElementViewDelegate *delegate_ = nullptr;
    std::shared_ptr<Production> production_;
    std::shared_ptr<Scene> scene_;
    std::shared_ptr<StripDepartmentElement> element_;
    // comboBoxSelectionDidChange:
    void comboBoxSelectionDidChange(int index);

    RecordList<Character> characters_;
    std::shared_ptr<Character> selectedCharacter_;
    bool characterChangedByUser_ = false;
    // Set while the sheet itself fills or selects in the box.
    bool skipIt_ = false;
    QDialog *sheet_ = nullptr;
};
