#include "app/Version.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(applicationName());
    QApplication::setOrganizationName(applicationName());
    QApplication::setApplicationVersion(applicationVersion());

    QMainWindow window;
    window.setWindowTitle(applicationName());
    window.menuBar()->addMenu(QObject::tr("&File"));
    window.resize(800, 500);
    window.show();
    return app.exec();
}
