/*
 * Inflates gzip data in memory under a size bound and orders dotted version strings without
 * turning them into integers. The inflate loop hands zlib its input in pieces that fit its
 * counters and grows the output chunk by chunk, going on with the same stream when another member
 * follows. The version code reduces each part to its significant digits first and then compares
 * part by part until one differs.
 */
#include "platform/util/Toolkit.h"

#include <QStringList>

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

// The number of a version part as its digits without leading zeros ("" for 0).
QString partNumber(const QString &part)
{
    qsizetype end = 0;
    while (end < part.size() && part.at(end).isDigit() && part.at(end).unicode() < 128)
        ++end;
    qsizetype begin = 0;
    while (begin < end && part.at(begin) == QLatin1Char('0'))
        ++begin;
    return part.mid(begin, end - begin);
}

// Expects what partNumber returns: without leading zeros the longer string of digits is the larger
// number, and at equal length text order is number order. So 10 beats 9 by length, and 15 beats 12
// by text.
int compareParts(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return a.size() > b.size() ? 1 : -1;
    const int c = a.compare(b);
    return c > 0 ? 1 : c < 0 ? -1 : 0;
}

} // namespace

std::optional<QByteArray> Toolkit::uncompressGZip(const QByteArray &data, qsizetype maxUncompressedSize)
{
    if (data.size() < 2 || uchar(data.at(0)) != 0x1f || uchar(data.at(1)) != 0x8b)
        return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::nullopt;
    // Ends the zlib stream on every return below, so it stands after the inflateInit2 that must
    // succeed first.
    struct End {
        z_stream *s;
        ~End() { inflateEnd(s); }
    } end{&stream};

    QByteArray out;
    constexpr qsizetype chunk = 64 * 1024;
    qsizetype consumed = 0;
    constexpr qsizetype maxIn = std::numeric_limits<uInt>::max();
    while (true) {
        if (stream.avail_in == 0 && consumed < data.size()) {
            const qsizetype n = std::min(maxIn, data.size() - consumed);
            stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + consumed));
            stream.avail_in = uInt(n);
            consumed += n;
        }
        const qsizetype before = out.size();
        // Room for one byte past the bound tells a stream that ends exactly on it from one that
        // goes over: with a bound of 10 the first call may write 11 bytes, and the eleventh
        // refuses the data.
        const qsizetype room = std::min(chunk, maxUncompressedSize - before + 1);
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + before);
        stream.avail_out = uInt(room);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        out.resize(before + room - qsizetype(stream.avail_out));
        if (out.size() > maxUncompressedSize)
            return std::nullopt;
        if (rc == Z_STREAM_END) {
            // Another member follows only when its magic does; anything else after the last member is
            // ignored.
            const qsizetype left = qsizetype(stream.avail_in) + (data.size() - consumed);
            // Input zlib holds but has not read counts as left: with 100 bytes handed over and a
            // first member of 60, left is 40 and the next member would start at 60.
            const qsizetype at = data.size() - left;
            if (left >= 2 && uchar(data.at(at)) == 0x1f && uchar(data.at(at + 1)) == 0x8b) {
                if (inflateReset(&stream) != Z_OK)
                    return std::nullopt;
                continue;
            }
            return out;
        }
        if (rc == Z_OK)
            continue;
        if (rc == Z_BUF_ERROR && stream.avail_in == 0 && consumed < data.size())
            continue;
        // Z_BUF_ERROR with all input used is a truncated stream; the rest are damaged data.
        return std::nullopt;
    }
}

int Toolkit::compareVersionWithVersion(const QString &first, const QString &second)
{
    const QStringList a = first.trimmed().split(QLatin1Char('.'));
    const QStringList b = second.trimmed().split(QLatin1Char('.'));
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString pa = i < a.size() ? partNumber(a.at(i).trimmed()) : QString();
        const QString pb = i < b.size() ? partNumber(b.at(i).trimmed()) : QString();
        if (const int c = compareParts(pa, pb); c != 0)
            return c;
    }
    return 0;
}
