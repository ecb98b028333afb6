// The image well: what a drop hands its delegate, what it takes, and the Delete key.

#include "support/TempDir.h"

#include "platform/util/DropImageView.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Well : DropImageViewDelegate {
    QList<QByteArray> dropped;
    int cleared = 0;
    void dropImageViewDropComplete(DropImageView *view) override { dropped << view->droppedImage(); }
    void dropImageViewWantsToClearImage(DropImageView *) override { ++cleared; }
};

QImage picture()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 10));
    return image;
}

bool dragIsAccepted(DropImageView &view, QMimeData &mime)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(&view, &enter);
    return enter.isAccepted();
}

// A drop as the user makes it: the drag enters the well, then is let go.
void drop(DropImageView &view, QMimeData &mime)
{
    dragIsAccepted(view, mime);
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &event);
}

} // namespace

TEST(DropImageView, ADropHandsTheDelegateThePictureBytes)
{
    TempDir dir;
    const QString file = dir.filePath(QStringLiteral("head shot.jpg"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        picture().save(&out, "JPG");
    }
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray fileBytes = in.readAll();

    struct Case {
        const char *what;
        std::function<void(QMimeData &)> fill;
        bool accepted;
    } cases[] = {
        {"image data", [](QMimeData &m) { m.setImageData(picture()); }, true},
        {"a local image file", [&](QMimeData &m) { m.setUrls({QUrl::fromLocalFile(file)}); }, true},
        {"a remote address",
         [](QMimeData &m) { m.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))}); }, true},
        {"plain text", [](QMimeData &m) { m.setText(QStringLiteral("not a picture")); }, false},
    };
    for (const auto &c : cases) {
        Well well;
        DropImageView view;
        view.setDelegate(&well);
        QMimeData mime;
        c.fill(mime);
        EXPECT_EQ(dragIsAccepted(view, mime), c.accepted) << c.what;
        if (!c.accepted)
            continue;
        drop(view, mime);
        ASSERT_EQ(well.dropped.size(), 1) << c.what;
        EXPECT_EQ(view.droppedImage(), well.dropped.front()) << c.what;
    }

    // What the delegate gets: image data as a PNG of the same picture; a file's bytes as they are; nothing
    // from an address that is not a local file, which the delegate judges unreadable.
    Well well;
    DropImageView view;
    view.setDelegate(&well);
    QMimeData image, local, remote;
    image.setImageData(picture());
    local.setUrls({QUrl::fromLocalFile(file)});
    remote.setUrls({QUrl(QStringLiteral("https://example.org/a.png"))});
    drop(view, image);
    drop(view, local);
    drop(view, remote);
    ASSERT_EQ(well.dropped.size(), 3);
    const QImage back = QImage::fromData(well.dropped.at(0), "PNG");
    EXPECT_EQ(back.size(), picture().size());
    EXPECT_EQ(back.pixelColor(3, 2), QColor(200, 40, 10));
    EXPECT_EQ(well.dropped.at(1), fileBytes);
    EXPECT_TRUE(well.dropped.at(2).isEmpty());
}

TEST(DropImageView, DeleteAndBackspaceAskToClearTheWell)
{
    Well well;
    DropImageView view;
    view.setDelegate(&well);
    QTest::keyClick(&view, Qt::Key_Delete);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(well.cleared, 2);
    EXPECT_TRUE(well.dropped.isEmpty());

    DropImageView alone; // no delegate: keys and drops do nothing harmful
    QTest::keyClick(&alone, Qt::Key_Delete);
    alone.dropImageData("bytes");
    EXPECT_EQ(alone.droppedImage(), QByteArray("bytes"));
}
