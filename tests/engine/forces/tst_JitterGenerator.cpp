/*
 * Checks JitterGenerator against the minimal standard Lehmer sequence, x' = 16807 * x mod (2^31 -
 * 1). The slots cover seeds that must be remapped, the extreme results of nextUnit and the
 * starting state of the shared jitterGenerator.
 */
#include "JitterGenerator.h"

#include <QtTest>
#include <cmath>

class tst_JitterGenerator : public QObject
{
    Q_OBJECT

private slots:
    void generatorIsTheMinimalStandardSequence();
    void generatorSeedZeroActsAsOne();
    void unitValuesStayBelowOne();
    void processWideGeneratorStartsAtSeedOne();
};

namespace {

constexpr quint64 modulus = 2147483647;

quint64 powerMod(quint64 base, quint64 exponent)
{
    quint64 result = 1;
    // Square-and-multiply exponentiation; both factors stay below 2^31, so each product fits in 64
    // bits.
    for (base %= modulus; exponent; exponent >>= 1, base = base * base % modulus)
        if (exponent & 1)
            result = result * base % modulus;
    return result;
}

} // namespace

void tst_JitterGenerator::generatorIsTheMinimalStandardSequence()
{
    JitterGenerator generator(1);
    // From seed 1 the values are 16807, then 16807^2 = 282475249, and so on; after 10000 steps the
    // known check value 1043618065 must appear.
    QCOMPARE(generator.next(), 16807u);
    QCOMPARE(generator.next(), 282475249u);
    QCOMPARE(generator.next(), 1622650073u);
    QCOMPARE(generator.next(), 984943658u);
    generator.seed(1);
    quint32 value = 0;
    for (int i = 0; i < 10000; ++i)
        value = generator.next();
    QCOMPARE(value, 1043618065u);
}

void tst_JitterGenerator::generatorSeedZeroActsAsOne()
{
    JitterGenerator generator(0);
    QCOMPARE(generator.next(), 16807u);
    // The modulus is congruent to 0, so it must act as seed 1, just like 0.
    generator.seed(quint32(modulus));
    QCOMPARE(generator.next(), 16807u);
}

void tst_JitterGenerator::unitValuesStayBelowOne()
{
    // The seed whose successor is the largest value, modulus - 1.
    const quint64 inverse = powerMod(16807, modulus - 2);
    // The modulus is prime, so 16807^(modulus - 2) is the inverse of 16807, and multiplying a
    // target value by it gives the seed that precedes that value.
    JitterGenerator generator(quint32((modulus - 1) * inverse % modulus));
    const float unit = generator.nextUnit();
    QVERIFY2(unit < 1, qPrintable(QString::number(double(unit), 'g', 10)));
    // The largest output must not round up to 1 in float; the expected result is the float just
    // below 1.
    QCOMPARE(unit, std::nextafter(1.f, 0.f));
    generator.seed(quint32(inverse));
    // The inverse itself is the seed whose successor is 1, the smallest output, which must map to
    // 0.
    QCOMPARE(generator.nextUnit(), 0.f);
}

void tst_JitterGenerator::processWideGeneratorStartsAtSeedOne()
{
    // Passes only if nothing in this process drew from jitterGenerator before; the other slots use
    // their own generators.
    QCOMPARE(jitterGenerator.next(), 16807u);
}

QTEST_GUILESS_MAIN(tst_JitterGenerator)
#include "tst_JitterGenerator.moc"
