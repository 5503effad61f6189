/*
 * Models the firmware of one simulated USB device. SET reports arrive through setReport, which
 * checks the 65-byte command buffer and either runs a plain command (reboot, save, DFU switch) or
 * feeds a chunked block write into a staging buffer that replaces a working record only once it is
 * complete. GET reports through getReport answer a record, the info block or a busy flag. Writes
 * change the working records, a save copies them into the permanent ones, and a reboot, DFU switch
 * or re-plug restores the permanent ones. Open, claim and transfer faults are counters and a
 * script consulted one step at a time, and every protocol breach is appended to the caller's
 * violation list instead of stopping the call.
 */
#include "SimUsbDevice.h"

#include <algorithm>

namespace {

// A command buffer is 65 bytes: report id, command, payload up to index 63 and a byte 64 that must
// be zero. A chunk's six-byte header (id, command, offset, remaining) leaves room for 58 data
// bytes.
constexpr int PACKET_SIZE = 65;
constexpr int CHUNK_SIZE = 58;
// A remaining count of 0xFFFF marks the end packet of a block write; the two errors are libusb's
// overflow and pipe codes.
constexpr int END_MARKER = 0xFFFF;
constexpr int ERROR_OVERFLOW = -8;
constexpr int ERROR_PIPE = -9;

// Little-endian: bytes 0x80, 0x01 give 0x0180 = 384.
uint16_t u16(const uint8_t *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

QString hex(int value)
{
    return QStringLiteral("0x%1").arg(value, 0, 16);
}

} // namespace

// The firmware version goes little-endian into bytes 0 to 3, so the default 240719 (0x0003AC4F)
// becomes 4F AC 03 00, and byte 4 holds the device kind; bytes 5 to 63 get 0xA5 up to 0xDF.
SimUsbDevice::SimUsbDevice(uint16_t productId, uint8_t deviceKind, uint32_t firmwareVersion)
    : info(INFO_SIZE), workingEffect(EFFECT_SIZE), permanentEffect(EFFECT_SIZE),
      workingHardware(HARDWARE_SIZE), permanentHardware(HARDWARE_SIZE), pid(productId)
{
    for (int i = 0; i < 4; ++i)
        info[i] = uint8_t(firmwareVersion >> (8 * i));
    info[4] = deviceKind;
    // Bytes the programs do not read carry a pattern, so that a shifted read shows.
    for (int i = 5; i < INFO_SIZE; ++i)
        info[i] = uint8_t(0xA0 + i);
}

// Dropping out ends any block write in progress and any busy countdown, and the epoch rises by
// one. absentOpens is left as it is, so after a plain unplug the device stays away until plugIn.
void SimUsbDevice::unplug()
{
    isPresent = false;
    ++connectionEpoch;
    block = BlockWrite();
    busyRemaining = 0;
}

void SimUsbDevice::plugIn()
{
    // Plugging in a device that is already present changes nothing, so its unsaved working records
    // survive.
    if (isPresent)
        return;
    isPresent = true;
    absentOpens = 0;
    workingEffect = permanentEffect;
    workingHardware = permanentHardware;
}

// Reboot and DFU switch both come here: unsaved working records are lost, and the device stays
// absent for absentOpensAfterReboot open attempts.
void SimUsbDevice::restart()
{
    unplug();
    absentOpens = absentOpensAfterReboot;
    workingEffect = permanentEffect;
    workingHardware = permanentHardware;
}

bool SimUsbDevice::acceptOpen()
{
    if (!isPresent) {
        // A rebooting device stays away for a few attempts and is there for the next one.
        if (absentOpens > 0 && --absentOpens == 0)
            isPresent = true;
        return false;
    }
    // A negative failingOpens is never counted down, so -1 makes every open fail.
    if (failingOpens != 0) {
        if (failingOpens > 0)
            --failingOpens;
        return false;
    }
    return true;
}

bool SimUsbDevice::acceptClaim()
{
    if (failingClaims == 0)
        return true;
    --failingClaims;
    return false;
}

bool SimUsbDevice::takeScriptedFailure()
{
    // An empty script lets every transfer run; any letter other than 'x' uses up one step and
    // runs.
    if (transferScript.empty())
        return false;
    const char next = transferScript.front();
    transferScript.erase(0, 1);
    return next == 'x';
}

void SimUsbDevice::countTransfer()
{
    // With vanishAfterTransfers 3, the third transfer from now unplugs the device; resetting it to
    // -1 keeps the fault from firing again.
    if (vanishAfterTransfers > 0 && --vanishAfterTransfers == 0) {
        vanishAfterTransfers = -1;
        unplug();
    }
}

int SimUsbDevice::setReport(const uint8_t *buffer, int length, QStringList &violations)
{
    // Breaches are only recorded: the SET still succeeds and reports the full length.
    if (buffer[0] != 0x20)
        violations << QStringLiteral("command buffer starts with %1, not the report id 0x20")
                          .arg(hex(buffer[0]));
    if (length == PACKET_SIZE && buffer[64] != 0)
        violations
            << QStringLiteral("byte 64 of a command buffer is %1, not 0").arg(hex(buffer[64]));
    const uint8_t command = buffer[1];
    // Commands 0x10 to 0x1F are chunked block writes; every other value is a plain command.
    if ((command & 0xF0) == 0x10)
        takeChunk(command, buffer, violations);
    else
        runPlainCommand(command, buffer, violations);
    return length;
}

void SimUsbDevice::runPlainCommand(uint8_t command, const uint8_t *packet, QStringList &violations)
{
    // Plain commands carry nothing but the command byte, so bytes 2 to 63 must be zero.
    if (std::any_of(packet + 2, packet + 64, [](uint8_t b) { return b != 0; }))
        violations << QStringLiteral("plain command %1 carries non-zero bytes after the command")
                          .arg(hex(command));
    switch (command) {
    case 0x01:
        ++reboots;
        restart();
        break;
    // A save makes the working records permanent and starts the busy countdown that state polls
    // report.
    case 0x02:
        ++saves;
        permanentEffect = workingEffect;
        permanentHardware = workingHardware;
        busyRemaining = busyPollsAfterCommand;
        break;
    case 0x03:
        ++dfuSwitches;
        restart();
        break;
    default:
        violations << QStringLiteral("unknown command %1").arg(hex(command));
    }
}

// Only 0x11 and 0x12 map to a record; other chunk commands are staged but never applied.
std::vector<uint8_t> *SimUsbDevice::workingRecordFor(uint8_t command)
{
    if (command == 0x11)
        return &workingHardware;
    if (command == 0x12)
        return &workingEffect;
    return nullptr;
}

void SimUsbDevice::takeChunk(uint8_t command, const uint8_t *packet, QStringList &violations)
{
    // Each chunk header gives its data offset and the bytes left from that offset to the end of
    // the block. For the 384-byte effect record the chunks sit at offsets 0, 58, 116 and so on up
    // to 348, with 384, 326 and so on down to 36 remaining, and the last chunk copies 36 bytes.
    const int offset = u16(packet + 2);
    const int remaining = u16(packet + 4);
    if (remaining == END_MARKER) {
        finishBlockWrite(command, offset, violations);
        return;
    }
    // Offset 0 always starts a fresh block write, discarding any unfinished one.
    if (offset == 0)
        startChunks(command, remaining, violations);
    if (!block.active || block.command != command) {
        violations << QStringLiteral("chunk at %1 of command %2 without a block write started")
                          .arg(offset)
                          .arg(hex(command));
        return;
    }
    // A chunk out of order cancels the block write, so the chunks after it and the end packet are
    // reported as well.
    if (offset != block.nextOffset || offset + remaining != block.length) {
        violations << QStringLiteral("chunk %1/%2 does not follow: expected offset %3 of %4")
                          .arg(offset)
                          .arg(remaining)
                          .arg(block.nextOffset)
                          .arg(block.length);
        block.active = false;
        return;
    }
    const int count = std::min(remaining, CHUNK_SIZE);
    std::copy(packet + 6, packet + 6 + count, block.staging.begin() + offset);
    block.lastOffset = offset;
    // nextOffset advances by a full chunk even on the last one; complete is set only when this
    // chunk reaches the declared length.
    block.nextOffset = offset + CHUNK_SIZE;
    block.complete = offset + count == block.length;
}

void SimUsbDevice::startChunks(uint8_t command, int length, QStringList &violations)
{
    if (block.active)
        violations << QStringLiteral("block write of %1 abandoned before its end packet")
                          .arg(hex(block.command));
    const std::vector<uint8_t> *record = workingRecordFor(command);
    // A length mismatch is reported, but the staging still takes the declared length;
    // finishBlockWrite then leaves the record unchanged because the sizes differ.
    if (record && int(record->size()) != length)
        violations << QStringLiteral("block write of %1 is %2 bytes long; the record has %3")
                          .arg(hex(command))
                          .arg(length)
                          .arg(record->size());
    block = BlockWrite();
    block.active = true;
    block.command = command;
    block.length = length;
    block.staging.assign(std::size_t(length), 0);
}

void SimUsbDevice::finishBlockWrite(uint8_t command, int offset, QStringList &violations)
{
    // The end packet must name the same command and come after the last chunk has landed;
    // otherwise the block write is dropped and the record stays as it was.
    if (!block.active || block.command != command || !block.complete) {
        violations
            << QStringLiteral("end packet of %1 before all chunks were sent").arg(hex(command));
        block.active = false;
        return;
    }
    // In the 384-byte example the end packet must carry offset 348.
    if (offset != block.lastOffset)
        violations << QStringLiteral("end packet has data_offset %1; the last chunk had %2")
                          .arg(offset)
                          .arg(block.lastOffset);
    block.active = false;
    std::vector<uint8_t> *record = workingRecordFor(command);
    // A completed write replaces the whole working record at once and starts the busy countdown.
    if (record && record->size() == block.staging.size()) {
        *record = block.staging;
        ++appliedWrites;
        busyRemaining = busyPollsAfterCommand;
    }
}

int SimUsbDevice::getReport(uint8_t reportId, uint8_t *out, int capacity, QStringList &violations)
{
    std::vector<uint8_t> answer;
    switch (reportId) {
    case 0x21:
        answer = workingHardware;
        break;
    case 0x22:
        answer = workingEffect;
        break;
    case 0x24:
        answer.assign(STATE_SIZE, 0);
        // With busyPollsAfterCommand 2, the first two polls after a save or write answer 1 and the
        // third answers 0; neverLeaveBusy answers 1 every time but still counts down.
        answer[0] = (neverLeaveBusy || busyRemaining > 0) ? 1 : 0;
        if (busyRemaining > 0)
            --busyRemaining;
        break;
    case 0x25:
        answer = info;
        break;
    default:
        violations << QStringLiteral("GET of unknown report %1").arg(hex(reportId));
        return ERROR_PIPE;
    }
    // A scripted short answer only shrinks: shortAnswers[0x25] = 10 sends the first 10 info bytes,
    // and a limit above the answer's size leaves it whole.
    const auto shortened = shortAnswers.find(reportId);
    if (shortened != shortAnswers.end())
        answer.resize(std::size_t(std::min<int>(shortened->second, int(answer.size()))));
    // An answer larger than the caller's buffer copies nothing and returns the overflow error.
    if (int(answer.size()) > capacity) {
        violations << QStringLiteral("GET of %1 with room for %2 of its %3 bytes")
                          .arg(hex(reportId))
                          .arg(capacity)
                          .arg(answer.size());
        return ERROR_OVERFLOW;
    }
    std::copy(answer.begin(), answer.end(), out);
    return int(answer.size());
}
