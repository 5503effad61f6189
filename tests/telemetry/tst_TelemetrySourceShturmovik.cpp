/*
 * Drives TelemetrySourceShturmovik with hand-built datagrams and checks the ShturmovikTelemetry
 * records it emits. Most tests send over a loopback UDP socket on a fresh port. record and
 * datagram build the wire form, and numbers builds the expected values in the same nine-value
 * order that numbersOf reads from an emitted record. deliver sends one datagram, then polls until
 * a spy sees a new signal. Tests activate the source first, because the first datagram only
 * announces it. Two subclasses replace the clock and the socket: one reports an elapsed time the
 * test sets, and the other parses bytes straight from memory.
 */
#include "LoopbackUdpSender.h"
#include "PollUntil.h"
#include "TelemetrySourceShturmovik.h"
#include "UdpPorts.h"

#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>
#include <cmath>
#include <limits>

namespace {

// A quiet NaN and positive infinity, for the row that expects non-finite values to be stored as 0.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// Every timer of the source reads the time the test sets, so the silence rule runs without waiting.
class ClockedSourceShturmovik : public TelemetrySourceShturmovik
{
public:
    explicit ClockedSourceShturmovik(quint16 port) : TelemetrySourceShturmovik(nullptr, port) {}
    // The milliseconds that every elapsedMs call reports. storedValuesSurviveTheEndOfActivity
    // jumps it to 1001 to pass the silence limit in one poll, then back to 0.
    qint64 elapsed = 0;

protected:
    qint64 elapsedMs(const QElapsedTimer &) const override { return elapsed; }
};

// Parses datagrams handed to it straight from memory, so that a test knows the bytes that lie
// after a datagram's end.
class DirectSourceShturmovik : public TelemetrySourceShturmovik
{
public:
    // The test never sends to this source. Datagrams reach it only through parse, and
    // emitTelemetry is made public so the test emits the parsed record itself.
    DirectSourceShturmovik() : TelemetrySourceShturmovik(nullptr, 0) {}
    using TelemetrySourceShturmovik::emitTelemetry;
};

// One record is a little-endian 16-bit identifier, a one-byte value count, then each value as a
// little-endian 32-bit float. So n values take 3 + 4n bytes, and record(6, {50}) is 7 bytes.
QByteArray record(quint16 id, const QList<float> &values)
{
    QByteArray bytes(3 + 4 * values.size(), '\0');
    qToLittleEndian<quint16>(id, bytes.data());
    bytes[2] = char(values.size());
    for (int i = 0; i < values.size(); ++i)
        qToLittleEndian<float>(values[i], bytes.data() + 3 + 4 * i);
    return bytes;
}

// Ten header bytes the source does not examine, the record count, then the records.
QByteArray datagram(const QList<QByteArray> &records, int announcedCount)
{
    QByteArray bytes("IL2header!");
    // The count is cut to one byte, so -127 goes out as 0x81. announcedCount may differ from
    // records.size() to test how the parse copes.
    bytes += char(announcedCount);
    for (const QByteArray &one : records)
        bytes += one;
    return bytes;
}

// Announces exactly as many records as it carries.
QByteArray datagram(const QList<QByteArray> &records)
{
    return datagram(records, int(records.size()));
}

// airspeed, vertical speed, aoa, propeller airflow, gear, airbrake, flaps, the two record 9 values.
QList<float> numbersOf(const ShturmovikTelemetry &record)
{
    return {record.airspeed(),  record.verticalSpeed, record.aoa,
            record.propAirflow, record.gear,          record.airbrake,
            record.flaps,       record.record9[0],    record.record9[1]};
}

// Expected values in km/h, degrees and percent, as the source converts them. thrust lands in the
// propeller airflow slot, and both record 9 values are expected to be 0.
QList<float> numbers(float airspeed, float verticalSpeed = 0, float aoa = 0, float thrust = 0,
                     float gear = 0, float airbrake = 0, float flaps = 0)
{
    return {airspeed, verticalSpeed, aoa, thrust, gear, airbrake, flaps, 0, 0};
}

ShturmovikTelemetry lastRecord(const QSignalSpy &spy)
{
    // First argument of the latest telemetryChanged emission; the spy must not be empty.
    return spy.last().at(0).value<ShturmovikTelemetry>();
}

} // namespace

