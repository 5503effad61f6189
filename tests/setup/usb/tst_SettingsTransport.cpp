/*
 * Drives the settings transport functions (openSettingsDevice, writeBlock, sendCommand,
 * getFeatureReport and closeSettingsDevice) against the simulated libusb bus, and checks the
 * packets the bus logged. init resets the bus, initialises libusb, plugs the joystick and opens
 * it. cleanup closes any handle still held, exits libusb and fails the test on any violation the
 * bus recorded. Block writes are checked packet by packet: 58-byte chunks with offset and
 * remaining counts, then an end packet with remaining 0xFFFF.
 */
#include "CommandReportTypeDef.h"
#include "SettingsTransport.h"
#include "SimUsbBus.h"

#include <libusb.h>

#include <QtTest>
#include <vector>

namespace {

constexpr uint16_t JOYSTICK = 0x58F9;

// Byte i holds (i*7 + 3) mod 256, so neighbouring chunks differ. For example, byte 58 is 409 mod
// 256, which is 0x99.
std::vector<uint8_t> patternRecord(int length)
{
    std::vector<uint8_t> record(std::size_t(length), 0);
    for (int i = 0; i < length; ++i)
        record[std::size_t(i)] = uint8_t(i * 7 + 3);
    return record;
}

uint16_t u16At(const QByteArray &bytes, int offset)
{
    // Little-endian: the byte at offset is the low byte.
    return uint16_t(uint8_t(bytes[offset]) | (uint8_t(bytes[offset + 1]) << 8));
}

// The data bytes a packet must carry: every data byte holds what the latest chunk that reached it
// wrote there; bytes no chunk reached are zero.
QByteArray expectedData(const std::vector<uint8_t> &record, int lastChunk)
{
    // Replays chunks 0 to lastChunk into one 58-byte buffer, and a short final chunk overwrites
    // only its first count bytes. For 384 bytes, chunk 6 at offset 348 writes 36 bytes, so data
    // bytes 36 to 57 keep chunk 5's record bytes 326 to 347. A chunk exactly at the record's end
    // has a count of 0 and changes nothing.
    QByteArray data(58, 0);
    for (int chunk = 0; chunk <= lastChunk; ++chunk) {
        const int offset = chunk * 58;
        const int count = std::min(58, int(record.size()) - offset);
        for (int j = 0; j < count; ++j)
            data[j] = char(record[std::size_t(offset + j)]);
    }
    return data;
}

} // namespace

class tst_SettingsTransport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openDetachesTheKernelDriverAndClaimsInterfaceZero();
    void openThatCannotClaimClosesTheHandle();
    void blockWriteSendsContiguousChunksAndAnEndPacket_data();
    void blockWriteSendsContiguousChunksAndAnEndPacket();
    void lastEffectChunkKeepsTheBytesOfTheChunkBefore();
    void plainCommandIsOneZeroPaddedPacket_data();
    void plainCommandIsOneZeroPaddedPacket();
    void featureReportClearsTheBufferAndReturnsTheAnswerLength();

private:
    SimUsbBus &bus = SimUsbBus::instance();
    libusb_device_handle *handle = nullptr;
};

void tst_SettingsTransport::init()
{
    bus.reset();
    QCOMPARE(libusb_init(nullptr), 0);
    bus.plugIn(JOYSTICK, 1);
    handle = openSettingsDevice(0x045B, JOYSTICK);
    QVERIFY(handle);
}

void tst_SettingsTransport::cleanup()
{
    // Tests that close the handle themselves set it to null so it is not closed twice.
    if (handle)
        closeSettingsDevice(handle);
    handle = nullptr;
    libusb_exit(nullptr);
    // Violations are read after libusb_exit, so a handle left open also fails the test.
    const QStringList violations = bus.violations();
    QVERIFY2(violations.isEmpty(), qPrintable(violations.join(QLatin1Char('\n'))));
}

void tst_SettingsTransport::openDetachesTheKernelDriverAndClaimsInterfaceZero()
{
    const QList<SimUsbEvent> events = bus.events();
    // Opening logs exactly two events, Open then Claim.
    QCOMPARE(events.size(), 2);
    QCOMPARE(events[0].kind, SimUsbEvent::Open);
    QCOMPARE(events[1].kind, SimUsbEvent::Claim);
    closeSettingsDevice(handle);
    handle = nullptr;
    // There is one release and one close for the handle, and none is left open.
    QCOMPARE(bus.count(SimUsbEvent::Release, JOYSTICK), 1);
    QCOMPARE(bus.count(SimUsbEvent::Close, JOYSTICK), 1);
    QCOMPARE(bus.openHandleCount(), 0);
}

void tst_SettingsTransport::openThatCannotClaimClosesTheHandle()
{
    // The next claim fails, so openSettingsDevice must return null and close the handle it opened.
    // The Open count of 2 includes init's handle, which stays open for cleanup.
    bus.withDevice(JOYSTICK, [](SimUsbDevice &device) { device.failingClaims = 1; });
    QVERIFY(!openSettingsDevice(0x045B, JOYSTICK));
    QCOMPARE(bus.count(SimUsbEvent::Open, JOYSTICK), 2);
    QCOMPARE(bus.count(SimUsbEvent::Close, JOYSTICK), 1);
    QCOMPARE(bus.openHandleCount(), 1);
}

