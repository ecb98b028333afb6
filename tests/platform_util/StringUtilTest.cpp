/*
 * Checks the helpers that turn counts, dates, colours and names into text, and those that pick
 * values out of XML replies. Most tests walk a table of inputs and expected texts; where a reverse
 * function exists, the text is also read back and compared with the start value. Bad input is
 * expected to give a fixed fallback, such as an empty string, "_" or black, rather than an
 * exception. The tests share no state, so their order doesn't matter.
 */
#include "platform/util/StringUtil.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// What the minute and second fields are read back with: minutes × 60 + seconds, the sign on both.
qint64 readMinSec(const QString &text)
{
    // The sign is taken from the text, because "-0" parses to plain 0 and would lose it: "-0:05"
    // gives 0 × 60 + 5 = 5, then -5.
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringList parts = text.mid(negative ? 1 : 0).split(QLatin1Char(':'));
    const qint64 value = parts.at(0).toLongLong() * 60 + parts.at(1).toLongLong();
    return negative ? -value : value;
}

} // namespace

TEST(StringUtil, UUIDsAreFreshLowerCaseAndWithoutBraces)
{
    const QString a = stringWithUUID();
    // The pattern fixes the version digit at 4, the mark of a random UUID, and admits neither
    // capitals nor braces.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[0-9a-f]{4}-[0-9a-f]{12}$"))
            .match(a)
            .hasMatch())
        << a.toStdString();
    EXPECT_NE(a, stringWithUUID());
}

TEST(StringUtil, PagesInEighths)
{
    // Whole pages are split off first and a zero part is left out: 19 = 2 × 8 + 3 gives "2 3/8", 8
    // gives "1". The sign stands once, in front of the whole, so -9 is "-1 1/8".
    const std::pair<qint64, const char *> cases[] = {
        {0, "0"}, {1, "1/8"}, {7, "7/8"}, {8, "1"}, {19, "2 3/8"}, {-3, "-3/8"}, {-9, "-1 1/8"}, {-16, "-2"},
    };
    for (const auto &[eighths, text] : cases)
        EXPECT_EQ(stringWithPages(eighths), QString::fromUtf8(text)) << eighths;
}

TEST(StringUtil, MinutesAndSecondsReadBackToTheCount)
{
    // Minutes are not carried into hours: 3700 = 61 × 60 + 40 gives "61:40".
    const std::pair<qint64, const char *> cases[] = {
        {0, "0:00"}, {5, "0:05"}, {65, "1:05"}, {3700, "61:40"}, {-65, "-1:05"}, {-5, "-0:05"},
    };
    for (const auto &[seconds, text] : cases) {
        EXPECT_EQ(stringWithMinSec(seconds), QString::fromUtf8(text));
        EXPECT_EQ(readMinSec(stringWithMinSec(seconds)), seconds);
        // The two halves are also used apart, so each must carry the sign: -65 is -1 × 60 + -5.
        // With an unsigned seconds half the sum would be -55.
        EXPECT_EQ(stringWithMin(seconds).toLongLong() * 60 + stringWithSeconds(seconds).toLongLong(), seconds)
            << seconds;
    }
    EXPECT_EQ(stringWithMin(-65), QStringLiteral("-1"));
    EXPECT_EQ(stringWithSeconds(-65), QStringLiteral("-05"));
    // The smallest qint64 has no positive counterpart, so simply negating it would overflow; the
    // test asks just for some text.
    EXPECT_FALSE(stringWithMinSec(std::numeric_limits<qint64>::min()).isEmpty());
}

