// The document's photo openers: each opens a new representative-photos window in its mode, attached to
// the document; and a production made by the New command joins Open Recent.

#include "PhotosFixture.h"
#include "platform/data/records/Scene.h"

#include <QMenu>

namespace {

// The same four openers run twice each against the first document, while the second one stays open
// beside it to show that windows are kept per document.
TEST_F(PhotosTest, EachPhotoOpenerOpensANewWindowOfItsModeEveryTimeInItsOwnDocument)
{
    std::shared_ptr<Scene> scene;
    std::shared_ptr<Take> take;
    // Each run of this builder step overwrites the captured scene and take, so after a second
    // production is built with it they point at that production's records.
    const auto fill = [&](ProductionBuilder &b) {
        scene = b.addScene(QStringLiteral("12"));
        auto shot = b.addShot(scene, nullptr, QStringLiteral("4"));
        take = b.addTake(shot, 1);
        addClip(b, shot, take, QStringLiteral("Circle"));
    };
    Document *document = openProduction(QStringLiteral("Openers"), fill);
    ASSERT_NE(document, nullptr);
    // Both UUIDs are copied out before the second production is opened, because fill then
    // reassigns take and scene.
    const QString takeUUID = take->takeUUID();
    const QString sceneUUID = scene->sceneUUID();
    Document *other = openProduction(QStringLiteral("Other"), fill);
    ASSERT_NE(other, nullptr);

    using Mode = RepPhotosWindowController::Mode;
    const struct {
        const char *opener;
        std::function<void(Document *)> open;
        Mode mode;
    } cases[] = {
        {"showPhotosForTakeUUID:", [&](Document *d) { d->showPhotosForTakeUUID(takeUUID); }, Mode::Take},
        {"showOtherTakePhotosForScenesInTakeUUID:",
         [&](Document *d) { d->showOtherTakePhotosForScenesInTakeUUID(takeUUID); }, Mode::Comparison},
        {"showPhotosForSceneUUID:", [&](Document *d) { d->showPhotosForSceneUUID(sceneUUID); }, Mode::Scene},
        {"showRepPhotosForScenes:",
         [&](Document *d) {
             d->showRepPhotosForScenes({d->currentProduction()->getSceneForUUID(sceneUUID)});
         },
         Mode::Scenes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opener);
        // Windows from earlier cases stay open, so the count is relative: it starts at 0, 2, 4 and
        // 6 over the four cases.
        const qsizetype before = photoWindows(document).size();
        c.open(document);
        ASSERT_EQ(photoWindows(document).size(), before + 1);
        RepPhotosWindowController *first = photoWindows(document).last();
        EXPECT_EQ(first->mode(), c.mode);
        EXPECT_EQ(first->document(), document);
        EXPECT_EQ(first->production(), document->currentProduction());
        EXPECT_EQ(first->documentDelegate(), document);
        EXPECT_TRUE(first->window()->isVisible());
        c.open(document);
        ASSERT_EQ(photoWindows(document).size(), before + 2) << "a new window every time";
        EXPECT_NE(photoWindows(document).last(), first);
    }
    EXPECT_TRUE(photoWindows(other).isEmpty()) << "the other document holds none of them";
    // An opener called on the other document adds to that document's list alone; the check counts
    // windows and asks nothing of their content.
    other->showPhotosForTakeUUID(takeUUID);
    EXPECT_EQ(photoWindows(other).size(), 1);

    // The windows close with their document.
    QPointer<RepPhotosWindowController> kept = photoWindows(document).first();
    document->close();
    // Objects released with deleteLater die only when their deferred-delete event is delivered. No
    // event loop does that here, so the events are sent by hand before the QPointer is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

TEST_F(PhotosTest, ANewProductionJoinsOpenRecent)
{
    const QString path = dir.filePath(QStringLiteral("Fresh.korvaneqx"));
    ASSERT_FALSE(controller->recentDocumentPaths().contains(path));
    Document *document = newProduction(path);
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(controller->recentDocumentPaths().isEmpty());
    // The newest path comes first in the list, in absolute form.
    EXPECT_EQ(controller->recentDocumentPaths().first(), QFileInfo(path).absoluteFilePath());
    // A cancelled New adds nothing.
    const QStringList before = controller->recentDocumentPaths();
    // The empty answer stands for a cancelled file panel and has to be queued before the command
    // that opens the panel.
    runner().answerPanel(QStringList{});
    DocumentController::sharedDocumentController().openUntitledDocumentAndDisplay();
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->recentDocumentPaths(), before);
}

} // namespace
