/*
 * Turns a drop or a delete key into a call on the delegate. A drop is reduced to bytes in
 * dropEvent and passed to dropImageData, which stores them before notifying, so the delegate can
 * read droppedImage() during the call.
 */
#include "platform/util/DropImageView.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>

DropImageView::DropImageView(QWidget *parent) : QLabel(parent)
{
    setAcceptDrops(true);
    // Key presses reach the well only while it has focus, which a click gives it.
    setFocusPolicy(Qt::ClickFocus);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
}

void DropImageView::dropImageData(const QByteArray &data)
{
    droppedImage_ = data;
    if (delegate_)
        delegate_->dropImageViewDropComplete(this);
}

void DropImageView::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void DropImageView::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    QByteArray data;
    // Image data wins over URLs when a drop carries both. Of several URLs only the first counts,
    // and only if it is a local file.
    if (mime->hasImage()) {
        const QImage image = qvariant_cast<QImage>(mime->imageData());
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    } else if (mime->hasUrls() && mime->urls().front().isLocalFile()) {
        QFile file(mime->urls().front().toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            data = file.read(64 * 1024 * 1024);
    }
    event->acceptProposedAction();
    // Called even when nothing could be read: empty data then replaces the earlier bytes, and the
    // delegate is still told.
    dropImageData(data);
}

void DropImageView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && delegate_) {
        delegate_->dropImageViewWantsToClearImage(this);
        return;
    }
    QLabel::keyPressEvent(event);
}
