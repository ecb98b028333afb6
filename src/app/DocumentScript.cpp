// The document's openers of the script revisions window and of the full script.

#include "app/Document.h"

#include "lining/FullScriptWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Production.h"
#include "script/ScriptRevisionsWindowController.h"
#include "ui/Alerts.h"

#include <QFileInfo>
#include <QPalette>

ScriptRevisionsWindowController *Document::menuScriptRevisions(QObject *)
{
    if (auto *open = windowControllerOfType<ScriptRevisionsWindowController>()) {
        open->showWindow();
        return open;
    }
    ScriptRevisionsWindowController *controller = nullptr;
    Alerts::guarded(QStringLiteral("Document, menuScriptRevisions:"), [&] {
        controller = new ScriptRevisionsWindowController(QStringLiteral("ScriptRevisionsWindowController"),
                                                         this, currentProduction_);
        addWindowController(controller);
        controller->window()->setWindowTitle(
            controller->windowTitleForDocumentDisplayName(QFileInfo(fileURL_).fileName()));
        controller->showWindow();
    });
    return controller;
}

FullScriptWindowController *Document::showFullScript(QObject *)
{
    return jumpToSceneIDInScript(QString());
}

FullScriptWindowController *Document::jumpToSceneIDInScript(const QString &sceneUUID)
{
    if (auto *open = windowControllerOfType<FullScriptWindowController>()) {
        open->showWindow();
        open->jumpToSceneUUID(sceneUUID);
        return open;
    }
    FullScriptWindowController *controller = nullptr;
    Alerts::guarded(QStringLiteral("Document, jumpToSceneIDInScript:"), [&] {
        const QString episodeUUID = UserDefaults::standard().stringForKey(
            QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction_->productionUUID()));
        controller = new FullScriptWindowController(QStringLiteral("FullScriptWindowController"), this,
                                                    currentProduction_, episodeUUID);
        QWidget *w = controller->window();
        w->setAutoFillBackground(true);
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, QColor(Qt::lightGray));
        w->setPalette(palette);
        w->setWindowTitle(
            QStringLiteral("%1 - %2").arg(currentProduction_->title(), localized(QStringLiteral("SCRIPT"))));
        addWindowController(controller);
        controller->showWindow();
        controller->jumpToSceneUUID(sceneUUID);
    });
    return controller;
}
