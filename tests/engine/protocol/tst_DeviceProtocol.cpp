/*
 * Checks the device protocol's byte layouts: product IDs per device kind, the request buffer, the
 * device info and device state records, and the two control reports. It also checks the bounds of
 * the little-endian reader and writer, and that the records can travel between threads through
 * queued signals. Expected bytes are built and read with putBits and bitsAt, which do their own
 * byte work instead of using the code under test. Floats are made from distinct bit patterns, so
 * any misplaced byte changes the bits.
 */
#include "ControlReportTypeDef.h"
#include "DeviceInfoTypeDef.h"
#include "DeviceProtocol.h"
#include "DeviceStateTypeDef.h"
#include "LittleEndianReader.h"
#include "LittleEndianWriter.h"

#include <QtTest>
#include <cstring>

namespace {

// Bit patterns whose four bytes all differ, so a swapped or shifted byte shows.
constexpr uint32_t PATTERNS[] = {0x3F8A2B1C, 0x40B1C2D3, 0xC1E2F304, 0x42150617,
                                 0xBE283948, 0x435A6B7C, 0xC48D9EAF, 0x3DB0C1D2,
                                 0x44E3F405, 0xC5162738, 0x46495A6B, 0xBF7C8D9E};

float floatOf(uint32_t bits)
{
    float value;
    // memcpy turns the bit pattern into a float without breaking type aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The pattern's bytes written at `offset` in little-endian order, independently of the code under
// test.
template <typename Buffer> void putBits(Buffer &buffer, std::size_t offset, uint32_t bits)
{
    for (int i = 0; i < 4; ++i)
        buffer[offset + i] = uint8_t(bits >> (8 * i));
}

template <typename Buffer> uint32_t bitsAt(const Buffer &buffer, std::size_t offset)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= uint32_t(uint8_t(buffer[offset + i])) << (8 * i);
    return bits;
}

QByteArray hex(const ReportBuffer &buffer)
{
    // Serves as a failure message: the whole buffer as space-separated hex bytes.
    return QByteArray(reinterpret_cast<const char *>(buffer.data()), int(buffer.size())).toHex(' ');
}

DirectControlTypeDef distinctDirectControl()
{
    DirectControlTypeDef record;
    // The fields follow the order of the names in the direct control data rows. Field f therefore
    // holds PATTERNS[2f] and PATTERNS[2f + 1], and all twelve patterns appear once.
    std::array<float, 2> *fields[] = {&record.spring_gain,         &record.axis_force,
                                      &record.vibration,           &record.static_damper_gain,
                                      &record.dynamic_damper_gain, &record.position_bias};
    for (int f = 0; f < 6; ++f)
        *fields[f] = {floatOf(PATTERNS[2 * f]), floatOf(PATTERNS[2 * f + 1])};
    return record;
}

DirectXOverrideTypeDef distinctDirectXOverride()
{
    DirectXOverrideTypeDef record;
    // Uses the first six patterns, in the order of the override data rows.
    record.trimmer_strength = {floatOf(PATTERNS[0]), floatOf(PATTERNS[1])};
    record.spring_strength = {floatOf(PATTERNS[2]), floatOf(PATTERNS[3])};
    record.periodic_strength = {floatOf(PATTERNS[4]), floatOf(PATTERNS[5])};
    return record;
}

// Emits a record from a worker thread so that a queued connection has to copy it.
class OverrideSender : public QObject
{
    Q_OBJECT
signals:
    void overrideReady(DirectXOverrideTypeDef record);
    void devicesReady(QMap<int, DeviceInfoTypeDef> devices);
};

} // namespace

class tst_DeviceProtocol : public QObject
{
    Q_OBJECT

private slots:
    void productIdsFollowTheDeviceKinds_data();
    void productIdsFollowTheDeviceKinds();
    void requestBufferHoldsOnlyTheReportId();

    void deviceInfoIsReadFromItsOffsets();
    void deviceInfoEncodesSixtyFourBytes();
    void shortAnswersReadMissingBytesAsZero();
    void deviceStateIsReadFromItsOffsets();

