/*
 * Shows the clip notes of one take in a dialog, with a table for single cells and buttons that
 * change every clip at once. The constructor builds the model first, then the window around it,
 * and then fills in the clips and take notes. The buttons pass straight to the model, which saves
 * through this controller's guard. Closing the window stores an open edit, empties the model and,
 * if the dialog runs modally, ends that run.
 */
#include "takes/ClipNotesWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/records/Shot.h"
#include "takes/AfterTakeNotesViewController.h"
#include "takes/ClipNotesModel.h"

#include <QButtonGroup>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ClipNotesWindowController::ClipNotesWindowController(const QString &windowNibName,
                                                     std::shared_ptr<Production> production,
                                                     const RecordList<CompleteClip> &clips,
                                                     const QString &takeNotes)
    : WindowController(windowNibName)
{
    // The model must exist before window() is called, because loadWindow hands it to the table and
    // asks it for column numbers. MOS is not among the columns here. The model is a child of this
    // controller, so the guard's captured pointer serves a model that goes with it.
    model_ = new ClipNotesModel(
        {ClipNotesModel::Camera, ClipNotesModel::TailSticks, ClipNotesModel::Status,
         ClipNotesModel::SelectType, ClipNotesModel::Comments, ClipNotesModel::TechnicalComments,
         ClipNotesModel::Complete},
        [this](const QString &operation, const std::function<void()> &store) { guarded(operation, store); },
        this);
    model_->setProduction(std::move(production));
    // Builds the widgets; the lines below use cmdCopyTakeNotes and lstCameras, which are set in
    // loadWindow.
    window();
    model_->setClips(clips);
    model_->setTakeNotes(takeNotes);
    // Copying replaces every clip's comments, so with empty take notes the button would wipe them.
    cmdCopyTakeNotes->setEnabled(!takeNotes.isEmpty());
    // A wild track's clip has no camera and no tail slate to show; an empty list opens as a take's would.
    const bool wildTrack = !clips.isEmpty() && ClipNotesModel::isWildTrackRow(*clips.front());
    // The first clip decides for the whole table. Going through column() keeps this right if the
    // column list above is reordered, but both kinds must stay in that list, as a missing one
    // gives -1.
    for (ClipNotesModel::Column kind : {ClipNotesModel::TailSticks, ClipNotesModel::Camera}) {
        const int column = model_->column(kind);
        lstCameras->setColumnWidth(column, wildTrack ? 0 : 64);
        lstCameras->setColumnHidden(column, wildTrack);
    }
    lstCameras->resizeRowsToContents();
}

QDialog *ClipNotesWindowController::dialog()
{
    // The cast holds because loadWindow returns a QDialog.
    return static_cast<QDialog *>(window());
}

QWidget *ClipNotesWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(windowNibName());
    dialog->setWindowTitle(localized(QStringLiteral("Clip Notes")));
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
    dialog->setPalette(palette);
    lblInstruction =
        new QLabel(localized(QStringLiteral("Click a cell to change it; every change is saved.")), dialog);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    // Also sets segStatusButtons, which is connected further down.
    segStatus = ClipNotesModel::statusSegments(dialog, segStatusButtons);
    cmdCopyTakeNotes = new QPushButton(localized(QStringLiteral("Copy Take Notes")), dialog);
    cmdCopyTakeNotes->setObjectName(QStringLiteral("cmdCopyTakeNotes"));
    cmdAllComplete = new QPushButton(localized(QStringLiteral("All Complete")), dialog);
    cmdAllComplete->setObjectName(QStringLiteral("cmdAllComplete"));
    cmdDone = new QPushButton(localized(QStringLiteral("Done")), dialog);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);

    lstCameras = clipNotesTable(dialog, model_);
    lstCameras->setWordWrap(true);
    lstCameras->verticalHeader()->setMinimumSectionSize(24);
    lstCameras->setColumnWidth(model_->column(ClipNotesModel::Comments), 220);
    lstCameras->setColumnWidth(model_->column(ClipNotesModel::TechnicalComments), 200);
    // Long comments make their row taller, at the column's width.
    connect(lstCameras->horizontalHeader(), &QHeaderView::sectionResized, lstCameras,
            [this] { lstCameras->resizeRowsToContents(); });
    // An edit can change how many lines a comment needs, so row heights are worked out again after
    // each announced change, including those made by the buttons.
    connect(model_, &QAbstractItemModel::dataChanged, lstCameras,
            [this] { lstCameras->resizeRowsToContents(); });

    auto *top = new QHBoxLayout;
    top->addWidget(lblInstruction, 1);
    top->addWidget(segStatus);
    top->addWidget(cmdCopyTakeNotes);
    top->addWidget(cmdAllComplete);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(dialog);
    layout->addLayout(top);
    layout->addWidget(lstCameras, 1);
    layout->addLayout(bottom);
    dialog->resize(900, 260);

    // The id is the index into the stored statuses. Clicking the segment that is already down
    // reports it again, so a status can be put back on every clip after single rows were changed.
    connect(segStatusButtons, &QButtonGroup::idClicked, this, [this](int id) { allStatusChanged(id); });
    connect(cmdCopyTakeNotes, &QPushButton::clicked, this, [this] { copyTakeNotes(); });
    connect(cmdAllComplete, &QPushButton::clicked, this, [this] { allTakesComplete(); });
    connect(cmdDone, &QPushButton::clicked, this, [this] { done(); });
    return dialog;
}

void ClipNotesWindowController::allStatusChanged(int index)
{
    model_->setStatusOnEveryClip(index);
}

void ClipNotesWindowController::copyTakeNotes()
{
    model_->copyTakeNotesToEveryClip();
}

void ClipNotesWindowController::allTakesComplete()
{
    model_->setCompleteOnEveryClip();
}

void ClipNotesWindowController::done()
{
    close();
}

// The flag is up only while the dialog runs, and tells windowWillClose whether there is a modal
// run to end.
int ClipNotesWindowController::runModal()
{
    runningModally_ = true;
    const int result = ModalRunner::current().runDialog(dialog(), windowNibName());
    runningModally_ = false;
    return result;
}

// The order matters: the open edit needs its row to be stored, and emptying the model resets the
// table, which would discard the editor.
void ClipNotesWindowController::windowWillClose()
{
    // An open edit ends and is stored with the window.
    commitOpenEdit(lstCameras);
    model_->setClips({});
    // Ends the modal run with Accepted however the window was closed, since edits are already
    // saved and there is nothing to cancel.
    if (runningModally_)
        dialog()->done(QDialog::Accepted);
}
