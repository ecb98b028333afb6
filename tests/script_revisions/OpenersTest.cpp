// The document's openers of the script revisions window and of the full script.

#include "RevisionsFixture.h"

#include "lining/FullScriptWindowController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class FullScript : public RevisionsTest {
protected:
    void SetUp() override
    {
        RevisionsTest::SetUp();
        auto white = addRevision(1, QStringLiteral("WHITE"), QStringLiteral("01/02/2026"));
        for (int i = 1; i <= 12; ++i) {
            auto scene = addScene(QString::number(i), 8, white->scriptRevisionUUID());
            scene->setScriptPageNumber(QString::number((i + 1) / 2));
            scene->save();
            b().addScriptPart(scene, 1, QStringLiteral("INT. HARBOUR OFFICE %1 - NIGHT").arg(i));
            b().addScriptPart(scene, 2, QStringLiteral("Rain against the window. A kettle starts to sing."));
            auto line = b().addScriptPart(scene, 3, QStringLiteral("You said the ferry runs at six."));
            line->setCharacter(QStringLiteral("NELL"));
            line->save();
            sceneUUIDs << scene->sceneUUID();
        }
    }
    QStringList sceneUUIDs;
};

TEST_F(FullScript, ShowsTheEpisodesScenesPageByPageAndReusesItsWindow)
{
    openBuilt();
    FullScriptWindowController *first = document->showFullScript();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->sceneKeys(), sceneUUIDs);
    EXPECT_EQ(first->pageCount(), 6);
    EXPECT_FALSE(first->isPreview());
    EXPECT_FALSE(first->cmdProceed->isVisibleTo(first->window()));
    EXPECT_EQ(first->window()->windowTitle(), QStringLiteral("Harbour - Script"));
    EXPECT_EQ(document->showFullScript(), first);
    EXPECT_EQ(document->jumpToSceneIDInScript(sceneUUIDs.at(8)), first);
    QScrollBar *bar = first->scrScript->verticalScrollBar();
    const int y = first->viewForScene(sceneUUIDs.at(8))->mapTo(first->scrScript->widget(), QPoint()).y();
    EXPECT_GT(y, 0);
    EXPECT_EQ(bar->value(), std::min(y, bar->maximum()));
}

TEST_F(FullScript, AnOpenWindowKeepsItsEpisode)
{
    auto second = makeSeries(QStringLiteral("2"));
    openBuilt();
    FullScriptWindowController *open = document->showFullScript();
    const QString episode = open->episodeUUID();
    rememberEpisode(second->episodeUUID());
    EXPECT_EQ(document->jumpToSceneIDInScript(sceneUUIDs.front()), open);
    EXPECT_EQ(open->episodeUUID(), episode);
}

TEST_F(FullScript, AnImportClosesTheFullScript)
{
    addRevision(2, QStringLiteral("BLUE"));
    openBuilt();
    QPointer<FullScriptWindowController> script = document->showFullScript();
    openWindow();
    window->selectRow(1);
    runner().answerPanel(QStringList{});
    window->importScript(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(script.isNull() || !document->windowControllers().contains(script.data()));
}

} // namespace
