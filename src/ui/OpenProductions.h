#pragma once

#include <QString>

#include <functional>

// Which production files are open in a window of the app, for code below the app that is about to put another
// file in a production's place (a restored backup, a downloaded copy): an open production keeps writing to
// the file it opened, so a file put in its place would lose every change made from then on. The app's
// document controller answers; with no app (no lookup set) nothing is open.
namespace OpenProductions {

void setLookup(std::function<bool(const QString &path)> lookup);
bool isOpen(const QString &path);

} // namespace OpenProductions
