/*
 * Tests TelemetrySourceDCS, which reads semicolon-separated datagrams from a loopback UDP port: an
 * aircraft name, eight numbers and an on-ground flag. The first datagram announces the aircraft,
 * and later ones emit records. A burst yields only the newest record, silence over a second emits
 * a zeroed record and then ends, and each touchdown emits landed. ClockedSourceDCS makes the
 * source read a settable elapsed time, so the timing rules run without waiting.
 */
#include "LoopbackUdpSender.h"
#include "PollUntil.h"
#include "TelemetrySourceDCS.h"
#include "UdpPorts.h"

#include <QSignalSpy>
#include <QtTest>
#include <cfloat>

namespace {

// Every timer of the source reads the time the test sets, so the silence rule runs without waiting.
class ClockedSourceDCS : public TelemetrySourceDCS
{
public:
    // elapsed starts at 0, so the source sees no time pass until a test sets it.
    explicit ClockedSourceDCS(quint16 port) : TelemetrySourceDCS(nullptr, port) {}
    qint64 elapsed = 0;

protected:
    // Every timer the source asks about returns the same value, whichever timer it is.
    qint64 elapsedMs(const QElapsedTimer &) const override { return elapsed; }
};

// airspeed, vertical speed, aoa, G, gear, airbrake, flaps, propeller airflow; then on ground.
QList<float> numbersOf(const DCSTelemetry &record)
{
    // Gives the eight numbers in datagram order, so a row can compare them to one list.
    return {record.airspeed(), record.verticalSpeed, record.aoa,   record.gForce,
            record.gear,       record.airbrake,      record.flaps, record.propAirflow};
}

DCSTelemetry lastRecord(const QSignalSpy &spy)
{
    return spy.last().at(0).value<DCSTelemetry>();
}

} // namespace

class tst_TelemetrySourceDCS : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstDatagramOnlyAnnouncesTheAircraft();
    void burstKeepsOnlyTheNewestDatagram();
    void emptyDatagramIsNoData();
    void silenceOverOneSecondEmitsEmptyRecordThenEnds();
    void touchdownEmitsLandedOncePerTouchdown();
    void onGroundFieldNeedsANonZeroInteger_data();
    void onGroundFieldNeedsANonZeroInteger();
    void malformedDatagramsGiveDefinedRecords_data();
    void malformedDatagramsGiveDefinedRecords();

private:
    // Sends the datagram and polls until the spy has seen a new signal; false when it never does.
    [[nodiscard]] bool deliver(TelemetrySourceDCS &source, const QByteArray &datagram,
                               QSignalSpy &spy);

    LoopbackUdpSender sender;
    quint16 port = 0;
};

void tst_TelemetrySourceDCS::init()
{
    port = freeUdpPort();
    QVERIFY(port != 0);
}

bool tst_TelemetrySourceDCS::deliver(TelemetrySourceDCS &source, const QByteArray &datagram,
                                     QSignalSpy &spy)
{
    const qsizetype before = spy.count();
    return sender.send(port, datagram) &&
           pollUntil([&] { source.poll(); }, [&] { return spy.count() > before; });
}

void tst_TelemetrySourceDCS::firstDatagramOnlyAnnouncesTheAircraft()
{
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySourceDCS::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);

    // The aircraft name is UTF-8 and must reach the announcement unchanged.
    QVERIFY(deliver(source, "Як-52;300;5;4;2;1;1;1;50;0", changed));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed[0][0].value<Telemetry::Source>(), Telemetry::TELEMETRY_SOURCE_DCS);
    QCOMPARE(changed[0][1].toString(), QString::fromUtf8("Як-52"));
    QCOMPARE(records.count(), 0);

    QVERIFY(deliver(source, "Як-52;250.5;-3;6.5;1.5;0.5;0.25;0.75;80;0", records));
    QCOMPARE(records.count(), 1);
    QCOMPARE(changed.count(), 1);
    // Gear, airbrake and flaps read times 100, so 0.5, 0.25 and 0.75 give 50, 25 and 75, while the
    // propeller airflow of 80 stays 80.
    const QList<float> expected{250.5f, -3, 6.5f, 1.5f, 50, 25, 75, 80};
    QCOMPARE(numbersOf(lastRecord(records)), expected);
}

