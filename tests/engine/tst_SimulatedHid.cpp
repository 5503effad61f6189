/*
 * Checks the simulated hidapi layer. SimulatedHid's static controls plug devices, set firmware,
 * positions and offsets, and inject read failures. The real hid_open, hid_get_feature_report,
 * hid_write and hid_close calls then act on that shared state. Each test clears the state through
 * init, makes the calls, and reads back what the simulator logged: open attempts, call strings,
 * writes in order, handle counts and misuses. Wrong buffer sizes and use of a closed handle are
 * logged as misuses; failures from an unplugged device or an injected read failure are not.
 */
#include "SimulatedHid.h"

#include <hidapi.h>

#include <QtTest>
#include <cstring>

namespace {

constexpr uint16_t JOYSTICK = 0x58F9;
constexpr uint16_t RUDDER = 0x5968;

// Builds a 32-bit value from four bytes, low byte first, then copies its bits into a float with
// memcpy rather than a pointer cast. For example, bytes 00 00 80 3E give 0.25f.
float floatAt(const unsigned char *buffer, int offset)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= uint32_t(buffer[offset + i]) << (8 * i);
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Reads bytes low byte first, so bytes 4F AC 03 00 give 0x0003AC4F, which is 240719.
uint32_t u32At(const unsigned char *buffer, int offset)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(buffer[offset + i]) << (8 * i);
    return value;
}

} // namespace

class TestSimulatedHid : public QObject
{
    Q_OBJECT

private slots:
    // The simulator's state is static and shared by every test, so it is cleared before each one.
    void init() { SimulatedHid::reset(); }

    void absentDeviceDoesNotOpen()
    {
        // Before the plug nothing opens. After plugging, a vendor id other than
        // SimulatedHid::VENDOR_ID still fails. Both attempts count against the product id and are
        // logged with it in lowercase hex.
        QCOMPARE(hid_open(SimulatedHid::VENDOR_ID, JOYSTICK, nullptr), nullptr);
        SimulatedHid::plug(JOYSTICK);
        QCOMPARE(hid_open(0x1234, JOYSTICK, nullptr), nullptr);
        QCOMPARE(SimulatedHid::openAttempts(JOYSTICK), 2);
        QCOMPARE(SimulatedHid::calls(), QStringList({"open 58f9 failed", "open 58f9 failed"}));
    }

    void firmwareAnswersInfoAndState()
    {
        SimulatedHid::plug(RUDDER);
        SimulatedHid::setFirmwareVersion(RUDDER, 240719);
        SimulatedHid::setPosition(RUDDER, 0, 0.25f);
        SimulatedHid::setPosition(RUDDER, 1, -0.5f);
        SimulatedHid::setOffset(RUDDER, 0, 0.125f);
        hid_device *rudder = hid_open(SimulatedHid::VENDOR_ID, RUDDER, nullptr);
        QVERIFY(rudder);

        // The first buffer byte selects the report, and a 65-byte buffer gets a 64-byte answer.
        // Report 0x25 carries the firmware version as a little-endian u32 at byte 0 and, for the
        // plugged rudder, 2 at byte 4.
        unsigned char info[65] = {0x25};
        QCOMPARE(hid_get_feature_report(rudder, info, sizeof info), 64);
        QCOMPARE(u32At(info, 0), 240719u);
        QCOMPARE(int(info[4]), 2);

        // Report 0x24 answers with 0 at byte 0 and little-endian floats from byte 1. They are the
        // two positions, then offset 0, then a fourth float that reads 0 because nothing set it.
        unsigned char state[65] = {0x24};
        QCOMPARE(hid_get_feature_report(rudder, state, sizeof state), 64);
        QCOMPARE(int(state[0]), 0);
        QCOMPARE(floatAt(state, 1), 0.25f);
        QCOMPARE(floatAt(state, 5), -0.5f);
        QCOMPARE(floatAt(state, 9), 0.125f);
        QCOMPARE(floatAt(state, 13), 0.0f);

        // An unknown report id fails with -1, but it is not logged as a misuse.
        unsigned char unknown[65] = {0x22};
        QCOMPARE(hid_get_feature_report(rudder, unknown, sizeof unknown), -1);
        QVERIFY2(SimulatedHid::misuses().isEmpty(), qPrintable(SimulatedHid::misuses().join('\n')));
    }

    void failedReadsFailThenRecover()
    {
        SimulatedHid::plug(JOYSTICK);
        hid_device *joystick = hid_open(SimulatedHid::VENDOR_ID, JOYSTICK, nullptr);
        // Both report ids draw from the same failure count. Once two reads have failed, the third
        // answers normally.
        SimulatedHid::failNextReads(JOYSTICK, 2);
        unsigned char buffer[65] = {0x24};
        QCOMPARE(hid_get_feature_report(joystick, buffer, sizeof buffer), -1);
        buffer[0] = 0x25;
        QCOMPARE(hid_get_feature_report(joystick, buffer, sizeof buffer), -1);
        buffer[0] = 0x24;
        QCOMPARE(hid_get_feature_report(joystick, buffer, sizeof buffer), 64);
    }

