// The simulated bus must catch what it claims to catch, or the worker's tests prove little.
#include "SimUsbBus.h"

#include <libusb.h>

#include <QtTest>
#include <thread>

namespace {

constexpr uint16_t JOYSTICK = 0x58F9;

// Builds the 65-byte SET packet: 0x20 at byte 0, the command code, then offset and remaining as
// little-endian u16. Everything else, byte 64 included, is zero. For example, offset 116 gives
// bytes 74 00.
QByteArray command(uint8_t code, uint16_t offset = 0, uint16_t remaining = 0)
{
    QByteArray packet(65, 0);
    packet[0] = 0x20;
    packet[1] = char(code);
    packet[2] = char(offset & 0xFF);
    packet[3] = char(offset >> 8);
    packet[4] = char(remaining & 0xFF);
    packet[5] = char(remaining >> 8);
    return packet;
}

// Sends the packet as a class OUT control transfer to interface 0, and the value's low byte 0x20
// matches the packet's first byte. The default 1000 ms timeout is the one the bus accepts; the
// "wrong timeout" row shows 500 being reported.
int set(libusb_device_handle *handle, QByteArray packet, unsigned int timeout = 1000)
{
    return libusb_control_transfer(handle, 0x21, 9, 0x0320, 0,
                                   reinterpret_cast<unsigned char *>(packet.data()),
                                   uint16_t(packet.size()), timeout);
}

// No result is checked here, so tests that need the handle verify it themselves. Without
// auto-detach, the claim fails with LIBUSB_ERROR_BUSY, as
// claimWithoutDetachingTheKernelDriverIsRefused shows.
libusb_device_handle *openClaimed()
{
    libusb_device_handle *handle = libusb_open_device_with_vid_pid(nullptr, 0x045B, JOYSTICK);
    libusb_set_auto_detach_kernel_driver(handle, 1);
    libusb_claim_interface(handle, 0);
    return handle;
}

void closeReleased(libusb_device_handle *handle)
{
    // The interface is released before the close, because closing while still claimed is itself
    // reported (see the "claimed close" row).
    libusb_release_interface(handle, 0);
    libusb_close(handle);
}

} // namespace

class tst_SimUsbBus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void misuseIsReported_data();
    void misuseIsReported();
    void twoThreadsOnOneHandleAreReported();
    void claimWithoutDetachingTheKernelDriverIsRefused();
    void blockWriteTakesEffectOnlyWithItsEndPacket();

private:
    // SimUsbBus is a single shared instance, which is why init resets it.
    SimUsbBus &bus = SimUsbBus::instance();
};

void tst_SimUsbBus::init()
{
    // Reset drops the devices, logs and violations left by the previous test, and then the
    // joystick is plugged in afresh.
    bus.reset();
    bus.plugIn(JOYSTICK, 1);
}

void tst_SimUsbBus::misuseIsReported_data()
{
    // Each row pairs a scenario with text that must appear in the violations the bus logged.
    QTest::addColumn<QString>("misuse");
    QTest::addColumn<QString>("reported");
    QTest::newRow("use after close") << "use after close"
                                     << "closed handle";
    QTest::newRow("double close") << "double close"
                                  << "libusb_close on a closed handle";
    QTest::newRow("handle open at exit") << "open at exit"
                                         << "still open at libusb_exit";
    QTest::newRow("wrong timeout") << "timeout"
                                   << "timeout 500";
    QTest::newRow("byte 64 set") << "byte 64"
                                 << "byte 64";
    QTest::newRow("chunk skipped") << "gap"
                                   << "does not follow";
    QTest::newRow("end packet too early") << "early end"
                                          << "before all chunks";
    QTest::newRow("closed while claimed") << "claimed close"
                                          << "still claimed";
    QTest::newRow("exit without init") << "exit only"
                                       << "without a successful libusb_init";
}

