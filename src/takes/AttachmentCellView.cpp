/*
 * Lays out the widgets of one list row and fills them from an attachment or a master attachment.
 * The constructor builds the grid and connects both buttons; setAttachment() or
 * setMasterAttachment() then writes the texts, thumbnail and visibility, and may be called again
 * to show another record. The buttons do no work of their own: a click hands the cell to the
 * delegate, if one is set. Owner name and edit button are looked up through the production given
 * at construction.
 */
#include "takes/AttachmentCellView.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/MasterAttachment.h"
#include "platform/data/records/Participant.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

AttachmentCellView::AttachmentCellView(std::shared_ptr<Production> production, QWidget *parent)
    : QWidget(parent), production_(std::move(production))
{
    setObjectName(identifier);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    imgThumbnail = new QLabel(this);
    imgThumbnail->setObjectName(QStringLiteral("imgThumbnail"));
    imgThumbnail->setFixedSize(48, 48);
    imgThumbnail->setAlignment(Qt::AlignCenter);
    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    // Wrapping must stay on, because heightForWidth() asks this label how tall its text gets at a
    // given width; unwrapped, a long text would not make the row taller.
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblOwner = new QLabel(this);
    lblOwner->setObjectName(QStringLiteral("lblOwner"));
    QFont small = lblOwner->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    lblOwner->setFont(small);
    lblOwner->setStyleSheet(QStringLiteral("color: #707070;"));
    imgPrivate = new QLabel(localized(QStringLiteral("Private")), this);
    imgPrivate->setObjectName(QStringLiteral("imgPrivate"));
    imgPrivate->setFont(small);
    imgPrivate->setStyleSheet(QStringLiteral("color: #b03030; font-weight: bold;"));
    cmdEditAttachment = new QPushButton(localized(QStringLiteral("Edit")), this);
    cmdEditAttachment->setObjectName(QStringLiteral("cmdEditAttachment"));
    cmdOpenFile = new QPushButton(localized(QStringLiteral("Open")), this);
    cmdOpenFile->setObjectName(QStringLiteral("cmdOpenFile"));
    grid->addWidget(imgThumbnail, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblDescription, 0, 1, 1, 2);
    grid->addWidget(lblOwner, 1, 1);
    grid->addWidget(imgPrivate, 1, 2, Qt::AlignRight);
    grid->addWidget(cmdEditAttachment, 0, 3);
    grid->addWidget(cmdOpenFile, 1, 3);
    grid->setColumnStretch(1, 1);
    connect(cmdEditAttachment, &QPushButton::clicked, this, [this] { edit(); });
    connect(cmdOpenFile, &QPushButton::clicked, this, [this] { openAttachedFile(); });
}

// Data that is empty or cannot be decoded clears the label, so a cell filled again does not keep
// the previous picture. A picture is fitted into the 48 by 48 label in proportion: 96 by 64
// becomes 48 by 32.
void AttachmentCellView::showThumbnail(const QByteArray &data)
{
    QPixmap pixmap;
    if (!data.isEmpty() && pixmap.loadFromData(data))
        imgThumbnail->setPixmap(
            pixmap.scaled(imgThumbnail->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imgThumbnail->clear();
}

void AttachmentCellView::setAttachment(const std::shared_ptr<Attachment> &attachment)
{
    attachment_ = attachment;
    // Cleared up front because the name is written below just when an owner is found; otherwise
    // the previous record's owner would remain.
    lblOwner->clear();
    if (!attachment) {
        lblDescription->clear();
        imgThumbnail->clear();
        imgPrivate->hide();
        cmdEditAttachment->hide();
        return;
    }
    lblDescription->setText(attachment->attachmentDescription());
    showThumbnail(attachment->getThumbnail());
    imgPrivate->setVisible(attachment->privateFlag());
    std::shared_ptr<Participant> owner;
    if (production_ && !attachment->attachmentOwnerUUID().isEmpty())
        owner = production_->getParticipantForUUID(attachment->attachmentOwnerUUID());
    if (owner)
        lblOwner->setText(owner->fullName());
    // An empty participant UUID is ruled out first: it would equal the empty owner UUID of an
    // attachment without an owner, and the button would show.
    const auto user = production_ ? production_->currentUser() : nullptr;
    cmdEditAttachment->setVisible(user && !user->participantUUID().isEmpty() &&
                                  user->participantUUID() == attachment->attachmentOwnerUUID());
}

void AttachmentCellView::setMasterAttachment(const std::shared_ptr<MasterAttachment> &attachment)
{
    masterAttachment_ = attachment;
    lblOwner->clear();
    imgPrivate->hide();
    cmdEditAttachment->hide();
    lblDescription->setText(attachment ? attachment->attachmentDescription() : QString());
    showThumbnail(attachment ? attachment->thumbnailData() : QByteArray());
}

// With a width of 400 and an edit button hinting 80, the label gets 400 - 48 - 80 - 32 = 240. If
// its text needs 50 there, the row is 80 high; at 34 or less it is 60. The floor of 40 keeps the
// label's width positive in a very narrow row.
int AttachmentCellView::heightForWidth(int width) const
{
    // The description label has the width left beside the thumbnail and the buttons.
    const int labelWidth = std::max(40, width - 48 - cmdEditAttachment->sizeHint().width() - 32);
    return rowHeightForLabelHeight(lblDescription->heightForWidth(labelWidth));
}

void AttachmentCellView::edit()
{
    if (delegate_)
        delegate_->attachmentCellWantsToEditAttachment(this);
}

void AttachmentCellView::openAttachedFile()
{
    if (delegate_)
        delegate_->attachmentCellWantsToOpenFile(this);
}
