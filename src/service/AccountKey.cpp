/*
 * Brings account texts into the forms they are compared in and counts their characters. The
 * functions are independent and keep no state; both key forms trim first, so text of nothing but
 * white space gives an empty key.
 */
#include "service/AccountKey.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <vector>

QString accountKeyForm(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    static_assert(sizeof(UChar) == sizeof(QChar));
    const auto *source = reinterpret_cast<const UChar *>(trimmed.utf16());
    const int32_t length = int32_t(trimmed.size());
    // Full folding can lengthen the text (ß becomes ss), at most threefold.
    std::vector<UChar> folded(std::size_t(length) * 3 + 1);
    UErrorCode status = U_ZERO_ERROR;
    // `written` leaves out the terminating zero, so it is exactly the key's length.
    const int32_t written =
        u_strFoldCase(folded.data(), int32_t(folded.size()), source, length, U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return trimmed.toCaseFolded();
    return QString(reinterpret_cast<const QChar *>(folded.data()), written);
}

QString addressKeyForm(const QString &text)
{
    QString key = text.trimmed();
    for (QChar &c : key) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    // A surrogate pair counts once, by its high half: "a" and an emoji are three units but give 2.
    for (const QChar c : text) {
        if (!c.isLowSurrogate())
            ++count;
    }
    return count;
}
