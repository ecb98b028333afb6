#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>
#include <memory>

class Document;
class QLabel;
class QLineEdit;
class QTextEdit;
class Scene;

// The window of one scene or wish-list scene. For now it shows the scene's number, heading and script; the
// scene's editing, notes, breakdown, shots and attachments come with the window's own work.
class SceneWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:isWishList:document:
    SceneWindowController(const QString &windowNibName, bool isWishList, Document *document);
    ~SceneWindowController() override;

    // Gives back the scene shown before, holds the new one and shows it; the same scene again refreshes it.
    void setScene(const std::shared_ptr<Scene> &scene);
    std::shared_ptr<Scene> scene() const { return scene_; }
    bool isWishList() const { return isWishList_; }

    QLineEdit *tfSceneNumber = nullptr;
    QLineEdit *tfHeading = nullptr;
    QTextEdit *txtScript = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    void releaseScene();

    bool isWishList_;
    QPointer<Document> document_;
    std::shared_ptr<Scene> scene_;
};
