#pragma once

#include <QColor>
#include <QWidget>
#include <memory>

class Note;
class NoteCellView;
class Production;
class QLabel;
class QPushButton;

// Told of a note row's button presses.
class NoteCellDelegate {
public:
    virtual ~NoteCellDelegate() = default;
    virtual void noteCellWantsToEditNote(NoteCellView *cell) = 0;
    // Optional: a host that does not answer it leaves the trash button doing nothing.
    virtual bool answersNoteCellWantsToDeleteNote() const { return false; }
    virtual void noteCellWantsToDeleteNote(NoteCellView *) {}
};

// One note of a notes table: its text in its own colour, a private-note mark, an edit button for those who
// may edit it, and a trash button.
class NoteCellView : public QWidget {
    Q_OBJECT
public:
    NoteCellView(std::shared_ptr<Production> production, QWidget *parent = nullptr);

    void setNote(const std::shared_ptr<Note> &note);
    std::shared_ptr<Note> note() const { return note_; }
    void setDelegate(NoteCellDelegate *delegate) { delegate_ = delegate; }
    NoteCellDelegate *delegate() const { return delegate_; }
    void editNote(QObject *sender = nullptr);
    void deleteNote(QObject *sender = nullptr);

    QLabel *lblNote = nullptr;
    QPushButton *cmdEditNote = nullptr;
    QLabel *imgPrivate = nullptr;
    QPushButton *cmdTrash = nullptr;

private:
    std::shared_ptr<Production> production_;
    std::shared_ptr<Note> note_;
    NoteCellDelegate *delegate_ = nullptr;
    QColor labelColor_;
};
