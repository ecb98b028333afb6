#pragma once

#include "lists/LookupListDeclaration.h"
#include "platform/appkit/WindowController.h"

#include <QPointer>

class AddEditLookupItemViewController;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The list view controller's side of the add/edit view (AddEditISOTypeViewDelegate,
// AddEditDayNightViewDelegate, AddEditCharacterTypeViewDelegate ...): addEditISOTypeWantsToCancel: and
// addEditISOTypeWantsToSave: and their counterparts.
class AddEditLookupItemDelegate {
public:
    virtual ~AddEditLookupItemDelegate() = default;
    virtual void addEditWantsToCancel(AddEditLookupItemViewController *controller) = 0;
    virtual void addEditWantsToSave(AddEditLookupItemViewController *controller) = 0;
};

// The add/edit view of every list (AddEditISOTypeViewController, AddEditCameraTypeViewController,
// AddEditShotLookTypeViewController, AddEditCharacterTypeViewController, AddEditDayNightViewController ...):
// a heading and the title, with the line style of a camera body, the zone of a shot look, or the first number
// and suffix of a character type. It writes no record: the list view controller reads it, validates and
// stores.
class AddEditLookupItemViewController : public ViewController {
    Q_OBJECT
public:
    AddEditLookupItemViewController(const LookupListDeclaration &declaration, bool managingMaster,
                                    QObject *parent = nullptr);

    const LookupListDeclaration &declaration() const { return declaration_; }

    bool addingNew() const { return addingNew_; }
    void setAddingNew(bool adding) { addingNew_ = adding; }
    QString title() const { return title_; }
    void setTitle(const QString &title) { title_ = title; }
    qint64 lineStyle() const;
    void setLineStyle(qint64 style) { lineStyle_ = style; }
    qint64 zone() const { return zone_; }
    void setZone(qint64 zone) { zone_ = zone; }
    // Character types: the first number (integer value of its field) and suffix.
    void setFirstNumber(qint64 number) { firstNumber_ = number; }
    void setSuffix(const QString &suffix) { suffix_ = suffix; }
    qint64 firstNumber() const;
    QString suffix() const;

    AddEditLookupItemDelegate *delegate() const { return delegate_; }
    void setDelegate(AddEditLookupItemDelegate *delegate) { delegate_ = delegate; }

    // save:, cancel:
    void save();
    void cancel();
    // controlTextDidChange: of the title field: Save enabled, capitals where the list types in capitals.
    void controlTextDidChange();
    // controlTextDidEndEditing: of the number field: its text becomes its integer value ("12a" 12).
    void numberDidEndEditing();
    // selectZone: / zoneChanged:
    void selectZone(qint64 zone);

    // Outlets.
    QLabel *lblTitle = nullptr; // lblHeading of the character types
    QLineEdit *tfTitle = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;
    QComboBox *cmbLineStyle = nullptr;
    QList<QRadioButton *> zoneButtons; // rad1 ... rad5, tags 1 to 5
    QLineEdit *tfNumber = nullptr;
    QLineEdit *tfSuffix = nullptr;

protected:
    QWidget *loadView() override;
    void viewDidLoad() override;

private:
    const LookupListDeclaration &declaration_;
    bool managingMaster_;
    bool addingNew_ = true;
    QString title_;
    qint64 lineStyle_ = 0;
    qint64 zone_ = 1;
    qint64 firstNumber_ = 0;
    QString suffix_;
    AddEditLookupItemDelegate *delegate_ = nullptr;
};
