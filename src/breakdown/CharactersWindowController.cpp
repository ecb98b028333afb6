#include "breakdown/CharactersWindowController.h"

CharactersWindowController::CharactersWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("charactersWindowController"), QStringLiteral("Characters"),
                              nullptr, parent)
{
}
