/*
 * Stands in for the SimConnect client functions with one process-wide State guarded by a mutex.
 * SimConnect_Open hands out a fresh handle only while running is set, every SimConnect call is
 * appended with its arguments and result to a log, and SimConnect_GetNextDispatch hands out queued
 * messages one per call. Messages are little-endian byte vectors whose header holds their size, a
 * protocol version and their kind. Once a quit message is dispatched, every call but open and
 * close fails until a new open succeeds. The static SimConnectSimulator methods let a test reset,
 * script and inspect this state from any thread.
 */
#include "SimConnectSimulator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>

namespace {

// Written as the second dword of every message header.
constexpr DWORD PROTOCOL_VERSION = 4;
// The object id every data message carries.
constexpr DWORD USER_OBJECT_ID = 1;
// Payload of a data message: 18 doubles of 8 bytes followed by a 256-byte title, 400 bytes in all.
constexpr size_t DATA_SIZE = SimConnectSimulator::VALUE_COUNT * 8 + SimConnectSimulator::TITLE_SIZE;

// All the fake's state, shared by the SimConnect functions and the static test methods; each
// public entry point takes mutex before touching it.
struct State
{
    std::mutex mutex;
    bool running = false;
    // reset never clears this, so every successful open in the process gets a handle that no
    // earlier connection had.
    uintptr_t handleCounter = 0;
    HANDLE handle = nullptr;
    // Set when a quit message leaves the queue; record then fails every call that needs a live
    // connection.
    bool quitDispatched = false;
    std::deque<std::vector<unsigned char>> queue;
    // Owns the last dispatched message; the pointer GetNextDispatch hands out stays valid until
    // the next successful dispatch or reset replaces it.
    std::vector<unsigned char> dispatched;
    std::vector<SimConnectSimulator::Call> calls;
};

// A function-local static, so the state exists on first use whatever the order of static
// initialization.
State &state()
{
    static State instance;
    return instance;
}

// Writes byte by byte, lowest first, so the layout does not depend on the host's byte order:
// 0x01020304 becomes 04 03 02 01.
void putDword(std::vector<unsigned char> &bytes, size_t offset, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<unsigned char>(value >> (8 * i));
}

// Reverse of putDword, shifting in from the highest byte down to the lowest.
DWORD getDword(const std::vector<unsigned char> &bytes, size_t offset)
{
    DWORD value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | bytes[offset + i];
    return value;
}

// memcpy takes the double's bits without aliasing it as an integer; they are then stored lowest
// byte first, like putDword.
void putFloat64(std::vector<unsigned char> &bytes, size_t offset, double value)
{
    uint64_t bits;
    static_assert(sizeof(bits) == sizeof(value), "64-bit floats");
    std::memcpy(&bits, &value, sizeof(bits));
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Zero-filled, with size, protocol version and kind in its first three dwords; callers fill the
// rest at fixed offsets.
std::vector<unsigned char> message(DWORD kind, size_t size)
{
    std::vector<unsigned char> bytes(size, 0);
    putDword(bytes, 0, DWORD(size));
    putDword(bytes, 4, PROTOCOL_VERSION);
    putDword(bytes, 8, kind);
    return bytes;
}

// Takes the lock itself, so callers must not already hold it.
void queue(std::vector<unsigned char> bytes)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(std::move(bytes));
}

// Records the call and answers whether its handle is the live connection.
bool record(SimConnectSimulator::Call call, bool needsLiveConnection = true)
{
    State &s = state();
    // Caller holds the mutex. A null handle is never live, and with needsLiveConnection false, as
    // for close, the open handle stays live even after a quit.
    const bool live =
        call.handle && call.handle == s.handle && (!needsLiveConnection || !s.quitDispatched);
    // The logged result is the one the caller returns, except that GetNextDispatch may overwrite
    // it afterwards.
    call.result = live ? S_OK : E_FAIL;
    s.calls.push_back(call);
    return live;
}

// Only the function name and handle are set; every other field keeps its default.
SimConnectSimulator::Call call(const char *function, HANDLE handle)
{
    SimConnectSimulator::Call c;
    c.function = function;
    c.handle = handle;
    return c;
}

} // namespace

