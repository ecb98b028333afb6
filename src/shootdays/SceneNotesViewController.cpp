/*
 * Shows the notes of one scene or one strip board day as an ordered, single-column table and lets
 * the user add, edit, delete and drag them. The mode decides whether sceneRows_ or dayRows_ is in
 * use, and table rows follow that list index by index. Setting a note type reloads everything
 * through refreshView. Editing and deleting are finished in delegate callbacks from a sheet and a
 * popover, while drags pass through NotesModel and end in a renumbering. In scene mode the script
 * text selected in scriptView_ is stored with a new note and highlighted again when that note is
 * clicked.
 */
#include "shootdays/SceneNotesViewController.h"

#include "breakdown/NoteRowDelegate.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/data/records/StripBoardDayNote.h"
#include "platform/data/records/StripScriptPart.h"
#include "platform/data/records/StripScriptPartSelection.h"
#include "platform/util/StringUtil.h"
#include "ui/Alerts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Written by mimeData and required by canDropMimeData, so a drag that lacks this type is refused.
const QString NoteRowsMimeType = QStringLiteral("application/x-korvane-note-rows");

// The rows of a notes list as the table sees them: one column, dragged rows carried as "Note:<uuid>" lines.
class NotesModel : public QStandardItemModel {
public:
    // The owner is also the Qt parent, so the model does not outlive the plain pointer it keeps.
    NotesModel(SceneNotesViewController *owner) : QStandardItemModel(owner), owner_(owner) {}
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The invalid index stands for the list itself. Only it accepts drops, while rows do not,
        // so a note can land between rows but not on one.
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    }
    QStringList mimeTypes() const override { return {NoteRowsMimeType}; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // A row the user may not drag yields an empty line, which the reorder skips because it has no
    // colon.
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        QStringList lines;
        for (const QModelIndex &index : indexes)
            lines << owner_->pasteboardStringForRow(index.row());
        auto *data = new QMimeData;
        data->setData(NoteRowsMimeType, lines.join(QLatin1Char('\n')).toUtf8());
        return data;
    }
    // Qt reports a drop on the empty area below the rows with row -1, and a drop onto a row with
    // that row as a valid parent; both are refused.
    bool canDropMimeData(const QMimeData *data, Qt::DropAction, int row, int,
                         const QModelIndex &parent) const override
    {
        // Only between rows of this very list.
        return data && data->hasFormat(NoteRowsMimeType) && !parent.isValid() && row >= 0;
    }
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        owner_->performDragReorderOnNotesWithDragInfoRow(
            QString::fromUtf8(data->data(NoteRowsMimeType)).split(QLatin1Char('\n')), row);
        // Reporting success would let the view complete the move by removing the dragged rows from
        // the model.
        return false; // the rows were moved already
    }

private:
    SceneNotesViewController *owner_;
};

} // namespace

SceneNotesViewController::SceneNotesViewController(std::shared_ptr<Production> production, QObject *parent)
    : ViewController(QStringLiteral("SceneNotesViewController"), parent), production_(std::move(production))
{
    // Loading the view at once means that tvNotes and its selection model exist before a
    // notification can reach deselectNotes.
    view();
    NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("KORVANEDeselectNotes"),
                                                    [this](const Notification &) { deselectNotes(); });
}

// The observer's callback captures this object, so it has to be removed before the object goes.
// The rows still held are released without deleting them.
SceneNotesViewController::~SceneNotesViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    production_->releaseSceneNotesAlsoDeleting(sceneRows_, false);
    production_->releaseStripBoardDayNotesAlsoDeleting(dayRows_, false);
}

