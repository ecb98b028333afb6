// The document's openers of the script revisions window and of the full script.

#include "app/Document.h"

#include "lining/FullScriptWindowController.h"
#include "platform/appkit/Localized.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Production.h"
#include "script/ScriptRevisionsWindowController.h"
#include "script/WindowBackground.h"
#include "ui/Alerts.h"

#include <QFileInfo>
#include <QPalette>

ScriptRevisionsWindowController *Document::menuScriptRevisions(QObject *)
{
    ScriptRevisionsWindowController *controller = nullptr;
    Alerts::guarded(QStringLiteral("Document, menuScriptRevisions:"), [&] {
        controller = bringForwardOrOpen<ScriptRevisionsWindowController>([this] {
            auto *made = new ScriptRevisionsWindowController(
                QStringLiteral("ScriptRevisionsWindowController"), this, currentProduction_);
            made->window()->setWindowTitle(
                made->windowTitleForDocumentDisplayName(QFileInfo(fileURL_).fileName()));
            return made;
        });
    });
    return controller;
}

FullScriptWindowController *Document::showFullScript(QObject *)
{
    return jumpToSceneIDInScript(QString());
}

FullScriptWindowController *Document::jumpToSceneIDInScript(const QString &sceneUUID)
{
    FullScriptWindowController *controller = nullptr;
    Alerts::guarded(QStringLiteral("Document, jumpToSceneIDInScript:"), [&] {
        controller = bringForwardOrOpen<FullScriptWindowController>([this] {
            const QString episodeUUID = UserDefaults::standard().stringForKey(
                QStringLiteral("QXLastSelectedEpisode%1").arg(currentProduction_->productionUUID()));
            auto *made = new FullScriptWindowController(QStringLiteral("FullScriptWindowController"), this,
                                                        currentProduction_, episodeUUID);
            QWidget *w = made->window();
            paintWindowBackground(w, QColor(Qt::lightGray));
            w->setWindowTitle(QStringLiteral("%1 - %2").arg(currentProduction_->title(),
                                                            localized(QStringLiteral("SCRIPT"))));
            return made;
        });
        controller->jumpToSceneUUID(sceneUUID);
    });
    return controller;
}
