#pragma once

#include <QStringList>

class QWidget;

// Chooses the menu item at the end of `path` of visible texts ("Production", "Scenes List") in `window`'s
// menu bar with the mouse, as the user does: a click on the menu's title in the bar, the pointer rested on
// each submenu (a click opens it when it does not open by itself), then a click on the item. Fails the test
// when the item is missing or disabled.
void chooseFromMenuBar(QWidget *window, const QStringList &path);