class tst_TelemetrySourceShturmovik : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstDatagramOnlyAnnouncesAGenericWarbird();
    void datagramsGiveRecords_data();
    void datagramsGiveRecords();
    void finalRecordShortOfItsValuesIsNotRead_data();
    void finalRecordShortOfItsValuesIsNotRead();
    void touchdownReportsTheClimbRingSum();
    void storedValuesSurviveTheEndOfActivity();

private:
    // Sends the datagram and polls until the spy has seen a new signal; false when it never does.
    [[nodiscard]] bool deliver(TelemetrySourceShturmovik &source, const QByteArray &bytes,
                               QSignalSpy &spy);
    [[nodiscard]] bool activate(TelemetrySourceShturmovik &source);

    LoopbackUdpSender sender;
    quint16 port = 0;
};

void tst_TelemetrySourceShturmovik::init()
{
    // A fresh free port for every test function, so each source binds a port that no other socket
    // holds.
    port = freeUdpPort();
    QVERIFY(port != 0);
}

bool tst_TelemetrySourceShturmovik::deliver(TelemetrySourceShturmovik &source,
                                            const QByteArray &bytes, QSignalSpy &spy)
{
    // Counting from the current size lets one spy serve many deliveries. No polling starts unless
    // the send succeeds.
    const qsizetype before = spy.count();
    return sender.send(port, bytes) &&
           pollUntil([&] { source.poll(); }, [&] { return spy.count() > before; });
}

// The airspeed of 99 sent here never reaches a record: rows that send no airspeed still expect 0.
bool tst_TelemetrySourceShturmovik::activate(TelemetrySourceShturmovik &source)
{
    QSignalSpy changed(&source, &TelemetrySource::telemetrySourceChanged);
    return deliver(source, datagram({record(6, {99})}), changed);
}

void tst_TelemetrySourceShturmovik::firstDatagramOnlyAnnouncesAGenericWarbird()
{
    TelemetrySourceShturmovik source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySource::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceShturmovik::telemetryChanged);
    // The first datagram switches the source to IL-2 with the generic name, but it emits no
    // record, even though it carries an airspeed.
    QVERIFY(deliver(source, datagram({record(6, {50})}), changed));
    QCOMPARE(changed[0][0].value<Telemetry::Source>(), Telemetry::TELEMETRY_SOURCE_IL2);
    QCOMPARE(changed[0][1].toString(), QString("Generic warbird"));
    QCOMPARE(records.count(), 0);

    // Only the second datagram is parsed: 50 m/s times 3.6 gives 180 km/h.
    QVERIFY(deliver(source, datagram({record(6, {50})}), records));
    QCOMPARE(lastRecord(records).airspeed(), 180.f);
}