QWidget *SceneNotesViewController::loadView()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("SceneNotesView"));
    auto *layout = new QVBoxLayout(view);
    auto *top = new QHBoxLayout;
    lblTitle = new QLabel(view);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    cmdAdd = new QPushButton(QStringLiteral("+"), view);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete = new QPushButton(QStringLiteral("-"), view);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    top->addWidget(lblTitle, 1);
    top->addWidget(cmdAdd);
    top->addWidget(cmdDelete);
    layout->addLayout(top);
    tvNotes = new QTableView(view);
    tvNotes->setObjectName(QStringLiteral("tvNotes"));
    // The model must be in place before the selectionChanged connection further down, because
    // setModel gives the view a new selection model.
    model_ = new NotesModel(this);
    model_->setColumnCount(1);
    tvNotes->setModel(model_);
    tvNotes->horizontalHeader()->hide();
    tvNotes->horizontalHeader()->setStretchLastSection(true);
    tvNotes->verticalHeader()->hide();
    tvNotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvNotes->setSelectionMode(QAbstractItemView::SingleSelection);
    tvNotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvNotes->setDragDropMode(QAbstractItemView::InternalMove);
    tvNotes->setDragEnabled(true);
    tvNotes->setDropIndicatorShown(true);
    // A QTableView overwrites cells on a drop by default. With that off, drops fall between rows,
    // the kind canDropMimeData accepts.
    tvNotes->setDragDropOverwriteMode(false);
    // Each row is drawn as a note cell; this list's row layout has no trash button (its Delete button
    // deletes).
    tvNotes->setItemDelegateForColumn(
        0, new NoteRowDelegate(
               production_, this, [this](int row) { return noteAtRow(row); }, false, tvNotes));
    layout->addWidget(tvNotes);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addNote(cmdAdd); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteNote(cmdDelete); });
    // The list's inside narrows when the scroll bar shows and widens with the list: the rows follow it.
    tvNotes->viewport()->installEventFilter(this);
    connect(tvNotes, &QTableView::clicked, this, [this] { tableViewClicked(); });
    connect(tvNotes, &QTableView::doubleClicked, this, [this] { editNote(tvNotes); });
    connect(tvNotes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { configureNotesButtons(); });
    // Hidden until configureNotesButtons finds a selected note that the user may edit.
    cmdDelete->hide();
    return view;
}

// The type has to be stored first, because refreshView loads by it. Types 1 to 8 pick the titles
// at index 0 to 7, so 1 gives Set Notes and 8 gives Owe Notes; another value still reloads but
// leaves the title alone.
void SceneNotesViewController::setSceneNoteType(qint64 type)
{
    sceneNoteType_ = type;
    refreshView();
    static const QStringList titles{QStringLiteral("Set Notes"),        QStringLiteral("Effects Notes"),
                                    QStringLiteral("Transition Notes"), QStringLiteral("Tracking Notes"),
                                    QStringLiteral("Editor Notes"),     QStringLiteral("Questions"),
                                    QStringLiteral("Extras Notes"),     QStringLiteral("Owe Notes")};
    if (type >= 1 && type <= 8)
        lblTitle->setText(localized(titles.at(type - 1)));
}

// Day notes have their own numbering: 1 to 3 pick a title, 3 being On Set Notes, and another value
// leaves the title unchanged.
void SceneNotesViewController::setStripBoardDayNoteType(qint64 type)
{
    stripBoardDayNoteType_ = type;
    refreshView();
    static const QStringList titles{QStringLiteral("Production Notes"), QStringLiteral("Editor Notes"),
                                    QStringLiteral("On Set Notes")};
    if (type >= 1 && type <= 3)
        lblTitle->setText(localized(titles.at(type - 1)));
}

// Releases the old rows, loads those of the current mode, sorts them and rebuilds the table. With
// neither mode active the table ends up empty.
void SceneNotesViewController::refreshView()
{
    guarded(QStringLiteral("refreshView"), [&] {
        cleanHouse();
        if (sceneMode()) {
            production_->retainSceneNotesForSceneUUIDForSceneNoteType(sceneRows_, scene_->sceneUUID(),
                                                                      sceneNoteType_);
            // Rows with equal sort orders keep the order they were loaded in. Saving a new note
            // takes the last row's number plus one, and so relies on this sort.
            std::stable_sort(sceneRows_.begin(), sceneRows_.end(), sortBySortOrder<SceneNote>);
        } else if (dayMode()) {
            // Kept because mayAdd needs the board's unit to decide who may add day notes.
            stripBoard_ = production_->getStripBoardForUUID(stripBoardDay_->stripBoardUUID());
            production_->retainStripBoardDayNotesForStripBoardDayUUIDForNoteType(
                dayRows_, stripBoardDay_->stripBoardDayUUID(), stripBoardDayNoteType_);
            std::stable_sort(dayRows_.begin(), dayRows_.end(), sortBySortOrder<StripBoardDayNote>);
        }
        reloadTable();
        configureNotesButtons();
    });
}

