#pragma once

#include "ui/MinimalWindowController.h"

// The production's characters list (storyboard "Characters").
class CharactersWindowController : public MinimalWindowController {
    Q_OBJECT
public:
    explicit CharactersWindowController(QObject *parent = nullptr);
};
