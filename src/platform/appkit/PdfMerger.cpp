#include "platform/appkit/PdfMerger.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QByteArray writeToMemory(QPDF &pdf)
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 4);
}

} // namespace

struct PdfMerger::Impl {
    QPDF output;
    int pages = 0;
};

PdfMerger::PdfMerger() : d(std::make_unique<Impl>())
{
    d->output.setSuppressWarnings(true);
    d->output.emptyPDF();
}

PdfMerger::~PdfMerger() = default;

bool PdfMerger::appendFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    return appendData(file.readAll(), path, error);
}

bool PdfMerger::appendData(const QByteArray &pdf, const QString &description, QString *error)
{
    try {
        QPDF source;
        source.setSuppressWarnings(true);
        const std::string name = description.toStdString();
        source.processMemoryFile(name.c_str(), pdf.constData(), size_t(pdf.size()));
        // Copy the page contents at once, so neither the source nor its bytes are needed afterwards.
        source.setImmediateCopyFrom(true);
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
        QPDFPageDocumentHelper target(d->output);
        for (QPDFPageObjectHelper &page : pages) {
            target.addPage(page, false);
            ++d->pages;
        }
        return true;
    } catch (const std::exception &e) {
        setError(error,
                 QStringLiteral("Cannot read %1 as a PDF: %2").arg(description, QString::fromUtf8(e.what())));
        return false;
    }
}

int PdfMerger::pageCount() const
{
    return d->pages;
}

QByteArray PdfMerger::data(QString *error)
{
    try {
        return writeToMemory(d->output);
    } catch (const std::exception &e) {
        setError(error, QStringLiteral("Cannot write the merged PDF: %1").arg(QString::fromUtf8(e.what())));
        return {};
    }
}

bool PdfMerger::write(const QString &path, QString *error)
{
    const QByteArray bytes = data(error);
    if (bytes.isEmpty())
        return false;
    return writeFileAtomically(path, bytes, error);
}

bool PdfMerger::mergeFiles(const QStringList &inputs, const QString &output, QString *error)
{
    PdfMerger merger;
    for (const QString &input : inputs) {
        if (!merger.appendFile(input, error))
            return false;
    }
    return merger.write(output, error);
}

bool PdfMerger::setPageSize(QByteArray &pdf, const QSizeF &size, QString *error)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("page", pdf.constData(), size_t(pdf.size()));
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(document).getAllPages()) {
            const QPDFObjectHandle::Rectangle box = page.getMediaBox().getArrayAsRectangle();
            // Content was placed from the old box's top left; move it to the new box's top left.
            const double dx = -box.llx;
            const double dy = size.height() - box.ury;
            QPDFObjectHandle object = page.getObjectHandle();
            object.replaceKey("/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                               0, 0, size.width(), size.height())));
            object.removeKey("/CropBox");
            if (qAbs(dx) > 1e-6 || qAbs(dy) > 1e-6) {
                const QByteArray move = "1 0 0 1 " + number(dx) + ' ' + number(dy) + " cm\n";
                page.addPageContents(QPDFObjectHandle::newStream(&document, move.toStdString()), true);
            }
        }
        pdf = writeToMemory(document);
        return true;
    } catch (const std::exception &e) {
        setError(error, QStringLiteral("Cannot set the page size: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
}

bool PdfMerger::writeFileAtomically(const QString &path, const QByteArray &data, QString *error)
{
    // The bytes go into a new file beside the target, which then takes the target's name in one step: a
    // failed write leaves the old file (or none) under that name, never a part of the new one. A report is
    // made again from the production at any time, so its file is not forced onto the disk before the call
    // returns (the file system writes it out as it does every other file); that wait would be most of the
    // time a short report takes.
    const QFileInfo target(path);
    if (target.isDir()) {
        setError(error, QStringLiteral("Cannot write %1: it is a folder").arg(path));
        return false;
    }
    // A link is written through, as an editor writes a file a link names.
    QString finalPath = target.absoluteFilePath();
    for (int depth = 0; depth < 40 && QFileInfo(finalPath).isSymLink(); ++depth)
        finalPath = QFileInfo(finalPath).symLinkTarget();
    const QFileInfo resolved(finalPath);
    if (resolved.exists() && !resolved.isWritable()) {
        setError(error, QStringLiteral("Cannot write %1: the file is read-only").arg(path));
        return false;
    }
    QFile part;
    for (int attempt = 0;; ++attempt) {
        // A name of our own in the target's folder, short enough beside a name at the file system's limit;
        // made only when no file has it, so no file or link that was there is written into.
        part.setFileName(resolved.absolutePath() +
                         QStringLiteral("/.korvane-%1.part")
                             .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
        if (part.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // Another file of that name: another name; anything else (no folder, no right to write) fails.
        if (attempt >= 8 || !QFileInfo::exists(part.fileName())) {
            setError(error, QStringLiteral("Cannot write %1: %2").arg(path, part.errorString()));
            return false;
        }
    }
    const auto abandon = [&](const QString &reason) {
        part.close();
        QFile::remove(part.fileName());
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, reason));
        return false;
    };
    if (part.write(data) != data.size() || !part.flush())
        return abandon(part.errorString());
    // The file keeps the permissions of the one it replaces.
    if (resolved.exists())
        part.setPermissions(QFile(finalPath).permissions());
    part.close();
    if (part.error() != QFileDevice::NoError)
        return abandon(part.errorString());
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(finalPath).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(part.fileName());
        setError(error, QStringLiteral("Cannot write %1: %2").arg(path, reason));
        return false;
    }
    return true;
}