// Empties both lists whatever the mode, so a switch between scene and day leaves no held rows
// behind.
void SceneNotesViewController::cleanHouse()
{
    if (sceneMode())
        clearScriptSelections();
    production_->releaseSceneNotesAlsoDeleting(sceneRows_, false);
    sceneRows_.clear();
    production_->releaseStripBoardDayNotesAlsoDeleting(dayRows_, false);
    dayRows_.clear();
    if (model_)
        model_->setRowCount(0);
}

// The other row lookups test against this count. It is 0 when neither mode is active, so they stop
// before they reach a list.
int SceneNotesViewController::rowCount() const
{
    if (sceneMode())
        return int(sceneRows_.size());
    if (dayMode())
        return int(dayRows_.size());
    return 0;
}

// Gives the UUID of the record that ties the note to its scene or day, not that of the note
// itself.
QString SceneNotesViewController::linkUUIDAtRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return sceneMode() ? sceneRows_.at(row)->sceneNoteUUID() : dayRows_.at(row)->stripBoardDayNoteUUID();
}

// May return null, for a row outside the list or when no note is found. Callers can therefore pass
// the -1 of selectedRow without a test, but must check the result.
std::shared_ptr<Note> SceneNotesViewController::noteAtRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    return production_->getNoteForUUID(sceneMode() ? sceneRows_.at(row)->noteUUID()
                                                   : dayRows_.at(row)->noteUUID());
}

// Gives the height that the wrapped note text needs at the width in which the cell will draw it.
int SceneNotesViewController::heightOfRow(int row) const
{
    const auto note = noteAtRow(row);
    // The system font of 13 points, a point being a pixel on screen.
    const QFont font = NoteRowDelegate::noteFont(tvNotes->font());
    // Measured in the width the row's cell draws the note in: the list's inside (its one column), which
    // gives way to the scroll bar once the notes scroll, without the grid line, the private mark and the
    // buttons. A list not laid out yet is taken at its own width inside its frame.
    int width = std::max(tvNotes->width() - 56, 1);
    // The delegate is asked for the text rectangle so that measuring and drawing agree on the
    // width. Only the width of the result is used, hence the dummy height of 1.
    if (const auto *delegate = qobject_cast<const NoteRowDelegate *>(tvNotes->itemDelegateForColumn(0))) {
        const int inside = tvNotes->isVisible() ? tvNotes->viewport()->width()
                                                : tvNotes->width() - 2 * tvNotes->frameWidth();
        const int column = inside - (tvNotes->showGrid() ? 1 : 0);
        width = delegate->textRect(QRect(0, 0, std::max(column, 1), 1)).width();
    }
    // The very tall rectangle leaves the text free to wrap downwards, and only the height it
    // really takes is kept.
    const int height = note ? QFontMetrics(font)
                                  .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, note->note())
                                  .height()
                            : 0;
    // 24 is the smallest row: a text height of 16 or less, or a missing note, gives 24, while 17
    // gives 25 and 40 gives 48.
    return height > 16 ? height + 8 : 24;
}

bool SceneNotesViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == tvNotes->viewport() && event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // Only a new width changes how the text wraps, so pure height changes are skipped.
        if (resize->size().width() != resize->oldSize().width())
            for (int row = 0; row < model_->rowCount(); ++row)
                tvNotes->setRowHeight(row, heightOfRow(row));
    }
    return ViewController::eventFilter(watched, event);
}