void tst_TelemetrySourceShturmovik::datagramsGiveRecords_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<QList<float>>("expected");
    QTest::addColumn<bool>("onGround");
    const QByteArray speed50 = datagram({record(6, {50})});
    const QByteArray aoa01 = record(7, {0.1f});

    QTest::newRow("airspeed in m/s") << QList{speed50} << numbers(180) << false;
    // 0.1 rad times 180/π is 5.72958 degrees.
    QTest::newRow("aoa in radians") << QList{datagram({aoa01})} << numbers(0, 0, 5.72958f) << false;
    // Gear values 1, 1 and 0 have a mean of 2/3, reported as 66.6667 percent.
    QTest::newRow("gear is the mean of the list")
        << QList{datagram({record(4, {1, 1, 0})})} << numbers(0, 0, 0, 0, 66.6667f) << false;
    QTest::newRow("flaps and airbrake")
        << QList{datagram({record(11, {0.5f}), record(12, {0.25f})})}
        << numbers(0, 0, 0, 0, 0, 25, 50) << false;
    // Of three values only 3 and 4 are kept; the 5 is skipped without upsetting the parse.
    QTest::newRow("record 9 keeps two values") << QList{datagram({record(9, {3, 4, 5})})}
                                               << QList<float>{0, 0, 0, 0, 0, 0, 0, 3, 4} << false;
    // Means of 0.01 and 0.015 bracket the ground-contact threshold: it lies above 0.01 and at or
    // below 0.015.
    QTest::newRow("ground contact mean 0.01 is not on ground")
        << QList{datagram({record(5, {0, 0.02f})})} << numbers(0) << false;
    QTest::newRow("ground contact mean 0.015 is on ground")
        << QList{datagram({record(5, {0, 0.03f})})} << numbers(0) << true;
    // Record 0 values of 3700 against record 1 values of 100000 give full thrust. 1850, half of
    // 3700, gives 0.5, and 9000 is held at 1.
    QTest::newRow("thrust half") << QList{datagram(
                                        {record(0, {1850, 1850}), record(1, {100000, 100000})})}
                                 << numbers(0, 0, 0, 0.5f) << false;
    QTest::newRow("thrust full") << QList{datagram(
                                        {record(0, {3700, 3700}), record(1, {100000, 100000})})}
                                 << numbers(0, 0, 0, 1) << false;
    QTest::newRow("thrust capped at 1")
        << QList{datagram({record(0, {9000, 9000}), record(1, {100000, 100000})})}
        << numbers(0, 0, 0, 1) << false;
    // Values 100, 101 and 102 give differences of 100 (from the starting 0), 1 and 1, which sum to
    // 102.
    QTest::newRow("climb ring sums the differences")
        << QList{datagram({record(10, {100})}), datagram({record(10, {101})}),
                 datagram({record(10, {102})})}
        << numbers(0, 102) << false;
    // Values 100 to 125 give a difference of 100, then twenty-five differences of 1. The expected
    // 25 holds when the ring keeps 25 differences, so the 26th replaces the 100.
    QList<QByteArray> climb26;
    for (int i = 0; i < 26; ++i)
        climb26 << record(10, {float(100 + i)});
    QTest::newRow("26th climb value overwrites the first difference")
        << QList{datagram(climb26)} << numbers(0, 25) << false;
    // Values missing from a datagram keep their stored value: gear 100 and aoa from the first
    // datagram survive the second, which carries only airspeed.
    QTest::newRow("a datagram with only airspeed keeps the other values")
        << QList{datagram({record(4, {1}), aoa01}), speed50} << numbers(180, 0, 5.72958f, 0, 100)
        << false;
    // An empty list counts as no gear, 0. An empty airspeed record zeroes the 180 left by the
    // first datagram.
    QTest::newRow("no values empty a list")
        << QList{datagram({record(4, {1})}), datagram({record(4, {})})} << numbers(0) << false;
    QTest::newRow("no values zero a single value")
        << QList{speed50, datagram({record(6, {})})} << numbers(0) << false;
    // Records 3 and 13 are passed over by their counts of 2 and 1 values, so record 6 after them
    // is still found.
    QTest::newRow("unknown identifiers are skipped by their value count")
        << QList{datagram({record(3, {1, 2}), record(13, {5}), record(6, {50})})} << numbers(180)
        << false;
    // Only the four 1s count, giving 100. The four 0s are skipped by their count, and the airspeed
    // after them is still read.
    QTest::newRow("a list keeps its first four values")
        << QList{datagram({record(4, {1, 1, 1, 1, 0, 0, 0, 0}), record(6, {50})})}
        << numbers(180, 0, 0, 0, 100) << false;
    // A NaN airspeed and an infinite aoa are stored as 0, replacing 180. Gear values -inf and 1
    // become 0 and 1, a mean of 50 percent.
    QTest::newRow("non-finite values are stored as 0")
        << QList{speed50, datagram({record(6, {NOT_A_NUMBER}), record(7, {INFINITE}),
                                    record(4, {-INFINITE, 1})})}
        << numbers(0, 0, 0, 0, 50) << false;
    // 3e38 m/s times 3.6, 1e38 rad in degrees and 3e37 times 100 all exceed the float range, and
    // each gives 0.
    QTest::newRow("values that overflow once converted give 0")
        << QList{datagram({record(6, {3e38f}), record(7, {1e38f}), record(11, {3e37f})})}
        << numbers(0) << false;

    // From here each datagram is malformed. Each still emits one record, with the stored values
    // left as they were or as far as the parse got.
    QTest::newRow("record count 0 changes nothing")
        << QList{speed50, datagram({record(7, {0.1f})}, 0)} << numbers(180) << false;
    QTest::newRow("record count with its top bit set changes nothing")
        << QList{speed50, datagram({aoa01}, -127)} << numbers(180) << false;
    QTest::newRow("shorter than the header changes nothing")
        << QList{speed50, QByteArray("IL2")} << numbers(180) << false;
    // Three records are announced and none is present, so nothing is read.
    QTest::newRow("header and count only")
        << QList{speed50, datagram({}, 3)} << numbers(180) << false;
    // Five are announced and one is present; that one is still read.
    QTest::newRow("more records announced than present")
        << QList{datagram({aoa01}, 5)} << numbers(0, 0, 5.72958f) << false;
    // The airspeed record lacks its last byte, so it is not read, but the aoa before it stays.
    QTest::newRow("a truncated record stops the parse")
        << QList{datagram({aoa01, record(6, {50}).chopped(1)})} << numbers(0, 0, 5.72958f) << false;
    QByteArray negativeCount = record(6, {50, 50});
    // A count byte of 0xFE stops the parse before the gear record that follows.
    negativeCount[2] = char(-2);
    QTest::newRow("a value count with its top bit set stops the parse")
        << QList{datagram({aoa01, negativeCount, record(4, {1})})} << numbers(0, 0, 5.72958f)
        << false;
}

