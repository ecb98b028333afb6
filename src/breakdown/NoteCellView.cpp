/*
 * Turns a note into the values a row painter needs, and passes button actions on to a delegate.
 * setNote works out text, colour and marks once, so the getters only return stored values.
 */
#include "breakdown/NoteCellView.h"

#include "platform/data/Production.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/util/StringUtil.h"

NoteCellView::NoteCellView(std::shared_ptr<Production> production, const QColor &labelColor)
    : production_(std::move(production)), labelColor_(labelColor), textColor_(labelColor)
{
}

void NoteCellView::setNote(const std::shared_ptr<Note> &note)
{
    note_ = note;
    // note_ is already null here while the text and flags are still the previous note's, so
    // callers test note() before using the rest.
    if (!note)
        return;
    text_ = note->note();
    const auto user = production_ ? production_->currentUser() : nullptr;
    // The file's creator may edit each note, other users only their own; with no current user the
    // button stays hidden.
    showsEditButton_ = user && (user->fileCreatorFlag() || user->participantUUID() == note->noteOwnerUUID());
    showsPrivateMark_ = note->privateFlag();
    textColor_ = note->textColor().isEmpty() ? labelColor_ : colorFromColorString(note->textColor());
}

void NoteCellView::editNote(QObject *)
{
    if (delegate_)
        delegate_->noteCellWantsToEditNote(this);
}

void NoteCellView::deleteNote(QObject *)
{
    if (delegate_ && delegate_->answersNoteCellWantsToDeleteNote())
        delegate_->noteCellWantsToDeleteNote(this);
}