// Appends a row even when its note is not found, which keeps table rows and list indexes equal.
// The height is set after the append because the row must exist first. The selection is lost, so
// callers select again if they need to.
void SceneNotesViewController::reloadTable()
{
    model_->setRowCount(0);
    for (int row = 0; row < rowCount(); ++row) {
        const auto note = noteAtRow(row);
        model_->appendRow(new QStandardItem(note ? note->note() : QString()));
        tvNotes->setRowHeight(row, heightOfRow(row));
    }
}

// Scene notes may be added by everyone. Day notes need a current user who is the file's creator or
// takes part in the board's unit; without a board only the creator may.
bool SceneNotesViewController::mayAdd() const
{
    if (sceneMode())
        return true;
    const auto user = production_->currentUser();
    if (!user)
        return false;
    return user->fileCreatorFlag() || (stripBoard_ && production_->participantUUIDIsParticipantInUnitUUID(
                                                          user->participantUUID(), stripBoard_->unitUUID()));
}

// Allowed to the file's creator and to the note's owner; without a current user nobody may edit.
// The same rule decides whether Delete is shown.
bool SceneNotesViewController::mayEdit(const Note &note) const
{
    const auto user = production_->currentUser();
    return user && (user->fileCreatorFlag() || user->participantUUID() == note.noteOwnerUUID());
}

