#pragma once

// The character window's Notes tab: the character's notes as the user may see them, added, edited in the note
// sheet and deleted.

#include "breakdown/AddEditNoteViewController.h"
#include "breakdown/CharacterViewController.h"
#include "breakdown/NoteCellView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class CharacterNotesTab : public AddEditNoteViewDelegate, public NoteCellDelegate {
public:
    explicit CharacterNotesTab(CharacterViewController &owner);
    ~CharacterNotesTab() override;

    void refreshCharacterNotes();
    void addNote();
    void editNote(int row);
    void deleteNote();
    // The delete confirmed: the selected note goes.
    void deleteSelectedNote();
    const RecordList<Note> &notes() const { return notes_; }

    void addEditNoteViewWantsToCancel(AddEditNoteViewController *editor) override;
    void addEditNoteViewWantsToSave(AddEditNoteViewController *editor) override;
    void noteCellWantsToEditNote(NoteCellView *cell) override;

private:
    // The note sheet on the note of the row.
    void editNoteAt(int row);

    CharacterViewController &owner_;
    RecordList<Note> notes_;
    std::shared_ptr<Note> editingNote_;
    QPointer<AddEditNoteViewController> noteEditor_;
};
