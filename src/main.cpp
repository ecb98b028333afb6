#include "app/AppController.h"
#include "app/DocumentController.h"
#include "platform/util/Version.h"
#include "ui/GuardedApplication.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(applicationName());
    QApplication::setOrganizationName(applicationName());
    QApplication::setApplicationVersion(applicationVersion());
    // The desktop finds the app's entry, and so its name and icon, by this name (korvane.desktop).
    QGuiApplication::setDesktopFileName(QStringLiteral("korvane"));

    // korvane [FILE...]: the production files to open once start-up is done (the desktop entry passes the
    // files the user opened with it). Paths are taken as given against this working folder.
    QCommandLineParser parser;
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "%s\nUsage: korvane [FILE...]\n", qPrintable(parser.errorText()));
        return 2;
    }
    QStringList files;
    for (const QString &path : parser.positionalArguments())
        files << QFileInfo(path).absoluteFilePath();

    // The login and progress windows come and go before the main window shows; none of them ends the run.
    QApplication::setQuitOnLastWindowClosed(false);

    AppController controller;
    DocumentController::sharedDocumentController().installInApplication(&controller);
    QTimer::singleShot(0, &controller, [&controller, files] {
        controller.applicationDidFinishLaunching();
        if (controller.hasTerminated())
            return;
        controller.menuWindow()->show();
        QApplication::setQuitOnLastWindowClosed(true);
        controller.applicationOpenFiles(files);
    });
    return app.exec();
}
