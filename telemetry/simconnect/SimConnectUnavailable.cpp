/*
 * Implements every simulator client function as a stub that returns E_FAIL. Open and
 * GetNextDispatch also clear the handle, message pointer and size they are given. A caller that
 * reads them after the failed call therefore sees null and zero rather than whatever the variables
 * held before.
 */
#include "SimConnect.h"

// This platform has no flight simulator: every connection attempt fails, so the source stays
// inactive and keeps retrying.

HRESULT SimConnect_Open(HANDLE *phSimConnect, const char *, HWND, DWORD, HANDLE, DWORD)
{
    // A null output pointer is allowed and simply skipped, here and in GetNextDispatch.
    if (phSimConnect)
        *phSimConnect = nullptr;
    return E_FAIL;
}

HRESULT SimConnect_Close(HANDLE)
{
    return E_FAIL;
}

HRESULT SimConnect_AddToDataDefinition(HANDLE, SIMCONNECT_DATA_DEFINITION_ID, const char *,
                                       const char *, SIMCONNECT_DATATYPE, float, DWORD)
{
    return E_FAIL;
}

HRESULT SimConnect_RequestDataOnSimObjectType(HANDLE, SIMCONNECT_DATA_REQUEST_ID,
                                              SIMCONNECT_DATA_DEFINITION_ID, DWORD,
                                              SIMCONNECT_SIMOBJECT_TYPE)
{
    return E_FAIL;
}

HRESULT SimConnect_SubscribeToSystemEvent(HANDLE, SIMCONNECT_CLIENT_EVENT_ID, const char *)
{
    return E_FAIL;
}

HRESULT SimConnect_GetNextDispatch(HANDLE, SIMCONNECT_RECV **ppData, DWORD *pcbData)
{
    if (ppData)
        *ppData = nullptr;
    if (pcbData)
        *pcbData = 0;
    return E_FAIL;
}
