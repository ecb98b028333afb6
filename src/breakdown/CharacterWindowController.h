#pragma once

#include "platform/appkit/WindowController.h"

class CharacterViewController;

// The window of one character (storyboard "Character"); its content is a CharacterViewController.
class CharacterWindowController : public WindowController {
    Q_OBJECT
public:
    explicit CharacterWindowController(QObject *parent = nullptr);

    CharacterViewController *characterViewController() const { return content_; }
    // The character the window was opened for; stepping to another one inside the window keeps it.
    QString characterUUID() const { return characterUUID_; }
    void setCharacterUUID(const QString &uuid) { characterUUID_ = uuid; }
    QString guardName() const override { return QStringLiteral("Character Window"); }

protected:
    QWidget *loadWindow() override;
    void windowWillClose() override;

private:
    CharacterViewController *content_;
    QString characterUUID_;
};
