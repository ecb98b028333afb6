#pragma once

#include "platform/appkit/WindowController.h"

#include <memory>

class ProductionDocument;
class QDialog;
class ReportStylesViewController;

// The window of the report layout designer (storyboard "ReportStyles"): a production's layouts, attached to
// its document, or the master list, run modally until it closes.
class ReportStylesWindowController : public WindowController {
    Q_OBJECT
public:
    explicit ReportStylesWindowController(QObject *parent = nullptr);

    ReportStylesViewController *contentViewController() const { return content_; }
    QDialog *dialog();

    // "%@ - %@": the production file's name without its extension, then the window's label.
    static QString windowTitleForDocumentDisplayName(const QString &baseFileName);
    // The production's designer (setManagingMasterReportStyles: NO) on the document, titled after its file.
    void setProductionDocument(ProductionDocument *document);
    // setManagingMasterReportStyles: on the designer.
    void setManagingMasterReportStyles(bool master);
    // Runs the window modally until it is asked to close; returns the run's result.
    int runModal();

protected:
    QWidget *loadWindow() override;
    void windowDidLoad() override;
    bool windowShouldClose() override;
    void windowWillClose() override;

private:
    ReportStylesViewController *content_;
    bool runningModally_ = false;
};
