#pragma once

// The part of the flight simulator's client library that the Flight Simulator source uses:
// opening a connection, one data definition, a request for the user aircraft's data, the start
// and stop events, and draining dispatched messages. On this platform the library is replaced by
// one of our own implementations (see CMakeLists.txt beside this file).

#include <cstddef>
#include <cstdint>

extern "C" {

typedef int32_t HRESULT;
typedef uint32_t DWORD;
typedef void *HANDLE;
typedef void *HWND;

typedef DWORD SIMCONNECT_DATA_DEFINITION_ID;
typedef DWORD SIMCONNECT_DATA_REQUEST_ID;
typedef DWORD SIMCONNECT_CLIENT_EVENT_ID;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);

constexpr DWORD SIMCONNECT_UNUSED = 0xFFFFFFFFu;

enum SIMCONNECT_DATATYPE : DWORD
{
    SIMCONNECT_DATATYPE_INVALID = 0,
    SIMCONNECT_DATATYPE_INT32 = 1,
    SIMCONNECT_DATATYPE_INT64 = 2,
    SIMCONNECT_DATATYPE_FLOAT32 = 3,
    SIMCONNECT_DATATYPE_FLOAT64 = 4,
    SIMCONNECT_DATATYPE_STRING8 = 5,
    SIMCONNECT_DATATYPE_STRING32 = 6,
    SIMCONNECT_DATATYPE_STRING64 = 7,
    SIMCONNECT_DATATYPE_STRING128 = 8,
    SIMCONNECT_DATATYPE_STRING256 = 9,
};

enum SIMCONNECT_SIMOBJECT_TYPE : DWORD
{
    SIMCONNECT_SIMOBJECT_TYPE_USER = 0,
};

// Kinds of dispatched messages (the dwID of every message).
enum SIMCONNECT_RECV_ID : DWORD
{
    SIMCONNECT_RECV_ID_NULL = 0,
    SIMCONNECT_RECV_ID_EXCEPTION = 1,
    SIMCONNECT_RECV_ID_OPEN = 2,
    SIMCONNECT_RECV_ID_QUIT = 3,
    SIMCONNECT_RECV_ID_EVENT = 4,
    SIMCONNECT_RECV_ID_SIMOBJECT_DATA = 8,
    SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE = 9,
};

// Every dispatched message starts with this header. Messages are little-endian 32-bit words;
// readers decode the fields they need at the offsets below, within the size the dispatch call
// reports, and never cast a message to a record.
struct SIMCONNECT_RECV
{
    DWORD dwSize;
    DWORD dwVersion;
    DWORD dwID;
};
static_assert(sizeof(SIMCONNECT_RECV) == 12, "message header is three 32-bit words");
static_assert(offsetof(SIMCONNECT_RECV, dwID) == 8, "the kind is the third word");

// EVENT: the header, then group id, event id and event data.
constexpr size_t SIMCONNECT_RECV_EVENT_ID_OFFSET = 16;
constexpr size_t SIMCONNECT_RECV_EVENT_SIZE = 24;

// SIMOBJECT_DATA_BYTYPE: the header, then request id, object id, definition id, flags, entry
// number, entry count and value count; the values follow in definition order.
constexpr size_t SIMCONNECT_RECV_DATA_REQUEST_ID_OFFSET = 12;
constexpr size_t SIMCONNECT_RECV_DATA_OBJECT_ID_OFFSET = 16;
constexpr size_t SIMCONNECT_RECV_DATA_DEFINE_ID_OFFSET = 20;
constexpr size_t SIMCONNECT_RECV_DATA_VALUES_OFFSET = 40;

HRESULT SimConnect_Open(HANDLE *phSimConnect, const char *szName, HWND hWnd, DWORD UserEventWin32,
                        HANDLE hEventHandle, DWORD ConfigIndex);
HRESULT SimConnect_Close(HANDLE hSimConnect);
HRESULT SimConnect_AddToDataDefinition(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                       const char *DatumName, const char *UnitsName,
                                       SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                       DWORD DatumID);
HRESULT SimConnect_RequestDataOnSimObjectType(HANDLE hSimConnect,
                                              SIMCONNECT_DATA_REQUEST_ID RequestID,
                                              SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                              DWORD dwRadiusMeters, SIMCONNECT_SIMOBJECT_TYPE type);
HRESULT SimConnect_SubscribeToSystemEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                          const char *SystemEventName);
HRESULT SimConnect_GetNextDispatch(HANDLE hSimConnect, SIMCONNECT_RECV **ppData, DWORD *pcbData);

} // extern "C"