// Returns -1 when nothing is selected.
int SceneNotesViewController::selectedRow() const
{
    const QModelIndexList rows = tvNotes->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SceneNotesViewController::configureNotesButtons()
{
    // Only day mode can hide the Add button.
    cmdAdd->setVisible(!dayMode() || mayAdd());
    cmdDelete->hide();
    if (const auto note = noteAtRow(selectedRow()); note && mayEdit(*note))
        cmdDelete->show();
}

// Empties the highlights, the selected parts and the scene's matches together, so that the script
// view and the scene do not disagree. With no selected parts it returns early and touches none of
// them.
void SceneNotesViewController::clearScriptSelections()
{
    if (!scriptView_ || scriptView_->selectedScriptParts().isEmpty())
        return;
    scriptView_->clearScriptHighlights();
    scriptView_->selectedScriptParts().clear();
    if (scene_)
        scene_->stripScriptPartsWithCriteriaMatch.clear();
}

void SceneNotesViewController::tableViewClicked()
{
    // Clicking a row that is already selected sends no selectionChanged, so the buttons are
    // updated here as well.
    configureNotesButtons();
    const int row = selectedRow();
    if (!sceneMode() || row < 0)
        return;
    NotificationCenter::defaultCenter().post(QStringLiteral("KORVANEDeselectBreakdown"));
    if (scriptView_) {
        // The note's own text replaces what was selected, so a note added next links only what is shown.
        clearScriptSelections();
        // Looks the text up by the UUID of the scene note, the same one that saving a new note
        // writes into its script parts.
        scriptView_->highlightForEntityUUID(sceneRows_.at(row)->sceneNoteUUID());
    }
}

void SceneNotesViewController::deselectNotes()
{
    // Clearing the selection also fires selectionChanged, which hides Delete.
    tvNotes->selectionModel()->clearSelection();
}

// A null note opens the editor for a new one. The editor reports back through
// addEditNoteViewWantsToSave or addEditNoteViewWantsToCancel, and both dismiss and delete it.
void SceneNotesViewController::openEditor(const std::shared_ptr<Note> &note)
{
    auto *editor = new AddEditNoteViewController(this);
    editor->setDelegate(this);
    editor->setProduction(production_);
    editor->setNote(note);
    editor_ = editor;
    editor->presentAsSheet(view());
}

void SceneNotesViewController::addNote(QObject *)
{
    // With both links empty, saving creates a note instead of changing one.
    editingSceneLink_.reset();
    editingDayLink_.reset();
    openEditor(nullptr);
}

void SceneNotesViewController::editNote(QObject *)
{
    const int row = selectedRow();
    const auto note = noteAtRow(row);
    if (!note || !mayEdit(*note))
        return;
    // The link remembered here tells the save which note to change and which row to redraw.
    if (sceneMode())
        editingSceneLink_ = sceneRows_.at(row);
    else
        editingDayLink_ = dayRows_.at(row);
    openEditor(note);
}

void SceneNotesViewController::noteCellWantsToEditNote(NoteCellView *cell)
{
    const auto note = cell ? cell->note() : nullptr;
    if (!note || !mayEdit(*note))
        return;
    // The cell knows its note but not its row, so the link is found by comparing note UUIDs.
    for (int row = 0; row < rowCount(); ++row) {
        if (noteAtRow(row) && noteAtRow(row)->noteUUID() == note->noteUUID()) {
            if (sceneMode())
                editingSceneLink_ = sceneRows_.at(row);
            else
                editingDayLink_ = dayRows_.at(row);
        }
    }
    openEditor(note);
}

void SceneNotesViewController::addEditNoteViewWantsToCancel(AddEditNoteViewController *editor)
{
    editingSceneLink_.reset();
    editingDayLink_.reset();
    editor->dismiss();
    // Deletion is put off to the event loop because the editor may still be running the code that
    // made this call.
    editor->deleteLater();
}

// Stores the editor's contents, either into the note behind the remembered link or as a new note
// with its link. Each path ends in finish, so the editor closes and the links are reset even when
// nothing was stored.
void SceneNotesViewController::addEditNoteViewWantsToSave(AddEditNoteViewController *editor)
{
    const auto finish = [&] {
        editingSceneLink_.reset();
        editingDayLink_.reset();
        editor->dismiss();
        editor->deleteLater();
    };
    // Without a scene or a day there is nothing to attach the note to.
    if (!sceneMode() && !dayMode())
        return finish();
    const QString text = editor->txtNote->toPlainText();
    const QString color = stringFromColor(editor->wellColor());
    const bool isPrivate = editor->chkPrivate->isChecked();

    const QString editingNoteUUID = editingSceneLink_ ? editingSceneLink_->noteUUID()
                                    : editingDayLink_ ? editingDayLink_->noteUUID()
                                                      : QString();
    if (!editingNoteUUID.isEmpty()) {
        // indexOf compares pointers, so a link that is no longer in the list gives -1 and the
        // redraw below is skipped.
        const int row = int(editingSceneLink_ ? sceneRows_.indexOf(editingSceneLink_)
                                              : dayRows_.indexOf(editingDayLink_));
        guarded(QStringLiteral("addEditNoteViewWantsToSave: - edited note"), [&] {
            auto note = production_->getNoteForUUID(editingNoteUUID);
            if (!note)
                return;
            note->setNote(text);
            note->setTextColor(color);
            note->setPrivateFlag(isPrivate);
            note->save();
        });
        if (row >= 0) {
            model_->item(row)->setText(text); // the row is drawn again from its note
            tvNotes->setRowHeight(row, heightOfRow(row));
        }
        return finish();
    }

    const auto user = production_->currentUser();
    auto note = std::make_shared<Note>();
    std::shared_ptr<SceneNote> sceneLink;
    std::shared_ptr<StripBoardDayNote> dayLink;
    // Everything is written in one transaction, parents first: the note, the link that names it,
    // the script parts that name the link, and the ranges that name their part. A failure midway
    // therefore leaves no note without its link.
    const bool saved = guarded(QStringLiteral("addEditNoteViewWantsToSave: - new note"), [&] {
        Transaction transaction(production_->database());
        note->setProductionUUID(production_->productionUUID());
        note->setNoteOwnerUUID(user ? user->participantUUID() : QString());
        note->setCreatedDate(dateStringForTransportingFromDate(QDateTime::currentDateTime()));
        note->setNote(text);
        note->setTextColor(color);
        note->setPrivateFlag(isPrivate);
        note->insertIntoDatabase(production_->database(), true);
        if (sceneMode()) {
            sceneLink = std::make_shared<SceneNote>();
            sceneLink->setProductionUUID(production_->productionUUID());
            sceneLink->setSceneUUID(scene_->sceneUUID());
            sceneLink->setNoteUUID(note->noteUUID());
            sceneLink->setSceneNoteType(sceneNoteType_);
            // New notes go to the end: the first gets 1, and after a last row numbered 4 the next
            // gets 5.
            sceneLink->setSortOrder(sceneRows_.isEmpty() ? 1 : sceneRows_.back()->sortOrder() + 1);
            sceneLink->insertIntoDatabase(production_->database(), true);
            if (scriptView_) {
                // The script text selected at this moment becomes part of the note, so that a
                // click on its row can highlight it again.
                for (const SelectedScriptPart &selected : scriptView_->selectedScriptParts()) {
                    selected.part->setProductionUUID(production_->productionUUID());
                    selected.part->setStripUUID(sceneLink->sceneNoteUUID());
                    selected.part->insertIntoDatabase(production_->database(), true);
                    for (const auto &range : selected.selections) {
                        range->setProductionUUID(production_->productionUUID());
                        range->setStripScriptPartUUID(selected.part->stripScriptPartUUID());
                        range->insertIntoDatabase(production_->database(), true);
                    }
                }
            }
        } else {
            dayLink = std::make_shared<StripBoardDayNote>();
            dayLink->setProductionUUID(production_->productionUUID());
            dayLink->setStripBoardDayUUID(stripBoardDay_->stripBoardDayUUID());
            dayLink->setNoteUUID(note->noteUUID());
            dayLink->setStripBoardNoteType(stripBoardDayNoteType_);
            dayLink->setSortOrder(dayRows_.isEmpty() ? 1 : dayRows_.back()->sortOrder() + 1);
            dayLink->insertIntoDatabase(production_->database(), true);
        }
        transaction.commit();
    });
    // The lists are changed only after a commit, so a failure leaves the table as it was.
    if (!saved)
        return finish();
    if (sceneLink) {
        appendHeld(sceneRows_, sceneLink);
    } else {
        appendHeld(dayRows_, dayLink);
    }
    reloadTable();
    // The new note is the last row. Selecting it also updates the Delete button through
    // selectionChanged.
    tvNotes->selectRow(rowCount() - 1);
    if (sceneLink) {
        // The host hears of an owe note once it is stored.
        if (sceneNoteType_ == 8 && delegate_)
            delegate_->sceneNotesViewAddedOweNotes(this);
        NotificationCenter::defaultCenter().post(SceneNoteAddedDeletedNotification, scene_->sceneUUID());
    }
    finish();
}

// Only asks the question. The deletion happens in alertViewControllerDidClickButton once the user
// has answered.
void SceneNotesViewController::deleteNote(QObject *)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    auto *alert = new AlertViewController(
        QStringLiteral("AlertViewController"), QStringLiteral("deleteNote"),
        localized(QStringLiteral("Delete Note")),
        localized(QStringLiteral("Are you sure you want to delete this note?")),
        localized(QStringLiteral("No")), localized(QStringLiteral("Yes")), {}, 1, 1, false, this);
    alert->setDelegate(this);
    confirmation_ = alert;
    const QRect rect = tvNotes->visualRect(model_->index(row, 0));
    // The popover points at a line one pixel high through the middle of the row: a row at top 48
    // with height 24 gives 60.
    alert->showPopover(tvNotes->viewport(),
                       QRect(rect.left(), rect.top() + rect.height() / 2, rect.width(), 1));
}

