/*
 * Offers a list of scenes in a dialog and remembers the key of the one picked. The table rows
 * follow the caller's list, which is held by reference, so the list has to outlive the picker.
 * Selecting stores the key and ends the dialog with 1; cancelling or closing ends it with 0.
 * Closing also empties the caller's list, which is why the key is copied out beforehand.
 */
#include "scenes/ScenePickerWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/records/Scene.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// initWithWindowNibName:scenesToPickFrom:
ScenePickerWindowController::ScenePickerWindowController(const QString &windowNibName,
                                                         RecordList<Scene> &scenesToPickFrom)
    : WindowController(windowNibName), scenes_(scenesToPickFrom)
{
    // Loads the widgets first, as reloadTable writes to lstScenes and cmdSelect.
    window();
    reloadTable();
}

QWidget *ScenePickerWindowController::loadWindow()
{
    // runModal, selectScene and cancel cast the window to QDialog unchecked, so it has to be one.
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("ScenePickerWindow"));
    dialog->setWindowTitle(localized(QStringLiteral("Select Scene")));
    dialog->resize(460, 360);
    auto *layout = new QVBoxLayout(dialog);
    lstScenes = new QTableWidget(0, 2, dialog);
    lstScenes->setObjectName(QStringLiteral("lstScenes"));
    lstScenes->setHorizontalHeaderLabels(
        {localized(QStringLiteral("Scene")), localized(QStringLiteral("Heading"))});
    lstScenes->horizontalHeader()->setStretchLastSection(true);
    lstScenes->verticalHeader()->setVisible(false);
    lstScenes->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstScenes->setSelectionMode(QAbstractItemView::SingleSelection);
    lstScenes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lstScenes);
    auto *buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), dialog);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSelect = new QPushButton(localized(QStringLiteral("Select")), dialog);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    cmdSelect->setEnabled(false);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSelect);
    layout->addLayout(buttons);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(nullptr); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { selectScene(nullptr); });
    // A double click takes the same path as the button, which acts on the selected row and not on
    // the clicked cell.
    connect(lstScenes, &QTableWidget::cellDoubleClicked, this, [this] { selectScene(nullptr); });
    connect(lstScenes, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdSelect->setEnabled(!lstScenes->selectionModel()->selectedRows().isEmpty()); });
    return dialog;
}

void ScenePickerWindowController::reloadTable()
{
    lstScenes->clearContents();
    lstScenes->setRowCount(int(scenes_.size()));
    for (int row = 0; row < scenes_.size(); ++row) {
        lstScenes->setItem(row, 0, new QTableWidgetItem(scenes_.at(row)->sceneNumber()));
        lstScenes->setItem(row, 1, new QTableWidgetItem(scenes_.at(row)->sceneHeading()));
    }
    // Set by hand as well, so the button is right even when the refill reports no selection
    // change.
    cmdSelect->setEnabled(!lstScenes->selectionModel()->selectedRows().isEmpty());
}

int ScenePickerWindowController::runModal()
{
    return ModalRunner::current().runDialog(static_cast<QDialog *>(window()), windowNibName());
}

void ScenePickerWindowController::selectScene(QObject *)
{
    const auto rows = lstScenes->selectionModel()->selectedRows();
    // Leaves the dialog running when no row is selected or the row lies past the end of the list.
    if (rows.isEmpty() || rows.first().row() >= scenes_.size())
        return;
    // The key is copied before the dialog ends, as windowWillClose clears the scenes it is read
    // from.
    selectedSceneUUID_ = scenes_.at(rows.first().row())->sceneUUID();
    static_cast<QDialog *>(window())->done(1);
}

void ScenePickerWindowController::cancel(QObject *)
{
    static_cast<QDialog *>(window())->done(0);
}

void ScenePickerWindowController::windowWillClose()
{
    // This empties the caller's own list. The table is redrawn at once so that no row points past
    // the end of it.
    scenes_.clear();
    reloadTable();
    // A dialog already ended by done is hidden, so its result of 1 is not overwritten with 0 here.
    if (auto *dialog = static_cast<QDialog *>(window()); dialog->isVisible())
        dialog->done(0);
}