    void writesAreKeptByteForByteInOrder()
    {
        SimulatedHid::plug(JOYSTICK);
        SimulatedHid::plug(RUDDER);
        hid_device *joystick = hid_open(SimulatedHid::VENDOR_ID, JOYSTICK, nullptr);
        hid_device *rudder = hid_open(SimulatedHid::VENDOR_ID, RUDDER, nullptr);
        // Byte 64 is set so the test shows the log keeps the whole 65-byte buffer, not only its
        // head.
        unsigned char first[65] = {0x02, 0x20, 1, 2, 3};
        unsigned char second[65] = {0x02, 0x21, 9};
        first[64] = 0x7F;
        QCOMPARE(hid_write(joystick, first, sizeof first), 65);
        QCOMPARE(hid_write(rudder, second, sizeof second), 65);

        // The log covers both devices in call order, and each entry is tagged with its product id.
        const auto writes = SimulatedHid::writes();
        QCOMPARE(writes.size(), 2);
        QCOMPARE(writes[0].productId, JOYSTICK);
        QCOMPARE(writes[0].bytes, QByteArray(reinterpret_cast<char *>(first), 65));
        QCOMPARE(writes[1].productId, RUDDER);
        QCOMPARE(writes[1].bytes, QByteArray(reinterpret_cast<char *>(second), 65));
        QCOMPARE(SimulatedHid::lastWrite(RUDDER)[2], uint8_t(9));
        QCOMPARE(SimulatedHid::writeCount(JOYSTICK), 1);
    }

    void bufferOtherThan65BytesIsRejected()
    {
        SimulatedHid::plug(JOYSTICK);
        hid_device *joystick = hid_open(SimulatedHid::VENDOR_ID, JOYSTICK, nullptr);
        unsigned char buffer[66] = {0x02, 0x20};
        // The 64-byte and 66-byte writes and the 64-byte feature read are each refused and each
        // logged as one misuse. Nothing reaches the write count.
        QCOMPARE(hid_write(joystick, buffer, 64), -1);
        QCOMPARE(hid_write(joystick, buffer, 66), -1);
        buffer[0] = 0x24;
        QCOMPARE(hid_get_feature_report(joystick, buffer, 64), -1);
        QCOMPARE(SimulatedHid::writeCount(JOYSTICK), 0);
        QCOMPARE(SimulatedHid::misuses().size(), 3);
    }

    void handleUsedAfterCloseIsRejected()
    {
        SimulatedHid::plug(JOYSTICK);
        hid_device *joystick = hid_open(SimulatedHid::VENDOR_ID, JOYSTICK, nullptr);
        QCOMPARE(SimulatedHid::openHandles(JOYSTICK), 1);
        hid_close(joystick);
        QCOMPARE(SimulatedHid::openHandles(JOYSTICK), 0);
        unsigned char buffer[65] = {0x24};
        // After hid_close the handle count is 0. The read, the write and the second close each add
        // one misuse, and the first of them names the closed handle.
        QCOMPARE(hid_get_feature_report(joystick, buffer, sizeof buffer), -1);
        QCOMPARE(hid_write(joystick, buffer, sizeof buffer), -1);
        hid_close(joystick);
        QCOMPARE(SimulatedHid::misuses().size(), 3);
        QVERIFY(SimulatedHid::misuses().first().contains("closed handle"));
    }

    void unpluggedDeviceFailsUntilReopened()
    {
        SimulatedHid::plug(JOYSTICK);
        hid_device *stale = hid_open(SimulatedHid::VENDOR_ID, JOYSTICK, nullptr);
        SimulatedHid::unplug(JOYSTICK);
        unsigned char buffer[65] = {0x24};
        // A handle opened before the unplug keeps failing even after the device is plugged back;
        // only a new hid_open reaches the device. None of these failures counts as a misuse, and
        // neither does closing the stale handle.
        QCOMPARE(hid_get_feature_report(stale, buffer, sizeof buffer), -1);
        QCOMPARE(hid_write(stale, buffer, sizeof buffer), -1);
        SimulatedHid::plug(JOYSTICK);
        QCOMPARE(hid_get_feature_report(stale, buffer, sizeof buffer), -1);
        hid_device *fresh = hid_open(SimulatedHid::VENDOR_ID, JOYSTICK, nullptr);
        QCOMPARE(hid_get_feature_report(fresh, buffer, sizeof buffer), 64);
        hid_close(stale);
        QVERIFY(SimulatedHid::misuses().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSimulatedHid)
#include "tst_SimulatedHid.moc"
