#include "breakdown/ActorsWindowController.h"

ActorsWindowController::ActorsWindowController(QObject *parent)
    : MinimalWindowController(QStringLiteral("actorsWindowController"), QStringLiteral("Actors"), nullptr,
                              parent)
{
}