void tst_SimUsbBus::misuseIsReported()
{
    QFETCH(QString, misuse);
    QFETCH(QString, reported);
    // "exit only" calls libusb_exit without libusb_init, so it skips the open path entirely.
    if (misuse == QLatin1String("exit only")) {
        libusb_exit(nullptr);
    } else {
        QCOMPARE(libusb_init(nullptr), 0);
        libusb_device_handle *handle = openClaimed();
        QVERIFY(handle);
        // Scenarios that already closed the handle set closed, so the common tail does not close
        // it again. In "gap" the second chunk starts at 116 instead of 58. In "early end" a packet
        // with remaining 0xFFFF, which marks the end, follows only the first chunk of 384 bytes.
        bool closed = false;
        if (misuse == QLatin1String("use after close") || misuse == QLatin1String("double close")) {
            closeReleased(handle);
            closed = true;
            if (misuse == QLatin1String("double close"))
                libusb_close(handle);
            else
                set(handle, command(0x02));
        } else if (misuse == QLatin1String("timeout")) {
            set(handle, command(0x02), 500);
        } else if (misuse == QLatin1String("byte 64")) {
            // Byte 64 lies past the header and the 58 data bytes, and it must stay zero in every
            // packet.
            QByteArray packet = command(0x02);
            packet[64] = 1;
            set(handle, packet);
        } else if (misuse == QLatin1String("gap")) {
            set(handle, command(0x12, 0, 384));
            set(handle, command(0x12, 116, 268));
        } else if (misuse == QLatin1String("early end")) {
            set(handle, command(0x12, 0, 384));
            set(handle, command(0x12, 0, 0xFFFF));
        } else if (misuse == QLatin1String("claimed close")) {
            // Closing without releasing leaves the interface claimed, which the bus reports.
            libusb_close(handle);
            closed = true;
        }
        // "open at exit" leaves its handle open so that libusb_exit finds it.
        if (!closed && misuse != QLatin1String("open at exit"))
            closeReleased(handle);
        libusb_exit(nullptr);
    }
    // All violations are joined into one string, so the check passes if any of them contains the
    // expected text, and the failure message shows all of them.
    const QString violations = bus.violations().join(QLatin1Char('\n'));
    QVERIFY2(violations.contains(reported), qPrintable(QStringLiteral("reported: ") + violations));
}

void tst_SimUsbBus::twoThreadsOnOneHandleAreReported()
{
    QCOMPARE(libusb_init(nullptr), 0);
    libusb_device_handle *handle = openClaimed();
    // Each transfer now takes 50 ms, so the two threads' transfers on the one handle overlap in
    // time.
    bus.setTransferDelayMs(50);
    std::thread other([handle] { set(handle, command(0x02)); });
    set(handle, command(0x02));
    other.join();
    closeReleased(handle);
    libusb_exit(nullptr);
    QVERIFY2(bus.violations().join(QLatin1Char('\n')).contains(QLatin1String("another thread")),
             "overlapping transfers on one handle went unnoticed");
}

void tst_SimUsbBus::claimWithoutDetachingTheKernelDriverIsRefused()
{
    QCOMPARE(libusb_init(nullptr), 0);
    libusb_device_handle *handle = libusb_open_device_with_vid_pid(nullptr, 0x045B, JOYSTICK);
    // Without libusb_set_auto_detach_kernel_driver the claim is refused with LIBUSB_ERROR_BUSY.
    // The refusal is expected, so no violation is logged.
    QCOMPARE(libusb_claim_interface(handle, 0), int(LIBUSB_ERROR_BUSY));
    libusb_close(handle);
    libusb_exit(nullptr);
    QVERIFY(bus.violations().isEmpty());
}

void tst_SimUsbBus::blockWriteTakesEffectOnlyWithItsEndPacket()
{
    QCOMPARE(libusb_init(nullptr), 0);
    libusb_device_handle *handle = openClaimed();
    QByteArray packet;
    // Offsets 0, 58, and so on up to 348 give seven chunks, with remaining running 384, 326, down
    // to 36. Each chunk's 58 data bytes are set to 0x5A.
    for (int offset = 0; offset < 384; offset += 58) {
        packet = command(0x12, uint16_t(offset), uint16_t(384 - offset));
        packet.replace(6, 58, QByteArray(58, char(0x5A)));
        set(handle, packet);
    }
    // Until the end packet arrives, the working record stays all zero.
    QCOMPARE(bus.deviceSnapshot(JOYSTICK).workingEffect, std::vector<uint8_t>(384, 0));
    // The end packet repeats the last chunk with remaining set to 0xFFFF, and only then is the
    // whole record applied.
    packet[4] = char(0xFF);
    packet[5] = char(0xFF);
    set(handle, packet);
    const SimUsbDevice device = bus.deviceSnapshot(JOYSTICK);
    QCOMPARE(device.workingEffect, std::vector<uint8_t>(384, 0x5A));
    // A block write reaches working memory only; permanent memory stays zero.
    QCOMPARE(device.permanentEffect, std::vector<uint8_t>(384, 0));
    closeReleased(handle);
    libusb_exit(nullptr);
    QVERIFY(bus.violations().isEmpty());
}

QTEST_MAIN(tst_SimUsbBus)
#include "tst_SimUsbBus.moc"
