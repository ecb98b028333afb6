#pragma once

#include <QString>
#include <memory>

class SceneScriptViewController;
class ScriptPart;

// What a scene script view tells its host about clicks in edit mode. Both are optional: the defaults do
// nothing.
class SceneScriptViewDelegate {
public:
    virtual ~SceneScriptViewDelegate() = default;
    // A part was clicked once.
    // sceneScriptView:didSelectScriptPart:
    virtual void sceneScriptViewDidSelectScriptPart(SceneScriptViewController *controller,
                                                    const QString &scriptPartUUID)
    {
        (void)controller;
        (void)scriptPartUUID;
    }
    // A part was double-clicked: the host edits it.
    // sceneScriptView:wantsToEditScriptPart:
    virtual void sceneScriptViewWantsToEditScriptPart(SceneScriptViewController *controller,
                                                      const std::shared_ptr<ScriptPart> &scriptPart)
    {
        (void)controller;
        (void)scriptPart;
    }
};
