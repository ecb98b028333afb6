/*
 * Shows clips in a table, one row each, under a panel of controls that write one value to every
 * clip at once. ClipNotesModel holds the clips, the production and the take notes, and the edits
 * made here go through it. The setters fill the model and the widgets, runModal shows the dialog,
 * and Done or the close box stores an editor still open in a row. The dialog is built once and
 * kept, so startOver brings everything back to its first state before it is used for other clips.
 */
#include "takes/AfterTakeNotesViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/data/records/Clip.h"
#include "takes/ClipNotesModel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Ends an edit the way the delegate itself would: the table listens to these two signals, writes
// the editor's value to the model on the first and removes the editor on the second. The order
// matters, since the value has to be read while the editor exists. NoHint keeps the table from
// opening another cell.
void commitOpenEdit(QTableView *table)
{
    // The open editor is the current cell's widget (the only other cell widgets are the rows' buttons).
    const QModelIndex index = table->currentIndex();
    // indexWidget also answers with a widget placed on a cell, so the editable flag keeps a button
    // from being taken for an editor. With no current cell the index is invalid and nothing is
    // committed.
    QWidget *editor =
        index.isValid() && (index.flags() & Qt::ItemIsEditable) ? table->indexWidget(index) : nullptr;
    if (!editor)
        return;
    QAbstractItemDelegate *delegate = table->itemDelegate();
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

AfterTakeNotesViewController::AfterTakeNotesViewController(QObject *parent)
    : ViewController(QStringLiteral("afterTakeNotesViewController"), parent)
{
    // The list sets which columns there are. The rest of this class finds a column through
    // model_->column(kind), not by a fixed number. The function passed in makes the model's stores
    // run through this controller's guarded().
    model_ = new ClipNotesModel(
        {ClipNotesModel::Camera, ClipNotesModel::TailSticks, ClipNotesModel::MOS, ClipNotesModel::Status,
         ClipNotesModel::SelectType, ClipNotesModel::Comments, ClipNotesModel::TechnicalComments,
         ClipNotesModel::Complete, ClipNotesModel::CopyNotes},
        [this](const QString &operation, const std::function<void()> &store) { guarded(operation, store); },
        this);
}

AfterTakeNotesViewController::~AfterTakeNotesViewController()
{
    // The dialog is created without a parent, so nothing else deletes it. It is null if runModal
    // was never called.
    delete dialog_;
}

const RecordList<CompleteClip> &AfterTakeNotesViewController::clips() const
{
    return model_->clips();
}

QWidget *AfterTakeNotesViewController::loadView()
{
    auto *v = new QWidget;
    v->setObjectName(QStringLiteral("AfterTakeNotes"));

    vAllCameras = new QWidget(v);
    vAllCameras->setObjectName(QStringLiteral("vAllCameras"));
    segStatus = ClipNotesModel::statusSegments(vAllCameras, segStatusButtons);
    cmbRateIt = new QComboBox(vAllCameras);
    cmbRateIt->setObjectName(QStringLiteral("cmbRateIt"));
    // Has to come before the completer() call below, because a box that isn't editable has no
    // completer.
    cmbRateIt->setEditable(true);
    // Without this, Return on an unknown title would add an item to the box, and its indexes would
    // no longer match model_->selectTypes().
    cmbRateIt->setInsertPolicy(QComboBox::NoInsert);
    cmbRateIt->setMinimumWidth(120);
    // A typed title chooses (as the box's own choice) only a select type of exactly that title, letter case
    // too.
    cmbRateIt->completer()->setCaseSensitivity(Qt::CaseSensitive);
    tfComments = new QLineEdit(vAllCameras);
    tfComments->setObjectName(QStringLiteral("tfComments"));
    tfComments->setPlaceholderText(localized(QStringLiteral("Comments")));
    tfTechnicalComments = new QLineEdit(vAllCameras);
    tfTechnicalComments->setObjectName(QStringLiteral("tfTechnicalComments"));
    tfTechnicalComments->setPlaceholderText(localized(QStringLiteral("Technical Comments")));
    chkMOS = new QCheckBox(QStringLiteral("MOS"), vAllCameras);
    chkMOS->setObjectName(QStringLiteral("chkMOS"));
    cmdAllComplete = new QPushButton(localized(QStringLiteral("All Complete")), vAllCameras);
    cmdAllComplete->setObjectName(QStringLiteral("cmdAllComplete"));
    cmdCopyTakeNotes = new QPushButton(localized(QStringLiteral("Copy Take Notes")), vAllCameras);
    cmdCopyTakeNotes->setObjectName(QStringLiteral("cmdCopyTakeNotes"));
    auto *panel = new QVBoxLayout(vAllCameras);
    panel->setContentsMargins(0, 0, 0, 0);
    auto *first = new QHBoxLayout;
    first->addWidget(new QLabel(localized(QStringLiteral("All cameras")), vAllCameras));
    first->addWidget(segStatus);
    auto *lblRateIt = new QLabel(localized(QStringLiteral("Select")), vAllCameras);
    lblRateIt->setObjectName(QStringLiteral("lblRateIt"));
    first->addWidget(lblRateIt);
    first->addWidget(cmbRateIt);
    first->addWidget(chkMOS);
    first->addStretch();
    first->addWidget(cmdAllComplete);
    first->addWidget(cmdCopyTakeNotes);
    auto *second = new QHBoxLayout;
    second->addWidget(tfComments, 1);
    second->addWidget(tfTechnicalComments, 1);
    panel->addLayout(first);
    panel->addLayout(second);

    lstCameras = clipNotesTable(v, model_);
    lstCameras->verticalHeader()->setDefaultSectionSize(28);
    lstCameras->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setFirstColumnWidths();

    cmdDone = new QPushButton(localized(QStringLiteral("Done")), v);
    cmdDone->setObjectName(QStringLiteral("cmdDone"));
    cmdDone->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdDone);
    auto *layout = new QVBoxLayout(v);
    layout->addWidget(vAllCameras);
    layout->addWidget(lstCameras, 1);
    layout->addLayout(bottom);

    // These signals come from the user's actions only, not from clear(), setChecked() or
    // setCurrentIndex() in code. That is what lets setProduction and startOver empty the controls
    // without writing the empty values to every clip.
    connect(segStatusButtons, &QButtonGroup::idClicked, this, [this](int id) { allStatusChanged(id); });
    connect(cmbRateIt, &QComboBox::activated, this, [this](int index) { rateItChanged(index); });
    connect(tfComments, &QLineEdit::textEdited, this, [this](const QString &t) { allCommentsChanged(t); });
    connect(tfTechnicalComments, &QLineEdit::textEdited, this,
            [this](const QString &t) { allTechnicalCommentsChanged(t); });
    connect(chkMOS, &QCheckBox::clicked, this, [this](bool on) { mosChanged(on); });
    connect(cmdAllComplete, &QPushButton::clicked, this, [this] { allComplete(); });
    connect(cmdCopyTakeNotes, &QPushButton::clicked, this, [this] { copyTakeNotes(); });
    connect(cmdDone, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("done:"), [this] { done(); }); });
    // A reset makes the table drop the widgets placed on its cells, so the buttons are made anew
    // after each one.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { placeRowButtons(); });
    return v;
}

