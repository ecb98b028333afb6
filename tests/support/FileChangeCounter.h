#pragma once

#include <QFile>
#include <QString>
#include <QtEndian>

// The file change counter in the header of an SQLite file: one more for each transaction that wrote to it.
inline quint32 fileChangeCounter(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(28);
    return header.size() < 28 ? 0 : qFromBigEndian<quint32>(header.constData() + 24);
}
