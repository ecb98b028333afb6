#pragma once

#include <QString>
#include <functional>

class WindowController;

// The windows a storyboard would hold, by (storyboard, controller identifier): each pair names a factory that
// makes the window controller ("Characters", "charactersWindowController" ...). Openers instantiate through
// it, so one table says which class every named window is.
namespace WindowFactoryTable {
using Factory = std::function<WindowController *()>;
// Adds or replaces the factory of a pair.
void registerFactory(const QString &storyboard, const QString &identifier, Factory factory);
// The factory of a pair; empty when none is registered.
Factory factory(const QString &storyboard, const QString &identifier);
// instantiateControllerWithIdentifier:
// A new controller of that pair, or null when the pair is unknown.
WindowController *instantiateController(const QString &storyboard, const QString &identifier);
} // namespace WindowFactoryTable