    void directControlReportPlacesEveryPairAtItsBufferBytes_data();
    void directControlReportPlacesEveryPairAtItsBufferBytes();
    void directXOverrideReportPlacesEveryPairAtItsBufferBytes_data();
    void directXOverrideReportPlacesEveryPairAtItsBufferBytes();
    void controlReportsAreZeroAfterTheirPayload_data();
    void controlReportsAreZeroAfterTheirPayload();
    void defaultDirectXOverrideIsAllZero();
    void controlReportsDecodeBackToTheirRecords();

    void writerNeverWritesPastItsBuffer();
    void readerKeepsSignsAndBounds();

    void recordsCrossThreadsByQueuedConnection();
};

void tst_DeviceProtocol::productIdsFollowTheDeviceKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("productId");
    QTest::newRow("generic") << int(DEVICE_KIND_GENERIC) << 0x55F0;
    QTest::newRow("joystick") << int(DEVICE_KIND_JOYSTICK) << 0x58F9;
    QTest::newRow("rudder") << int(DEVICE_KIND_RUDDER) << 0x5968;
    QTest::newRow("wheel") << int(DEVICE_KIND_WHEEL) << 0x59D7;
    QTest::newRow("collective") << int(DEVICE_KIND_COLLECTIVE) << 0x55F1;
    // Values outside the kinds, here 5 and -1, must give product ID 0.
    QTest::newRow("no kind above") << 5 << 0;
    QTest::newRow("no kind below") << -1 << 0;
}

void tst_DeviceProtocol::productIdsFollowTheDeviceKinds()
{
    QFETCH(int, kind);
    QFETCH(int, productId);
    QCOMPARE(int(productIdOf(kind)), productId);
    // The vendor ID is checked on every row as well.
    QCOMPARE(int(DEVICE_VENDOR_ID), 0x045B);
}

void tst_DeviceProtocol::requestBufferHoldsOnlyTheReportId()
{
    const ReportBuffer buffer = reportBuffer(REPORT_ID_DEVICE_STATE);
    // A request is 65 bytes: report ID 0x24 in byte 0 and zeros after it.
    QCOMPARE(buffer.size(), std::size_t(65));
    QCOMPARE(int(buffer[0]), 0x24);
    for (std::size_t i = 1; i < buffer.size(); ++i)
        QVERIFY2(buffer[i] == 0, qPrintable(QString("byte %1 is not zero").arg(i)));
}

void tst_DeviceProtocol::deviceInfoIsReadFromItsOffsets()
{
    ReportBuffer answer{};
    // Filling with 0xEE makes any byte read outside the decoded fields show up in the result.
    answer.fill(0xEE);
    answer[0] = 0x4F; // 240719 = 0x0003AC4F
    answer[1] = 0xAC;
    answer[2] = 0x03;
    answer[3] = 0x00;
    answer[4] = DEVICE_KIND_RUDDER;
    const DeviceInfoTypeDef info = DeviceInfoTypeDef::decode(answer.data(), answer.size());
    QCOMPARE(info.firmware_version, uint32_t(240719));
    QCOMPARE(int(info.device_kind), int(DEVICE_KIND_RUDDER));
}

void tst_DeviceProtocol::deviceInfoEncodesSixtyFourBytes()
{
    DeviceInfoTypeDef info;
    info.firmware_version = 0x0A0B0C0D;
    info.device_kind = DEVICE_KIND_COLLECTIVE;
    const auto bytes = info.encode();
    // The encoding is 64 bytes: the version little-endian in bytes 0 to 3 (so byte 0 is 0x0D), the
    // kind in byte 4 (collective is 4), and zeros after.
    QCOMPARE(bytes.size(), std::size_t(64));
    QCOMPARE(bitsAt(bytes, 0), 0x0A0B0C0Du);
    QCOMPARE(int(bytes[0]), 0x0D);
    QCOMPARE(int(bytes[4]), 4);
    for (std::size_t i = 5; i < bytes.size(); ++i)
        QCOMPARE(int(bytes[i]), 0);
    QCOMPARE(DeviceInfoTypeDef::decode(bytes.data(), bytes.size()), info);
}

