#pragma once

#include <QString>
#include <QStringList>
#include <exception>

class QWidget;

// The alerts the production document shows, run through the modal runner.
namespace DocumentAlerts {
// A system alert with one "Ok" button.
void systemAlert(const QString &message, const QString &informativeText, bool critical,
                 QWidget *parent = nullptr);
// The application's modal alert: returns the number of the clicked button, 1 for the first.
int alert(const QString &name, const QString &title, const QString &message, const QStringList &buttons,
          int defaultButton = 1, bool critical = false, QWidget *parent = nullptr);
// The "Error" alert of a failed action: where it failed ("Document, windowWillClose - step 1"), then the
// exception's name and reason.
void errorAlert(const QString &where, const std::exception &error);
} // namespace DocumentAlerts
