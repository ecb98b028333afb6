/*
 * Runs one scene's attachments through the attachments tab in a single long test. The records are
 * inserted first, then the document is opened, and each later step builds on what the one before
 * it left, so the order of the steps matters. The tab goes from two attachments to four by a drop
 * and to three by a deletion, while a third record, of another scene, must stay untouched.
 * Requests to the user and the desktop are read back from the runner, and the deletion is answered
 * by clicking the popover's own buttons.
 */
#include "SceneWindowFixture.h"

#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "takes/AttachmentsViewController.h"
#include "takes/PDFWindowController.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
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
    // Keeps the order of the controller's list, so a comparison with it checks the sorting as well
    // as the contents.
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
    // Inserted against the alphabet, so the expected "Costume sketch", "Set plan" shows sorting by
    // description and not the order of insertion.
    addSceneAttachment(scene, QStringLiteral("Set plan"));
    addSceneAttachment(scene, QStringLiteral("Costume sketch"));
    addSceneAttachment(other, QStringLiteral("Elsewhere"));
    const QString picture = writePicture(QStringLiteral("Barn door.png"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    {
        // The inner block ends the file's life, which closes and flushes it before the drop reads
        // it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    showTab(window, QStringLiteral("attachmentsTab"));
    // A QPointer turns null if leaving the tab destroys the controller, so the comparison after
    // re-entering does not rest on a dangling address.
    QPointer<AttachmentsViewController> first = window->attachmentsViewController();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(descriptions(first), QStringList({"Costume sketch", "Set plan"}));
    showTab(window, QStringLiteral("setTab")); // another notes tab, then back
    showTab(window, QStringLiteral("attachmentsTab"));
    auto *view = window->attachmentsViewController();
    EXPECT_NE(view, first.data()) << "a fresh view each time the tab is entered";
    EXPECT_EQ(descriptions(view), QStringList({"Costume sketch", "Set plan"}));

    // A drop of nothing that can be held (a folder, a file that is gone) is refused and writes nothing; files
    // of any kind are added.
    EXPECT_FALSE(dropFiles(view->tvAttachments->viewport(), {dir.path()}));
    EXPECT_FALSE(dropFiles(view->tvAttachments->viewport(), {dir.filePath(QStringLiteral("missing.png"))}));
    EXPECT_EQ(view->attachments().size(), 2);
    EXPECT_TRUE(dropFiles(view->tvAttachments->viewport(), {text, picture}));
    // The order ignores case: by character code "Set plan" would come before "notes", since
    // capitals sort first. The descriptions are the file names without their suffix.
    EXPECT_EQ(descriptions(view), QStringList({"Barn door", "Costume sketch", "notes", "Set plan"}));
    const auto stored = view->attachments().front();
    EXPECT_EQ(stored->fileName(), picture);
    EXPECT_FALSE(stored->attachmentData().isEmpty());
    EXPECT_FALSE(stored->getThumbnail().isEmpty());

    // Opened from a temporary copy handed to the desktop.
    view->openAttachmentAtRow(0);
    ASSERT_EQ(runner().lastAsked().kind, ModalRequest::Kind::OpenUrl);
    const QString copy = runner().lastAsked().url.toLocalFile();
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Barn door.png"));
    // The record held since the drop now names the copy instead of the dropped picture, so opening
    // changes the file name on that same object.
    EXPECT_EQ(stored->fileName(), copy);
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), stored->attachmentData());

    // Deleting asks first, in a popover; "No" keeps it.
    auto answerPopover = [&](const char *caption) {
        // A failed ASSERT here leaves just the lambda; the test itself goes on.
        ASSERT_NE(view->popover(), nullptr);
        EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::Popover);
        for (auto *button : view->popover()->view()->findChildren<QPushButton *>())
            if (button->text() == QLatin1String(caption)) {
                button->click();
                // Leaves the loop at once, since the click may end the popover whose buttons are
                // being walked.
                return;
            }
        ADD_FAILURE() << "no button " << caption;
    };
    view->tvAttachments->selectRow(0);
    view->deleteAttachment();
    answerPopover("No");
    EXPECT_EQ(view->attachments().size(), 4);
    view->tvAttachments->selectRow(0);
    view->deleteAttachment();
    answerPopover("Yes");
    EXPECT_EQ(descriptions(view), QStringList({"Costume sketch", "notes", "Set plan"}));
    RecordList<Attachment> all;
    retainRecords(document->database(), all);
    // Three left in this scene and one in the other: 2 + 2 dropped - 1 deleted + 1.
    EXPECT_EQ(all.size(), 4) << "the other scene's attachment stays";
}
