/*
 * Builds the sheet's widgets in code and runs it through the modal runner, while the derived
 * picker supplies the rows and the answers to the buttons. presentAsSheet gets the view, has fill
 * put in the rows, then begins the sheet. The buttons call the picker's save and cancel, which can
 * read selectedRows and must call dismiss for the sheet to close.
 */
#include "breakdown/BreakdownPickerSheet.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

BreakdownPickerSheet::BreakdownPickerSheet(const QString &nibName, const QString &layoutName,
                                           const QString &windowTitle, const QString &listName,
                                           QObject *parent)
    : ViewController(nibName, parent), layoutName_(layoutName), windowTitle_(windowTitle), listName_(listName)
{
}

QWidget *BreakdownPickerSheet::loadView()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(layoutName_);
    dialog->setWindowTitle(windowTitle_);
    auto *layout = new QVBoxLayout(dialog);
    lblTitle = new QLabel(dialog);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    list_ = new QListWidget(dialog);
    list_->setObjectName(listName_);
    list_->setMinimumSize(340, 300);
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), dialog);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // The selection signal comes on a change, so Save has to start disabled by hand for a list
    // with nothing selected yet.
    cmdSave->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSave);
    layout->addWidget(lblTitle);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("save:"), [this] { save(cmdSave); }); });
    connect(cmdCancel, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("cancel:"), [this] { cancel(cmdCancel); }); });
    // tableViewSelectionDidChange: Save needs a selected row.
    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { cmdSave->setEnabled(!list_->selectedItems().isEmpty()); });
    sheet_ = dialog;
    return dialog;
}

QList<int> BreakdownPickerSheet::selectedRows() const
{
    QList<int> rows;
    // Walking the list gives row order whatever the order of selecting: row 5 picked before row 2
    // still gives 2, 5. Before the view is loaded there is no list, and the answer is empty.
    for (int row = 0; list_ && row < list_->count(); ++row)
        if (list_->item(row)->isSelected())
            rows.append(row);
    return rows;
}

void BreakdownPickerSheet::presentAsSheet(QWidget *parent)
{
    // The list and the sheet are made in loadView, so the view is asked for before fill and the
    // runner use them.
    view();
    fill();
    ModalRunner::current().beginDialogSheet(sheet_, parent, layoutName_);
}

void BreakdownPickerSheet::dismiss()
{
    // The result is 0 after Save as after Cancel, so it can't tell them apart. A sheet not yet
    // loaded or already hidden is left alone.
    if (sheet_ && sheet_->isVisible())
        sheet_->done(0);
}
