#include "TelemetrySourceCondor2.h"

#include <cstddef>
#include <cstdint>

// Port 0 keeps the fuzzer off the simulator's port.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static TelemetrySourceCondor2 source(nullptr, 0);
    source.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
