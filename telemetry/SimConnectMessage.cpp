/*
 * Reads the fixed fields of a raw SimConnect message as little-endian DWORDs at known offsets,
 * checking the reported size before each read.
 */
#include "SimConnectMessage.h"

namespace {

DWORD readDword(const unsigned char *bytes, size_t offset)
{
    const unsigned char *p = bytes + offset;
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

constexpr size_t HEADER_SIZE = sizeof(SIMCONNECT_RECV);

} // namespace

bool SimConnectMessage::decode(const unsigned char *bytes, size_t size, SimConnectMessage &message)
{
    // Cleared first, so no field from an earlier message survives a failed decode.
    message = SimConnectMessage();
    if (!bytes || size < HEADER_SIZE)
        return false;
    message.kind = readDword(bytes, offsetof(SIMCONNECT_RECV, dwID));
    switch (message.kind) {
    case SIMCONNECT_RECV_ID_EVENT:
        if (size < SIMCONNECT_RECV_EVENT_SIZE)
            return false;
        message.eventId = readDword(bytes, SIMCONNECT_RECV_EVENT_ID_OFFSET);
        return true;
    case SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE:
        // Read before the values check, so a data message too short for its values still reports
        // its request id.
        if (size >= SIMCONNECT_RECV_DATA_REQUEST_ID_OFFSET + sizeof(DWORD))
            message.requestId = readDword(bytes, SIMCONNECT_RECV_DATA_REQUEST_ID_OFFSET);
        if (size < SIMCONNECT_RECV_DATA_VALUES_OFFSET)
            return false;
        message.data = bytes + SIMCONNECT_RECV_DATA_VALUES_OFFSET;
        message.dataSize = size - SIMCONNECT_RECV_DATA_VALUES_OFFSET;
        return true;
    // Other kinds succeed with only kind set.
    default:
        return true;
    }
}
