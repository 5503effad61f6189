#pragma once

#include <SimConnect.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// A scriptable flight simulator behind our SimConnect functions, for tests. It records every call
// the program makes and hands out the messages a test queued, one per dispatch call.
//
// After reset() the simulator is not running: opening fails. setRunning(true) lets the next open
// succeed with a new handle. Calls with any handle other than the open one fail. Once a quit
// message has been dispatched the connection is dead: everything but closing fails until the
// program opens a new connection.
class SimConnectSimulator
{
public:
    static constexpr size_t VALUE_COUNT = 18;
    static constexpr size_t TITLE_SIZE = 256;
    using Values = std::array<double, VALUE_COUNT>;

    // One call the program made, with the arguments that call kind has (the others stay zero).
    struct Call
    {
        std::string function;
        HANDLE handle = nullptr;
        HRESULT result = S_OK;
        std::string name; // application, variable or system event name
        bool hasUnits = false;
        std::string units;
        DWORD id = 0; // definition, request or client event id
        DWORD definitionId = 0;
        SIMCONNECT_DATATYPE dataType = SIMCONNECT_DATATYPE_INVALID;
        float epsilon = 0;
        DWORD datumId = 0;
        DWORD radius = 0;
        SIMCONNECT_SIMOBJECT_TYPE objectType = SIMCONNECT_SIMOBJECT_TYPE_USER;
        HWND window = nullptr;
        DWORD userEvent = 0;
        HANDLE eventHandle = nullptr;
        DWORD configIndex = 0;
    };

    static void reset();
    static void setRunning(bool running);

    static void queueMessage(const std::vector<unsigned char> &message);
    static void queueEvent(DWORD eventId);
    static void queueQuit();
    static void queueData(DWORD requestId, const Values &values, const std::string &title);
    static void queueKind(DWORD kind);
    static size_t queuedMessages();

    // The user aircraft's data message as the simulator sends it; a title of 256 bytes or more
    // fills the whole field without a terminating zero.
    static std::vector<unsigned char> dataMessage(DWORD requestId, const Values &values,
                                                  const std::string &title);

    static std::vector<Call> calls();
    static std::vector<Call> callsTo(const std::string &function);
    static void clearCalls();
    // The handle of the open connection, null when none is open.
    static HANDLE openHandle();
};
