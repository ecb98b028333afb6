// The script comparison window: a scene's current text beside the version it replaced.

#include "RevisionsFixture.h"

#include "lining/SceneScriptViewController.h"
#include "lining/ScriptTextView.h"
#include "platform/data/records/Strip.h"
#include "platform/data/records/StripScene.h"
#include "script/ScriptComparisonWindowController.h"
#include "support/Screenshot.h"

#include <QColor>
#include <QDialog>
#include <QScrollArea>

namespace {

class ScriptComparison : public RevisionsTest {
protected:
    void SetUp() override
    {
        RevisionsTest::SetUp();
        white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
        blue = addRevision(2, QStringLiteral("BLUE"), QStringLiteral("01/09/2026"));
        auto before = addScene(QStringLiteral("7"), 8, white->scriptRevisionUUID(), false);
        b().addScriptPart(before, 1, QStringLiteral("INT. LAMP ROOM - NIGHT"));
        b().addScriptPart(before, 2, QStringLiteral("The lamp flickers."));
        b().addScriptPart(before, 2, QStringLiteral("Mara waits by the glass."));
        changed = addScene(QStringLiteral("7"), 8, blue->scriptRevisionUUID());
        changed->setSceneHeading(QStringLiteral("INT. LAMP ROOM - NIGHT"));
        changed->save();
        b().addScriptPart(changed, 1, QStringLiteral("INT. LAMP ROOM - NIGHT"));
        // Moved up, unchanged; then a changed paragraph.
        b().addScriptPart(changed, 2, QStringLiteral("Mara waits by the glass."));
        b().addScriptPart(changed, 2, QStringLiteral("The lamp dies."));
        fresh = addScene(QStringLiteral("8"), 8, blue->scriptRevisionUUID());
        b().addScriptPart(fresh, 2, QStringLiteral("Dawn over the rocks."));
        kept = addScene(QStringLiteral("9"), 8, blue->scriptRevisionUUID());
        b().addScriptPart(kept, 2, QStringLiteral("Gulls."));
        openBuilt();
    }

    std::unique_ptr<ScriptComparisonWindowController> comparison(const QStringList &scenes,
                                                                 const QString &start)
    {
        auto controller = std::make_unique<ScriptComparisonWindowController>(
            QStringLiteral("ScriptComparisonWindowController"), document->currentProduction(), scenes, start);
        controller->window();
        return controller;
    }

    // Each paragraph's text and whether it is marked red.
    static QList<QPair<QString, bool>> marks(SceneScriptViewController *pane)
    {
        QList<QPair<QString, bool>> list;
        for (ScriptTextView *view : pane->scriptTextViews())
            list.append({view->string().trimmed(), view->foregroundColorAt(0) == QColor(Qt::red)});
        std::sort(list.begin(), list.end());
        return list;
    }

