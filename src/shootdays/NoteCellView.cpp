/*
 * Builds one table row for a note and reports its button presses to a delegate. The constructor
 * creates the widgets once, and setNote then refills them, so a row can be reused for another
 * note. The presses carry only the cell, so the receiver reads note() to learn which note is
 * meant. The delegate is a plain pointer that the cell does not own, so it must be cleared or
 * outlive the cell.
 */
#include "shootdays/NoteCellView.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Note.h"
#include "platform/data/records/Participant.h"
#include "platform/util/StringUtil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

NoteCellView::NoteCellView(std::shared_ptr<Production> production, QWidget *parent)
    : QWidget(parent), production_(std::move(production))
{
    setObjectName(QStringLiteral("NoteCell"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    imgPrivate = new QLabel(QStringLiteral("\U0001F512"), this);
    imgPrivate->setObjectName(QStringLiteral("imgPrivate"));
    imgPrivate->setFixedWidth(16);
    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    // Without this the label would not paint the white Window colour that setNote gives it.
    lblNote->setAutoFillBackground(true);
    cmdEditNote = new QPushButton(localized(QStringLiteral("Edit")), this);
    cmdEditNote->setObjectName(QStringLiteral("cmdEditNote"));
    cmdTrash = new QPushButton(localized(QStringLiteral("Delete")), this);
    cmdTrash->setObjectName(QStringLiteral("cmdTrash"));
    layout->addWidget(imgPrivate);
    layout->addWidget(lblNote, 1);
    layout->addWidget(cmdEditNote);
    layout->addWidget(cmdTrash);
    // Taken before setNote first changes the palette, so a row that showed a coloured note can
    // return to the default text colour.
    labelColor_ = lblNote->palette().color(QPalette::WindowText);
    connect(cmdEditNote, &QPushButton::clicked, this, [this] { editNote(cmdEditNote); });
    connect(cmdTrash, &QPushButton::clicked, this, [this] { deleteNote(cmdTrash); });
}

void NoteCellView::setNote(const std::shared_ptr<Note> &note)
{
    note_ = note;
    // A null note is stored, but the widgets keep what they last showed.
    if (!note)
        return;
    lblNote->setText(note->note());
    const auto user = production_ ? production_->currentUser() : nullptr;
    // With no production or no current user the button is hidden; otherwise the file creator may
    // edit any note and others only their own.
    cmdEditNote->setVisible(user &&
                            (user->fileCreatorFlag() || user->participantUUID() == note->noteOwnerUUID()));
    imgPrivate->setVisible(note->privateFlag());
    QPalette palette = lblNote->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText,
                     note->textColor().isEmpty() ? labelColor_ : colorFromColorString(note->textColor()));
    lblNote->setPalette(palette);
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