void SceneNotesViewController::alertViewControllerDidClickButton(AlertViewController *alert, int button)
{
    alert->closePopover();
    // The row is read again when the answer comes, so the selection at that time decides what is
    // deleted. Button 2 is Yes.
    const int row = selectedRow();
    if (alert->alertName() != QLatin1String("deleteNote") || button != 2 || row < 0)
        return;
    const bool wasScene = sceneMode();
    const bool deleted = guarded(QStringLiteral("alertViewController:didClickButton: deleteNote"), [&] {
        Transaction transaction(production_->database());
        if (wasScene) {
            // The link goes, and its note with it when no other link names the note.
            const auto link = sceneRows_.at(row);
            // Has to come before the query, or this link would itself count as one that still
            // names the note.
            link->deleteFromDatabaseWithGroupUUID(QString());
            if (!anyRecords<SceneNote>(production_->database(), QStringLiteral("NoteUUID = ?"),
                                       {link->noteUUID()}))
                if (auto note = production_->getNoteForUUID(link->noteUUID()))
                    note->deleteFromDatabaseWithGroupUUID(QString());
        } else {
            dayRows_.at(row)->deleteFromDatabaseWithGroupUUID(QString());
        }
        transaction.commit();
    });
    if (!deleted)
        return;
    if (wasScene) {
        // Taking the row out of the list first means that a later cleanHouse or the destructor
        // does not release it again.
        RecordList<SceneNote> gone{sceneRows_.takeAt(row)};
        production_->releaseSceneNotesAlsoDeleting(gone, true);
        clearScriptSelections();
    } else {
        RecordList<StripBoardDayNote> gone{dayRows_.takeAt(row)};
        production_->releaseStripBoardDayNotesAlsoDeleting(gone, true);
    }
    model_->removeRow(row);
    if (wasScene) {
        NotificationCenter::defaultCenter().post(SceneNoteAddedDeletedNotification, scene_->sceneUUID());
        // Tested after the row has left the list, so the host hears of it only when the last owe
        // note is gone.
        if (sceneNoteType_ == 8 && sceneRows_.isEmpty() && delegate_)
            delegate_->sceneNotesViewDeletedLastOweNote(this);
    }
    cmdDelete->hide();
}