// handleCounter survives, so a handle from before the reset never equals one from a later open.
void SimConnectSimulator::reset()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.running = false;
    s.handle = nullptr;
    s.quitDispatched = false;
    s.queue.clear();
    s.dispatched.clear();
    s.calls.clear();
}

void SimConnectSimulator::setRunning(bool running)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.running = running;
}

void SimConnectSimulator::queueMessage(const std::vector<unsigned char> &bytes)
{
    queue(bytes);
}

void SimConnectSimulator::queueEvent(DWORD eventId)
{
    // Only the event id is filled; the rest of the event message stays zero.
    std::vector<unsigned char> bytes =
        message(SIMCONNECT_RECV_ID_EVENT, SIMCONNECT_RECV_EVENT_SIZE);
    putDword(bytes, SIMCONNECT_RECV_EVENT_ID_OFFSET, eventId);
    queue(std::move(bytes));
}

void SimConnectSimulator::queueQuit()
{
    // A quit carries no payload, so the message is just the base header.
    queue(message(SIMCONNECT_RECV_ID_QUIT, sizeof(SIMCONNECT_RECV)));
}

void SimConnectSimulator::queueData(DWORD requestId, const Values &values, const std::string &title)
{
    queue(dataMessage(requestId, values, title));
}

void SimConnectSimulator::queueKind(DWORD kind)
{
    // A zeroed 64-byte message of the given kind, with nothing filled past the header.
    queue(message(kind, 64));
}

size_t SimConnectSimulator::queuedMessages()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.queue.size();
}

std::vector<unsigned char> SimConnectSimulator::dataMessage(DWORD requestId, const Values &values,
                                                            const std::string &title)
{
    // Header, then request id, object id and definition 0 at their offsets, then the 18 values,
    // then the title; with values at offset V the title starts at V + 144.
    std::vector<unsigned char> bytes = message(SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE,
                                               SIMCONNECT_RECV_DATA_VALUES_OFFSET + DATA_SIZE);
    putDword(bytes, SIMCONNECT_RECV_DATA_REQUEST_ID_OFFSET, requestId);
    putDword(bytes, SIMCONNECT_RECV_DATA_OBJECT_ID_OFFSET, USER_OBJECT_ID);
    putDword(bytes, SIMCONNECT_RECV_DATA_DEFINE_ID_OFFSET, 0);
    for (size_t i = 0; i < VALUE_COUNT; ++i)
        putFloat64(bytes, SIMCONNECT_RECV_DATA_VALUES_OFFSET + i * 8, values[i]);
    const size_t titleOffset = SIMCONNECT_RECV_DATA_VALUES_OFFSET + VALUE_COUNT * 8;
    // Copies at most TITLE_SIZE bytes; a shorter title keeps the zero fill as its terminator, e.g.
    // a 10-byte title leaves bytes 10 to 255 zero.
    std::memcpy(bytes.data() + titleOffset, title.data(), std::min(title.size(), TITLE_SIZE));
    return bytes;
}

std::vector<SimConnectSimulator::Call> SimConnectSimulator::calls()
{
    // Returns a copy taken under the lock, so a test can read it while another thread still calls
    // in.
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.calls;
}

std::vector<SimConnectSimulator::Call> SimConnectSimulator::callsTo(const std::string &function)
{
    // Filters one snapshot; calls made after it are not included.
    std::vector<Call> matching;
    for (const Call &c : calls())
        if (c.function == function)
            matching.push_back(c);
    return matching;
}

void SimConnectSimulator::clearCalls()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.calls.clear();
}

HANDLE SimConnectSimulator::openHandle()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.handle;
}

