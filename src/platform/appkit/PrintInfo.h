#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <optional>

// Page set-up of a print job: paper size and margins in points (1/72 inch), orientation, the printer, and
// where the job goes (a printer, or a file it is saved to). A value: copies are independent of each other and
// of the shared one.
//
// The paper size is the sheet as the report sees it, so in landscape the width is the larger side; changing
// the orientation turns the paper.
class PrintInfo {
public:
    enum class Orientation { Portrait, Landscape };
    // Where the job goes: spooled to a printer, or saved into the file at savingPath().
    enum class JobDisposition { Spool, Save };

    // US Letter, 612 x 792 points.
    static QSizeF letterPaperSize() { return {612.0, 792.0}; }
    // A4 as the reports print it, 595.44 x 841.68 points.
    static QSizeF a4PaperSize() { return {595.44, 841.68}; }
    // The paper of a production's paper-size setting: "LETTER" is US Letter, any other value (none included)
    // A4.
    static QSizeF paperSizeForSetting(const QString &value);

    // A4 portrait, margins 90 top and bottom and 72 left and right, to the default printer.
    PrintInfo();

    // The application's shared page set-up: whatever a command sets on it stays for the next one.
    static PrintInfo &shared();
    static void setShared(const PrintInfo &info);
    // A fresh page set-up (not the shared one) for a job that saves into the file at `path`.
    static PrintInfo savingTo(const QString &path);

    QSizeF paperSize() const { return paperSize_; }
    // Sets the sheet size; the orientation follows its shape (wider than high is landscape).
    void setPaperSize(const QSizeF &size);
    void setPaperSizeForSetting(const QString &value) { setPaperSize(paperSizeForSetting(value)); }

    qreal topMargin() const { return top_; }
    qreal bottomMargin() const { return bottom_; }
    qreal leftMargin() const { return left_; }
    qreal rightMargin() const { return right_; }
    void setTopMargin(qreal margin) { top_ = margin; }
    void setBottomMargin(qreal margin) { bottom_ = margin; }
    void setLeftMargin(qreal margin) { left_ = margin; }
    void setRightMargin(qreal margin) { right_ = margin; }
    void setMargins(qreal top, qreal bottom, qreal left, qreal right);
    QMarginsF margins() const { return {left_, top_, right_, bottom_}; }
    // The paper less the margins, in the page's own coordinates (origin top left, y down).
    QRectF imageableRect() const;

    Orientation orientation() const { return orientation_; }
    // Turns the paper when the orientation changes.
    void setOrientation(Orientation orientation);

    qreal scalingFactor() const { return scaling_; }
    void setScalingFactor(qreal factor) { scaling_ = factor; }

    // The printer's name; empty for the system's default printer.
    QString printerName() const { return printerName_; }
    void setPrinterName(const QString &name) { printerName_ = name; }

    JobDisposition jobDisposition() const { return disposition_; }
    void setJobDisposition(JobDisposition disposition) { disposition_ = disposition; }
    QString savingPath() const { return savingPath_; }
    void setSavingPath(const QString &path) { savingPath_ = path; }

    // The paper as a page size in points, matched exactly (no rounding to a standard size) or, for printers,
    // to the nearest standard size so the printer is asked for paper it knows.
    QPageSize pageSize(QPageSize::SizeMatchPolicy policy = QPageSize::ExactMatch) const;
    // The page layout of the whole sheet (no margins: reports draw their margins themselves).
    QPageLayout pageLayout(QPageSize::SizeMatchPolicy policy = QPageSize::ExactMatch) const;

    // The set-up as bytes, for keeping printer settings; fromArchive reads them back (nothing for bytes that
    // are not such an archive).
    QByteArray archive() const;
    static std::optional<PrintInfo> fromArchive(const QByteArray &data);

    bool operator==(const PrintInfo &other) const = default;

private:
    QSizeF paperSize_ = a4PaperSize();
    qreal top_ = 90.0;
    qreal bottom_ = 90.0;
    qreal left_ = 72.0;
    qreal right_ = 72.0;
    Orientation orientation_ = Orientation::Portrait;
    qreal scaling_ = 1.0;
    QString printerName_;
    JobDisposition disposition_ = JobDisposition::Spool;
    QString savingPath_;
};
