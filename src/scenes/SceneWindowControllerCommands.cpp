// The scene window's commands: stepping through the scene's list, crediting the scene, the script beside
// it and its changes, editing the script and closing.

#include "scenes/SceneWindowController.h"

#include "lining/SceneScriptViewController.h"
#include "lining/ScriptPartWindowController.h"
#include "lining/ScriptTextView.h"
#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/NamedColors.h"
#include "platform/appkit/NotificationCenter.h"
#include "platform/appkit/RepeatingTimer.h"
#include "platform/data/Constants.h"
#include "platform/data/Database.h"
#include "platform/data/Production.h"
#include "platform/data/RecordQueries.h"
#include "platform/data/records/Attachment.h"
#include "platform/data/records/DayNight.h"
#include "platform/data/records/EighthsChanged.h"
#include "platform/data/records/Episode.h"
#include "platform/data/records/IntExt.h"
#include "platform/data/records/Participant.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneCredited.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptPart.h"
#include "platform/data/records/ScriptRevision.h"
#include "platform/data/records/StripBoard.h"
#include "platform/data/records/StripBoardDay.h"
#include "platform/util/StringUtil.h"
#include "script/ScriptComparisonWindowController.h"
#include "shootdays/SceneCreditWindowController.h"
#include "shootdays/SelectShootDayWindowController.h"
#include "ui/AlertWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// ---- Commands ----

void SceneWindowController::fillScenesListOfScene(RecordList<Scene> &list)
{
    // The scene's own state picks the list: current scenes for a current one, earlier versions for
    // one that has a number but is not current, and the wish list for one without a number. The
    // wish list keeps the order it was read in.
    auto production = document_->currentProduction();
    if (scene_->currentVersionFlag()) {
        production->retainScenesCurrentForEpisodeUUID(list, currentEpisodeUUID_);
        sortCurrentScenesList(list);
    } else if (!scene_->sceneNumber().isEmpty()) {
        production->retainScenesPreviousForEpisodeUUID(list, currentEpisodeUUID_);
        production->sortBySceneNumberRevision(list);
    } else {
        production->retainScenesWishListForEpisodeUUID(list, currentEpisodeUUID_);
    }
}

// Moves to the scene before or after the one shown, in the list that scene belongs to. The callers
// pass 1 or -1. At the end of the list the scene stays, and the buttons, title and list selection
// are brought up to date all the same.
void SceneWindowController::stepScene(int by)
{
    if (!scene_)
        return;
    makeFirstResponder();
    // editScript is a toggle, so it may be called here only while editing is on; otherwise it
    // would start editing instead of ending it.
    if (editingScript_)
        editScript(nullptr);
    auto production = document_->currentProduction();
    // The scene's list in its order. In the running order of the current scenes the file gives the order
    // itself, so only the scenes beside the one shown are looked up and the one stepped to read; any other
    // order sorts the scenes themselves.
    if (scene_->currentVersionFlag() &&
        document_->scenesCurrentSortOrderIdentifier() == QLatin1String("sceneNumber")) {
        std::shared_ptr<Scene> next;
        Production::CurrentSceneNeighbours beside;
        {
            // The scenes beside this one and the one stepped to, in one read of the file.
            Transaction reading(document_->database());
            beside = production->currentSceneNeighbours(currentEpisodeUUID_, scene_->sceneUUID());
            // An empty UUID means there is no scene on that side; next then stays null and the
            // window keeps its scene.
            const QString &to = by > 0 ? beside.next : beside.previous;
            if (!to.isEmpty())
                next = production->getSceneForUUID(to);
            reading.commit();
        }
        // The neighbours already read are right for the buttons when no step was made. After a
        // step they belong to the scene left behind, so they are read again for the new one.
        auto after = beside;
        if (next) {
            setScene(next);
            after = production->currentSceneNeighbours(currentEpisodeUUID_, scene_->sceneUUID());
        }
        // A scene not in the list leaves both ways open, as long as the list has any scene.
        cmdScenePrevious->setEnabled(after.listed ? !after.previous.isEmpty() : after.anyListed);
        cmdSceneNext->setEnabled(after.listed ? !after.next.isEmpty() : after.anyListed);
    } else {
        RecordList<Scene> list;
        fillScenesListOfScene(list);
        // The places are found by UUID, so the scene shown need not be the same object as the one
        // in the freshly read list.
        QStringList order;
        for (const auto &listed : std::as_const(list))
            order.append(listed->sceneUUID());
        const qsizetype at = order.indexOf(scene_->sceneUUID());
        // With A, B, C listed and B shown, a step of 1 gives place 2 and shows C; from C it would
        // give 3, which is outside, and nothing moves. Without the at >= 0 test an unlisted scene
        // (-1) would step to place 0.
        if (at >= 0 && at + by >= 0 && at + by < order.size())
            if (const auto next = list.at(at + by))
                setScene(next);
        // Compared after setScene, so the ends are judged for the scene now shown. A scene that is
        // not in the list matches neither end and leaves both buttons enabled.
        cmdScenePrevious->setEnabled(!order.isEmpty() && order.first() != scene_->sceneUUID());
        cmdSceneNext->setEnabled(!order.isEmpty() && order.last() != scene_->sceneUUID());
        production->releaseScenesAlsoDeleting(list, false);
    }
    window()->setWindowTitle(windowTitleForDocumentDisplayName(window()->windowTitle()));
    document_->selectSceneInList(scene_);
}

