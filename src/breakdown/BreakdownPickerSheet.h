#pragma once

#include "platform/appkit/WindowController.h"

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;

// What the breakdown's two pickers share: a sheet with a heading, one list, Cancel and Save (enabled while a
// row is selected). The picker fills the list and answers Save and Cancel; it never closes itself.
class BreakdownPickerSheet : public ViewController {
    Q_OBJECT
public:
    // `listName` names the list (its outlet), `layoutName` the sheet as the modal runner sees it.
    BreakdownPickerSheet(const QString &nibName, const QString &layoutName, const QString &windowTitle,
                         const QString &listName, QObject *parent);

    // Fills the list (viewDidLoad) and runs the sheet over the window of `parent`.
    void presentAsSheet(QWidget *parent);
    void dismiss();
    virtual void save(QObject *sender = nullptr) = 0;
    virtual void cancel(QObject *sender = nullptr) = 0;

    QLabel *lblTitle = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;
    virtual void fill() = 0;
    // The rows selected, in row order.
    QList<int> selectedRows() const;
    QListWidget *list() const { return list_; }

private:
    QString layoutName_;
    QString windowTitle_;
    QString listName_;
    QListWidget *list_ = nullptr;
    QDialog *sheet_ = nullptr;
};
