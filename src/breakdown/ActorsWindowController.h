#pragma once

#include "platform/appkit/WindowController.h"

class ActorsViewController;
class QDialog;

// The actors window (storyboard "Actors"): the production's actors, the saved actors, or a picker of an
// actor; its content is an ActorsViewController.
class ActorsWindowController : public WindowController {
    Q_OBJECT
public:
    explicit ActorsWindowController(QObject *parent = nullptr);

    ActorsViewController *contentViewController() const { return content_; }
    QString guardName() const override { return QStringLiteral("Actors"); }
    QDialog *dialog();
    // Runs the window modally until it closes (the saved actors, a picker).
    int runModal();

protected:
    QWidget *loadWindow() override;
    // A picker's close button tells the picker's delegate, which closes the window itself.
    bool windowShouldClose() override;
    void windowWillClose() override;

private:
    ActorsViewController *content_;
    bool runningModally_ = false;
};
