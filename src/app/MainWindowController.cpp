/*
 * Passes the main window's loading, closing and activation on to the document. The document is
 * held through a QPointer, which reads as null once it is destroyed, so each hook tests it first.
 */
#include "app/MainWindowController.h"

#include "app/Document.h"
#include "app/MainWindow.h"
#include "ui/Alerts.h"

#include <QEvent>

MainWindowController::MainWindowController(Document *document)
    : WindowController(QStringLiteral("Document")), document_(document)
{
}

// The cast relies on loadWindow() creating a MainWindow.
MainWindow *MainWindowController::mainWindow()
{
    return static_cast<MainWindow *>(window());
}

QWidget *MainWindowController::loadWindow()
{
    return new MainWindow;
}

void MainWindowController::windowDidLoad()
{
    if (document_)
        Alerts::guarded(QStringLiteral("Document, windowControllerDidLoadNib"),
                        [this] { document_->windowControllerDidLoadNib(this); });
}

bool MainWindowController::windowShouldClose()
{
    // Without a document nothing can object, so the window may close.
    return !document_ || document_->windowShouldClose();
}

void MainWindowController::windowWillClose()
{
    if (document_)
        document_->windowWillClose();
}

bool MainWindowController::eventFilter(QObject *watched, QEvent *event)
{
    // The menus follow the key window.
    if (watched == window() && event->type() == QEvent::WindowActivate && document_)
        document_->windowDidBecomeKey();
    // The event is only observed, so the base class still gets it.
    return WindowController::eventFilter(watched, event);
}