    std::shared_ptr<ScriptRevision> white, blue;
    std::shared_ptr<Scene> changed, fresh, kept;
};

TEST_F(ScriptComparison, AChangedParagraphIsRedAndAMovedOneIsNot)
{
    auto window = comparison({changed->sceneUUID()}, changed->sceneUUID());
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Harbour - Script Changes"));
    EXPECT_EQ(window->lblScene->text(), changed->sceneNumberWithHeading());
    ASSERT_NE(window->currentScriptViewController(), nullptr);
    ASSERT_NE(window->previousScriptViewController(), nullptr);
    EXPECT_EQ(window->scrCurrentVersion->widget(), window->currentScriptViewController()->view());
    EXPECT_EQ(window->scrPreviousVersion->widget(), window->previousScriptViewController()->view());
    const QList<QPair<QString, bool>> current = marks(window->currentScriptViewController());
    EXPECT_TRUE(current.contains(QPair<QString, bool>("The lamp dies.", true))) << current.size();
    EXPECT_TRUE(current.contains(QPair<QString, bool>("Mara waits by the glass.", false)));
    const QList<QPair<QString, bool>> previous = marks(window->previousScriptViewController());
    EXPECT_TRUE(previous.contains(QPair<QString, bool>("The lamp flickers.", true)));
    EXPECT_TRUE(previous.contains(QPair<QString, bool>("Mara waits by the glass.", false)));
    // One scene: no steps.
    EXPECT_TRUE(window->cmdPrevious->isHidden());
    EXPECT_TRUE(window->cmdNext->isHidden());
    EXPECT_FALSE(
        saveScreenshot(window->window(), QStringLiteral("ScriptComparisonWindowController")).isEmpty());
}

TEST_F(ScriptComparison, ASceneWithoutAPreviousVersionHasAnEmptyPaneAndNoMarks)
{
    auto window = comparison({fresh->sceneUUID()}, fresh->sceneUUID());
    EXPECT_EQ(window->previousScriptViewController(), nullptr);
    EXPECT_EQ(window->scrPreviousVersion->widget(), nullptr);
    for (const auto &[text, red] : marks(window->currentScriptViewController()))
        EXPECT_FALSE(red) << text.toStdString();
}

TEST_F(ScriptComparison, StepsThroughItsList)
{
    const QStringList list = {changed->sceneUUID(), fresh->sceneUUID(), kept->sceneUUID()};
    auto window = comparison(list, fresh->sceneUUID());
    EXPECT_FALSE(window->cmdPrevious->isHidden());
    EXPECT_FALSE(window->cmdNext->isHidden());
    window->prev(nullptr);
    EXPECT_EQ(window->currentSceneUUID(), changed->sceneUUID());
    EXPECT_TRUE(window->cmdPrevious->isHidden());
    EXPECT_FALSE(window->cmdNext->isHidden());
    EXPECT_NE(window->previousScriptViewController(), nullptr);
    window->next(nullptr);
    window->next(nullptr);
    EXPECT_EQ(window->currentSceneUUID(), kept->sceneUUID());
    EXPECT_FALSE(window->cmdPrevious->isHidden());
    EXPECT_TRUE(window->cmdNext->isHidden());
    EXPECT_EQ(window->previousScriptViewController(), nullptr);
}

TEST_F(ScriptComparison, TheMultipleStripsNoticeShowsForTwoStrips)
{
    const auto production = document->currentProduction();
    const auto addStripScene = [&](const QString &sceneUUID) {
        auto strip = std::make_shared<Strip>();
        strip->setProductionUUID(production->productionUUID());
        strip->insertIntoDatabase(production->database(), true);
        auto link = std::make_shared<StripScene>();
        link->setProductionUUID(production->productionUUID());
        link->setStripUUID(strip->stripUUID());
        link->setSceneUUID(sceneUUID);
        link->insertIntoDatabase(production->database(), true);
    };
    addStripScene(changed->sceneUUID());
    addStripScene(changed->sceneUUID());
    addStripScene(fresh->sceneUUID());
    auto window = comparison({changed->sceneUUID(), fresh->sceneUUID()}, changed->sceneUUID());
    EXPECT_FALSE(window->lblHasMultipleStrips->isHidden());
    window->next(nullptr);
    EXPECT_TRUE(window->lblHasMultipleStrips->isHidden());
}

TEST_F(ScriptComparison, TheCloseButtonEndsTheModalRunAndLeavesTheWindow)
{
    auto window = comparison({changed->sceneUUID()}, changed->sceneUUID());
    runner().answerWith([](const ModalRequest &request) {
        EXPECT_EQ(request.name, QStringLiteral("ScriptComparisonWindowController"));
        auto *dialog = qobject_cast<QDialog *>(request.widget);
        dialog->show();
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        return dialog->result();
    });
    EXPECT_EQ(window->runModal(), 0);
    EXPECT_TRUE(window->isWindowLoaded());
    EXPECT_NE(window->currentScriptViewController(), nullptr);
}

} // namespace
