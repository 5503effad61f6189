#pragma once

#include "TelemetrySource.h"

#include <SimConnect.h>

class MSFSAircraftData;

// Reads the flight simulator through its client library: connects when it can, handles one
// dispatched message per poll, announces the aircraft with the first data message and converts
// the later ones.
class TelemetrySourceMSFS : public TelemetrySource
{
    Q_OBJECT

public:
    explicit TelemetrySourceMSFS(QObject *parent);
    ~TelemetrySourceMSFS() override;

    void poll() override;

    static constexpr SIMCONNECT_DATA_DEFINITION_ID DEFINITION_ID = 0;
    static constexpr SIMCONNECT_DATA_REQUEST_ID REQUEST_ID = 0;
    static constexpr SIMCONNECT_CLIENT_EVENT_ID EVENT_SIM_START = 0;
    static constexpr SIMCONNECT_CLIENT_EVENT_ID EVENT_SIM_STOP = 1;

signals:
    void telemetryChanged(MSFSTelemetry telemetry);

private:
    void open();
    void requestData();
    void handleMessage(const unsigned char *bytes, DWORD size);
    void handleData(const unsigned char *bytes, size_t size);
    void handleEvent(DWORD eventId);
    void handleQuit();
    void endActivity();
    void convert(const MSFSAircraftData &data);

    HANDLE handle = nullptr;
    bool active = false;
    MSFSTelemetry emptyTelemetry;
    MSFSTelemetry telemetry;
};
