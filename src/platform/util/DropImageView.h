#pragma once

// An image well that takes a dropped picture (image data, kept as PNG, or the bytes of a dropped local file)
// and can be cleared with the Delete key; it tells its delegate and decides nothing: whether the bytes are a
// readable picture is the delegate's judgement.

#include <QByteArray>
#include <QLabel>

class DropImageView;

class DropImageViewDelegate {
public:
    virtual ~DropImageViewDelegate() = default;
    // dropImageViewDropComplete: a picture was dropped; its bytes are the view's droppedImage().
    virtual void dropImageViewDropComplete(DropImageView *view) = 0;
    // dropImageViewWantsToClearImage: the user pressed Delete or Backspace in the well.
    virtual void dropImageViewWantsToClearImage(DropImageView *view) = 0;
};

class DropImageView : public QLabel {
    Q_OBJECT
public:
    explicit DropImageView(QWidget *parent = nullptr);
    void setDelegate(DropImageViewDelegate *delegate) { delegate_ = delegate; }
    // droppedImage: the bytes of the last dropped picture, as they came (empty when the drop carried none).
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
