#pragma once

#include "platform/appkit/WindowController.h"

#include <QPointer>

class Document;
class MainWindow;

// The controller of a production's main window (nib "Document"). The document is the window's delegate: it
// fills the window, answers whether it may close and runs the ordered closing.
class MainWindowController : public WindowController {
    Q_OBJECT
public:
    explicit MainWindowController(Document *document);

    MainWindow *mainWindow();
    Document *productionDocument() const { return document_; }

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    bool windowShouldClose() override;
    void windowWillClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<Document> document_;
};
