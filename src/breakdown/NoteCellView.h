#pragma once

#include <QColor>
#include <QString>
#include <memory>

class Note;
class NoteCellView;
class Production;
class QObject;

// Told of a note row's button presses.
class NoteCellDelegate {
public:
    virtual ~NoteCellDelegate() = default;
    virtual void noteCellWantsToEditNote(NoteCellView *cell) = 0;
    // Optional: a host that does not answer it leaves the trash button doing nothing.
    virtual bool answersNoteCellWantsToDeleteNote() const { return false; }
    virtual void noteCellWantsToDeleteNote(NoteCellView *) {}
};

// One note of a notes table: its text in its own colour on white, a private-note mark, an edit button for
// those who may edit it, and a trash button. The table's row painter (NoteRowDelegate) fills one cell with a
// row's note and draws what it says; button presses go to the cell's delegate through it.
class NoteCellView {
public:
    // labelColor: the text colour of a note without a colour of its own.
    NoteCellView(std::shared_ptr<Production> production, const QColor &labelColor);

    // Stores the note and fills the cell; no note keeps what the cell showed.
    void setNote(const std::shared_ptr<Note> &note);
    std::shared_ptr<Note> note() const { return note_; }
    void setDelegate(NoteCellDelegate *delegate) { delegate_ = delegate; }
    NoteCellDelegate *delegate() const { return delegate_; }
    // Actions of the edit and trash buttons.
    void editNote(QObject *sender = nullptr);
    void deleteNote(QObject *sender = nullptr);

    // What the cell shows.
    QString text() const { return text_; }
    QColor textColor() const { return textColor_; }
    QColor backgroundColor() const { return Qt::white; }
    bool showsEditButton() const { return showsEditButton_; }
    bool showsPrivateMark() const { return showsPrivateMark_; }
    QColor labelColor() const { return labelColor_; }

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<Note> note_;
    NoteCellDelegate *delegate_ = nullptr;
    QColor labelColor_;
    QString text_;
    QColor textColor_;
    bool showsEditButton_ = false;
    bool showsPrivateMark_ = false;
};
