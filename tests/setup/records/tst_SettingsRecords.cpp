/*
 * Pins the byte layout of the settings records against golden images: EffectSettingsTypeDef
 * encodes to 384 bytes, HardwareSettingsTypeDef to 512 and CommandReportTypeDef to a 65-byte
 * packet. Each field gets a distinct value, so a field at the wrong offset shows up as a named
 * byte difference from firstDifference. Decoding is checked against the same images with every
 * reserved byte overwritten, with truncated input and with null input. Re-encoding a decoded
 * record must restore zeros in its reserved bytes. The last test checks that the records and the
 * device map are registered as Qt meta-types.
 */
#include "CommandReportTypeDef.h"
#include "EffectSettingsTypeDef.h"
#include "HardwareSettingsTypeDef.h"
#include "SettingsMetaTypes.h"

#include <QtTest>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Placement = std::pair<std::size_t, Bytes>;

// A zero-filled record with the given bytes placed at their offsets.
Bytes recordWith(std::size_t size, std::initializer_list<Placement> placements)
{
    // Later placements overwrite earlier ones where they overlap. Each placement must end within
    // size.
    Bytes bytes(size, 0);
    for (const auto &[offset, values] : placements)
        std::copy(values.begin(), values.end(), bytes.begin() + long(offset));
    return bytes;
}

template <typename Array> Bytes toBytes(const Array &array)
{
    return Bytes(array.begin(), array.end());
}

// Returns an empty string when the vectors match, otherwise the first mismatch, such as "byte 137
// is 0x01, expected 0x00". A size mismatch is reported before any byte is compared.
QString firstDifference(const Bytes &actual, const Bytes &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1, expected %2").arg(actual.size()).arg(expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i])
            return QStringLiteral("byte %1 is 0x%2, expected 0x%3")
                .arg(i)
                .arg(actual[i], 2, 16, QLatin1Char('0'))
                .arg(expected[i], 2, 16, QLatin1Char('0'));
    }
    return {};
}

// No two fields share a value, so a swapped or shifted field changes some golden byte. The -1 in
// invert_constant_force encodes as 0xFF.
EffectSettingsTypeDef distinctEffectSettings()
{
    EffectSettingsTypeDef s;
    s.invert_constant_force = -1;
    s.direct_x_spring_strength = 0x11;
    s.direct_x_constant_strength = 0x12;
    s.direct_x_periodic_strength = 0x13;
    s.axis[0] = {0x21, 0x22, 0x23, 0x0425, 0x0527, 0x0629, 37.5f, 0x072B};
    s.axis[1] = {0x31, 0x32, 0x33, 0x0835, 0x0937, 0x0A39, -2.25f, 0x0B3B};
    return s;
}

// Multi-byte integers are little-endian, so 0x0425 becomes 25 04. Axis 0 starts at 128 and axis 1
// at 256. Bytes 141 and 269, between each axis's float and its soft_stop_dampening, stay reserved.
Bytes goldenEffectBytes()
{
    return recordWith(384, {
                               {0, {0xFF, 0x11, 0x12, 0x13}},
                               {128, {0x21, 0x22, 0x23, 0x25, 0x04, 0x27, 0x05, 0x29, 0x06}},
                               {137, {0x00, 0x00, 0x16, 0x42}}, // 37.5f
                               {142, {0x2B, 0x07}},
                               {256, {0x31, 0x32, 0x33, 0x35, 0x08, 0x37, 0x09, 0x39, 0x0A}},
                               {265, {0x00, 0x00, 0x10, 0xC0}}, // -2.25f
                               {270, {0x3B, 0x0B}},
                           });
}

// The arrays get ramps, 0x10 upward for gpio_mode and 0x40 upward for button_mode, so a shifted
// element is visible. The two axes use opposite signs in their direction bytes.
HardwareSettingsTypeDef distinctHardwareSettings()
{
    HardwareSettingsTypeDef s;
    s.force_enable = 0x01;
    s.debug_forces = 0x02;
    s.calibration_mode = 0x03;
    s.amplifier_gain = 0x04;
    s.spi_mode = 0x05;
    for (int i = 0; i < 10; ++i)
        s.gpio_mode[i] = uint8_t(0x10 + i);
    for (int i = 0; i < 32; ++i)
        s.button_mode[i] = uint8_t(0x40 + i);
    s.power_limit = 0x61;
    s.braking_limit = 0x62;
    s.calibration_magnitude = 0x63;
    s.calibration_speed = 0x64;
    s.calibration_current = 0x65;
    s.analog_button_low = {0x71, 0x72, 0x73};
    s.analog_button_high = {0x74, 0x75, 0x76};
    s.position_smoothing = 0x66;
    s.speed_sample_buffer_size = 0x67;
    s.analog_lower_dead_zone = {0x0181, 0x0282, 0x0383};
    s.analog_upper_dead_zone = {0x0484, 0x0585, 0x0686};
    s.analog_smoothing = {0x87, 0x88, 0x89};
    s.analog_invert = {0x8A, 0x8B, 0x8C};
    s.axis[0] = {-1, 1, 0x07, 0x1234, 0.5f, 1.5f};
    s.axis[1] = {1, -1, 0x0E, 0xFEDC, 2.0f, -0.25f};
    return s;
}