void tst_TelemetrySourceShturmovik::datagramsGiveRecords()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(QList<float>, expected);
    QFETCH(bool, onGround);
    TelemetrySourceShturmovik source(nullptr, port);
    QSignalSpy records(&source, &TelemetrySourceShturmovik::telemetryChanged);
    // Activation comes first, so every listed datagram is parsed.
    QVERIFY(activate(source));
    for (const QByteArray &bytes : datagrams)
        QVERIFY(deliver(source, bytes, records));

    // One record per datagram, the malformed ones included.
    QCOMPARE(records.count(), datagrams.count());
    const QList<float> actual = numbersOf(lastRecord(records));
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(
            qAbs(actual[i] - expected[i]) < 1e-4f,
            qPrintable(
                QString("field %1 is %2, expected %3").arg(i).arg(actual[i]).arg(expected[i])));
    }
    QCOMPARE(lastRecord(records).onGround, onGround);
}

void tst_TelemetrySourceShturmovik::finalRecordShortOfItsValuesIsNotRead_data()
{
    QTest::addColumn<int>("missingBytes");
    for (int missing = 1; missing <= 3; ++missing)
        QTest::addRow("%d bytes short", missing) << missing;
}

void tst_TelemetrySourceShturmovik::finalRecordShortOfItsValuesIsNotRead()
{
    QFETCH(int, missingBytes);
    // The airspeed's last bytes lie in memory right after the datagram's end: a read past the
    // end would find the whole 50 m/s.
    const QByteArray whole = datagram({record(7, {0.1f}), record(6, {50})});
    // Shares whole's buffer instead of copying it, so cut ends inside the airspeed record with the
    // rest still in memory.
    const QByteArray cut = QByteArray::fromRawData(whole.constData(), whole.size() - missingBytes);
    DirectSourceShturmovik source;
    QSignalSpy records(&source, &TelemetrySourceShturmovik::telemetryChanged);
    source.parse(cut);
    source.emitTelemetry();
    QCOMPARE(records.count(), 1);
    // The aoa, complete before the cut, is kept, while the short airspeed stays 0.
    QCOMPARE(lastRecord(records).airspeed(), 0.f);
    QVERIFY(qAbs(lastRecord(records).aoa - 5.72958f) < 1e-4f);
}

