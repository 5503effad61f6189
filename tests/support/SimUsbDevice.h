#pragma once

#include <QStringList>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Firmware model of one device on the simulated bus: its info record, the working and permanent
// copies of both settings records, the block-write staging buffer, the busy countdown after a
// write or save, reboot and DFU, and the faults a test scripts. Used under the bus's lock only.
class SimUsbDevice
{
public:
    static constexpr int EFFECT_SIZE = 384;
    static constexpr int HARDWARE_SIZE = 512;
    static constexpr int INFO_SIZE = 64;
    static constexpr int STATE_SIZE = 64;

    SimUsbDevice(uint16_t productId, uint8_t deviceKind, uint32_t firmwareVersion);

    uint16_t productId() const { return pid; }

    std::vector<uint8_t> info;
    std::vector<uint8_t> workingEffect;
    std::vector<uint8_t> permanentEffect;
    std::vector<uint8_t> workingHardware;
    std::vector<uint8_t> permanentHardware;

    // Behaviour and scripted faults.
    int busyPollsAfterCommand = 0;       // state polls answering busy after a write or save
    bool neverLeaveBusy = false;         // every state poll answers busy
    int absentOpensAfterReboot = 2;      // open attempts that fail while a rebooted device is away
    int failingOpens = 0;                // the next n opens fail; -1: every open fails
    int failingClaims = 0;               // the next n interface claims fail
    int failingTransfers = 0;            // the next n transfers fail with transferError
    std::string transferScript;          // then one letter per transfer: 'x' fails, '.' runs
    int transferError = -1;              // LIBUSB_ERROR_IO
    int vanishAfterTransfers = -1;       // unplugged right after the n-th transfer from now
    std::map<uint8_t, int> shortAnswers; // GET of a report id answers only this many bytes

    // What the device has done.
    int reboots = 0;
    int dfuSwitches = 0;
    int saves = 0;
    int appliedWrites = 0;

    bool present() const { return isPresent; }
    int epoch() const { return connectionEpoch; }
    void unplug();
    // Comes back (again) as after a power cycle: the working records are the permanent ones.
    void plugIn();

    // Whether an open attempt finds the device; counts down absences and scripted failures.
    bool acceptOpen();
    bool acceptClaim();
    // SET_REPORT of the 65-byte command buffer; returns the libusb result.
    int setReport(const uint8_t *buffer, int length, QStringList &violations);
    // GET_REPORT into out (capacity bytes); returns the libusb result.
    int getReport(uint8_t reportId, uint8_t *out, int capacity, QStringList &violations);
    // Whether the coming transfer fails by the script; counts it off the script.
    bool takeScriptedFailure();
    // Called after every transfer on this device, for the vanishing fault.
    void countTransfer();

private:
    struct BlockWrite
    {
        bool active = false;
        bool complete = false;
        uint8_t command = 0;
        int length = 0;
        int nextOffset = 0;
        int lastOffset = 0;
        std::vector<uint8_t> staging;
    };

    void runPlainCommand(uint8_t command, const uint8_t *packet, QStringList &violations);
    void takeChunk(uint8_t command, const uint8_t *packet, QStringList &violations);
    void startChunks(uint8_t command, int length, QStringList &violations);
    void finishBlockWrite(uint8_t command, int offset, QStringList &violations);
    void restart();
    std::vector<uint8_t> *workingRecordFor(uint8_t command);

    uint16_t pid;
    bool isPresent = true;
    int connectionEpoch = 0;
    int absentOpens = 0;
    int busyRemaining = 0;
    BlockWrite block;
};
