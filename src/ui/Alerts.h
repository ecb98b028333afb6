#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <utility>

// The alerts the production document shows: modal alert windows run through the modal runner. Texts are keys
// of the strings table or English texts that read as themselves.
namespace Alerts {
// A critical (or plain) message with the one button "Ok", as the desktop's own alerts show it.
void systemAlert(const QString &message, const QString &informativeText, bool critical);
// The application's modal alert (up to three buttons): returns the number of the clicked button, 1 for the
// first.
int alert(const QString &name, const QString &title, const QString &message, const QStringList &buttons,
          int defaultButton = 1, bool critical = false);
// A message-only alert with "OK"; both texts go through the localised strings.
int messageOnly(const QString &title, const QString &message);
// Hands a file the app wrote for the user to read (a report, a list) to the desktop's viewer for its kind, a
// moment after the current event. When no application is set up to show that kind of file, or the desktop
// refuses it, the user is told where the file was saved, so it can be opened from there. The file stays where
// it is: it is never removed after the hand-over.
void showFileWithDesktop(const QString &path);
// The "Error" alert of a failed action: where it failed ("Document, windowWillClose - step 1"), then the
// exception's name and reason, then what the user can do about it, when that is known.
void errorAlert(const QString &where, const std::exception &error, const QString &advice = {});

// The one guard of every entry from the event loop into work that can reach the database or a file (a slot,
// a timer, a queued call, a window load, a data-source call): runs the work; an exception ends it and shows
// the "Error" alert naming where it happened ("Window, operation - step"), and the application carries on.
// Returns whether the work finished.
template <typename Work> bool guarded(const QString &where, Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const std::exception &error) {
        errorAlert(where, error);
        return false;
    }
}
} // namespace Alerts
