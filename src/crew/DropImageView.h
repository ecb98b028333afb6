#pragma once

// An image well that takes a dropped picture (image data or an image file) and can be cleared with the
// Delete key; it tells its delegate.

#include <QByteArray>
#include <QLabel>

class DropImageView;

class DropImageViewDelegate {
public:
    virtual ~DropImageViewDelegate() = default;
    virtual void dropImageViewDropComplete(DropImageView *view) = 0;
    virtual void dropImageViewWantsToClearImage(DropImageView *view) = 0;
};

class DropImageView : public QLabel {
    Q_OBJECT
public:
    explicit DropImageView(QWidget *parent = nullptr);
    void setDelegate(DropImageViewDelegate *delegate) { delegate_ = delegate; }
    // The bytes of the last dropped picture, as they came.
    QByteArray droppedImage() const { return droppedImage_; }
    // What a drop does: keeps the bytes and tells the delegate.
    void dropImageData(const QByteArray &data);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    DropImageViewDelegate *delegate_ = nullptr;
    QByteArray droppedImage_;
};
