// Compressed screenplay XML: gunzipped as the import does (raw bytes when they are not gzip), then parsed.
#include "platform/util/Toolkit.h"
#include "platform/util/parsers/MMXMLParsedScript.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QByteArray> xml = Toolkit::uncompressGZip(bytes, 16 * 1024 * 1024);
    MMXMLParsedScript parser(xml ? *xml : bytes);
    parser.main();
    return 0;
}
