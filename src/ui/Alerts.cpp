/*
 * Shows the application's alerts through AlertWindowController::runAlert, with the titles and
 * messages passed through localized() first. systemAlert calls it directly; the other functions
 * reach it through alert. Static initialisation also makes errorAlert the error reporter of
 * WindowController.
 */
#include "ui/Alerts.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "ui/AlertWindowController.h"

#include "platform/appkit/WindowController.h"
#include "platform/data/Database.h"
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QUrl>

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

void Alerts::systemAlert(const QString &message, const QString &informativeText, bool critical)
{
    AlertWindowController::runAlert(QStringLiteral("systemAlert"), localized(message),
                                    localized(informativeText), localized(QStringLiteral("Ok")), {}, {}, 1, 1,
                                    critical);
}

int Alerts::alert(const QString &name, const QString &title, const QString &message,
                  const QStringList &buttons, int defaultButton, bool critical)
{
    // A button missing from the list gets an empty caption: with {"OK"}, caption(0) has text while
    // caption(1) and caption(2) are empty. Entries after the third are ignored.
    const auto caption = [&buttons](int i) {
        return i < buttons.size() ? localized(buttons.at(i)) : QString();
    };
    return AlertWindowController::runAlert(name, localized(title), localized(message), caption(0), caption(1),
                                           caption(2), defaultButton, 1, critical);
}

int Alerts::messageOnly(const QString &title, const QString &message)
{
    return alert(AlertWindowController::messageOnly, title, message, {QStringLiteral("OK")});
}

void Alerts::errorAlert(const QString &where, const std::exception &error, const QString &advice)
{
    // A change the file took no part of, for a reason the user can wait out: said as such, not as a fault.
    if (const auto *refused = dynamic_cast<const WritesRefused *>(&error)) {
        messageOnly(refused->title(), refused->message());
        return;
    }
    // The exception's class as written in the code ("DatabaseError"), not as the compiler encodes it.
    int status = 0;
    // The demangler allocates its result with malloc, so it must go to std::free. On failure the
    // result is null, the raw type name is used instead, and freeing null does nothing.
    char *demangled = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
    const QString name = QString::fromUtf8(status == 0 && demangled ? demangled : typeid(error).name());
    std::free(demangled);
    // One arg() call with three texts fills the markers in a single pass, so a "%2" inside `where`
    // stays as written; chained calls would replace it.
    QString message =
        QStringLiteral("%1\n\nname:%2\nreason:%3").arg(where, name, QString::fromUtf8(error.what()));
    if (!advice.isEmpty())
        message += QStringLiteral("\n\n") + localized(advice);
    alert(AlertWindowController::messageOnly, QStringLiteral("Error"), message, {QStringLiteral("OK")});
}

void Alerts::showFileWithDesktop(const QString &path)
{
    // The path is captured by value because this function returns before the 250 ms are up. With
    // qApp as context, the callback is dropped if the application object is destroyed first.
    QTimer::singleShot(250, qApp, [path] {
        ModalRequest request;
        request.kind = ModalRequest::Kind::OpenUrl;
        request.name = QStringLiteral("OpenUrl");
        request.url = QUrl::fromLocalFile(path);
        if (ModalRunner::current().openUrl(request))
            return;
        alert(AlertWindowController::messageOnly, QStringLiteral("FILENOTSHOWNTITLE"),
              localized(QStringLiteral("FILENOTSHOWN")).arg(QDir::toNativeSeparators(path)),
              {QStringLiteral("OK")});
    });
}
namespace {
// A window's own guard shows its failures through the "Error" alert.
const bool windowErrorsShown = [] {
    // The constant exists only so that its initialiser runs this registration.
    WindowController::setErrorReporter(
        [](const QString &where, const std::exception &error) { Alerts::errorAlert(where, error); });
    return true;
}();
} // namespace
