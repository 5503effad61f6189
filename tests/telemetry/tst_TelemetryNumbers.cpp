/*
 * Table test of TelemetryNumbers::parseFloat. Each accepted text must give the float nearest its
 * decimal value. Text that is not a plain decimal, or is not finite, or whose value rounds past
 * the float range must give 0.
 */
#include "TelemetryNumbers.h"

#include <QtTest>
#include <cfloat>

class tst_TelemetryNumbers : public QObject
{
    Q_OBJECT

private slots:
    void parseFloatReadsTheTextsNearestFloat_data();
    void parseFloatReadsTheTextsNearestFloat();
};

void tst_TelemetryNumbers::parseFloatReadsTheTextsNearestFloat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<float>("value");
    // 2^128 - 2^103, halfway between the largest float and 2^128.
    const QByteArray midpoint = "340282356779733661637539395458142568448";
    QTest::newRow("plain") << QByteArray("12.5") << 12.5f;
    QTest::newRow("signs and exponent") << QByteArray("+1.5e2") << 150.f;
    QTest::newRow("negative") << QByteArray("-0.25") << -0.25f;
    QTest::newRow("ASCII white space around") << QByteArray(" \t7\r\n") << 7.f;
    QTest::newRow("Unicode white space around") << QByteArray("\u00a07\u2003") << 7.f;
    QTest::newRow("the largest float as usually printed") << QByteArray("3.4028235e38") << FLT_MAX;
    // chopped(1) drops the final 8 of the midpoint, so the text reads as ...447.99999999, just
    // under halfway, and must round down to FLT_MAX.
    QTest::newRow("long decimal just below the midpoint")
        << midpoint.chopped(1) + "7.99999999" << FLT_MAX;
    QTest::newRow("long negative decimal just below the midpoint")
        << "-" + midpoint.chopped(1) + "7.999999999999999999999999" << -FLT_MAX;
    // With 200 nines, the value is decided by all of the digits rather than a cut-off prefix.
    QTest::newRow("below the midpoint in the last of many digits")
        << midpoint.chopped(1) + "7." + QByteArray(200, '9') << FLT_MAX;
    // A tie rounds to even, which here is 2^128, beyond the float range, so the text must read 0.
    QTest::newRow("exactly the midpoint") << midpoint << 0.f;
    QTest::newRow("just above the midpoint") << midpoint + ".00000001" << 0.f;
    QTest::newRow("just above the midpoint, negative") << "-" + midpoint + ".00000001" << 0.f;
    QTest::newRow("beyond the double range") << QByteArray("1e400") << 0.f;
    QTest::newRow("smaller than the smallest float") << QByteArray("1e-50") << 0.f;
    // Subnormals are kept; 1e-50 reads 0 only because that is its nearest float.
    QTest::newRow("subnormal float") << QByteArray("1e-40") << 1e-40f;
    QTest::newRow("infinity") << QByteArray("inf") << 0.f;
    QTest::newRow("nan") << QByteArray("nan") << 0.f;
    // White space may be Unicode, but the sign and digits must be ASCII.
    QTest::newRow("minus sign U+2212") << QByteArray("\u22125") << 0.f;
    QTest::newRow("full-width digits") << QByteArray("\uff15") << 0.f;
    QTest::newRow("decimal comma") << QByteArray("1,5") << 0.f;
    QTest::newRow("two signs") << QByteArray("+-5") << 0.f;
    QTest::newRow("sign apart from the number") << QByteArray("- 5") << 0.f;
    QTest::newRow("hexadecimal") << QByteArray("0x10") << 0.f;
    QTest::newRow("trailing text") << QByteArray("5kt") << 0.f;
    QTest::newRow("empty") << QByteArray() << 0.f;
    // The trailing 0xff byte is not valid UTF-8, which makes the whole text read 0.
    QTest::newRow("not UTF-8") << QByteArray("5\xff") << 0.f;
}

void tst_TelemetryNumbers::parseFloatReadsTheTextsNearestFloat()
{
    QFETCH(QByteArray, text);
    QFETCH(float, value);
    QCOMPARE(TelemetryNumbers::parseFloat(text), value);
}

QTEST_APPLESS_MAIN(tst_TelemetryNumbers)
#include "tst_TelemetryNumbers.moc"
