// Arbitrary bytes as a profile file: the profile reader leaves the profile exactly as Qt's JSON
// document and the records' fromJson would, whether its own parser takes the text or hands it
// to Qt.
#include "ProfileReadComparison.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString difference = ProfileReadComparison::difference(bytes);
    if (!difference.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(difference));
        std::abort();
    }
    return 0;
}
