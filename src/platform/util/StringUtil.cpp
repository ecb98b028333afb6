/*
 * Turns counts, times, dates, colours and names into text, and reads numbers, colours and XML
 * elements back out of it. The whole-number formatters split a signed count into its sign and its
 * unsigned magnitude, so division and remainder work on a value that is not negative. The date
 * formatters convert to the wanted time zone first and then share one validity check. The two
 * file-name functions walk code points and add up UTF-8 widths to find where to cut. Nothing is
 * kept between calls, so the functions can be called in any order.
 */
#include "platform/util/StringUtil.h"

#include <QCryptographicHash>
#include <QUuid>
#include <QXmlStreamReader>

#include <cmath>

namespace {

QString sign(qint64 value)
{
    return value < 0 ? QStringLiteral("-") : QString();
}

quint64 magnitude(qint64 value)
{
    // Unsigned subtraction wraps, so the lowest qint64 gives 9223372036854775808, where negating
    // it as a signed number would overflow.
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

// An invalid date stays invalid through toLocalTime and toUTC, so the callers can convert first
// and leave the test to this function.
QString formatDate(const QDateTime &date, const QString &format)
{
    return date.isValid() ? date.toString(format) : QString();
}

bool isRemovedFromFileName(char32_t c)
{
    switch (c) {
    case '/':
    case '\\':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
    // These separators and U+FEFF are not in the control category tested below, so they have to be
    // listed.
    case 0x2028:
    case 0x2029:
    case 0xFEFF:
        return true;
    default:
        return QChar::category(c) == QChar::Other_Control || QChar::category(c) == QChar::Other_Surrogate ||
               QChar::isNonCharacter(c);
    }
}

bool isTrimmedFromFileName(char32_t c)
{
    return c == '.' || QChar::isSpace(c);
}

} // namespace

qint64 leadingInteger(const QString &text)
{
    const QString t = text.trimmed();
    int n = 0;
    if (n < t.size() && (t.at(n) == QLatin1Char('-') || t.at(n) == QLatin1Char('+')))
        ++n;
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    // toLongLong gives 0 for a text it cannot read, which covers no digits, a sign alone and a
    // number beyond the range of qint64.
    return t.left(n).toLongLong();
}

QString stringWithUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString stringWithPages(qint64 eighths)
{
    const quint64 n = magnitude(eighths);
    const quint64 pages = n / 8;
    const quint64 rest = n % 8;
    if (rest == 0)
        return sign(eighths) + QString::number(pages);
    const QString fraction = QStringLiteral("%1/8").arg(rest);
    return sign(eighths) + (pages == 0 ? fraction : QStringLiteral("%1 %2").arg(pages).arg(fraction));
}

QString stringWithMinSec(qint64 seconds)
{
    const quint64 n = magnitude(seconds);
    return sign(seconds) + QStringLiteral("%1:%2").arg(n / 60).arg(n % 60, 2, 10, QLatin1Char('0'));
}

QString stringWithMin(qint64 seconds)
{
    // The sign is put on even when the minutes are 0: -30 gives "-0" here and "-30" from
    // stringWithSeconds.
    return sign(seconds) + QString::number(magnitude(seconds) / 60);
}

QString stringWithSeconds(qint64 seconds)
{
    return sign(seconds) + QStringLiteral("%1").arg(magnitude(seconds) % 60, 2, 10, QLatin1Char('0'));
}

QString stringWithMinSecHundredths(double seconds)
{
    if (!std::isfinite(seconds))
        return QStringLiteral("0:00.00");
    // The whole time is rounded once, before it is split, so that the carry reaches the minutes:
    // 59.996 becomes 6000 hundredths and reads "1:00.00", not "0:60.00".
    const double hundredths = std::round(std::fabs(seconds) * 100.0);
    // Below this limit a double still holds every whole number exactly and the cast to quint64 is
    // in range. Larger times read as zero, as infinities and NaN do.
    if (hundredths >= 9.0e15)
        return QStringLiteral("0:00.00");
    const quint64 n = quint64(hundredths);
    const QString text = QStringLiteral("%1:%2.%3")
                             .arg(n / 6000)
                             .arg((n / 100) % 60, 2, 10, QLatin1Char('0'))
                             .arg(n % 100, 2, 10, QLatin1Char('0'));
    // A negative time that rounds to nothing gets no sign: -0.004 reads "0:00.00".
    return n != 0 && seconds < 0 ? QStringLiteral("-") + text : text;
}

QString dateStringForTransportingFromDate(const QDateTime &date)
{
    return formatDate(date.toLocalTime(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

QString stringWithUTCDateTimeFromDate(const QDateTime &date)
{
    return formatDate(date.toUTC(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString stringWithUTCDateFromDate(const QDateTime &date)
{
    return formatDate(date.toUTC(), QStringLiteral("yyyy-MM-dd"));
}

QString weekdayNameForWeekDay(qint64 weekDay)
{
    static const char *const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    if (weekDay < 1 || weekDay > 7)
        return QString();
    return QString::fromLatin1(names[weekDay - 1]);
}

QString stringByStrippingIllegalFileNameCharacters(const QString &text)
{
    constexpr qsizetype maxUtf8Bytes = 120;
    // Code points kept, with runs of dots made one.
    std::u32string kept;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A valid pair is joined into one code point and both halves are consumed. An unpaired
        // half stays as it is and is then removed by its surrogate category.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (isRemovedFromFileName(c))
            continue;
        // The test looks at the last character kept, not the last one read, so dots parted only by
        // removed characters also merge: "a.:.b" gives "a.b".
        if (c == '.' && !kept.empty() && kept.back() == '.')
            continue;
        kept.push_back(c);
    }
    size_t begin = 0;
    size_t end = kept.size();
    const auto trim = [&] {
        while (begin < end && isTrimmedFromFileName(kept[begin]))
            ++begin;
        while (end > begin && isTrimmedFromFileName(kept[end - 1]))
            --end;
    };
    // Trimming before the count keeps leading blanks and dots from using up the byte limit.
    trim();
    qsizetype bytes = 0;
    for (size_t i = begin; i < end; ++i) {
        const char32_t c = kept[i];
        const qsizetype width = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // The character that would pass the limit is left out whole. With three-byte characters,
        // 40 fit in the 120 bytes.
        if (bytes + width > maxUtf8Bytes) {
            end = i;
            break;
        }
        bytes += width;
    }
    // The cut may have left a blank or a dot at the new end, so the ends are trimmed again.
    trim();
    if (begin == end)
        return QStringLiteral("_");
    return QString::fromUcs4(kept.data() + begin, qsizetype(end - begin));
}

QString fileNameWithinLimit(const QString &name)
{
    constexpr qsizetype maxUtf8Bytes = 255;
    if (name.toUtf8().size() <= maxUtf8Bytes)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension, so a long name such as ".abc…" is cut as
    // one base.
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString mark = QStringLiteral(" ~%1").arg(QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8)));
    // The extension and the ten-byte mark are set aside first: with ".pdf" the base has 255 - 4 -
    // 10 = 241 bytes.
    const qsizetype room = maxUtf8Bytes - extension.toUtf8().size() - mark.toUtf8().size();
    const std::u32string base = name.left(dot > 0 ? dot : name.size()).toStdU32String();
    qsizetype bytes = 0;
    size_t end = 0;
    for (; end < base.size(); ++end) {
        const char32_t c = base[end];
        const qsizetype width = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        if (bytes + width > room)
            break;
        bytes += width;
    }
    // Blanks and dots at the cut are dropped so that they do not stand before the mark.
    while (end > 0 && (base[end - 1] == U' ' || base[end - 1] == U'.'))
        --end;
    return QString::fromUcs4(base.data(), qsizetype(end)) + mark + extension;
}

// Only the inner quotes are doubled; the enclosing pair is not added here.
QString markInternalQuotes(const QString &text)
{
    QString marked = text;
    marked.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return marked;
}

std::optional<QString> elementTextForTag(const QByteArray &xml, const QString &tag)
{
    if (tag.isEmpty())
        return std::nullopt;
    QXmlStreamReader reader(xml);
    // With namespace processing on, an undeclared prefix would be an error and the whole text
    // would be refused.
    reader.setNamespaceProcessing(false);
    std::optional<QString> found;
    while (!reader.atEnd()) {
        reader.readNext();
        // Once a match is found, later ones are passed over while the loop reads on to the end. An
        // element inside the match raises a reader error, which ends the loop and gives nothing.
        if (!found && reader.isStartElement() && reader.name() == tag)
            found = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    }
    // The rest of the text must be well-formed too.
    if (reader.hasError())
        return std::nullopt;
    return found;
}

QString valueForTag(const QString &text, const QString &tag)
{
    return elementTextForTag(text.toUtf8(), tag).value_or(QString());
}

QString stringFromColor(const QColor &color)
{
    if (!color.isValid())
        return QString();
    // The colour may be held in another model such as HSV, so it is converted before its channels
    // are read.
    const QColor rgb = color.toRgb();
    QString text = QStringLiteral("#%1%2%3")
                       .arg(rgb.red(), 2, 16, QLatin1Char('0'))
                       .arg(rgb.green(), 2, 16, QLatin1Char('0'))
                       .arg(rgb.blue(), 2, 16, QLatin1Char('0'));
    if (rgb.alpha() != 255)
        text += QStringLiteral("%1").arg(rgb.alpha(), 2, 16, QLatin1Char('0'));
    return text;
}

QColor colorFromColorString(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#'))) {
        const QStringView hex = QStringView(t).mid(1);
        bool ok = false;
        const uint value = hex.toUInt(&ok, 16);
        // toUInt accepts a sign, so without this test "#+12345" would pass as six digits.
        if (ok && !hex.startsWith(QLatin1Char('+')) && !hex.startsWith(QLatin1Char('-'))) {
            if (hex.size() == 6)
                return QColor::fromRgb((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
            // Alpha is the last byte, unlike Qt's own "#AARRGGBB" form: "#11223380" has red 0x11
            // and alpha 0x80.
            if (hex.size() == 8)
                return QColor::fromRgb(value >> 24, (value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
            // Multiplying by 17 doubles the hex digit: 8 becomes 136, which is 0x88, and f becomes
            // 255.
            if (hex.size() == 3)
                return QColor::fromRgb(((value >> 8) & 0xf) * 17, ((value >> 4) & 0xf) * 17,
                                       (value & 0xf) * 17);
        }
        return QColor(Qt::black);
    }
    const QStringList parts = t.split(QLatin1Char(','));
    if (parts.size() == 3 || parts.size() == 4) {
        float channels[4] = {0, 0, 0, 1};
        for (qsizetype i = 0; i < parts.size(); ++i) {
            bool ok = false;
            const float v = parts.at(i).trimmed().toFloat(&ok);
            // Written as a negated range so that NaN, which toFloat can read and which fails every
            // comparison, is refused too.
            if (!ok || !(v >= 0.0f && v <= 1.0f))
                return QColor(Qt::black);
            channels[i] = v;
        }
        return QColor::fromRgbF(channels[0], channels[1], channels[2], channels[3]);
    }
    return QColor(Qt::black);
}