void SceneWindowController::sceneNext(QObject *)
{
    stepScene(1);
}

void SceneWindowController::scenePrevious(QObject *)
{
    stepScene(-1);
}

// The credits are edited in a modal window held by an inner block, so that window is closed and
// destroyed before the scene is shown again.
void SceneWindowController::creditScene(QObject *)
{
    if (!scene_)
        return;
    makeFirstResponder();
    {
        SceneCreditWindowController credit(QStringLiteral("SceneCreditWindowController"),
                                           document_->currentProduction(), scene_, nullptr);
        credit.runModal();
        credit.close();
    }
    // The credited day, eighths, pages and actual time show the new credits.
    setScene(scene_);
}

// Script editing is ended before the document jumps to the scene, so this window is not left in
// its editing state while the user reads the script elsewhere.
void SceneWindowController::showScript(QObject *)
{
    if (!scene_)
        return;
    makeFirstResponder();
    if (editingScript_)
        editScript(nullptr);
    document_->jumpToSceneIDInScript(scene_->sceneUUID());
}

void SceneWindowController::showScriptChanges(QObject *)
{
    if (!scene_ || !document_)
        return;
    // The list to compare holds this one scene, which is also the scene given as the one to start
    // with.
    ScriptComparisonWindowController comparison(QStringLiteral("ScriptComparisonWindowController"),
                                                document_->currentProduction(), {scene_->sceneUUID()},
                                                scene_->sceneUUID());
    comparison.runModal();
    comparison.close();
}

// Turns script editing on or off by the present state. Callers that want it ended test
// editingScript_ first. The editing state, the buttons for the script parts and the Done/Edit
// label change together here, so a change of one belongs with the others.
void SceneWindowController::editScript(QObject *)
{
    const bool start = !editingScript_;
    editingScript_ = start;
    // Text selections belong to the reading state and are dropped as editing starts; ending the
    // editing has none to clear.
    if (start)
        clearScriptSelections(nullptr);
    if (sceneScriptViewController_)
        sceneScriptViewController_->setEditing(start);
    for (QPushButton *button : {cmdScriptPartUp, cmdScriptPartDown, cmdScriptPartAdd, cmdScriptPartDelete})
        button->setVisible(start);
    cmdEditScript->setText(localized(start ? QStringLiteral("Done") : QStringLiteral("Edit")));
}

// Editing is ended while the window and its script view are still there, then the window closes.
void SceneWindowController::done(QObject *)
{
    if (editingScript_)
        editScript(nullptr);
    close();
}
