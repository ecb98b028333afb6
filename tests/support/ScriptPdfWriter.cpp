/*
 * Collects text items page by page in memory, then paints them into a Letter PDF. The adding
 * methods work on the newest page and return the writer, so calls chain in page order. Nothing
 * reaches disk before write(), which leaves the collected pages unchanged; encrypt() works
 * separately, on a PDF file that already exists.
 */
#include "support/ScriptPdfWriter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

// The first page is made on demand, so text may be added without newPage(); calling newPage() on
// an empty writer makes page one, not a second page.
ScriptPdfWriter::Page &ScriptPdfWriter::last()
{
    if (pages_.isEmpty()) {
        pages_.append(Page());
    }
    return pages_.last();
}

ScriptPdfWriter &ScriptPdfWriter::text(double xInches, double row, const QString &text)
{
    last().items.append(Item{xInches, row, text});
    return *this;
}

// Stores the right edge as x; write() subtracts the measured text width from it.
ScriptPdfWriter &ScriptPdfWriter::textRight(double rightInches, double row, const QString &text)
{
    last().items.append(Item{rightInches, row, text, true});
    return *this;
}

ScriptPdfWriter &ScriptPdfWriter::header(double xInches, const QString &text)
{
    last().items.append(Item{xInches, 0, text, false, 12, true});
    return *this;
}

ScriptPdfWriter &ScriptPdfWriter::pageNumber(const QString &text)
{
    last().items.append(Item{7.5, 0, text, true, 12, true});
    return *this;
}

ScriptPdfWriter &ScriptPdfWriter::waterMark(const QString &text)
{
    last().waterMark = text;
    return *this;
}

ScriptPdfWriter &ScriptPdfWriter::newPage()
{
    pages_.append(Page());
    return *this;
}

ScriptPdfWriter &ScriptPdfWriter::heading(double row, const QString &number, const QString &text)
{
    this->text(ScriptIndent::sceneNumberLeft, row, number);
    this->text(ScriptIndent::action, row, text);
    this->text(ScriptIndent::sceneNumberRight, row, number);
    return *this;
}

bool ScriptPdfWriter::write(const QString &path) const
{
    QPdfWriter writer(path);
    // At 72 dpi one painter unit is one point, so inches times 72 give coordinates.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Korvane tests"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(12);
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        // The PDF writer already starts on its first page.
        if (i > 0) {
            writer.newPage();
        }
        const Page &page = pages_[i];
        for (const Item &item : page.items) {
            QFont font = courier;
            font.setPixelSize(int(item.fontSize));
            painter.setFont(font);
            const QFontMetricsF metrics(font);
            double x = item.x * 72.0;
            if (item.rightAligned) {
                x -= metrics.horizontalAdvance(item.text);
            }
            // Rows are 12 points apart below a one-inch margin: row 0 has its baseline at 81, row
            // 10 at 201. Headers ignore their row and sit at 45.
            const double baseline = item.header ? 36.0 + 9.0 : 72.0 + item.row * 12.0 + 9.0;
            painter.drawText(QPointF(x, baseline), item.text);
        }
        if (!page.waterMark.isEmpty()) {
            QFont font = courier;
            font.setPixelSize(60);
            painter.save();
            painter.setFont(font);
            painter.setPen(QColor(200, 200, 200));
            // The centre of a 612 by 792 point page; the text is rotated about it and drawn over
            // the page's items. Without save and restore the rotation would carry into the next
            // page.
            painter.translate(306, 396);
            painter.rotate(-45);
            const double width = QFontMetricsF(font).horizontalAdvance(page.waterMark);
            painter.drawText(QPointF(-width / 2, 20), page.waterMark);
            painter.restore();
        }
    }
    return painter.end();
}

bool ScriptPdfWriter::encrypt(const QString &in, const QString &out, const QString &userPassword,
                              const QString &ownerPassword)
{
    try {
        QPDF pdf;
        // The input is read lazily while the output is written, so the two paths must differ.
        pdf.processFile(in.toLocal8Bit().constData());
        const QByteArray outPath = out.toLocal8Bit(); // the writer keeps the pointer until it writes
        QPDFWriter writer(pdf, outPath.constData());
        const QByteArray user = userPassword.toUtf8();
        const QByteArray owner = ownerPassword.toUtf8();
        // AES-256 encryption with every permission granted; revision 6 takes its passwords as
        // UTF-8.
        writer.setR6EncryptionParameters(user.constData(), owner.constData(), true, true, true, true, true,
                                         true, qpdf_r3p_full, true);
        writer.write();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