void tst_TelemetrySourceDCS::burstKeepsOnlyTheNewestDatagram()
{
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySourceDCS::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);
    QVERIFY(deliver(source, "F-16C_50;100;0;0;0;0;0;0;0;0", changed));

    // All three datagrams queue before a single poll, which emits one record for the last of them.
    for (const QByteArray airspeed : {"200", "300", "400"})
        QVERIFY(sender.send(port, "F-16C_50;" + airspeed + ";0;0;0;0;0;0;0;0"));
    source.poll();
    QCOMPARE(records.count(), 1);
    QCOMPARE(lastRecord(records).airspeed(), 400.f);
}

void tst_TelemetrySourceDCS::emptyDatagramIsNoData()
{
    ClockedSourceDCS source(port);
    QSignalSpy changed(&source, &TelemetrySourceDCS::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);
    QSignalSpy ended(&source, &TelemetrySourceDCS::telemetryEnded);
    // An empty datagram before any data announces nothing.
    QVERIFY(sender.send(port, QByteArray()));
    source.poll();
    QCOMPARE(changed.count(), 0);

    QVERIFY(deliver(source, "F-16C_50;100;0;0;0;0;0;0;0;0", changed));
    // Five seconds later, an empty datagram pending at the poll emits no record and also keeps the
    // source from treating the gap as silence.
    source.elapsed = 5000;
    QVERIFY(sender.send(port, QByteArray()));
    source.poll();
    QCOMPARE(records.count(), 0);
    QVERIFY2(ended.isEmpty(), "a pending empty datagram is not silence");
}

void tst_TelemetrySourceDCS::silenceOverOneSecondEmitsEmptyRecordThenEnds()
{
    ClockedSourceDCS source(port);
    QSignalSpy changed(&source, &TelemetrySourceDCS::telemetrySourceChanged);
    QStringList events;
    DCSTelemetry lastEmitted;
    connect(&source, &TelemetrySourceDCS::telemetryChanged, this, [&](const DCSTelemetry &record) {
        events << "record";
        lastEmitted = record;
    });
    connect(&source, &TelemetrySourceDCS::telemetryEnded, this, [&] { events << "ended"; });
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);

    QVERIFY(deliver(source, "F-16C_50;100;0;0;0;0;0;0;0;1", changed));
    QVERIFY(deliver(source, "F-16C_50;400;5;5;5;1;1;1;50;1", records));
    events.clear();

    // Exactly 1000 ms is not yet silence; it takes more than 1000 ms.
    source.elapsed = 1000;
    source.poll();
    QVERIFY2(events.isEmpty(), "still active exactly 1000 ms after the last datagram");

    // At 1001 ms, silence emits one zeroed record and then ended, in that order.
    source.elapsed = 1001;
    source.poll();
    QCOMPARE(events, QStringList({"record", "ended"}));
    QCOMPARE(numbersOf(lastEmitted), QList<float>(8, 0.f));
    QVERIFY(!lastEmitted.onGround);

    // Another poll during the same silence emits nothing more.
    source.poll();
    QCOMPARE(events.count(), 2);

    // After the end, the next datagram announces again, now with the new aircraft name.
    QVERIFY(deliver(source, "MiG-29A;100;0;0;0;0;0;0;0;0", changed));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(1).toString(), QString("MiG-29A"));
}

