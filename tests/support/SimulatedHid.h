#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

// One report as a program handed it to hid_write: the device it went to and all its bytes.
struct SimulatedHidReport
{
    uint16_t productId = 0;
    QByteArray bytes;
};

// The simulated USB HID bus behind our hid_init/hid_open/hid_get_feature_report/hid_write/
// hid_close/hid_exit. Tests plug devices in by product id (vendor 0x045B), set what their firmware
// answers, and inspect every call and every report written. Misuse by the program (a buffer that
// is not 65 bytes, an unknown or closed handle) fails the call and is listed in misuses().
// Safe to use from the test thread while the program calls the hid functions from another.
class SimulatedHid
{
public:
    static constexpr uint16_t VENDOR_ID = 0x045B;
    static constexpr int BUFFER_SIZE = 65;

    // Unplugs everything and forgets handles, counters and logs; recording is switched back on.
    static void reset();
    // Forgets calls() and writes() only; devices, handles and counters stay.
    static void clearLogs();

    static void plug(uint16_t productId);
    // Handles opened before stay unusable after the device comes back.
    static void unplug(uint16_t productId);
    static void setPosition(uint16_t productId, int axis, float value);
    static void setOffset(uint16_t productId, int axis, float value);
    static void setFirmwareVersion(uint16_t productId, uint32_t version);
    // The next `count` feature report reads of the device fail with -1.
    static void failNextReads(uint16_t productId, int count);

    // Off: calls() and writes() stop growing (no allocation per call); counters and lastWrite go
    // on.
    static void setRecording(bool on);

    // Every call in order, as "open 58f9 ok", "get 58f9 0x25 64", "write 58f9 0x02 0x20 65",
    // "close 58f9", "init", "exit"; a failed call ends in "-1" or "failed".
    static QStringList calls();
    static QVector<SimulatedHidReport> writes();
    static QVector<SimulatedHidReport> writesTo(uint16_t productId);
    static std::array<uint8_t, BUFFER_SIZE> lastWrite(uint16_t productId);
    static int writeCount(uint16_t productId);
    static int openAttempts(uint16_t productId);
    // Handles of the device that were opened and not yet closed.
    static int openHandles(uint16_t productId);
    static int initCount();
    static int exitCount();
    static QStringList misuses();
};
