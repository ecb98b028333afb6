#include "SceneWindowFixture.h"

#include "app/AppController.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/MasterData.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "takes/AttachmentsViewController.h"
#include "takes/PDFWindowController.h"
#include "takes/VideoWindowController.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QVideoWidget>

// The scene window's attachment strip: it lists the scene's attachments as the attachments tab keeps them,
// adds chosen and dropped pictures and stills of the live video feed through the tab's own storing, refuses
// a drop that adds nothing, and shows a file in the picture and PDF window.
class SceneAttachmentStripTest : public SceneWindowTest {
protected:
    QString writePicture(const QString &name, QSize size = QSize(40, 30))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    QString writeText(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        return path;
    }
    static QStringList strip(SceneWindowController *window)
    {
        QStringList rows;
        auto *model = window->tvEntityAttachments->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString();
        return rows;
    }
    static int storedCount(Document *document)
    {
        RecordList<Attachment> all;
        retainRecords(document->database(), all);
        const int count = int(all.size());
        releaseRecords(all, false);
        return count;
    }
};

TEST_F(SceneAttachmentStripTest, ListsAddsAndRefusesAsTheTabDoes)
{
    auto scene = addScene(QStringLiteral("12"));
    auto other = addScene(QStringLiteral("13"));
    addSceneAttachment(scene, QStringLiteral("Set plan"));
    addSceneAttachment(scene, QStringLiteral("Costume sketch"));
    addSceneAttachment(other, QStringLiteral("Elsewhere"));
    const QString barn = writePicture(QStringLiteral("Barn door.png"));
    const QString gate = writePicture(QStringLiteral("Gate.jpg"));
    const QString notes = writeText(QStringLiteral("notes.txt"));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(strip(window), QStringList({"Costume sketch", "Set plan"}));
    // Only the buttons that act are offered.
    for (const char *absent : {"cmdAttachmentVidPics", "cmdAttachmentDocument", "cmdAttachmentDrawing",
                               "cmdAttachmentUnlinkedAttachment", "cmdAttachmentDelete"})
        EXPECT_EQ(window->window()->findChild<QPushButton *>(QString::fromLatin1(absent)), nullptr) << absent;

    // Photo: the chosen pictures become attachments of the scene; a cancelled panel adds nothing.
    runner().answerPanel(QStringList());
    window->cmdAttachmentPhoto->click();
    EXPECT_EQ(runner().lastAsked().kind, ModalRequest::Kind::OpenPanel);
    EXPECT_EQ(runner().lastAsked().fileTypes, QStringList({"jpg", "jpeg", "png"}));
    EXPECT_TRUE(runner().lastAsked().allowsMultipleSelection);
    EXPECT_EQ(storedCount(document), 3);
    runner().answerPanel({gate});
    window->cmdAttachmentPhoto->click();
    EXPECT_EQ(strip(window), QStringList({"Costume sketch", "Gate", "Set plan"}));

    // A drop that adds nothing is refused at the drag and at the drop; pictures are added.
    EXPECT_FALSE(dropFiles(window->tvEntityAttachments->viewport(), {notes}));
    EXPECT_FALSE(
        dropFiles(window->tvEntityAttachments->viewport(), {dir.filePath(QStringLiteral("missing.png"))}));
    EXPECT_EQ(storedCount(document), 4);
    EXPECT_TRUE(dropFiles(window->tvEntityAttachments->viewport(), {notes, barn}));
    EXPECT_EQ(strip(window), QStringList({"Barn door", "Costume sketch", "Gate", "Set plan"}));
    const auto added = window->entityAttachments().front();
    EXPECT_EQ(added->entityUUID(), scene->sceneUUID());
    EXPECT_EQ(added->fileName(), QStringLiteral("Barn door.png"));
    EXPECT_FALSE(added->attachmentData().isEmpty());

    // The tab lists what the strip added, and the strip what the tab deletes.
    showTab(window, QStringLiteral("attachmentsTab"));
    auto *tab = window->attachmentsViewController();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->attachments().size(), 4);
    EXPECT_TRUE(
        dropFiles(window->tvEntityAttachments->viewport(), {writePicture(QStringLiteral("Hayloft.png"))}));
    EXPECT_EQ(tab->attachments().size(), 5) << "the open tab follows the strip";
    tab->tvAttachments->selectRow(0);
    tab->deleteAttachment();
    ASSERT_NE(tab->popover(), nullptr);
    for (auto *button : tab->popover()->view()->findChildren<QPushButton *>())
        if (button->text() == QLatin1String("Yes"))
            button->click();
    EXPECT_EQ(strip(window), QStringList({"Costume sketch", "Gate", "Hayloft", "Set plan"}));

    // The next scene's attachments.
    window->sceneNext(nullptr);
    EXPECT_EQ(strip(window), QStringList({"Elsewhere"}));
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// File: the picture and PDF window, brought to the front, showing a picture or PDF of the user's; a cancelled
// panel or a file that cannot be shown opens it empty, for a blank page or another choice.
TEST_F(SceneAttachmentStripTest, FileShowsThePictureWindow)
{
    addScene(QStringLiteral("12"));
    const QString broken = writeText(QStringLiteral("broken.png"));
    const QString picture = writePicture(QStringLiteral("Barn.png"), QSize(60, 20));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);
    const auto shownWindows = [&] {
        QList<PDFWindowController *> shown;
        for (WindowController *c : document->windowControllers())
            if (auto *p = qobject_cast<PDFWindowController *>(c))
                shown << p;
        return shown;
    };

    runner().answerPanel(QStringList());
    window->cmdAttachmentFile->click();
    ASSERT_EQ(shownWindows().size(), 1);
    EXPECT_TRUE(shownWindows().last()->window()->isVisible());
    EXPECT_TRUE(shownWindows().last()->shownImage().isNull());
    runner().answerPanel(broken);
    runner().answer(1);
    window->cmdAttachmentFile->click();
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("The file cannot be shown."));
    ASSERT_EQ(shownWindows().size(), 2);
    EXPECT_TRUE(shownWindows().last()->shownImage().isNull());

    runner().answerPanel(picture);
    window->cmdAttachmentFile->click();
    ASSERT_EQ(shownWindows().size(), 3);
    auto *shown = shownWindows().last();
    EXPECT_TRUE(shown->window()->isVisible());
    EXPECT_EQ(shown->shownImage().size(), QSize(60, 20));
    EXPECT_EQ(storedCount(document), 0) << "a file shown is not attached";
    EXPECT_EQ(runner().pendingAnswers(), 0);
}

