/*
 * Shows a note's text, owner, creation date, privacy and text color in a sheet, for a new note or
 * an existing one. presentAsSheet calls prepare, which loads the view and fills it from note_, and
 * then starts the sheet without waiting for a result. Save and Cancel only pass the controller to
 * the delegate; the code here neither writes to note_ nor closes the sheet on its own, and dismiss
 * is the call that ends it.
 */
#include "breakdown/AddEditNoteViewController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/data/Production.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/util/DateUtil.h"
#include "platform/util/StringUtil.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddEditNoteViewController::AddEditNoteViewController(QObject *parent)
    : ViewController(QStringLiteral("AddEditNoteViewController"), parent)
{
}

QWidget *AddEditNoteViewController::loadView()
{
    // The view is itself the dialog, unlike a plain widget placed in one, so sheet_ and view()
    // refer to the same object and dismiss can finish it directly.
    auto *view = new QDialog;
    view->setObjectName(QStringLiteral("AddEditNoteViewController"));
    view->setWindowTitle(localized(QStringLiteral("Note")));
    auto *layout = new QVBoxLayout(view);
    lblTitle = new QLabel(localized(QStringLiteral("Add Note")), view);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(lblTitle);
    auto *info = new QGridLayout;
    info->addWidget(new QLabel(localized(QStringLiteral("Owner:")), view), 0, 0);
    lblOwner = new QLabel(view);
    lblOwner->setObjectName(QStringLiteral("lblOwner"));
    info->addWidget(lblOwner, 0, 1);
    info->addWidget(new QLabel(localized(QStringLiteral("Created:")), view), 1, 0);
    lblCreatedDate = new QLabel(view);
    lblCreatedDate->setObjectName(QStringLiteral("lblCreatedDate"));
    info->addWidget(lblCreatedDate, 1, 1);
    layout->addLayout(info);
    txtNote = new QPlainTextEdit(view);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    QFont font = txtNote->font();
    font.setPointSize(13);
    txtNote->setFont(font);
    layout->addWidget(txtNote);
    auto *row = new QHBoxLayout;
    clrTextColor = new QPushButton(view);
    clrTextColor->setObjectName(QStringLiteral("clrTextColor"));
    clrTextColor->setFixedWidth(40);
    chkPrivate = new QCheckBox(localized(QStringLiteral("Private")), view);
    chkPrivate->setObjectName(QStringLiteral("chkPrivate"));
    cmdCancel = new QPushButton(localized(QStringLiteral("Cancel")), view);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave = new QPushButton(localized(QStringLiteral("Save")), view);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Save starts disabled and is enabled by the first change to the text or a click on the
    // checkbox.
    cmdSave->setEnabled(false);
    row->addWidget(clrTextColor);
    row->addWidget(chkPrivate);
    row->addStretch();
    row->addWidget(cmdCancel);
    row->addWidget(cmdSave);
    layout->addLayout(row);
    connect(txtNote, &QPlainTextEdit::textChanged, this, [this] { textDidChange(); });
    // clicked is sent for user clicks and not for setChecked, so prepare can set the box without
    // enabling Save.
    connect(chkPrivate, &QCheckBox::clicked, this, [this] { privateChanged(chkPrivate); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(cmdSave); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(cmdCancel); });
    connect(clrTextColor, &QPushButton::clicked, this, [this] {
        const QColor color = QColorDialog::getColor(wellColor_, txtNote);
        // The color is invalid when the user cancels the color dialog, and the present one is then
        // kept.
        if (color.isValid())
            changeColor(color);
    });
    sheet_ = view;
    return view;
}

// Fills the controls from note_, or from the current user and today's date when there is no note.
// note_, production_ and the view's controls are all read here, so the note and production have to
// be set first.
void AddEditNoteViewController::prepare()
{
    view();
    // setPlainText would emit textChanged and textDidChange would then enable Save before the user
    // had typed anything. The blocker lasts until the method returns, which also covers the
    // palette change made by changeColor.
    const QSignalBlocker blocker(txtNote);
    wellColor_ = Qt::black;
    if (note_) {
        txtNote->setPlainText(note_->note());
        // A note can be set and still be new: an empty UUID gives "Add Note", and any other gives
        // "Edit Note".
        lblTitle->setText(localized(note_->noteUUID().isEmpty() ? QStringLiteral("Add Note")
                                                                : QStringLiteral("Edit Note")));
        chkPrivate->setChecked(note_->privateFlag());
        // The owner label stays empty when there is no production or the UUID matches no
        // participant.
        const auto owner = production_ ? production_->getParticipantForUUID(note_->noteOwnerUUID()) : nullptr;
        lblOwner->setText(owner ? owner->fullName() : QString());
        // The stored text holds a date and time, of which only the date is shown.
        const QDate created = storedDateTimeFromText(note_->createdDate()).date;
        lblCreatedDate->setText(shortDateText(created));
        // A note without a stored color uses the editor's current text color, which follows the
        // palette instead of the black set above.
        wellColor_ = note_->textColor().isEmpty() ? txtNote->palette().color(QPalette::Text)
                                                  : colorFromColorString(note_->textColor());
        changeColor(wellColor_);
    } else {
        const auto user = production_ ? production_->currentUser() : nullptr;
        lblOwner->setText(user ? user->fullName() : QString());
        lblCreatedDate->setText(shortDateText(QDate::currentDate()));
    }
    // Needed for the path without a note, where changeColor is not called and the button would not
    // yet show the black set above.
    showWellColor();
}

void AddEditNoteViewController::showWellColor()
{
    // name() gives the color as "#rrggbb", so black becomes "background: #000000;". Any
    // transparency is left out.
    clrTextColor->setStyleSheet(QStringLiteral("background: %1;").arg(wellColor_.name()));
}

void AddEditNoteViewController::presentAsSheet(QWidget *parent)
{
    // Has to come first: it creates sheet_ and lblTitle through view() and sets the title that the
    // request copies.
    prepare();
    ModalRequest request;
    request.name = nibName();
    request.title = lblTitle->text();
    // A sheet belongs to a top-level window, so the parent's window is passed and not the widget
    // itself. The result callback is empty because the outcome travels through the delegate.
    ModalRunner::current().beginSheet(sheet_, parent ? parent->window() : nullptr, request, [](int) {});
}

void AddEditNoteViewController::dismiss()
{
    // sheet_ is set by loadView, so calling this before the view has loaded does nothing. The 0
    // has no effect on the outcome, as the callback ignores it.
    if (sheet_)
        sheet_->done(0);
}

void AddEditNoteViewController::save(QObject *)
{
    if (delegate_)
        delegate_->addEditNoteViewWantsToSave(this);
}

void AddEditNoteViewController::cancel(QObject *)
{
    if (delegate_)
        delegate_->addEditNoteViewWantsToCancel(this);
}

void AddEditNoteViewController::privateChanged(QObject *)
{
    cmdSave->setEnabled(true);
}

void AddEditNoteViewController::textDidChange()
{
    cmdSave->setEnabled(true);
}

// Colors the whole text through the editor's palette, not just a selection, and keeps wellColor_,
// the editor and the button in step. wellColor_ is also the color the dialog starts from next
// time.
void AddEditNoteViewController::changeColor(const QColor &color)
{
    wellColor_ = color;
    QPalette palette = txtNote->palette();
    palette.setColor(QPalette::Text, color);
    txtNote->setPalette(palette);
    showWellColor();
}
