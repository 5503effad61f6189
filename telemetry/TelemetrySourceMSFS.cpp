#include "TelemetrySourceMSFS.h"

#include "MSFSAircraftData.h"
#include "SimConnectMessage.h"

TelemetrySourceMSFS::TelemetrySourceMSFS(QObject *parent) : TelemetrySource(parent) {}

TelemetrySourceMSFS::~TelemetrySourceMSFS()
{
    if (handle)
        SimConnect_Close(handle);
}

void TelemetrySourceMSFS::poll()
{
    if (!handle)
        open();
    if (!handle)
        return;

    SIMCONNECT_RECV *message = nullptr;
    DWORD size = 0;
    if (SimConnect_GetNextDispatch(handle, &message, &size) < 0 || !message)
        return;
    handleMessage(reinterpret_cast<const unsigned char *>(message), size);
}

void TelemetrySourceMSFS::open()
{
    HANDLE opened = nullptr;
    if (SimConnect_Open(&opened, "Vorkast", nullptr, 0, nullptr, 0) < 0)
        return;
    handle = opened;
    if (!handle)
        return;
    for (const MSFSVariable &variable : MSFSAircraftData::definition())
        SimConnect_AddToDataDefinition(handle, DEFINITION_ID, variable.name, variable.units,
                                       variable.type, 0, SIMCONNECT_UNUSED);
    requestData();
    SimConnect_SubscribeToSystemEvent(handle, EVENT_SIM_START, "SimStart");
    SimConnect_SubscribeToSystemEvent(handle, EVENT_SIM_STOP, "SimStop");
}

void TelemetrySourceMSFS::requestData()
{
    SimConnect_RequestDataOnSimObjectType(handle, REQUEST_ID, DEFINITION_ID, 0,
                                          SIMCONNECT_SIMOBJECT_TYPE_USER);
}

void TelemetrySourceMSFS::handleMessage(const unsigned char *bytes, DWORD size)
{
    SimConnectMessage message;
    const bool whole = SimConnectMessage::decode(bytes, size, message);
    // Every request on this connection is ours: a data message cut short before its request id
    // (which then reads as 0) answers it too.
    if (message.kind == SIMCONNECT_RECV_ID_SIMOBJECT_DATA_BYTYPE &&
        message.requestId == REQUEST_ID) {
        handleData(whole ? message.data : nullptr, whole ? message.dataSize : 0);
        return;
    }
    if (!whole)
        return;
    switch (message.kind) {
    case SIMCONNECT_RECV_ID_QUIT:
        handleQuit();
        break;
    case SIMCONNECT_RECV_ID_EVENT:
        handleEvent(message.eventId);
        break;
    default:
        break;
    }
}

// The simulator answers each request once, so the next answer is asked for even when this one
// is cut short and dropped; otherwise one bad message would stop the data for good.
void TelemetrySourceMSFS::handleData(const unsigned char *bytes, size_t size)
{
    MSFSAircraftData data;
    if (!MSFSAircraftData::decode(bytes, size, data)) {
        requestData();
        return;
    }
    if (!active) {
        active = true;
        emit telemetrySourceChanged(Telemetry::TELEMETRY_SOURCE_MSFS, data.title);
    } else {
        convert(data);
        emit telemetryChanged(telemetry);
    }
    requestData();
}

void TelemetrySourceMSFS::handleEvent(DWORD eventId)
{
    if (eventId == EVENT_SIM_START)
        requestData();
    else if (eventId == EVENT_SIM_STOP)
        endActivity();
}

void TelemetrySourceMSFS::handleQuit()
{
    // The simulator has gone: drop the connection so that a later poll finds it when it
    // starts again.
    endActivity();
    SimConnect_Close(handle);
    handle = nullptr;
}

void TelemetrySourceMSFS::endActivity()
{
    active = false;
    emit telemetryChanged(emptyTelemetry);
    emit telemetryEnded();
}

void TelemetrySourceMSFS::convert(const MSFSAircraftData &data)
{
    data.fill(telemetry);
    const bool onGround = data.onGround();
    if (onGround && !telemetry.onGround)
        emit landed(telemetry.verticalSpeed, telemetry.airspeed());
    telemetry.onGround = onGround;
}

// The meta object lives in this object file, so that executables that never use this source
// need no implementation of the simulator's client library.
#include "moc_TelemetrySourceMSFS.cpp"
