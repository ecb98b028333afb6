#pragma once

#include "platform/appkit/WindowController.h"

#include <QColor>
#include <memory>

class AddEditNoteViewController;
class Note;
class Production;
class QCheckBox;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Told by the note editor; the host reads the editor's controls, writes the records and dismisses it.
class AddEditNoteViewDelegate {
public:
    virtual ~AddEditNoteViewDelegate() = default;
    virtual void addEditNoteViewWantsToCancel(AddEditNoteViewController *editor) = 0;
    virtual void addEditNoteViewWantsToSave(AddEditNoteViewController *editor) = 0;
};

// The sheet in which a note is written or changed: its text, colour and privacy, with its owner and date.
// It stores nothing itself.
class AddEditNoteViewController : public ViewController {
    Q_OBJECT
public:
    explicit AddEditNoteViewController(QObject *parent = nullptr);

    void setNote(const std::shared_ptr<Note> &note) { note_ = note; }
    std::shared_ptr<Note> note() const { return note_; }
    void setProduction(const std::shared_ptr<Production> &production) { production_ = production; }
    std::shared_ptr<Production> production() const { return production_; }
    void setDelegate(AddEditNoteViewDelegate *delegate) { delegate_ = delegate; }
    AddEditNoteViewDelegate *delegate() const { return delegate_; }

    // Fills the controls from the note (or for a new note) and runs the sheet over `parent`.
    void presentAsSheet(QWidget *parent);
    void dismiss();
    void save(QObject *sender = nullptr);
    void cancel(QObject *sender = nullptr);
    void privateChanged(QObject *sender = nullptr);
    void textDidChange();
    void changeColor(const QColor &color);
    QColor wellColor() const { return wellColor_; }

    QPlainTextEdit *txtNote = nullptr;
    QPushButton *clrTextColor = nullptr;
    QCheckBox *chkPrivate = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblOwner = nullptr;
    QLabel *lblCreatedDate = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    QWidget *loadView() override;

private:
    void prepare();
    void showWellColor();

    std::shared_ptr<Note> note_;
    std::shared_ptr<Production> production_;
    AddEditNoteViewDelegate *delegate_ = nullptr;
    QColor wellColor_ = Qt::black;
    QDialog *sheet_ = nullptr;
};
