#pragma once

// One row of an attachment list (identifier "AttachmentCell"): the thumbnail, the description, who added it
// and whether it is private, with a button to edit it (shown to its owner only) and one to open its file.
// The scene attachments list and the character window's list show their rows with it.

#include "platform/data/Record.h"

#include <QWidget>

#include <memory>

class Attachment;
class AttachmentCellView;
class MasterAttachment;
class Production;
class QLabel;
class QPushButton;

// Told by a cell what its buttons ask for.
class AttachmentCellDelegate {
public:
    virtual ~AttachmentCellDelegate() = default;
    virtual void attachmentCellWantsToEditAttachment(AttachmentCellView *cell) = 0;
    virtual void attachmentCellWantsToEditFile(AttachmentCellView *cell) = 0;
    // openAttachedFile: the cell's file, written to a temporary copy, handed to the desktop.
    virtual void attachmentCellWantsToOpenFile(AttachmentCellView *cell) = 0;
};

class AttachmentCellView : public QWidget {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("AttachmentCell");

    // The production names the owner; the current user decides whether the edit button shows.
    AttachmentCellView(std::shared_ptr<Production> production, QWidget *parent = nullptr);

    std::shared_ptr<Attachment> attachment() const { return attachment_; }
    void setAttachment(const std::shared_ptr<Attachment> &attachment);
    std::shared_ptr<MasterAttachment> masterAttachment() const { return masterAttachment_; }
    // A saved master attachment: description and thumbnail, no owner.
    void setMasterAttachment(const std::shared_ptr<MasterAttachment> &attachment);

    AttachmentCellDelegate *delegate() const { return delegate_; }
    void setDelegate(AttachmentCellDelegate *delegate) { delegate_ = delegate; }

    // The row height for the cell's description wrapped to `width`: 60 points while the label needs at most
    // 34, else the label's height plus 30.
    int heightForWidth(int width) const override;
    static int rowHeightForLabelHeight(int labelHeight) { return labelHeight <= 34 ? 60 : labelHeight + 30; }

    // edit: and openAttachedFile: (the buttons' actions).
    void edit();
    void openAttachedFile();

    QLabel *imgThumbnail = nullptr;
    QLabel *imgPrivate = nullptr;
    QLabel *lblOwner = nullptr;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdEditAttachment = nullptr;
    QPushButton *cmdOpenFile = nullptr;

private:
    void showThumbnail(const QByteArray &data);

    std::shared_ptr<Production> production_;
    std::shared_ptr<Attachment> attachment_;
    std::shared_ptr<MasterAttachment> masterAttachment_;
    AttachmentCellDelegate *delegate_ = nullptr;
};
