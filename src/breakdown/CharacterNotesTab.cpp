/*
 * Keeps the character's notes in a sorted list behind the notes table and runs the sheet that adds
 * or edits them. One sheet and one save handler serve both cases: editingNote_ is empty for a new
 * note and otherwise points to the note being changed, so it is set before the sheet opens and
 * reset when it closes. Saving and deleting update the held list directly and reload the table
 * instead of fetching again. Only refreshCharacterNotes reads the notes from the production.
 */
#include "breakdown/CharacterNotesTab.h"

#include "breakdown/ActorsWindowController.h"
#include "breakdown/CharacterListRows.h"
#include "breakdown/NoteRowDelegate.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordHold.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Actor.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/Character.h"
#include "platform/data/records/CharacterElementDepartment.h"
#include "platform/data/records/CharacterInScene.h"
#include "platform/data/records/CharacterType.h"
#include "platform/data/records/Department.h"
#include "platform/data/records/Element.h"
#include "platform/data/records/ElementLink.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/MasterActor.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneNote.h"
#include "platform/data/records/StripDepartment.h"
#include "platform/data/records/StripDepartmentElement.h"
#include "platform/util/StringUtil.h"
#include "ui/AppServices.h"
#include "ui/ProductionDocument.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

CharacterNotesTab::CharacterNotesTab(CharacterViewController &owner) : owner_(owner) {}

CharacterNotesTab::~CharacterNotesTab() = default;

// The notes held so far are given back before the new fetch, and with no character the table is
// left empty.
void CharacterNotesTab::refreshCharacterNotes()
{
    if (owner_.production_)
        owner_.production_->releaseNotesAlsoDeleting(notes_, false);
    notes_.clear();
    if (owner_.character_) {
        owner_.production_->retainNotesForEntityUUID(notes_, owner_.characterUUID_);
        // Another participant's private notes stay out of the list, as in the breakdown.
        owner_.production_->removeNotesHiddenFromCurrentUser(notes_);
        // The sort compares the stored date values and is stable, so notes with equal dates keep
        // the order they were fetched in.
        std::stable_sort(notes_.begin(), notes_.end(),
                         [](const auto &a, const auto &b) { return a->createdDate() < b->createdDate(); });
    }
    owner_.reload(owner_.tvNotes);
}

void CharacterNotesTab::addNote()
{
    if (!owner_.character_)
        return;
    // Tells the save handler to create a note; one left over from an earlier edit would be
    // overwritten instead.
    editingNote_.reset();
    auto *editor = new AddEditNoteViewController(&owner_);
    noteEditor_ = editor;
    editor->setDelegate(this);
    editor->setProduction(owner_.production_);
    editor->presentAsSheet(owner_.view());
}

void CharacterNotesTab::editNote(int row)
{
    // The range is tested first because at() needs a valid index. Only the note's own author gets
    // the sheet this way.
    if (row < 0 || row >= notes_.size() || notes_.at(row)->noteOwnerUUID() != owner_.userUUID())
        return;
    editNoteAt(row);
}

// The row must be valid; both callers make sure of that.
void CharacterNotesTab::editNoteAt(int row)
{
    editingNote_ = notes_.at(row);
    auto *editor = new AddEditNoteViewController(&owner_);
    noteEditor_ = editor;
    editor->setDelegate(this);
    editor->setProduction(owner_.production_);
    editor->setNote(editingNote_);
    editor->presentAsSheet(owner_.view());
}

void CharacterNotesTab::noteCellWantsToEditNote(NoteCellView *cell)
{
    // The cell knows its note but not its row. A note that has left the list since the cell was
    // filled gives -1 and is ignored.
    const int row = notes_.indexOf(cell->note());
    if (row < 0)
        return;
    editNoteAt(row);
}

void CharacterNotesTab::addEditNoteViewWantsToSave(AddEditNoteViewController *editor)
{
    // The fields are read while the sheet still exists, and both branches below use the same three
    // values.
    const QString text = editor->txtNote->toPlainText();
    const QString colour = stringFromColor(editor->wellColor());
    const bool isPrivate = editor->chkPrivate->isChecked();
    if (editingNote_) {
        // This is the same object that notes_ holds, so the list shows the change without a fetch.
        // The creation date is left alone, and the note keeps its place in the order.
        editingNote_->setNote(text);
        editingNote_->setTextColor(colour);
        editingNote_->setPrivateFlag(isPrivate);
        editingNote_->save();
    } else {
        auto note = std::make_shared<Note>();
        note->setProductionUUID(owner_.production_->productionUUID());
        note->setEntityUUID(owner_.characterUUID_);
        // The current user's UUID as owner is what later lets editNote and deleteSelectedNote
        // accept this note.
        note->setNoteOwnerUUID(owner_.userUUID());
        note->setParticipantUUID(owner_.userUUID());
        note->setCreatedDate(dateStringForTransportingFromDate(QDateTime::currentDateTime()));
        note->setNote(text);
        note->setTextColor(colour);
        note->setPrivateFlag(isPrivate);
        note->insertIntoDatabase(owner_.production_->database(), true);
        // Joins the held notes, so the next refresh gives it back with the others.
        appendHeld(notes_, note);
    }
    editingNote_.reset();
    std::stable_sort(notes_.begin(), notes_.end(),
                     [](const auto &a, const auto &b) { return a->createdDate() < b->createdDate(); });
    owner_.reload(owner_.tvNotes);
    editor->dismiss();
    // The sheet is the caller of this method, so it is freed later through the event loop and not
    // while its code is running.
    editor->deleteLater();
}

// The note was not touched while the sheet was open, since this tab writes to it only on save;
// there is nothing to undo.
void CharacterNotesTab::addEditNoteViewWantsToCancel(AddEditNoteViewController *editor)
{
    editingNote_.reset();
    editor->dismiss();
    editor->deleteLater();
}

// Shows the alert only. The button state is refreshed first because its hidden flag decides
// whether deleting is allowed.
void CharacterNotesTab::deleteNote()
{
    owner_.configureForCurrentUser();
    if (owner_.cmdDeleteNote->isHidden())
        return;
    owner_.showRowAlert(QStringLiteral("deleteNote"), QStringLiteral("Delete Note"),
                        QStringLiteral("Are you sure you want to delete this note?"), owner_.tvNotes);
}

void CharacterNotesTab::deleteSelectedNote()
{
    // The selection and the right to delete are both checked again: the file owner may delete any
    // listed note, others only their own.
    const int row = owner_.selectedRow(owner_.tvNotes);
    if (row >= 0 && row < notes_.size() &&
        (owner_.isFileOwner() || notes_.at(row)->noteOwnerUUID() == owner_.userUUID())) {
        // Taken out of the list first, so that a later refresh doesn't release it a second time.
        // The local pointer keeps the note alive through the steps below.
        const auto note = notes_.takeAt(row);
        note->deleteFromDatabaseWithGroupUUID(QString());
        RecordList<Note> gone{note};
        // Passes true, unlike the release in refreshCharacterNotes, because this note is really
        // being deleted and not just let go.
        owner_.production_->releaseNotesAlsoDeleting(gone, true);
        owner_.reload(owner_.tvNotes);
        owner_.configureForCurrentUser();
    }
}