// Only the note's owner gets a text to drag; being the file's creator is not enough here, unlike
// in mayEdit.
QString SceneNotesViewController::pasteboardStringForRow(int row) const
{
    const auto note = noteAtRow(row);
    const auto user = production_->currentUser();
    if (!note || !user || user->participantUUID() != note->noteOwnerUUID())
        return QString();
    return QStringLiteral("Note:%1").arg(linkUUIDAtRow(row));
}

void SceneNotesViewController::moveRow(int from, int to)
{
    if (sceneMode())
        sceneRows_.move(from, to);
    else
        dayRows_.move(from, to);
}

// Moves each dragged row in memory and, if something moved, renumbers and redraws the list. The
// row passed in is the gap the drop points at, counted before the move.
void SceneNotesViewController::performDragReorderOnNotesWithDragInfoRow(const QStringList &items, int row)
{
    guarded(QStringLiteral("performDragReorderOnNotesWithDragInfo:row:"), [&] {
        bool moved = false;
        for (int i = 0; i < items.size(); ++i) {
            const int colon = int(items.at(i).indexOf(QLatin1Char(':')));
            if (colon < 0)
                continue;
            const QString uuid = items.at(i).mid(colon + 1);
            int old = -1;
            for (int r = 0; r < rowCount(); ++r)
                if (linkUUIDAtRow(r) == uuid)
                    old = r;
            // A UUID that is not in this list is skipped, so a drag that carries foreign rows
            // changes nothing.
            if (old < 0)
                continue;
            const int target = row + i;
            // Taking out a row above the gap shifts the gap up by one. In A B C D, dropping A at
            // gap 3 gives index 2 and B C A D, while dropping D at gap 1 keeps index 1 and gives A
            // D B C. The clamp holds the result inside the list.
            const int destination = std::clamp(old < target ? target - 1 : target, 0, rowCount() - 1);
            moveRow(old, destination);
            moved = true;
        }
        if (!moved)
            return;
        resetNoteSortOrders();
        reloadTable();
    });
}

// Renumbers from 1 in list order and saves the links in one transaction, so a failure does not
// store half an order. refreshView fills only one of the two lists, so the shared counter starts
// at 1 for that one.
void SceneNotesViewController::resetNoteSortOrders()
{
    Transaction transaction(production_->database());
    qint64 order = 0;
    for (const auto &link : std::as_const(sceneRows_)) {
        link->setSortOrder(++order);
        link->save();
    }
    for (const auto &link : std::as_const(dayRows_)) {
        link->setSortOrder(++order);
        link->save();
    }
    transaction.commit();
}
