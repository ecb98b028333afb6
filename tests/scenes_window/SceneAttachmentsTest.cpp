#include "SceneWindowFixture.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "takes/AttachmentsViewController.h"
#include "takes/PDFWindowController.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTableView>
#include <QUrl>

// The attachments tab of the scene window: the scene's attachments by description, a fresh view each time
// the tab is entered, adding files, refusing a drop that adds nothing, deleting and showing one.
class SceneAttachmentsTest : public SceneWindowTest {
protected:
    QString writePicture(const QString &name)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    static QStringList descriptions(AttachmentsViewController *view)
    {
        QStringList texts;
        for (const auto &attachment : view->attachments())
            texts << attachment->attachmentDescription();
        return texts;
    }
};

TEST_F(SceneAttachmentsTest, ListAddDropDeleteShow)
{
    auto scene = addScene(QStringLiteral("12"));
    auto other = addScene(QStringLiteral("13"));
    addSceneAttachment(scene, QStringLiteral("Set plan"));
    addSceneAttachment(scene, QStringLiteral("Costume sketch"));
    addSceneAttachment(other, QStringLiteral("Elsewhere"));
    const QString picture = writePicture(QStringLiteral("Barn door.png"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    showTab(window, QStringLiteral("attachmentsTab"));
    QPointer<AttachmentsViewController> first = window->attachmentsViewController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(descriptions(first), QStringList({"Costume sketch", "Set plan"}));
    showTab(window, QStringLiteral("setTab")); // another notes tab, then back
    showTab(window, QStringLiteral("attachmentsTab"));
    auto *view = window->attachmentsViewController();
    EXPECT_NE(view, first.data()) << "a fresh view each time the tab is entered";
    EXPECT_EQ(descriptions(view), QStringList({"Costume sketch", "Set plan"}));

    // A drop of nothing that can be held is refused and writes nothing; a picture is added.
    EXPECT_FALSE(dropFiles(view->tvAttachments->viewport(), {text}));
    EXPECT_FALSE(dropFiles(view->tvAttachments->viewport(), {dir.filePath(QStringLiteral("missing.png"))}));
    EXPECT_EQ(view->attachments().size(), 2);
    EXPECT_TRUE(dropFiles(view->tvAttachments->viewport(), {text, picture}));
    EXPECT_EQ(descriptions(view), QStringList({"Barn door", "Costume sketch", "Set plan"}));
    const auto stored = view->attachments().front();
    EXPECT_EQ(stored->fileName(), QStringLiteral("Barn door.png"));
    EXPECT_FALSE(stored->attachmentData().isEmpty());

    // Shown in the picture window.
    view->openAttachmentAtRow(0);
    auto *shown = document->windowControllerOfType<PDFWindowController>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(shown->shownImage().size(), QSize(40, 30));

    // Deleting asks first; "No" keeps it.
    view->tvAttachments->selectRow(0);
    runner().answer(2);
    view->deleteAttachment();
    EXPECT_EQ(view->attachments().size(), 3);
    runner().answer(1);
    view->deleteAttachment();
    EXPECT_EQ(descriptions(view), QStringList({"Costume sketch", "Set plan"}));
    RecordList<Attachment> all;
    retainRecords(document->database(), all);
    EXPECT_EQ(all.size(), 3) << "the other scene's attachment stays";
}