void tst_DeviceProtocol::shortAnswersReadMissingBytesAsZero()
{
    const uint8_t answer[] = {0x11, 0x22, 0x33, 0x44, 0x05, 0x3F, 0x80};
    // With only 2 bytes, the missing bytes read as zero, so the version is 0x2211 and the kind is
    // 0.
    const DeviceInfoTypeDef info = DeviceInfoTypeDef::decode(answer, 2);
    QCOMPARE(info.firmware_version, 0x2211u);
    QCOMPARE(int(info.device_kind), 0);

    // With 3 bytes, busy is 0x11 and the first position gets 0x22 and 0x33 with zeros above;
    // re-encoding and reading bytes 1 to 4 shows 0x3322.
    const DeviceStateTypeDef state = DeviceStateTypeDef::decode(answer, 3);
    QCOMPARE(int(state.busy), 0x11);
    QCOMPARE(bitsAt(state.encode(), 1), 0x3322u);
    QCOMPARE(state.axis_offset[1], 0.f);

    // A null pointer or a zero length yields a default record, whatever length comes with the
    // pointer.
    QCOMPARE(DeviceStateTypeDef::decode(nullptr, 17), DeviceStateTypeDef());
    QCOMPARE(DeviceInfoTypeDef::decode(answer, 0), DeviceInfoTypeDef());
}

void tst_DeviceProtocol::deviceStateIsReadFromItsOffsets()
{
    ReportBuffer answer{};
    answer.fill(0xEE);
    // State layout: busy in byte 0, the two positions at bytes 1 and 5, and the two offsets at 9
    // and 13.
    answer[0] = 1;
    putBits(answer, 1, PATTERNS[0]);
    putBits(answer, 5, PATTERNS[1]);
    putBits(answer, 9, PATTERNS[2]);
    putBits(answer, 13, PATTERNS[3]);
    const DeviceStateTypeDef state = DeviceStateTypeDef::decode(answer.data(), answer.size());
    QCOMPARE(int(state.busy), 1);
    QCOMPARE(state.axis_position[0], floatOf(PATTERNS[0]));
    QCOMPARE(state.axis_position[1], floatOf(PATTERNS[1]));
    QCOMPARE(state.axis_offset[0], floatOf(PATTERNS[2]));
    QCOMPARE(state.axis_offset[1], floatOf(PATTERNS[3]));

    const auto bytes = state.encode();
    // The record is 17 bytes and re-encodes to exactly the bytes it was read from, so none of the
    // 0xEE filler belongs to it.
    QCOMPARE(bytes.size(), std::size_t(17));
    QVERIFY(std::equal(bytes.begin(), bytes.end(), answer.begin()));
}

void tst_DeviceProtocol::directControlReportPlacesEveryPairAtItsBufferBytes_data()
{
    QTest::addColumn<int>("bufferOffset");
    QTest::addColumn<uint>("element0");
    QTest::addColumn<uint>("element1");
    const char *names[] = {"spring_gain",        "axis_force",          "vibration",
                           "static_damper_gain", "dynamic_damper_gain", "position_bias"};
    for (int f = 0; f < 6; ++f)
        QTest::newRow(names[f]) << 2 + 8 * f << PATTERNS[2 * f] << PATTERNS[2 * f + 1];
}

void tst_DeviceProtocol::directControlReportPlacesEveryPairAtItsBufferBytes()
{
    QFETCH(int, bufferOffset);
    QFETCH(uint, element0);
    QFETCH(uint, element1);
    const ReportBuffer buffer =
        ControlReportTypeDef::directControl(distinctDirectControl()).encode();
    // Direct control uses report ID 0x02 with command 0x20 in byte 1.
    QCOMPARE(int(buffer[0]), 0x02);
    QCOMPARE(int(buffer[1]), 0x20);
    QVERIFY2(bitsAt(buffer, bufferOffset) == element0, hex(buffer));
    QVERIFY2(bitsAt(buffer, bufferOffset + 4) == element1, hex(buffer));
}