void tst_TelemetrySourceDCS::touchdownEmitsLandedOncePerTouchdown()
{
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySourceDCS::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);
    QSignalSpy landed(&source, &TelemetrySourceDCS::landed);
    QVERIFY(deliver(source, "F-16C_50;0;0;0;0;0;0;0;0;0", changed));

    // landed fires on each change of on-ground from 0 to 1: 0, 1, 1, 0, 1 gives 0, 1, 1, 1 and 2
    // landings.
    const QList<int> expectedLandings{0, 1, 1, 1, 2};
    const QList<QByteArray> onGround{"0", "1", "1", "0", "1"};
    for (int i = 0; i < onGround.count(); ++i) {
        QVERIFY(deliver(source, "F-16C_50;1500;-2.5;0;0;0;0;0;0;" + onGround[i], records));
        QVERIFY2(landed.count() == expectedLandings[i],
                 qPrintable(QString("after on-ground %1 #%2: %3 landings, expected %4")
                                .arg(onGround[i], QString::number(i))
                                .arg(landed.count())
                                .arg(expectedLandings[i])));
    }
    // landed carries the vertical speed -2.5 and the airspeed 1500 read clamped to 1000.
    QCOMPARE(landed[0][0].toFloat(), -2.5f);
    QCOMPARE(landed[0][1].toFloat(), 1000.f);
    QVERIFY(lastRecord(records).onGround);
}

void tst_TelemetrySourceDCS::onGroundFieldNeedsANonZeroInteger_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<bool>("onGround");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("2") << QByteArray("2") << true;
    // Any nonzero integer counts as on ground, negative ones included.
    QTest::newRow("-1") << QByteArray("-1") << true;
    QTest::newRow("spaces around 1") << QByteArray(" 1 ") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1.0") << QByteArray("1.0") << false;
    QTest::newRow("word") << QByteArray("yes") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    // 2^32 + 1 would read as 1 if cut to 32 bits, yet it must read as not on ground.
    QTest::newRow("beyond 32 bits") << QByteArray("4294967297") << false;
    // A leading zero does not make the field octal; 08 reads as 8.
    QTest::newRow("leading zero is still decimal") << QByteArray("08") << true;
    QTest::newRow("hexadecimal") << QByteArray("0x1") << false;
    // A NUL byte must not end the number early and make the field read as 1.
    QTest::newRow("NUL byte after a digit") << QByteArray("1\0x", 3) << false;
    QTest::newRow("NUL byte after the number") << QByteArray("1\0", 2) << false;
}

void tst_TelemetrySourceDCS::onGroundFieldNeedsANonZeroInteger()
{
    QFETCH(QByteArray, field);
    QFETCH(bool, onGround);
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySourceDCS::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);
    QVERIFY(deliver(source, "F-16C_50", changed));
    QVERIFY(deliver(source, "F-16C_50;0;0;0;0;0;0;0;0;" + field, records));
    QCOMPARE(lastRecord(records).onGround, onGround);
}