void tst_TelemetrySourceShturmovik::touchdownReportsTheClimbRingSum()
{
    TelemetrySourceShturmovik source(nullptr, port);
    QSignalSpy records(&source, &TelemetrySourceShturmovik::telemetryChanged);
    QSignalSpy landed(&source, &TelemetrySource::landed);
    QVERIFY(activate(source));

    // Airborne with contact 0, a climb ring of 100 and 180 km/h stored.
    QVERIFY(
        deliver(source, datagram({record(10, {100}), record(6, {50}), record(5, {0})}), records));
    // A contact mean of 1 touches down. landed reports the ring sum 100 + (99 - 100) = 99 and the
    // stored 180.
    QVERIFY(deliver(source, datagram({record(10, {99}), record(5, {1, 1})}), records));
    // Still on the ground, so there is no second landed.
    QVERIFY(deliver(source, datagram({record(10, {98}), record(5, {1})}), records));
    QCOMPARE(landed.count(), 1);
    QCOMPARE(landed[0][0].toFloat(), 99.f);
    QCOMPARE(landed[0][1].toFloat(), 180.f);

    // An empty contact list counts as airborne, so the 0.5 after it lands again.
    QVERIFY(deliver(source, datagram({record(5, {})}), records));
    QVERIFY(deliver(source, datagram({record(5, {0.5f})}), records));
    QCOMPARE(landed.count(), 2);

    // 300 m/s is 1080 km/h: the touchdown reports the airspeed as the record gives it.
    QVERIFY(deliver(source, datagram({record(5, {0}), record(6, {300})}), records));
    QVERIFY(deliver(source, datagram({record(5, {1})}), records));
    QCOMPARE(landed.count(), 3);
    // The landing reports 1000 here, not the 1080 that 300 m/s converts to.
    QCOMPARE(landed[2][1].toFloat(), 1000.f);
}

void tst_TelemetrySourceShturmovik::storedValuesSurviveTheEndOfActivity()
{
    ClockedSourceShturmovik source(port);
    QSignalSpy records(&source, &TelemetrySourceShturmovik::telemetryChanged);
    QSignalSpy ended(&source, &TelemetrySource::telemetryEnded);
    QVERIFY(activate(source));
    // Stores a climb difference of 100 and gear values 1 and 0.
    QVERIFY(deliver(source, datagram({record(10, {100}), record(4, {1, 0})}), records));

    // 1001 ms of silence: a single poll ends activity and emits an all-zero record.
    source.elapsed = 1001;
    source.poll();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(numbersOf(lastRecord(records)), QList<float>(9, 0.f));

    source.elapsed = 0;
    QVERIFY(activate(source));
    // 101 adds a difference of 1 to the kept 100, and the old gear list still gives 50. So ending
    // zeroes only the emitted record, not the stored values.
    QVERIFY(deliver(source, datagram({record(10, {101})}), records));
    QCOMPARE(lastRecord(records).verticalSpeed, 101.f);
    QCOMPARE(lastRecord(records).gear, 50.f);
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceShturmovik)
#include "tst_TelemetrySourceShturmovik.moc"
