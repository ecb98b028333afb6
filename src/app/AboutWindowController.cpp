/*
 * Builds the About dialog, fills it and runs it modally. loadWindow makes the dialog with its
 * labels, windowDidLoad writes the version and the stored status into them, and runModal copies
 * those texts into the request it gives the ModalRunner. The running_ flag is shared by runModal
 * and windowWillClose, so closing the window during the run ends the run with 0.
 */
#include "app/AboutWindowController.h"

#include "platform/appkit/Localized.h"
#include "platform/appkit/ModalRunner.h"
#include "platform/appkit/UserDefaults.h"
#include "platform/data/Constants.h"
#include "platform/util/Version.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

AboutWindowController::AboutWindowController(QObject *parent)
    : WindowController(QStringLiteral("AboutWindowController"), parent)
{
}

QDialog *AboutWindowController::dialog()
{
    // The cast is unchecked and relies on loadWindow returning a QDialog.
    return static_cast<QDialog *>(window());
}

QWidget *AboutWindowController::loadWindow()
{
    auto *dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("AboutWindowController"));
    dialog->setWindowTitle(localized(QStringLiteral("About Korvane")));
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(48, 28, 48, 28);
    layout->setSpacing(8);
    auto *name = new QLabel(applicationName(), dialog);
    name->setObjectName(QStringLiteral("lblName"));
    QFont font = name->font();
    // Scaled from the label's own font, so the name follows the desktop's text size: 10 points
    // become 16.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    name->setFont(font);
    lblVersion = new QLabel(dialog);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblStatus = new QLabel(dialog);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    for (QLabel *label : {name, lblVersion, lblStatus}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // Wide enough for its title bar to read whole.
    dialog->setMinimumSize(380, 200);
    return dialog;
}

void AboutWindowController::windowDidLoad()
{
    lblVersion->setText(applicationVersion());
    lblStatus->setText(statusText(UserDefaults::standard().stringForKey(QNBKorvaneUserStatus)));
}

QString AboutWindowController::statusText(const QString &status)
{
    // The stored word ("CUSTOMER", "TRAINED", "CERTIFIED") read as a sentence.
    const QString word = status.trimmed();
    // A blank status leaves the label empty instead of showing "Certification:" with nothing after
    // it.
    if (word.isEmpty())
        return {};
    return localized(QStringLiteral("Certification: %1")).arg(word.left(1).toUpper() + word.mid(1).toLower());
}

int AboutWindowController::runModal()
{
    ModalRequest request;
    request.name = windowNibName();
    // The label pointers are null until loadWindow has run, so dialog() is called before their
    // texts are read.
    request.title = dialog()->windowTitle();
    request.message = lblVersion->text() + QLatin1Char('\n') + lblStatus->text();
    running_ = true;
    const int response = ModalRunner::current().runModal(dialog(), request);
    running_ = false;
    return response;
}

void AboutWindowController::windowWillClose()
{
    // Any editing ends with the window, and so does its modal run.
    dialog()->setFocus();
    if (running_)
        dialog()->done(0);
}