void tst_TelemetrySourceDCS::malformedDatagramsGiveDefinedRecords_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QList<float>>("numbers");
    QTest::addColumn<bool>("onGround");
    const QList<float> zeros(8, 0.f);
    // Gear 0.5 and flaps 1 read as 50 and 100 after the times-100 scaling.
    const QList<float> full{300, 2, 3, 1, 50, 0, 100, 40};
    QTest::newRow("aircraft name only") << QByteArray("F-16C_50") << zeros << false;
    QTest::newRow("one empty field") << QByteArray(";") << zeros << false;
    QTest::newRow("missing fields count as 0")
        << QByteArray("F-16C_50;300;2") << QList<float>{300, 2, 0, 0, 0, 0, 0, 0} << false;
    QTest::newRow("text in number fields")
        << QByteArray("F-16C_50;fast;up;a;b;c;d;e;f;g") << zeros << false;
    // NaN and infinities read 0, while the flag 1 still sets on ground.
    QTest::newRow("nan and inf") << QByteArray("F-16C_50;nan;inf;-inf;NaN;nan;inf;-inf;nan;1")
                                 << zeros << true;
    // 1e308 fits a double but not a float, and the gear 1e37 times 100 gives 1e39, so every value
    // here overflows to 0.
    QTest::newRow("huge numbers") << QByteArray(
                                         "F-16C_50;1e39;-1e400;1e308;4e38;1e37;4e36;-1e37;1e39;1")
                                  << zeros << true;
    QTest::newRow("the largest float as usually printed")
        << QByteArray("F-16C_50;0;3.4028235e38;-3.4028235e38;3.40282e38;0;0;0;3.4028235e38;1")
        << QList<float>{0, FLT_MAX, -FLT_MAX, 3.40282e38f, 0, 0, 0, FLT_MAX} << true;
    // 3.4028236e38 lies above the halfway point of about 3.40282357e38, so it would round to
    // infinity and reads 0.
    QTest::newRow("just beyond the largest float")
        << QByteArray("F-16C_50;0;3.4028236e38;-3.4028236e38;1;0;0;0;3.5e38;1")
        << QList<float>{0, 0, 0, 1, 0, 0, 0, 0} << true;
    // Exactly halfway to the next power of two, which would round up to infinity.
    QTest::newRow("halfway past the largest float")
        << QByteArray("F-16C_50;0;340282356779733661637539395458142568448;"
                      "-340282356779733661637539395458142568448;1;0;0;0;0;1")
        << QList<float>{0, 0, 0, 1, 0, 0, 0, 0} << true;
    // The long decimal rounds down to FLT_MAX, while the U+2212 minus sign makes its field read 0.
    QTest::newRow("long decimal rounding to the largest float, minus sign U+2212")
        << QByteArray(
               "F-16C_50;0;340282356779733661637539395458142568447.99999999;\u22125;1;0;0;0;0;1")
        << QList<float>{0, FLT_MAX, 0, 1, 0, 0, 0, 0} << true;
    // "1,000" is rejected as a whole, so airspeed reads 0 while the other fields read normally.
    QTest::newRow("thousands separator in a number")
        << QByteArray("F-16C_50;1,000;2;3;1;0.5;0;1;40;0")
        << QList<float>{0, 2, 3, 1, 50, 0, 100, 40} << false;
    // Five thousand trailing separators add only empty fields after the tenth and change nothing.
    QTest::newRow("thousands of field separators")
        << QByteArray("F-16C_50;300;2;3;1;0.5;0;1;40;1") + QByteArray(5000, ';') << full << true;
    QTest::newRow("spaces around numbers")
        << QByteArray("F-16C_50; 300 ;\t2;3 ;1;0.5;0;1;40;0") << full << false;
    QTest::newRow("airspeed beyond 1000 reads as 1000")
        << QByteArray("F-16C_50;1500;2;3;1;0.5;0;1;40;0")
        << QList<float>{1000, 2, 3, 1, 50, 0, 100, 40} << false;
    // The fields parse one by one: "\xc3" and "300\xff" read 0, gear 1 and airbrake 0.5 scale to
    // 100 and 50, and the last field "40" sets on ground.
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe;\xc3;300\xff;2;3;1;0.5;0;1;40")
                               << QList<float>{0, 0, 2, 3, 100, 50, 0, 1} << true;
}

void tst_TelemetrySourceDCS::malformedDatagramsGiveDefinedRecords()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QList<float>, numbers);
    QFETCH(bool, onGround);
    TelemetrySourceDCS source(nullptr, port);
    QSignalSpy changed(&source, &TelemetrySourceDCS::telemetrySourceChanged);
    QSignalSpy records(&source, &TelemetrySourceDCS::telemetryChanged);
    // The first delivery only announces the aircraft, so the same datagram is sent again to get a
    // record.
    QVERIFY(deliver(source, datagram, changed));
    QVERIFY(deliver(source, datagram, records));
    QCOMPARE(numbersOf(lastRecord(records)), numbers);
    QCOMPARE(lastRecord(records).onGround, onGround);
}

QTEST_GUILESS_MAIN(tst_TelemetrySourceDCS)
#include "tst_TelemetrySourceDCS.moc"