// Used on loading and again by startOver, where it undoes widths the user has dragged. The nine
// widths add up to 950, against a dialog that opens 980 wide.
void AfterTakeNotesViewController::setFirstColumnWidths()
{
    const std::pair<ClipNotesModel::Column, int> widths[] = {{ClipNotesModel::Camera, 80},
                                                             {ClipNotesModel::TailSticks, 80},
                                                             {ClipNotesModel::MOS, 50},
                                                             {ClipNotesModel::Status, 90},
                                                             {ClipNotesModel::SelectType, 100},
                                                             {ClipNotesModel::Comments, 200},
                                                             {ClipNotesModel::TechnicalComments, 180},
                                                             {ClipNotesModel::Complete, 80},
                                                             {ClipNotesModel::CopyNotes, 90}};
    for (const auto &[kind, width] : widths)
        lstCameras->setColumnWidth(model_->column(kind), width);
}

// The model comes first, as the box is filled from its select types. Item n of the box must stay
// select type n, because rateItChanged looks the type up by the item's index.
void AfterTakeNotesViewController::setProduction(std::shared_ptr<Production> production)
{
    model_->setProduction(std::move(production));
    view();
    cmbRateIt->clear();
    for (const auto &type : model_->selectTypes())
        cmbRateIt->addItem(type->title());
    // Adding the first item to an empty box selects it; this goes back to showing no choice.
    cmbRateIt->setCurrentIndex(-1);
}

