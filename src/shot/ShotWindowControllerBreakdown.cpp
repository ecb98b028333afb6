// The shot window's breakdown command: a breakdown window of the scenes the shot covers.

#include "shot/ShotWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/ShotScene.h"
#include "shot/ShotBreakdownWindowController.h"
#include "ui/Alerts.h"
#include "ui/ProductionDocument.h"

#include <QHBoxLayout>
#include <QPushButton>

// Returns null, with no window made, when there is no document or no current shot; otherwise the
// new controller, already shown. Each call builds a new controller, so two clicks give two
// windows.
ShotBreakdownWindowController *ShotWindowController::showBreakdown(QObject *)
{
    ProductionDocument *document = documentDelegate();
    if (!document || !currentShot_)
        return nullptr;
    // A scene deleted since it was put in the shot is passed over.
    RecordList<Scene> scenes;
    for (const auto &shotScene : std::as_const(scenesInShot_))
        if (const auto scene = production_->getSceneForUUID(shotScene->sceneUUID()))
            scenes.append(scene);
    // The production, shot and scenes are set before the controller joins the document and is
    // shown, so the window does not appear without its data.
    auto *breakdown = new ShotBreakdownWindowController(QStringLiteral("ShotBreakdownWindowController"));
    breakdown->setProduction(production_);
    breakdown->setShot(currentShot_);
    breakdown->setScenes(scenes);
    document->addWindowController(breakdown);
    breakdown->showWindow();
    return breakdown;
}

// Call this once cmdShotSceneRemove exists and has its parent, since both the new button's parent
// and its row are found through it.
void ShotWindowController::wireBreakdownButton()
{
    cmdShowBreakdown =
        new QPushButton(localized(QStringLiteral("Breakdown")), cmdShotSceneRemove->parentWidget());
    cmdShowBreakdown->setObjectName(QStringLiteral("cmdShowBreakdown"));
    // The row is found by looking for the layout that holds the remove button: indexOf gives -1
    // for a layout without it. The loop stops at the first match, as a widget sits in one layout.
    // With no match the button is still wired but has no layout to place it.
    for (auto *row : cmdShotSceneRemove->parentWidget()->findChildren<QHBoxLayout *>())
        if (row->indexOf(cmdShotSceneRemove) >= 0) {
            row->addWidget(cmdShowBreakdown);
            break;
        }
    connect(cmdShowBreakdown, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("showBreakdown:"), [this] { showBreakdown(cmdShowBreakdown); });
    });
}