HRESULT SimConnect_Open(HANDLE *phSimConnect, const char *szName, HWND hWnd, DWORD UserEventWin32,
                        HANDLE hEventHandle, DWORD ConfigIndex)
{
    // Succeeds only while running with a non-null out pointer, giving a new handle and clearing
    // quitDispatched so the new connection is live. A failure nulls the out handle when it can and
    // leaves any open handle as it was; a second success replaces the open handle, so the earlier
    // one fails from then on.
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    SimConnectSimulator::Call c = call("SimConnect_Open", nullptr);
    c.name = szName ? szName : "";
    c.window = hWnd;
    c.userEvent = UserEventWin32;
    c.eventHandle = hEventHandle;
    c.configIndex = ConfigIndex;
    if (s.running && phSimConnect) {
        // The first open in the process gives 0x5101; in this file the values are only compared,
        // never dereferenced.
        s.handle = reinterpret_cast<HANDLE>(0x5100 + ++s.handleCounter);
        s.quitDispatched = false;
        *phSimConnect = s.handle;
        c.handle = s.handle;
        c.result = S_OK;
    } else {
        if (phSimConnect)
            *phSimConnect = nullptr;
        c.result = E_FAIL;
    }
    s.calls.push_back(c);
    return c.result;
}

HRESULT SimConnect_Close(HANDLE hSimConnect)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Close of the open handle succeeds even after a quit and then clears it, so any later call
    // with that handle fails; closing any other handle fails and changes nothing.
    const bool live = record(call("SimConnect_Close", hSimConnect), false);
    if (live)
        s.handle = nullptr;
    return live ? S_OK : E_FAIL;
}

HRESULT SimConnect_AddToDataDefinition(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                       const char *DatumName, const char *UnitsName,
                                       SIMCONNECT_DATATYPE DatumType, float fEpsilon, DWORD DatumID)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    SimConnectSimulator::Call c = call("SimConnect_AddToDataDefinition", hSimConnect);
    c.definitionId = DefineID;
    c.name = DatumName ? DatumName : "";
    // Keeps a null units pointer apart from an empty units string.
    c.hasUnits = UnitsName != nullptr;
    c.units = UnitsName ? UnitsName : "";
    c.dataType = DatumType;
    c.epsilon = fEpsilon;
    c.datumId = DatumID;
    return record(c) ? S_OK : E_FAIL;
}

HRESULT SimConnect_RequestDataOnSimObjectType(HANDLE hSimConnect,
                                              SIMCONNECT_DATA_REQUEST_ID RequestID,
                                              SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                              DWORD dwRadiusMeters, SIMCONNECT_SIMOBJECT_TYPE type)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    SimConnectSimulator::Call c = call("SimConnect_RequestDataOnSimObjectType", hSimConnect);
    c.id = RequestID;
    c.definitionId = DefineID;
    c.radius = dwRadiusMeters;
    c.objectType = type;
    return record(c) ? S_OK : E_FAIL;
}

HRESULT SimConnect_SubscribeToSystemEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                          const char *SystemEventName)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    SimConnectSimulator::Call c = call("SimConnect_SubscribeToSystemEvent", hSimConnect);
    c.id = EventID;
    c.name = SystemEventName ? SystemEventName : "";
    return record(c) ? S_OK : E_FAIL;
}

HRESULT SimConnect_GetNextDispatch(HANDLE hSimConnect, SIMCONNECT_RECV **ppData, DWORD *pcbData)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The out parameters are cleared first, so a failure leaves null and zero in them.
    if (ppData)
        *ppData = nullptr;
    if (pcbData)
        *pcbData = 0;
    // The call is logged before the other checks, so an empty queue or a null out pointer also
    // rewrites its logged result to E_FAIL.
    const bool live = record(call("SimConnect_GetNextDispatch", hSimConnect));
    if (!live || s.queue.empty() || !ppData || !pcbData) {
        s.calls.back().result = E_FAIL;
        return E_FAIL;
    }
    // Moving the front into dispatched frees the previous message, so the pointer handed out by
    // the last dispatch no longer points at live bytes.
    s.dispatched = std::move(s.queue.front());
    s.queue.pop_front();
    // The connection dies when the quit is dispatched, not when it is queued; a message shorter
    // than the base header is handed out without reading its kind.
    if (s.dispatched.size() >= sizeof(SIMCONNECT_RECV) &&
        getDword(s.dispatched, offsetof(SIMCONNECT_RECV, dwID)) == SIMCONNECT_RECV_ID_QUIT)
        s.quitDispatched = true;
    *ppData = reinterpret_cast<SIMCONNECT_RECV *>(s.dispatched.data());
    *pcbData = DWORD(s.dispatched.size());
    return S_OK;
}
