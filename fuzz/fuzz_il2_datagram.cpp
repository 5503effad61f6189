#include "TelemetrySourceShturmovik.h"

#include <cstddef>
#include <cstdint>

// One source for the whole run: its record store and climb ring carry over between inputs, as
// they do between datagrams. Port 0 keeps the fuzzer off the simulator's port.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TelemetrySourceShturmovik source(nullptr, 0);
    source.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