// Byte 2 and bytes 53 to 58 are reserved and stay zero. The u16 dead zones are little-endian, so
// 0x0181 becomes 81 01. Each axis block leaves two reserved bytes between its u16 and its floats:
// 261-262 and 389-390.
Bytes goldenHardwareBytes()
{
    Bytes gpio, buttons;
    for (int i = 0; i < 10; ++i)
        gpio.push_back(uint8_t(0x10 + i));
    for (int i = 0; i < 32; ++i)
        buttons.push_back(uint8_t(0x40 + i));
    return recordWith(512, {
                               {0, {0x01, 0x02, 0x00, 0x03, 0x04, 0x05}},
                               {6, gpio},
                               {16, buttons},
                               {48, {0x61, 0x62, 0x63, 0x64, 0x65}},
                               {59, {0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x66, 0x67}},
                               {67, {0x81, 0x01, 0x82, 0x02, 0x83, 0x03}},
                               {73, {0x84, 0x04, 0x85, 0x05, 0x86, 0x06}},
                               {79, {0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C}},
                               {256, {0xFF, 0x01, 0x07, 0x34, 0x12}},
                               {263, {0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0xC0, 0x3F}}, // 0.5, 1.5
                               {384, {0x01, 0xFF, 0x0E, 0xDC, 0xFE}},
                               {391, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0xBE}}, // 2, -0.25
                           });
}

// Named bytes of each record; every other byte is reserved.
const std::vector<std::pair<std::size_t, std::size_t>> effectFieldRanges = {
    {0, 4}, {128, 141}, {142, 144}, {256, 269}, {270, 272}};
// These are half-open [begin, end) ranges matching goldenHardwareBytes. Gaps such as byte 2, bytes
// 53 to 58 and bytes 85 to 255 are reserved.
const std::vector<std::pair<std::size_t, std::size_t>> hardwareFieldRanges = {
    {0, 2}, {3, 53}, {59, 85}, {256, 261}, {263, 271}, {384, 389}, {391, 399}};

// The record with every reserved byte set, to show that decoding ignores reserved bytes.
Bytes withReservedBytesSet(Bytes bytes,
                           const std::vector<std::pair<std::size_t, std::size_t>> &fields)
{
    // A byte counts as reserved unless some range contains it. Every reserved byte becomes 0xEE,
    // so a decoder that read any of them would not compare equal.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bool named = false;
        for (const auto &[begin, end] : fields)
            named = named || (i >= begin && i < end);
        if (!named)
            bytes[i] = 0xEE;
    }
    return bytes;
}

} // namespace

class tst_SettingsRecords : public QObject
{
    Q_OBJECT

private slots:
    void effectRecordEncodesEveryFieldAtItsBytes();
    void effectRecordDecodesFieldsAndIgnoresReservedBytes();
    void hardwareRecordEncodesEveryFieldAtItsBytes();
    void hardwareRecordDecodesFieldsAndIgnoresReservedBytes();
    void defaultRecordsAreAllZero();
    void shortAnswerDecodesMissingBytesAsZero();
    void commandReportPlacesHeaderAndDataInA65ByteBuffer();
    void recordsAreRegisteredMetaTypes_data();
    void recordsAreRegisteredMetaTypes();
};

