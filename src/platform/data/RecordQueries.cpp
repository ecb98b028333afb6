#include "platform/data/RecordQueries.h"

namespace {

// Splits "12A" into 12 and "A"; a number without leading digits has no numeric part. The parts are views
// into the text: a sort compares each number many times, and copies none of them.
bool leadingNumber(QStringView text, qint64 &number, QStringView &rest)
{
    const QStringView t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    rest = t.mid(n);
    if (n == 0)
        return false;
    number = t.left(n).toLongLong();
    return true;
}

} // namespace

int compareSceneNumbers(const QString &a, const QString &b)
{
    qint64 na = 0;
    qint64 nb = 0;
    QStringView ra;
    QStringView rb;
    const bool hasA = leadingNumber(a, na, ra);
    const bool hasB = leadingNumber(b, nb, rb);
    if (hasA != hasB)
        return hasA ? -1 : 1;
    if (hasA && na != nb)
        return na < nb ? -1 : 1;
    const int byText = ra.compare(rb, Qt::CaseInsensitive);
    if (byText != 0)
        return byText < 0 ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}