void tst_DeviceProtocol::directXOverrideReportPlacesEveryPairAtItsBufferBytes_data()
{
    QTest::addColumn<int>("bufferOffset");
    QTest::addColumn<uint>("element0");
    QTest::addColumn<uint>("element1");
    // The override pairs sit at 2, 10 and 18, ending at byte 26.
    QTest::newRow("trimmer_strength") << 2 << PATTERNS[0] << PATTERNS[1];
    QTest::newRow("spring_strength") << 10 << PATTERNS[2] << PATTERNS[3];
    QTest::newRow("periodic_strength") << 18 << PATTERNS[4] << PATTERNS[5];
}

void tst_DeviceProtocol::directXOverrideReportPlacesEveryPairAtItsBufferBytes()
{
    QFETCH(int, bufferOffset);
    QFETCH(uint, element0);
    QFETCH(uint, element1);
    const ReportBuffer buffer =
        ControlReportTypeDef::directXOverride(distinctDirectXOverride()).encode();
    QCOMPARE(int(buffer[0]), 0x02);
    QCOMPARE(int(buffer[1]), 0x21);
    QVERIFY2(bitsAt(buffer, bufferOffset) == element0, hex(buffer));
    QVERIFY2(bitsAt(buffer, bufferOffset + 4) == element1, hex(buffer));
}

void tst_DeviceProtocol::controlReportsAreZeroAfterTheirPayload_data()
{
    QTest::addColumn<ControlReportTypeDef>("report");
    QTest::addColumn<int>("firstZeroByte");
    QTest::newRow("direct control")
        << ControlReportTypeDef::directControl(distinctDirectControl()) << 50;
    QTest::newRow("directx override")
        << ControlReportTypeDef::directXOverride(distinctDirectXOverride()) << 26;
}

void tst_DeviceProtocol::controlReportsAreZeroAfterTheirPayload()
{
    QFETCH(ControlReportTypeDef, report);
    QFETCH(int, firstZeroByte);
    const ReportBuffer buffer = report.encode();
    QCOMPARE(buffer.size(), std::size_t(65));
    // Every payload word must be non-zero, which holds since no pattern is 0; from firstZeroByte
    // to the last byte everything must be zero.
    for (int i = 2; i < firstZeroByte; i += 4)
        QVERIFY2(bitsAt(buffer, i) != 0, hex(buffer));
    for (std::size_t i = firstZeroByte; i < buffer.size(); ++i)
        QVERIFY2(buffer[i] == 0, qPrintable(QString("byte %1 in %2").arg(i).arg(hex(buffer))));
}

void tst_DeviceProtocol::defaultDirectXOverrideIsAllZero()
{
    // A value-initialized override must encode as zeros after the command byte.
    const ReportBuffer buffer = ControlReportTypeDef::directXOverride({}).encode();
    QCOMPARE(int(buffer[1]), 0x21);
    for (std::size_t i = 2; i < buffer.size(); ++i)
        QVERIFY2(buffer[i] == 0, hex(buffer));
}

void tst_DeviceProtocol::controlReportsDecodeBackToTheirRecords()
{
    const ReportBuffer control =
        ControlReportTypeDef::directControl(distinctDirectControl()).encode();
    const ControlReportTypeDef decoded =
        ControlReportTypeDef::decode(control.data(), control.size());
    QCOMPARE(int(decoded.report_id), 0x02);
    QCOMPARE(int(decoded.command), 0x20);
    QCOMPARE(decoded.directControlPayload(), distinctDirectControl());

    const ReportBuffer dx =
        ControlReportTypeDef::directXOverride(distinctDirectXOverride()).encode();
    // 26 bytes are just enough, since the override payload ends at byte 26.
    const ControlReportTypeDef dxDecoded = ControlReportTypeDef::decode(dx.data(), 26);
    QCOMPARE(int(dxDecoded.command), 0x21);
    QCOMPARE(dxDecoded.directXOverridePayload(), distinctDirectXOverride());
    // With 25 bytes, byte 25, the top byte 0x43 of PATTERNS[5], is missing, so
    // periodic_strength[1] must come out different.
    QVERIFY(ControlReportTypeDef::decode(dx.data(), 25).directXOverridePayload() !=
            distinctDirectXOverride());
}

