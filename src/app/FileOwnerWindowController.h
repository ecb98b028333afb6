#pragma once

#include "platform/appkit/WindowController.h"
#include "platform/data/Record.h"
#include "ui/AlertViewController.h"

#include <QPointer>
#include <memory>

class Department;
class DepartmentParticipantTitle;
class FileOwnerWindowDelegate;
class Production;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks the creator of a new production once for the names under which they appear in it, and for their
// department and job title, with the continuity department and the script-supervisor title chosen already.
// Runs modally; when every entry is there it hands them to its delegate, which stores them and closes the
// window.
class FileOwnerWindowController : public WindowController, public AlertViewControllerDelegate {
    Q_OBJECT
public:
    explicit FileOwnerWindowController(QObject *parent = nullptr);
    ~FileOwnerWindowController() override;

    std::shared_ptr<Production> production() const { return production_; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    FileOwnerWindowDelegate *delegate() const { return delegate_; }
    void setDelegate(FileOwnerWindowDelegate *delegate) { delegate_ = delegate; }

    QDialog *dialog();

    // The department and title chosen in the boxes; "" when none is.
    QString selectedDepartmentUUID() const;
    QString selectedTitleUUID() const;

    // The OK action.
    void done(QObject *sender);
    void comboBoxSelectionDidChange(QComboBox *comboBox);
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    int numberOfItemsInComboBox(QComboBox *comboBox) const;
    QString comboBoxObjectValueForItemAtIndex(QComboBox *comboBox, int index) const;
    // -1 when no item has that title.
    int comboBoxIndexOfItemWithStringValue(QComboBox *comboBox, const QString &text) const;

    AlertViewController *popover() const { return popover_; }

    QLineEdit *tfFirstName = nullptr;
    QLineEdit *tfLastName = nullptr;
    QComboBox *cmbDepartment = nullptr;
    QComboBox *cmbTitle = nullptr;
    QLabel *lblSelectTitle = nullptr;
    QPushButton *cmdDone = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    void windowWillClose() override;

private:
    // The user's names and the department and title chosen already.
    void loadEntries();
    void reloadComboBox(QComboBox *comboBox);
    void fetchTitlesForDepartment(const QString &departmentUUID);
    void releaseTitles();
    int selectedIndex(QComboBox *comboBox) const;
    void showAlert(const QString &name, const QString &message, QWidget *anchor);

    std::shared_ptr<Production> production_;
    FileOwnerWindowDelegate *delegate_ = nullptr;
    RecordList<Department> departments_;
    RecordList<DepartmentParticipantTitle> titles_;
    QPointer<AlertViewController> popover_;
};