void tst_SettingsRecords::effectRecordEncodesEveryFieldAtItsBytes()
{
    // The encoded array is copied into a vector so the two images can be compared byte by byte.
    const Bytes actual = toBytes(distinctEffectSettings().encode());
    const QString difference = firstDifference(actual, goldenEffectBytes());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_SettingsRecords::effectRecordDecodesFieldsAndIgnoresReservedBytes()
{
    // The 0xEE in every reserved byte must not leak into any decoded field.
    const Bytes bytes = withReservedBytesSet(goldenEffectBytes(), effectFieldRanges);
    const EffectSettingsTypeDef decoded = EffectSettingsTypeDef::decode(bytes.data(), bytes.size());
    QVERIFY(decoded == distinctEffectSettings());
    QCOMPARE(decoded.invert_constant_force, int8_t(-1));
    QCOMPARE(decoded.axis[1].max_force, -2.25f);
    QCOMPARE(decoded.axis[1].soft_stop_dampening, uint16_t(0x0B3B));
    // Decoding does not keep reserved bytes, so encoding the decoded record must give back the
    // golden image with its reserved bytes at zero.
    QVERIFY2(firstDifference(toBytes(decoded.encode()), goldenEffectBytes()).isEmpty(),
             "re-encoding a decoded record must zero its reserved bytes");
}

void tst_SettingsRecords::hardwareRecordEncodesEveryFieldAtItsBytes()
{
    const Bytes actual = toBytes(distinctHardwareSettings().encode());
    const QString difference = firstDifference(actual, goldenHardwareBytes());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_SettingsRecords::hardwareRecordDecodesFieldsAndIgnoresReservedBytes()
{
    const Bytes bytes = withReservedBytesSet(goldenHardwareBytes(), hardwareFieldRanges);
    const HardwareSettingsTypeDef decoded =
        HardwareSettingsTypeDef::decode(bytes.data(), bytes.size());
    QVERIFY(decoded == distinctHardwareSettings());
    // Spot checks on a signed byte, a float, the last dead-zone entry and the last button mode
    // name the field that went wrong, where operator== alone only reports a mismatch.
    QCOMPARE(decoded.axis[0].encoder_direction, int8_t(-1));
    QCOMPARE(decoded.axis[1].i_gain, -0.25f);
    QCOMPARE(decoded.analog_upper_dead_zone[2], uint16_t(0x0686));
    QCOMPARE(decoded.button_mode[31], uint8_t(0x5F));
    QVERIFY2(firstDifference(toBytes(decoded.encode()), goldenHardwareBytes()).isEmpty(),
             "re-encoding a decoded record must zero its reserved bytes");
}

void tst_SettingsRecords::defaultRecordsAreAllZero()
{
    // A default-constructed record has every field at zero, so its whole image is zero.
    QVERIFY(toBytes(EffectSettingsTypeDef().encode()) == Bytes(384, 0));
    QVERIFY(toBytes(HardwareSettingsTypeDef().encode()) == Bytes(512, 0));
}

void tst_SettingsRecords::shortAnswerDecodesMissingBytesAsZero()
{
    const Bytes golden = goldenEffectBytes();
    // Cut inside axis 0's max_force: the fields before the cut survive, the rest read as zero.
    const EffectSettingsTypeDef decoded = EffectSettingsTypeDef::decode(golden.data(), 139);
    // With 139 bytes, motion_range at 135-136 survives. max_force at 137-140, soft_stop_dampening
    // at 142 and all of axis 1 read as zero.
    QCOMPARE(decoded.direct_x_periodic_strength, uint8_t(0x13));
    QCOMPARE(decoded.axis[0].motion_range, uint16_t(0x0629));
    QCOMPARE(decoded.axis[0].soft_stop_dampening, uint16_t(0));
    QVERIFY(decoded.axis[1] == EffectAxisSettingsTypeDef());
    // Null data with length 0 decodes to the default record.
    QVERIFY(HardwareSettingsTypeDef::decode(nullptr, 0) == HardwareSettingsTypeDef());
}

void tst_SettingsRecords::commandReportPlacesHeaderAndDataInA65ByteBuffer()
{
    // The expected packet is header 0x20, then the command byte (0x11 for this command), then
    // data_offset and data_remaining little-endian at bytes 2 and 4. The 58 data bytes follow at 6
    // to 63, and byte 64 stays zero.
    CommandReportTypeDef report;
    report.command = COMMAND_WRITE_HARDWARE_SETTINGS;
    report.data_offset = 0x0123;
    report.data_remaining = 0x0456;
    for (std::size_t i = 0; i < report.data.size(); ++i)
        report.data[i] = uint8_t(0x80 + i);
    Bytes data;
    for (int i = 0; i < 58; ++i)
        data.push_back(uint8_t(0x80 + i));
    const Bytes expected = recordWith(65, {{0, {0x20, 0x11, 0x23, 0x01, 0x56, 0x04}}, {6, data}});
    const QString difference = firstDifference(toBytes(report.encode()), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_SettingsRecords::recordsAreRegisteredMetaTypes_data()
{
    // The device map must be found under its normalized name, which has no space after the comma.
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("effect record") << QByteArray("EffectSettingsTypeDef");
    QTest::newRow("hardware record") << QByteArray("HardwareSettingsTypeDef");
    QTest::newRow("device list") << QByteArray("QMap<int,DeviceInfoTypeDef>");
}

void tst_SettingsRecords::recordsAreRegisteredMetaTypes()
{
    QFETCH(QByteArray, name);
    // Registration is called again in every row before the lookup, so repeated calls must be
    // harmless.
    registerSettingsMetaTypes();
    QVERIFY2(QMetaType::fromName(name).isValid(), name.constData());
    // Each row also round-trips an effect record through QVariant, showing the registered type
    // carries its value intact.
    const QVariant carried = QVariant::fromValue(distinctEffectSettings());
    QVERIFY(carried.value<EffectSettingsTypeDef>() == distinctEffectSettings());
}

QTEST_MAIN(tst_SettingsRecords)
#include "tst_SettingsRecords.moc"
