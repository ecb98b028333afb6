#include "app/AppController.h"
#include "app/DocumentController.h"
#include "app/Version.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationName());
    QApplication::setOrganizationName(applicationName());
    QApplication::setApplicationVersion(applicationVersion());
    // The login and progress windows come and go before the main window shows; none of them ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    AppController controller;
    DocumentController::sharedDocumentController().installInApplication(&controller);
    QTimer::singleShot(0, &controller, [&controller] {
        controller.applicationDidFinishLaunching();
        if (controller.hasTerminated())
            return;
        controller.menuWindow()->show();
        QApplication::setQuitOnLastWindowClosed(true);
    });
    return app.exec();
}