// Video Feed: without a live video window the alert and nothing else; with one, the still asked for becomes
// an attachment of the scene and its file goes; a still another window asked for is left alone.
TEST_F(SceneAttachmentStripTest, VideoFeedStillBecomesAnAttachment)
{
    addScene(QStringLiteral("12"));
    Document *document = openBuilt();
    auto *window = openRow(document, 0);
    ASSERT_NE(window, nullptr);

    runner().answer(1);
    window->cmdAttachmentVideoFeed->click();
    EXPECT_EQ(runner().lastAsked().name, QStringLiteral("messageOnly"));
    EXPECT_EQ(runner().lastAsked().title, QStringLiteral("Video Feed"));
    EXPECT_EQ(runner().lastAsked().message, QStringLiteral("The live video feed is not active."));
    EXPECT_TRUE(window->pendingPhotos().isEmpty());
    EXPECT_EQ(storedCount(document), 0);

    // The application's live video window, showing a picture.
    UserDefaults::standard().setString(dir.filePath(QStringLiteral("Master.sqlite")),
                                       MasterData::fileLocationDefaultsKey());
    auto controller = std::make_unique<AppController>();
    AppServices::setShared(&app);
    controller->menuLiveVideoFeed->trigger();
    VideoWindowController *video = controller->videoWindowController();
    ASSERT_NE(video, nullptr);
    video->setSelectedVideoDevice(QCameraDevice());
    QVideoFrame frame(QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_BGRA8888));
    ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < 48; ++y)
        std::fill_n(reinterpret_cast<quint32 *>(frame.bits(0) + y * frame.bytesPerLine(0)), 64, 0xff3060c0u);
    frame.unmap();
    video->videoView->videoSink()->setVideoFrame(frame);

    // A still asked for elsewhere is not the scene's.
    const QString elsewhere = dir.filePath(QStringLiteral("shot still.jpg"));
    ASSERT_TRUE(controller->capturePhotoToFile(elsewhere));
    EXPECT_EQ(storedCount(document), 0);
    EXPECT_TRUE(QFileInfo::exists(elsewhere));

    window->cmdAttachmentVideoFeed->click();
    EXPECT_TRUE(window->pendingPhotos().isEmpty());
    ASSERT_EQ(window->entityAttachments().size(), 1);
    const auto still = window->entityAttachments().front();
    EXPECT_TRUE(still->fileName().endsWith(QStringLiteral(".jpg")));
    EXPECT_TRUE(still->attachmentDescription().startsWith(QStringLiteral("Video Feed ")));
    EXPECT_EQ(QImage::fromData(still->attachmentData()).size(), QSize(64, 48));
    EXPECT_FALSE(QFileInfo::exists(QDir(QDir::tempPath()).filePath(still->fileName())))
        << "the still's file goes once it is kept";
    EXPECT_EQ(strip(window), QStringList({still->attachmentDescription()}));
    EXPECT_EQ(runner().pendingAnswers(), 0);

    controller->menuLiveVideoFeed->trigger();
    controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
