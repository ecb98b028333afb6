#pragma once

#include "platform/appkit/PrintInfo.h"

#include <QMetaType>
#include <QPrinter>
#include <QString>
#include <functional>

class QWidget;
class ReportView;

// Runs a report view as a print job: into the PDF file of a print information that saves to a file, or to a
// printer, with or without the print panel. The view draws the job's pages in one pass over its layout
// (ReportView::printPages), a new sheet at each page break. The outcome is reported as it was: a cancelled
// panel prints nothing and says so, a file that could not be written is a failure.
//
// The print panel runs through ModalRunner; its request carries the printer under extra["printer"]
// (a QPrinter *), so a scripted answer can send the job to a file.
class PrintOperation {
public:
    enum class Result { NotRun, Printed, Cancelled, Failed };

    PrintOperation(ReportView &view, const PrintInfo &printInfo);

    const PrintInfo &printInfo() const { return printInfo_; }
    bool showsPrintPanel() const { return showsPrintPanel_; }
    // Whether a job to a printer first shows the print panel (on by default; a job to a file never does).
    void setShowsPrintPanel(bool shows) { showsPrintPanel_ = shows; }
    QString jobTitle() const { return jobTitle_; }
    void setJobTitle(const QString &title) { jobTitle_ = title; }

    // Runs the job to its end. True when it printed.
    bool runOperation();
    // Runs the job with the print panel attached to `window`; `completion` receives whether it printed.
    void runOperationModalForWindow(QWidget *window, const std::function<void(bool printed)> &completion);

    Result result() const { return result_; }
    QString errorString() const { return error_; }
    int pagesPrinted() const { return pagesPrinted_; }

    // Writes `view` as a PDF file at `path` with the page set-up of `printInfo`; false with the reason on
    // failure.
    static bool writePdf(ReportView &view, const PrintInfo &printInfo, const QString &path,
                         QString *error = nullptr);

private:
    bool run(QWidget *window);
    bool runToFile();
    bool runToPrinter(QWidget *window);
    bool fail(const QString &error);

    ReportView &view_;
    PrintInfo printInfo_;
    bool showsPrintPanel_ = true;
    QString jobTitle_;
    Result result_ = Result::NotRun;
    QString error_;
    int pagesPrinted_ = 0;
};

Q_DECLARE_METATYPE(QPrinter *)
