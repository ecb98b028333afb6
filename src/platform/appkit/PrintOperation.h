#pragma once

#include "platform/appkit/PrintInfo.h"

#include <QMetaType>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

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
    [[nodiscard]] static bool writePdf(ReportView &view, const PrintInfo &printInfo, const QString &path,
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

// A PDF file written in one pass: report views drawn one after another by one writer, each view's pages after
// the last one's, each with its own page set-up's margins and scaling on the book's paper. The file is the
// one the views' pages printed one by one and merged would give. It is held in memory and goes into place
// only when written whole.
class PdfBook {
public:
    // The book's paper is that of `paper`; `title` names the document.
    explicit PdfBook(const PrintInfo &paper, const QString &title = {});
    ~PdfBook();
    PdfBook(const PdfBook &) = delete;
    PdfBook &operator=(const PdfBook &) = delete;

    // Draws every page of `view` made with `printInfo` (the book's paper). False with the reason, the book
    // then being of no further use, when the view has no pages, its pages changed while drawn or the
    // writer takes no more.
    bool append(ReportView &view, const PrintInfo &printInfo, QString *error = nullptr);
    int pageCount() const { return pages_; }
    // Ends the book and writes it to `path` through a temporary file moved into place when complete.
    [[nodiscard]] bool write(const QString &path, QString *error = nullptr);

    // Whether the book embeds the JPEGs its views draw as PdfJpeg byte for byte (off by default; set it
    // before the first append). They are put in place once the book is ended, before the file is written;
    // when that cannot be done the book writes nothing and says so (embeddingFailed()), and the job is run
    // again without.
    void setEmbedsJpegs(bool embeds) { embedsJpegs_ = embeds; }
    bool embeddingFailed() const { return embeddingFailed_; }

private:
    bool fail(const QString &reason, QString *error);

    struct Impl;
    std::unique_ptr<Impl> d;
    int pages_ = 0;
    bool embedsJpegs_ = false;
    bool embeddingFailed_ = false;
};

Q_DECLARE_METATYPE(QPrinter *)