void tst_SettingsTransport::blockWriteSendsContiguousChunksAndAnEndPacket_data()
{
    // sends counts the data chunks plus the end packet. 384 bytes take 7 chunks (the last at 348,
    // remaining 36) plus the end; 512 bytes take 9 (the last at 464, remaining 48). A length that
    // is a multiple of 58 still gets a data packet with remaining 0: 116 bytes send chunks at 0,
    // 58 and 116, then the end.
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("sends");
    QTest::addColumn<int>("lastDataRemaining");
    QTest::newRow("effect record, 384 bytes")
        << int(COMMAND_WRITE_EFFECT_SETTINGS) << 384 << 8 << 36;
    QTest::newRow("hardware record, 512 bytes")
        << int(COMMAND_WRITE_HARDWARE_SETTINGS) << 512 << 10 << 48;
    QTest::newRow("multiple of 58, 116 bytes") << 0x13 << 116 << 4 << 0;
}

void tst_SettingsTransport::blockWriteSendsContiguousChunksAndAnEndPacket()
{
    QFETCH(int, command);
    QFETCH(int, length);
    QFETCH(int, sends);
    QFETCH(int, lastDataRemaining);
    const std::vector<uint8_t> record = patternRecord(length);
    writeBlock(handle, uint8_t(command), record.data(), uint16_t(length));

    const QList<SimUsbTransfer> transfers = bus.transfers();
    QCOMPARE(transfers.size(), sends);
    // Packet number dataChunks is the end packet. It repeats the last chunk's offset and data, so
    // chunk is clamped to dataChunks - 1.
    const int dataChunks = sends - 1;
    for (int i = 0; i < sends; ++i) {
        const QByteArray &packet = transfers[i].sent;
        const int chunk = std::min(i, dataChunks - 1);
        QCOMPARE(packet.size(), 65);
        QCOMPARE(uint8_t(packet[0]), uint8_t(0x20));
        QCOMPARE(int(transfers[i].command()), command);
        QCOMPARE(int(u16At(packet, 2)), chunk * 58);
        // Data packets carry the length minus their offset, and the end packet carries 0xFFFF.
        const int remaining = i == dataChunks ? 0xFFFF : length - chunk * 58;
        QCOMPARE(int(u16At(packet, 4)), remaining);
        QVERIFY2(packet.mid(6, 58) == expectedData(record, chunk),
                 qPrintable(QStringLiteral("data bytes of packet %1 differ").arg(i)));
        QCOMPARE(uint8_t(packet[64]), uint8_t(0));
    }
    QCOMPARE(int(u16At(transfers[dataChunks - 1].sent, 4)), lastDataRemaining);

    // After the end packet, the working record of the matching kind equals what was sent and
    // permanent memory stays zero. Command 0x13 is not checked against either record.
    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    if (command == COMMAND_WRITE_EFFECT_SETTINGS)
        QVERIFY(device.workingEffect == record);
    if (command == COMMAND_WRITE_HARDWARE_SETTINGS)
        QVERIFY(device.workingHardware == record);
    QCOMPARE(device.permanentEffect, std::vector<uint8_t>(384, 0));
    QCOMPARE(device.permanentHardware, std::vector<uint8_t>(512, 0));
}

void tst_SettingsTransport::lastEffectChunkKeepsTheBytesOfTheChunkBefore()
{
    const std::vector<uint8_t> record = patternRecord(384);
    writeBlock(handle, COMMAND_WRITE_EFFECT_SETTINGS, record.data(), 384);
    // Transfer 6 is the last data chunk, at offset 348 with 36 new bytes. Its packet bytes 42 to
    // 63 are data bytes 36 to 57, which still hold record bytes 326 to 347 from chunk 5.
    const QByteArray lastChunk = bus.transfers().at(6).sent;
    for (int byte = 42; byte < 64; ++byte)
        QCOMPARE(uint8_t(lastChunk[byte]), record[std::size_t(326 + byte - 42)]);
    // The end packet equals that last chunk except for remaining, which is 0xFFFF.
    QCOMPARE(bus.transfers().at(7).sent, [&] {
        QByteArray end = lastChunk;
        end[4] = char(0xFF);
        end[5] = char(0xFF);
        return end;
    }());
}

void tst_SettingsTransport::plainCommandIsOneZeroPaddedPacket_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("reboot") << int(COMMAND_REBOOT);
    QTest::newRow("save") << int(COMMAND_SAVE_SETTINGS);
    QTest::newRow("DFU") << int(COMMAND_SWITCH_TO_DFU);
}

void tst_SettingsTransport::plainCommandIsOneZeroPaddedPacket()
{
    QFETCH(int, command);
    // The call returns the 65 bytes sent, and the packet holds only the header and the command
    // byte.
    QCOMPARE(sendCommand(handle, uint8_t(command)), 65);
    const QList<SimUsbTransfer> transfers = bus.transfers();
    QCOMPARE(transfers.size(), 1);
    QByteArray expected(65, 0);
    expected[0] = 0x20;
    expected[1] = char(command);
    QCOMPARE(transfers[0].sent, expected);
}

void tst_SettingsTransport::featureReportClearsTheBufferAndReturnsTheAnswerLength()
{
    // The 0xEE fill shows which bytes the call cleared: the 64 answer bytes are the device info,
    // and the other 960 must be zeroed.
    std::vector<uint8_t> buffer(1024, 0xEE);
    QCOMPARE(getFeatureReport(handle, 0x25, buffer.data(), 1024), 64);
    const std::vector<uint8_t> info = bus.deviceSnapshot(JOYSTICK).info;
    QVERIFY(std::equal(info.begin(), info.end(), buffer.begin()));
    QVERIFY2(std::all_of(buffer.begin() + 64, buffer.end(), [](uint8_t b) { return b == 0; }),
             "bytes after the answer must be cleared");
    // The control value carries report id 0x25 in its low byte.
    QCOMPARE(bus.transfers().at(0).value, uint16_t(0x0325));
}

QTEST_MAIN(tst_SettingsTransport)
#include "tst_SettingsTransport.moc"
