#pragma once

// A screenplay PDF no reader gets through, and the processes a test has started: for the tests of stopping
// a parse.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

#include <unistd.h>

// A PDF of one page whose content is a million text operators: half a million one-letter words, each placed
// on the page with a text matrix of its own, scattered over it. A page no reader gets through in any time
// worth waiting.
inline QByteArray millionOperatorPdf()
{
    QByteArray content = "BT /F1 1 Tf ";
    content.reserve(16 * 1000 * 1000);
    for (int i = 0; i < 500 * 1000; ++i) {
        content += "1 0 0 1 " + QByteArray::number(i * 7 % 600) + ' ' + QByteArray::number(i * 13 % 790) +
                   " Tm (x) Tj ";
    }
    content += "ET";
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The processes this one has started and not yet reaped.
inline QList<qint64> childProcesses()
{
    QList<qint64> children;
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == self)
            children << entry.toLongLong();
    }
    return children;
}