void AfterTakeNotesViewController::setClips(const RecordList<CompleteClip> &clips)
{
    // Loads the view first, so that the modelReset connection that places the row buttons exists
    // before the rows arrive.
    view();
    model_->setClips(clips);
}

void AfterTakeNotesViewController::setTakeNotes(const QString &notes)
{
    model_->setTakeNotes(notes);
    view();
    // Copying to all clips needs notes to copy; the buttons in wild-track rows are not affected by
    // this.
    cmdCopyTakeNotes->setEnabled(!notes.isEmpty());
}

// Hides the panel for all cameras and the tail-sticks column. The row buttons don't follow this
// flag: placeRowButtons asks each clip whether it is a wild-track row.
void AfterTakeNotesViewController::setIsForWildTrack(bool wildTrack)
{
    isForWildTrack_ = wildTrack;
    view();
    vAllCameras->setHidden(wildTrack);
    lstCameras->setColumnHidden(model_->column(ClipNotesModel::TailSticks), wildTrack);
    placeRowButtons();
}

void AfterTakeNotesViewController::placeRowButtons()
{
    // Only a wild-track row has its own copy button, working also with empty notes.
    const int column = model_->column(ClipNotesModel::CopyNotes);
    bool any = false;
    for (int row = 0; row < model_->rowCount(); ++row) {
        const QModelIndex index = model_->index(row, column);
        if (!ClipNotesModel::isWildTrackRow(*model_->clips().at(row))) {
            // Takes away a button left from an earlier pass, which matters when this runs without
            // a model reset, as from setIsForWildTrack.
            lstCameras->setIndexWidget(index, nullptr);
            continue;
        }
        any = true;
        // Created without a parent because setIndexWidget hands it to the table, which also
        // disposes of the button it replaces.
        auto *button = new QPushButton(localized(QStringLiteral("Copy Notes")));
        button->setObjectName(QStringLiteral("cmdCopyTakeNotes%1").arg(row));
        // The row number is fixed when the button is made, so it holds only while the rows keep
        // their places; a reset rebuilds the buttons with new numbers.
        connect(button, &QPushButton::clicked, this, [this, row] { model_->copyTakeNotes(row); });
        lstCameras->setIndexWidget(index, button);
    }
    // With no wild-track row the whole column would be empty, so it is hidden.
    lstCameras->setColumnHidden(column, !any);
}

void AfterTakeNotesViewController::allStatusChanged(int index)
{
    model_->setStatusOnEveryClip(index);
}

void AfterTakeNotesViewController::rateItChanged(int index)
{
    // The box can report an index that names no select type, such as -1; the clips are then left
    // alone.
    if (index < 0 || index >= model_->selectTypes().size())
        return;
    const QString uuid = model_->selectTypes().at(index)->selectTypeUUID();
    model_->setOnEveryClip(QStringLiteral("comboBoxSelectionDidChange:"),
                           [&uuid](Clip &clip) { clip.setSelectTypeUUID(uuid); });
}