void tst_DeviceProtocol::writerNeverWritesPastItsBuffer()
{
    uint8_t bytes[8] = {};
    // The writer is limited to 6 of the 8 bytes, so bytes 6 and 7 reveal any write past that
    // limit.
    LittleEndianWriter writer(bytes, 6);
    writer.u32(2, 0x44332211);
    // This and the next two calls need bytes past 6, or an offset whose end overflows. Each must
    // leave the buffer untouched rather than write part of its value.
    writer.u32(3, 0xFFFFFFFF);
    writer.u16(5, 0xFFFF);
    writer.f32(SIZE_MAX - 1, 1.f);
    // Fits in bytes 4 and 5 as FE FF, overwriting the 33 44 from the first write.
    writer.i16(4, -2);
    const uint8_t expected[8] = {0, 0, 0x11, 0x22, 0xFE, 0xFF, 0, 0};
    QVERIFY(std::memcmp(bytes, expected, sizeof bytes) == 0);
}

void tst_DeviceProtocol::readerKeepsSignsAndBounds()
{
    const uint8_t bytes[] = {0xFF, 0xFE, 0xFF, 0x80, 0x3F};
    const LittleEndianReader reader(bytes, sizeof bytes);
    QCOMPARE(int(reader.i8(0)), -1);
    QCOMPARE(int(reader.u8(0)), 255);
    // From offset 1, the bytes FE FF are -2 as i16 and 0xFFFE as u16, and FE FF 80 3F is the float
    // with bits 0x3F80FFFE.
    QCOMPARE(int(reader.i16(1)), -2);
    QCOMPARE(int(reader.u16(1)), 0xFFFE);
    QCOMPARE(reader.f32(1), floatOf(0x3F80FFFE));
    // Only bytes 3 and 4 exist here; the missing upper bytes read as zero, so 80 3F gives 0x3F80,
    // whereas the writer skips a partial write.
    QCOMPARE(reader.u32(3), 0x3F80u);
    // An offset near SIZE_MAX must not wrap around to valid bytes; it reads as 0.
    QCOMPARE(reader.u32(SIZE_MAX - 1), 0u);
}

void tst_DeviceProtocol::recordsCrossThreadsByQueuedConnection()
{
    // Queued connections copy their arguments through the meta-type system, so both records must
    // be registered under these names.
    QVERIFY(QMetaType::fromName("DirectXOverrideTypeDef").isValid());
    QVERIFY(QMetaType::fromName("DeviceInfoTypeDef").isValid());

    QThread worker;
    OverrideSender sender;
    // The sender lives in the worker thread while the receiving context, this, stays in the test
    // thread, so both connections are queued.
    sender.moveToThread(&worker);
    DirectXOverrideTypeDef received;
    QMap<int, DeviceInfoTypeDef> devices;
    connect(
        &sender, &OverrideSender::overrideReady, this,
        [&](DirectXOverrideTypeDef record) { received = record; }, Qt::QueuedConnection);
    connect(
        &sender, &OverrideSender::devicesReady, this,
        [&](QMap<int, DeviceInfoTypeDef> map) { devices = map; }, Qt::QueuedConnection);
    worker.start();
    DeviceInfoTypeDef info;
    info.firmware_version = 240719;
    info.device_kind = DEVICE_KIND_JOYSTICK;
    // The functor runs in the sender's thread, so both signals are emitted from the worker.
    QMetaObject::invokeMethod(&sender, [&] {
        emit sender.overrideReady(distinctDirectXOverride());
        emit sender.devicesReady({{0x58F9, info}});
    });
    // QTRY_COMPARE runs the event loop until the map arrives; both signals are posted in order
    // from one thread to the same receiver, so the override is delivered first.
    QTRY_COMPARE(devices.value(0x58F9), info);
    QCOMPARE(received, distinctDirectXOverride());
    // The thread is stopped and joined before the sender and the thread go out of scope.
    worker.quit();
    worker.wait();
}

QTEST_GUILESS_MAIN(tst_DeviceProtocol)
#include "tst_DeviceProtocol.moc"
