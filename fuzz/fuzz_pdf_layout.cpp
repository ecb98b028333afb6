// The screenplay layout rules on arbitrary words, so the fuzzer reaches them without having to make a PDF.
// Input: records of x, y (16 bits each, tenths of a point), width, height (8 bits each, points), a flags byte
// (bit 0: space after, bit 1: new page) and a length byte, then that many bytes of UTF-8 text.
#include "platform/util/parsers/PdfScriptLayout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QList<ScriptPdfPage> pages{ScriptPdfPage{QSizeF(612, 792), {}}};
    size_t i = 0;
    while (i + 8 <= size) {
        const double x = (data[i] << 8 | data[i + 1]) / 10.0;
        const double y = (data[i + 2] << 8 | data[i + 3]) / 10.0;
        const double w = data[i + 4];
        const double h = data[i + 5];
        const uint8_t flags = data[i + 6];
        const size_t length = std::min<size_t>(data[i + 7], size - i - 8);
        i += 8;
        if (flags & 2) {
            pages.append(ScriptPdfPage{QSizeF(612, 792), {}});
        }
        pages.last().words.append(
            ScriptPdfWord{QString::fromUtf8(reinterpret_cast<const char *>(data + i), qsizetype(length)),
                          QRectF(x, y, w, h), bool(flags & 1)});
        i += length;
    }
    layoutScriptFromPages(pages);
    return 0;
}
