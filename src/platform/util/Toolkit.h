#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Small utilities made for one call each (they keep no state, so they are static and may also be called on a
// temporary Toolkit()).
class Toolkit {
public:
    // The largest output uncompressGZip gives by default: far above any screenplay, well below what would
    // exhaust memory when a small hostile file inflates without end.
    static constexpr qsizetype kDefaultMaxUncompressedSize = qsizetype(256) * 1024 * 1024;

    // The gunzipped bytes of a gzip stream (several members one after another are joined, as gunzip does;
    // bytes after the last member that do not start another member are ignored). std::nullopt for anything
    // that is not a whole gzip stream: not gzip, damaged, a failed check sum, truncated, or more than
    // maxUncompressedSize bytes once inflated. A valid stream of nothing gives empty bytes.
    static std::optional<QByteArray>
    uncompressGZip(const QByteArray &data, qsizetype maxUncompressedSize = kDefaultMaxUncompressedSize);

    // Compares two dotted versions ("2.10.1") part by part as whole numbers, missing parts counting as 0
    // ("1.2" equals "1.2.0"); a part's leading digits are its number ("3b" is 3, "b" is 0) and surrounding
    // white space is ignored. Returns 1 when the first version is the higher, -1 when the second is, 0 when
    // they are the same. Numbers of any length compare correctly.
    static int compareVersionWithVersion(const QString &first, const QString &second);
    static int compareVersion(const QString &first, const QString &second)
    {
        return compareVersionWithVersion(first, second);
    }
};
