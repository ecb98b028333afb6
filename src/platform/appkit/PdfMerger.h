#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

// Gathers the pages of PDF files, in the order appended, into one new PDF. Each file is read in full when
// appended, so it may be removed at once. The output is written to a temporary file beside the target and
// moved into place only when complete: a failed write leaves no partial file under the target's name.
class PdfMerger {
public:
    PdfMerger();
    ~PdfMerger();
    PdfMerger(const PdfMerger &) = delete;
    PdfMerger &operator=(const PdfMerger &) = delete;

    // Appends every page of the PDF at `path`. A file that cannot be read as a PDF adds nothing and returns
    // false, with the reason in `error` when given.
    bool appendFile(const QString &path, QString *error = nullptr);
    // The same for a PDF held in memory; `description` names it in error messages.
    bool appendData(const QByteArray &pdf, const QString &description, QString *error = nullptr);
    int pageCount() const;

    // Writes the gathered pages (none is a valid, empty document) to `path`. False, with the reason, when the
    // file cannot be written.
    [[nodiscard]] bool write(const QString &path, QString *error = nullptr);
    // The gathered pages as PDF bytes; empty on failure.
    QByteArray data(QString *error = nullptr);

    // Merges `inputs` in order into `output`. Every input must be a readable PDF: on the first that is not,
    // nothing is written and false returned with the reason.
    static bool mergeFiles(const QStringList &inputs, const QString &output, QString *error = nullptr);

    // Sets every page of `pdf` to `size` points (origin 0, 0), moving the content so that what was drawn at
    // the old page's top left stays at the new page's top left. For pages written by a writer that rounds
    // page sizes to whole points.
    static bool setPageSize(QByteArray &pdf, const QSizeF &size, QString *error = nullptr);

    // Writes `data` to `path` through a temporary file moved into place when complete.
    [[nodiscard]] static bool writeFileAtomically(const QString &path, const QByteArray &data,
                                                  QString *error = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
