#pragma once

#include "app/Document.h"
#include "app/DocumentController.h"
#include "platform/data/Production.h"
#include "platform/data/records/Scene.h"
#include "platform/data/records/SceneLocation.h"
#include "platform/data/records/ScriptRevision.h"
#include "support/ProductionBuilder.h"

#include <cstdio>
#include <functional>

// The scenes of a bench's production: a current, included scene numbered `i` in running order `i`, on script
// page 1 + i / 3, of 1 + i % 16 eighths, in that revision and at that location, under that heading; `more`
// sets what else the bench wants of it.
inline std::shared_ptr<Scene> addBenchScene(ProductionBuilder &b, int i, const ScriptRevision &revision,
                                            const SceneLocation &location, const QString &heading,
                                            const std::function<void(Scene &)> &more = {})
{
    return b.insert<Scene>([&](Scene &s) {
        s.setEpisodeUUID(b.episodeUUID());
        s.setSceneNumber(QString::number(i));
        s.setSortOrder(i);
        s.setCurrentVersionFlag(true);
        s.setIncludedFlag(true);
        s.setScriptPageNumber(QString::number(1 + i / 3));
        s.setScriptedEighths(1 + i % 16);
        if (more)
            more(s);
        s.setScriptRevisionUUID(revision.scriptRevisionUUID());
        s.setSceneLocationUUID(location.sceneLocationUUID());
        s.setSceneHeading(heading);
    });
}

// The built production closed in the builder (which keeps its folder) and opened as the user opens a file;
// null, after saying so, when it does not open with its main window.
inline Document *openBuiltProduction(ProductionBuilder &builder)
{
    builder.production()->finalizeAllProductionStatements();
    builder.db()->close();
    Document *document =
        DocumentController::sharedDocumentController().openDocumentWithContentsOfURL(builder.path());
    if (!document || !document->mainWindow()) {
        std::fprintf(stderr, "the production did not open\n");
        return nullptr;
    }
    return document;
}
