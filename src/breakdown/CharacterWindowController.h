#pragma once

#include "ui/MinimalWindowController.h"

class CharacterViewController;

// The window of one character (storyboard "Character"); its content is a CharacterViewController.
class CharacterWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    explicit CharacterWindowController(QObject *parent = nullptr);

    CharacterViewController *characterViewController() const;
    QString characterUUID() const { return characterUUID_; }
    void setCharacterUUID(const QString &uuid) { characterUUID_ = uuid; }

private:
    QString characterUUID_;
};
