// The enciphered script format. Input whose first byte is even is taken as the file's text as it stands (it
// must get past the cipher); otherwise the rest is enciphered first, so the fuzzer reaches the reading of the
// deciphered document.
#include "platform/util/StringCipher.h"
#include "platform/util/parsers/PDFParsedScript.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool keySet = (setCipherKey("fuzzing key"), true);
    (void)keySet;
    if (size == 0) {
        return 0;
    }
    const QString rest = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    PDFParsedScript parser(data[0] % 2 == 0 ? rest : stringWithEncryption(rest));
    parser.main();
    return 0;
}
