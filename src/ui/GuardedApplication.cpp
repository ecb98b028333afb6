/*
 * Catches exceptions that escape event delivery and reports them through Alerts::errorAlert, with
 * a place built from the receiver and the event.
 */
#include "ui/GuardedApplication.h"

#include "ui/Alerts.h"

#include <QEvent>
#include <QMetaEnum>
#include <stdexcept>

namespace {
// "Application, QPushButton cmdSave - MouseButtonPress": the receiver's class and name, then the event.
QString whereOf(const QObject *receiver, const QEvent *event)
{
    QString where = QStringLiteral("Application, ");
    if (receiver) {
        where += QString::fromLatin1(receiver->metaObject()->className());
        if (!receiver->objectName().isEmpty())
            where += QLatin1Char(' ') + receiver->objectName();
    }
    if (event) {
        // valueToKey() returns null for a type without a name in the enum, such as one registered
        // at run time; type 1001 then reads "event 1001".
        const char *type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
        where += QStringLiteral(" - ") +
                 (type ? QString::fromLatin1(type) : QStringLiteral("event %1").arg(int(event->type())));
    }
    return where;
}
} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        Alerts::errorAlert(whereOf(receiver, event), error);
    } catch (...) {
        // errorAlert needs a std::exception, so anything else thrown is replaced by a
        // runtime_error.
        Alerts::errorAlert(whereOf(receiver, event), std::runtime_error("an exception of an unknown kind"));
    }
    // After a failure the event is reported as not handled.
    return false;
}
