#pragma once

#include "ui/MinimalWindowController.h"

// The production's cast or the saved actors of the master database (storyboard "Actors").
class ActorsWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    explicit ActorsWindowController(QObject *parent = nullptr);
};
