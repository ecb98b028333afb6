/*
 * Checks gzip decompression and the comparison of version strings. Compressed input comes from a
 * stored fixture or is made on the spot with zlib, then damaged, cut short or joined before it is
 * unpacked. Decompression is all or nothing: a fault anywhere, or output past the limit, gives an
 * empty optional and no partial data.
 */
#include "platform/util/Toolkit.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// An independent gzip writer (zlib's deflate with a gzip wrapper).
QByteArray gzip(const QByteArray &plain)
{
    z_stream s{};
    // EXPECT is used because the ASSERT macros return without a value and so don't compile in a
    // function that returns one.
    EXPECT_EQ(deflateInit2(&s, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the largest size the output can reach, which is why a single deflate call
    // with Z_FINISH is enough to end the stream.
    QByteArray out(int(deflateBound(&s, uLong(plain.size()))), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    s.avail_in = uInt(plain.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&s, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

QByteArray readFixture(const QString &name)
{
    QFile f(fixturePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

} // namespace

TEST(Toolkit, GunzipsAFileWrittenByGzip)
{
    EXPECT_EQ(Toolkit().uncompressGZip(readFixture(QStringLiteral("util/kitchen.fdx.gz"))),
              QByteArrayLiteral("INT. KITCHEN - NIGHT\nShe opens the fridge.\n"));
}

TEST(Toolkit, GunzipsStreamsOfEverySizeAndJoinsMembers)
{
    QByteArray big;
    // The product stays within int: 199999 × 7919 is about 1.58 billion. More than about 271,000
    // rounds would overflow it.
    for (int i = 0; i < 200000; ++i)
        big += char('A' + (i * 7919) % 26);
    for (const QByteArray &plain : {QByteArray(), QByteArrayLiteral("x"), big}) {
        const auto out = Toolkit::uncompressGZip(gzip(plain));
        ASSERT_TRUE(out.has_value()) << plain.size();
        EXPECT_EQ(*out, plain);
    }
    EXPECT_EQ(Toolkit::uncompressGZip(gzip("one ") + gzip("two")), QByteArrayLiteral("one two"));
    // Zero bytes after the last member count as padding, not as a broken further member.
    EXPECT_EQ(Toolkit::uncompressGZip(gzip("padded") + QByteArray(16, '\0')), QByteArrayLiteral("padded"));
}

TEST(Toolkit, AnythingButAWholeGzipStreamGivesNothing)
{
    const QByteArray good = gzip(QByteArrayLiteral("<FinalDraft><Content/></FinalDraft>"));
    QByteArray badCrc = good;
    // A gzip stream ends with four CRC bytes and four length bytes, so the sixth byte from the end
    // belongs to the CRC.
    badCrc[badCrc.size() - 6] = char(badCrc.at(badCrc.size() - 6) ^ 0xff);
    QByteArray badBody = good;
    // The header zlib writes here takes 10 bytes, so index 12 falls in the compressed data.
    badBody[12] = char(badBody.at(12) ^ 0x55);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArrayLiteral("<?xml version=\"1.0\"?><FinalDraft/>"),
        QByteArray("\x1f\x8b", 2),
        QByteArray("\x1f\x8b\x08\x00garbage garbage garbage", 27),
        good.left(good.size() - 1),
        good.left(good.size() / 2),
        badCrc,
        badBody,
    };
    for (const QByteArray &data : cases)
        EXPECT_FALSE(Toolkit::uncompressGZip(data).has_value()) << data.toHex().toStdString();
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(Toolkit::uncompressGZip(good.left(n)).has_value()) << n;
}

TEST(Toolkit, InflatingPastTheLimitGivesNothing)
{
    const QByteArray zeros(1024 * 1024, '\0');
    const QByteArray bomb = gzip(zeros);
    EXPECT_LT(bomb.size(), 4096);
    EXPECT_FALSE(Toolkit::uncompressGZip(bomb, 64 * 1024).has_value());
    // The limit is inclusive: 1,048,576 bytes pass with a limit of exactly that, and fail with one
    // less.
    EXPECT_FALSE(Toolkit::uncompressGZip(bomb, zeros.size() - 1).has_value());
    EXPECT_EQ(Toolkit::uncompressGZip(bomb, zeros.size()), zeros);
}

TEST(Toolkit, CompareVersion)
{
    struct Case {
        const char *first;
        const char *second;
        int result;
    };
    // Parts compare as numbers, so 1.10 is above 1.9, and missing parts count as zero. The
    // 20-digit parts exceed 64 bits and must still be ordered correctly. Letters add nothing:
    // "3.1b" equals "3.1" and "abc" equals "0.0".
    const Case cases[] = {
        {"2.0", "1.9", 1},     {"1.10", "1.9", 1},  {"1.9", "1.10", -1},
        {"1.2", "1.2.0", 0},   {"1.2.1", "1.2", 1}, {"1.2", "1.2.1", -1},
        {"01.002", "1.2", 0},  {" 3.1 ", "3.1", 0}, {"3.1b", "3.1", 0},
        {"", "0", 0},          {"", "0.1", -1},     {"99999999999999999999.1", "99999999999999999998.9", 1},
        {"1.0.0.0.1", "1", 1}, {"abc", "0.0", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Toolkit::compareVersion(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.result)
            << c.first << " vs " << c.second;
}
