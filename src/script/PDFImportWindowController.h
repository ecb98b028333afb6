#pragma once

#include "platform/appkit/WindowController.h"

#include <functional>

class QDialog;
class QLineEdit;
class QPushButton;

// The options of a PDF import, as a sheet on the revisions window: the page to start reading from and the
// password of a locked PDF. The sheet ends with the starting page as its code, or 0 when cancelled.
class PDFImportWindowController : public WindowController {
    Q_OBJECT
public:
    explicit PDFImportWindowController(const QString &windowNibName, QObject *parent = nullptr);

    // Shows the sheet on `parentWindow`; `completion` receives its code.
    void beginSheetForWindow(QWidget *parentWindow, std::function<void(int)> completion);

    void proceed(QObject *sender);
    void cancel(QObject *sender);

    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;
    QLineEdit *tfPage = nullptr;
    QLineEdit *tfPassword = nullptr;

protected:
    QWidget *loadWindow() override;

private:
    QDialog *dialog_ = nullptr;
};
