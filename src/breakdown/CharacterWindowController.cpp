#include "breakdown/CharacterWindowController.h"

#include "breakdown/CharacterViewController.h"

CharacterWindowController::CharacterWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("characterWindowController"), QStringLiteral("Character"),
                              new CharacterViewController, parent)
{
}

CharacterViewController *CharacterWindowController::characterViewController() const
{
    return static_cast<CharacterViewController *>(contentViewController());
}
