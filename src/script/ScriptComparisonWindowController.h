#pragma once

// A scene's current script text beside the text of the version it replaced, the paragraphs without an equal
// in the other version in red; steps through a list of scenes. Run modally by its opener, which closes it.

#include "platform/appkit/WindowController.h"

#include <QString>
#include <QStringList>

#include <memory>

class Production;
class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class SceneScriptViewController;

class ScriptComparisonWindowController : public WindowController {
    Q_OBJECT
public:
    // initWithWindowNibName:production:withScenes:startWithSceneUUID:
    // The window loads on first use.
    ScriptComparisonWindowController(const QString &windowNibName, std::shared_ptr<Production> production,
                                     const QStringList &scenes, const QString &startWithSceneUUID);
    ~ScriptComparisonWindowController() override;

    // Its failures are named after the window it shows in.
    QString guardName() const override { return QStringLiteral("Script Changes"); }

    QString currentSceneUUID() const { return currentSceneUUID_; }
    SceneScriptViewController *currentScriptViewController() const { return current_.get(); }
    SceneScriptViewController *previousScriptViewController() const { return previous_.get(); }

    // Runs the window modally through the modal runner; its close button ends the run and leaves the window
    // to the caller.
    int runModal();

    void refreshView();
    void configureButtons();
    // prev:
    void prev(QObject *sender);
    void next(QObject *sender);

    QLabel *lblScene = nullptr;
    QLabel *lblCurrentVersion = nullptr;
    QLabel *lblPreviousVersion = nullptr;
    QScrollArea *scrCurrentVersion = nullptr;
    QScrollArea *scrPreviousVersion = nullptr;
    QPushButton *cmdPrevious = nullptr;
    QPushButton *cmdNext = nullptr;
    QLabel *lblHasMultipleStrips = nullptr;

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    bool windowShouldClose() override;

private:
    void step(int by);

    QStringList scenes_;
    std::shared_ptr<Production> production_;
    QString currentSceneUUID_;
    std::unique_ptr<SceneScriptViewController> current_;
    std::unique_ptr<SceneScriptViewController> previous_;
    QDialog *dialog_ = nullptr;
};
