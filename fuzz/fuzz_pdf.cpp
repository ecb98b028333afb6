// The PDF parser on arbitrary files, with and without a password and from a later starting page.
#include "platform/util/parsers/PDFParsedScript.h"

#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path = QStringLiteral("/tmp/korvane-fuzz-pdf-%1.pdf").arg(getpid());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return 0;
    }
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();
    const qint64 startingPage = size > 0 ? (data[0] % 3) + 1 : 1;
    PDFParsedScript parser(path, startingPage,
                           size > 1 && (data[1] & 1) ? QStringLiteral("lamp") : QString());
    parser.main();
    return 0;
}