TEST(StringUtil, MinutesSecondsAndHundredths)
{
    // Rounding comes before the split into minutes, so 59.999 becomes 6000 hundredths and carries
    // to "1:00.00" instead of showing 60 seconds. The sign is decided after rounding as well:
    // -0.001 rounds to zero and shows no minus.
    const std::pair<double, const char *> cases[] = {
        {0.0, "0:00.00"},  {75.456, "1:15.46"},   {59.999, "1:00.00"},
        {3.5f, "0:03.50"}, {-75.456, "-1:15.46"}, {-0.001, "0:00.00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(stringWithMinSecHundredths(seconds), QString::fromUtf8(text)) << seconds;
    // NaN compares false with everything and can't be converted to an integer meaningfully, so it
    // has to be caught and shown as zero.
    EXPECT_EQ(stringWithMinSecHundredths(std::nan("")), QStringLiteral("0:00.00"));
}

TEST(StringUtil, DateTexts)
{
    // Single-digit month, day and time fields show that zeros are padded in.
    const QDateTime utc(QDate(2026, 3, 7), QTime(4, 5, 6), QTimeZone::utc());
    EXPECT_EQ(stringWithUTCDateTimeFromDate(utc), QStringLiteral("2026-03-07 04:05:06"));
    EXPECT_EQ(stringWithUTCDateFromDate(utc), QStringLiteral("2026-03-07"));
    const QDateTime local(QDate(2026, 12, 31), QTime(23, 59, 58));
    EXPECT_EQ(dateStringForTransportingFromDate(local), QStringLiteral("12/31/2026 23:59:58"));
    // A moment given in another zone is written as the local clock shows it.
    const QDateTime elsewhere(QDate(2026, 6, 1), QTime(12, 0), QTimeZone(3600 * 5));
    // The expected text is computed through toLocalTime, so the test holds in whatever time zone
    // the machine runs.
    EXPECT_EQ(dateStringForTransportingFromDate(elsewhere),
              elsewhere.toLocalTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")));
    // An invalid date gives an empty text in both formats.
    EXPECT_EQ(dateStringForTransportingFromDate(QDateTime()), QString());
    EXPECT_EQ(stringWithUTCDateTimeFromDate(QDateTime()), QString());
}

TEST(StringUtil, WeekdayNames)
{
    // Days count from 1 for Sunday, unlike QDate::dayOfWeek, where 1 is Monday; a value from there
    // must be converted first.
    EXPECT_EQ(weekdayNameForWeekDay(1), QStringLiteral("Sunday"));
    EXPECT_EQ(weekdayNameForWeekDay(4), QStringLiteral("Wednesday"));
    EXPECT_EQ(weekdayNameForWeekDay(7), QStringLiteral("Saturday"));
    for (const qint64 other : {0LL, 8LL, -1LL})
        EXPECT_EQ(weekdayNameForWeekDay(other), QString());
}

TEST(StringUtil, FileNameComponentIsSafeWhateverTheText)
{
    // Illegal characters are dropped, not replaced, then runs of dots shrink to one and dots and
    // spaces at the ends go. "../../etc/passwd" loses its slashes, then its leading dots, leaving
    // "etcpasswd". When nothing remains, "_" keeps the name from being empty. A lone surrogate and
    // the line separator U+2028 are dropped, while a proper surrogate pair such as the emoji
    // stays.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("My Film: Chapter 2"), QStringLiteral("My Film Chapter 2")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("etcpasswd")},
        {QStringLiteral(".."), QStringLiteral("_")},
        {QStringLiteral("."), QStringLiteral("_")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
        {QStringLiteral("a/b"), QStringLiteral("ab")},
        {QStringLiteral("a\\b*?\"<>|c"), QStringLiteral("abc")},
        {QStringLiteral("line\nbreak\ttab\x01\x7f"), QStringLiteral("linebreaktab")},
        {QStringLiteral("Wait... what"), QStringLiteral("Wait. what")},
        {QStringLiteral("  12A  "), QStringLiteral("12A")},
        {QStringLiteral("trailing."), QStringLiteral("trailing")},
        {QString(), QStringLiteral("_")},
        {QStringLiteral("///"), QStringLiteral("_")},
        {QStringLiteral("Ünïcødé 日本 \U0001F3AC"), QStringLiteral("Ünïcødé 日本 \U0001F3AC")},
        {QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0xD800) + QStringLiteral("c"),
         QStringLiteral("abc")},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(stringByStrippingIllegalFileNameCharacters(in), out) << in.toStdString();
}

TEST(StringUtil, FileNameComponentIsCutAtACharacterBoundary)
{
    const QString longAscii(1000, QLatin1Char('x'));
    // The limit is 120 bytes of UTF-8; for ASCII that equals 120 characters.
    EXPECT_EQ(stringByStrippingIllegalFileNameCharacters(longAscii).size(), 120);
    QString longWide;
    for (int i = 0; i < 200; ++i)
        longWide += QStringLiteral("\U0001F3AC");
    const QString cut = stringByStrippingIllegalFileNameCharacters(longWide);
    EXPECT_LE(cut.toUtf8().size(), 120);
    // Each of these characters takes 4 bytes, so a remainder would mean one was split; the round
    // trip below would then show a replacement character.
    EXPECT_EQ(cut.toUtf8().size() % 4, 0);
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);
    // Cutting must not leave a trailing dot or space.
    const QString edge = QString(119, QLatin1Char('y')) + QStringLiteral(". z");
    // The 119 letters and the dot fill exactly 120 bytes, so the cut itself brings the dot to the
    // end. Trimming must therefore happen after cutting too.
    EXPECT_EQ(stringByStrippingIllegalFileNameCharacters(edge), QString(119, QLatin1Char('y')));
}

TEST(StringUtil, CsvQuotesAreDoubled)
{
    // Only the quotes inside the value are doubled; the enclosing quotes that a comma calls for in
    // CSV are not added here.
    EXPECT_EQ(markInternalQuotes(QStringLiteral("He said \"cut\"")), QStringLiteral("He said \"\"cut\"\""));
    EXPECT_EQ(markInternalQuotes(QStringLiteral("plain, text")), QStringLiteral("plain, text"));
}

TEST(StringUtil, ValueForTag)
{
    // The longer tag name stands first on purpose: a search for "<validateLoginResult" alone would
    // stop at validateLoginResultCode and return 9. The soap prefix is never declared in this
    // text, yet both values must still be found.
    const QString reply = QStringLiteral(
        "<?xml version=\"1.0\"?><soap:Envelope><soap:Body><validateLoginResponse xmlns=\"urn:k\">"
        "<validateLoginResultCode>9</validateLoginResultCode>"
        "<validateLoginResult>K1abc_-</validateLoginResult></validateLoginResponse></soap:Body></"
        "soap:Envelope>");
    EXPECT_EQ(valueForTag(reply, QStringLiteral("validateLoginResult")), QStringLiteral("K1abc_-"));
    EXPECT_EQ(valueForTag(reply, QStringLiteral("validateLoginResultCode")), QStringLiteral("9"));
    EXPECT_EQ(valueForTag(QStringLiteral("<a x=\"1\">v</a>"), QStringLiteral("a")), QStringLiteral("v"));
    EXPECT_EQ(valueForTag(QStringLiteral("<a></a>"), QStringLiteral("a")), QString());
    EXPECT_EQ(valueForTag(QStringLiteral("<a/>"), QStringLiteral("a")), QString());
    // An unclosed tag, a missing one and an empty tag name all give the same empty string as an
    // empty element, so a caller can't tell them apart here.
    EXPECT_EQ(valueForTag(QStringLiteral("<a>open only"), QStringLiteral("a")), QString());
    EXPECT_EQ(valueForTag(QStringLiteral("no tags"), QStringLiteral("a")), QString());
    EXPECT_EQ(valueForTag(QStringLiteral("<a"), QStringLiteral("a")), QString());
    EXPECT_EQ(valueForTag(QStringLiteral("<a>x</a>"), QString()), QString());
}

TEST(StringUtil, ElementTextOfAReply)
{
    // What the reply readers rely on: the entities read, a prefixed element found by its local name, an
    // empty element told apart from a missing one, and anything not well-formed read as nothing.
    struct Case {
        const char *xml;
        const char *tag;
        // Holds nullopt when no text may be returned. The first matching element decides even if
        // it is empty, a child element inside it refuses the text, and damage after the match
        // still voids the whole reply.
        std::optional<QString> text;
    } cases[] = {
        {"<r><aResult>K1a&amp;b&lt;</aResult></r>", "aResult", QStringLiteral("K1a&b<")},
        {"<s:Envelope xmlns:s=\"urn:s\"><s:Body><s:aResult>v</s:aResult></s:Body></s:Envelope>", "aResult",
         QStringLiteral("v")},
        {"<r><aResult></aResult></r>", "aResult", QString()},
        {"<r><aResult/><aResult>second</aResult></r>", "aResult", QString()},
        {"<r><b>x</b></r>", "aResult", std::nullopt},
        {"<r><aResult><b>x</b></aResult></r>", "aResult", std::nullopt},
        {"<r><aResult>v</aResult>", "aResult", std::nullopt},
        {"<r><aResult>v</aResult></r><broken", "aResult", std::nullopt},
        {"", "aResult", std::nullopt},
        {"<r><aResult>v</aResult></r>", "", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto text = elementTextForTag(QByteArray(c.xml), QString::fromUtf8(c.tag));
        EXPECT_EQ(text.value_or(QStringLiteral("(none)")), c.text.value_or(QStringLiteral("(none)")))
            << c.xml;
        // The same input through valueForTag, where missing and empty fold into one empty string.
        EXPECT_EQ(valueForTag(QString::fromUtf8(c.xml), QString::fromUtf8(c.tag)), c.text.value_or(QString()))
            << c.xml;
    }
}

TEST(StringUtil, ColoursRoundTripThroughTheirText)
{
    const QColor colours[] = {QColor(255, 128, 0), QColor(0, 0, 0), QColor(1, 2, 3, 4), QColor(Qt::white)};
    for (const QColor &c : colours) {
        const QString text = stringFromColor(c);
        EXPECT_EQ(colorFromColorString(text), c) << text.toStdString();
        EXPECT_EQ(stringFromColor(colorFromColorString(text)), text);
    }
    EXPECT_EQ(stringFromColor(QColor(255, 128, 0)), QStringLiteral("#ff8000"));
    // Alpha is written last and only when the colour isn't opaque: 128 is 0x80. Qt's own name
    // format with alpha puts it first, so the two can't be interchanged.
    EXPECT_EQ(stringFromColor(QColor(255, 128, 0, 128)), QStringLiteral("#ff800080"));
    // A colour with more than 8 bits a channel is stored once and then stays the same text.
    const QColor fine = QColor::fromRgbF(0.3337f, 0.5f, 0.9999f);
    const QString once = stringFromColor(fine);
    EXPECT_EQ(stringFromColor(colorFromColorString(once)), once);
    // An invalid colour gives an empty text, but that text reads back as black, so this case
    // doesn't round trip.
    EXPECT_EQ(stringFromColor(QColor()), QString());
}

TEST(StringUtil, ColourTextsReadBack)
{
    // In the short form each digit is doubled, so 8 becomes 0x88 = 136. Comma lists hold fractions
    // from 0 to 1, hence 1 is 255 and 2 is refused. "#-12345" has the right length, but a number
    // parser might accept its sign, so the digits need checking themselves. Whatever can't be read
    // becomes black, colour names included.
    const std::pair<const char *, QColor> cases[] = {
        {"#FF8000", QColor(255, 128, 0)},
        {"#f80", QColor(255, 136, 0)},
        {" #00ff0080 ", QColor(0, 255, 0, 128)},
        {"1,0,0", QColor(255, 0, 0)},
        {"0, 0, 1, 0", QColor(0, 0, 255, 0)},
        {"", QColor(Qt::black)},
        {"red", QColor(Qt::black)},
        {"#12345", QColor(Qt::black)},
        {"#-12345", QColor(Qt::black)},
        {"2,0,0", QColor(Qt::black)},
        {"#gggggg", QColor(Qt::black)},
    };
    for (const auto &[text, colour] : cases)
        EXPECT_EQ(colorFromColorString(QString::fromUtf8(text)), colour) << text;
}

// A name of long pieces joined is cut to the 255 bytes a file system allows, its extension kept, and two
// long names that begin alike stay apart; a name that fits is left as it is.
TEST(StringUtil, AFileNameLongerThanTheFileSystemAllowsIsShortened)
{
    const QString title = QString(118, QLatin1Char('T'));
    const QString day = QStringLiteral("Day Three of the Harbour Block, Night Exteriors and Pickups");
    const QString unit = QStringLiteral("Second Unit Marine and Aerial Photography, Harbour Division");
    struct Case {
        QString name;
        bool kept;
    };
    // The limit counts bytes with the extension: 251 + 4 = 255 is kept, 252 + 4 = 256 is not. The
    // last name has just 204 characters but 100 × 2 + 100 × 3 + 4 = 504 bytes. The first joined
    // name comes to 118 + 17 + 59 + 1 + 59 + 4 = 258, three too many.
    for (const Case &c :
         {Case{QStringLiteral("Alpha Editor Log Day 12.pdf"), true},
          Case{QString(251, QLatin1Char('a')) + QStringLiteral(".pdf"), true},
          Case{QString(252, QLatin1Char('a')) + QStringLiteral(".pdf"), false},
          Case{QStringLiteral("%1 Progress Report %2 %3.pdf").arg(title, day, unit), false},
          Case{QStringLiteral("%1 Progress Report %2 %3 REV 001.pdf").arg(title, day, unit), false},
          Case{QString(100, QChar(0x00E9)) + QString(100, QChar(0x4E2D)) + QStringLiteral(".txt"), false}}) {
        SCOPED_TRACE(c.name.toStdString());
        const QString fitted = fileNameWithinLimit(c.name);
        EXPECT_LE(fitted.toUtf8().size(), 255);
        EXPECT_EQ(fitted == c.name, c.kept);
        EXPECT_EQ(fitted.section(QLatin1Char('.'), -1), c.name.section(QLatin1Char('.'), -1));
        EXPECT_TRUE(fitted.startsWith(c.name.left(40)));
    }
    const QString own = QStringLiteral("%1 Progress Report %2 %3.pdf").arg(title, day, unit);
    const QString other = QStringLiteral("%1 Progress Report %2 %3 Night.pdf").arg(title, day, unit);
    // Both names share their first 254 characters, so cutting each to 251 and adding ".pdf" would
    // make them equal, and one file could overwrite the other. The shortened name must depend on
    // the part that was cut off.
    EXPECT_NE(fileNameWithinLimit(own), fileNameWithinLimit(other));
}
