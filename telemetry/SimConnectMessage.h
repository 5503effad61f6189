#pragma once

#include <SimConnect.h>

#include <cstddef>

// The fields of one dispatched message that the Flight Simulator source reads, decoded within
// the size the dispatch call reported.
class SimConnectMessage
{
public:
    DWORD kind = SIMCONNECT_RECV_ID_NULL;
    DWORD eventId = 0;
    DWORD requestId = 0;
    // The values of a data message, in definition order; null for other kinds.
    const unsigned char *data = nullptr;
    size_t dataSize = 0;

    // False when the message is too short for the fixed fields of its kind. The kind, and the
    // request id of a data message, are still set as far as the message holds them.
    static bool decode(const unsigned char *bytes, size_t size, SimConnectMessage &message);
};