// Runs at each keystroke, so typing "Good" stores "G", "Go", "Goo" and "Good" on every clip in
// turn. It replaces what the clips had, and emptying the field stores an empty comment.
void AfterTakeNotesViewController::allCommentsChanged(const QString &text)
{
    model_->setOnEveryClip(QStringLiteral("controlTextDidChange:"),
                           [&text](Clip &clip) { clip.setSelectComments(text); });
}

void AfterTakeNotesViewController::allTechnicalCommentsChanged(const QString &text)
{
    model_->setOnEveryClip(QStringLiteral("controlTextDidChange:"),
                           [&text](Clip &clip) { clip.setTechnicalComments(text); });
}

// Works both ways: unticking the box clears the flag on every clip, including one that was ticked
// in its own row.
void AfterTakeNotesViewController::mosChanged(bool on)
{
    model_->setOnEveryClip(QStringLiteral("mosChanged:"), [on](Clip &clip) { clip.setMOSFlag(on); });
}

void AfterTakeNotesViewController::allComplete()
{
    model_->setCompleteOnEveryClip();
}

void AfterTakeNotesViewController::copyTakeNotes()
{
    model_->copyTakeNotesToEveryClip();
}

// The open edit is stored while the table is still shown, then the dialog ends. The result 1
// equals QDialog::Accepted, so rejected isn't emitted and the handler connected in runModal
// doesn't run as well.
void AfterTakeNotesViewController::done()
{
    commitOpenEdit(lstCameras);
    if (dialog_)
        dialog_->done(1);
}

// The model is emptied even if the view was never loaded, and this doesn't load it just to reset
// it. Afterwards the setters have to be called again, as the select types are gone from the box
// too.
void AfterTakeNotesViewController::startOver()
{
    // An edit still open in a row is dropped with the rows, as it would be with a sheet thrown away.
    model_->setClips({});
    model_->setProduction(nullptr);
    model_->setTakeNotes(QString());
    isForWildTrack_ = false;
    if (!lstCameras)
        return; // never shown: as new already
    cmbRateIt->clear();
    tfComments->clear();
    tfTechnicalComments->clear();
    chkMOS->setChecked(false);
    // One exclusive segment stays down unless the group lets go of it first.
    segStatusButtons->setExclusive(false);
    for (QAbstractButton *segment : segStatusButtons->buttons())
        segment->setChecked(false);
    segStatusButtons->setExclusive(true);
    // Undoes what setIsForWildTrack(true) hid.
    vAllCameras->setHidden(false);
    lstCameras->setColumnHidden(model_->column(ClipNotesModel::TailSticks), false);
    setFirstColumnWidths();
    lstCameras->scrollToTop();
    if (dialog_) {
        // The same size runModal gives a new dialog, undoing any resizing by the user.
        dialog_->resize(980, 300);
        // A window remembers its last focused child while it is hidden and would give it the focus
        // again when next shown.
        if (QWidget *focused = dialog_->focusWidget())
            focused->clearFocus();
    }
}

// Builds the dialog on the first call and reuses it later, with the view inside it, so whatever
// the controls held is still there unless startOver ran. Escape rejects the dialog just as the
// close box does and so stores an open edit too.
int AfterTakeNotesViewController::runModal()
{
    if (!dialog_) {
        dialog_ = new QDialog;
        dialog_->setObjectName(QStringLiteral("AlertWindowController"));
        dialog_->setWindowTitle(localized(QStringLiteral("After Take")));
        QPalette palette = dialog_->palette();
        palette.setColor(QPalette::Window, namedColor(QStringLiteral("windowColor")));
        dialog_->setPalette(palette);
        auto *layout = new QVBoxLayout(dialog_);
        layout->addWidget(view());
        dialog_->resize(980, 300);
        // The close box ends the sheet as Done does: an open edit is stored first.
        connect(dialog_, &QDialog::rejected, this, [this] { commitOpenEdit(lstCameras); });
    }
    return ModalRunner::current().runDialog(dialog_, QStringLiteral("AfterTakeNotes"));
}
