// Screenplay XML parser on arbitrary bytes.
#include "platform/util/parsers/XMLParsedScript.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    XMLParsedScript parser(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    parser.main();
    return 0;
}
