#pragma once

#include "platform/appkit/PrintInfo.h"

#include <QString>

class PdfBook;
class Production;
class QWidget;
class ReportView;

// A report's margins in points, in the order the reports give them.
struct ReportMargins {
    qreal top = 0;
    qreal bottom = 0;
    qreal left = 0;
    qreal right = 0;
};

// The one way a report is printed.
//
// A job with the print panel: make a ReportPrintPath for the production and the report's margins, make the
// report view with its printInfo(), then print() it. While the path lives the application's shared page
// set-up is the job's: the shared one with the paper of the production's paper-size setting (QXPaperSize) and
// the report's margins, spooled through the panel (never saved, without a panel, into a file an earlier job
// was sent to). When the path goes the shared set-up is put back as it was; a report whose paper and margins
// are to stay for whatever prints next says so with SharedSetUp::KeepsReportPage (the rest is put back).
//
//     ReportPrintPath path(*production, {20, 10, 35, 35});
//     ReportCoverage report(production, scene, path.printInfo());
//     path.print(window(), report, title);
//
// A job into a PDF file (no panel, the shared set-up untouched): fileSetUp() gives the set-up to make the
// view with, writeFile() writes it.
//
// A cancelled panel prints nothing and is no failure. A job that fails throws std::runtime_error naming the
// job and the reason: the command's guard shows it in the "Error" alert.
class ReportPrintPath {
public:
    // What the shared page set-up holds once the job is over.
    enum class SharedSetUp {
        // Everything as it was before the job.
        PutBack,
        // The report's paper and margins; the rest (where jobs go, the printer) as it was.
        KeepsReportPage,
    };

    ReportPrintPath(Production &production, ReportMargins margins, SharedSetUp after = SharedSetUp::PutBack);
    ~ReportPrintPath();
    ReportPrintPath(const ReportPrintPath &) = delete;
    ReportPrintPath &operator=(const ReportPrintPath &) = delete;

    // The job's page set-up, the report view is made with it.
    const PrintInfo &printInfo() const { return printInfo_; }

    // Runs the print panel as a sheet of `window`, then the job; the panel proposes `jobTitle` as the name of
    // a file the user prints to. When the panel is over the window is brought forward again, unless
    // `bringsWindowForward` is false. True when it printed, false when the panel was cancelled.
    bool print(QWidget *window, ReportView &view, const QString &jobTitle, bool bringsWindowForward = true);

    // A fresh page set-up saving into the PDF file at `path`, with the paper of the production's setting and
    // `margins`.
    static PrintInfo fileSetUp(Production &production, ReportMargins margins, const QString &path);
    // Writes `view` into the file of `setUp` (a set-up from fileSetUp(), whose margins may have been changed
    // since); `what` names the job in the failure.
    static void writeFile(ReportView &view, const PrintInfo &setUp, const QString &what);
    // Draws the pages of `view` (made with `setUp`) after those already in `book`: one page of a report
    // printed page by page into one file; `what` names the page in the failure.
    static void appendTo(PdfBook &book, ReportView &view, const PrintInfo &setUp, const QString &what);

private:
    PrintInfo kept_;
    PrintInfo printInfo_;
    SharedSetUp after_;
};
