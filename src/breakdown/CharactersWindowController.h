/*
 * Declares the controller that creates the characters list, shows it in a window and clears it
 * when that window closes.
 */
#pragma once

#include "platform/appkit/WindowController.h"

class CharactersViewController;

// The characters window (storyboard "Characters"); its content is a CharactersViewController.
class CharactersWindowController : public WindowController {
    Q_OBJECT
public:
    explicit CharactersWindowController(QObject *parent = nullptr);
    CharactersViewController *contentViewController() const { return content_; }
    QString guardName() const override { return QStringLiteral("Characters"); }

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    // Created in the constructor with this controller as its parent.
    CharactersViewController *content_;
};
