/*
 * Checks JitterGenerator against the minimal standard Lehmer sequence, x ← 16807 · x mod (2^31 −
 * 1), which std::minstd_rand0 also produces, including its seed edge cases and the bounds of
 * nextUnit. JitterDistribution is compared draw by draw with ReferenceJitter, a separate
 * polar-method implementation fed by std::minstd_rand0, and then checked statistically for mean 0
 * and deviation 0.2. The last test checks that the process-wide jitterGenerator starts from seed
 * 1.
 */
#include "JitterDistribution.h"
#include "JitterGenerator.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <random>

class tst_Jitter : public QObject
{
    Q_OBJECT

private slots:
    void generatorIsTheMinimalStandardSequence();
    void generatorSeedZeroActsAsOne();
    void unitValuesStayBelowOne();
    void distributionMatchesThePolarMethodComputedIndependently();
    void distributionHasTheConfiguredSpread();
    void processWideGeneratorStartsAtSeedOne();
};

namespace {

constexpr quint64 modulus = 2147483647;

// Modular power by square and multiply. Both factors stay below the modulus, so every product is
// below 2^62 and fits in quint64. With exponent modulus − 2 the result is the modular inverse,
// since the modulus is prime.
quint64 powerMod(quint64 base, quint64 exponent)
{
    quint64 result = 1;
    for (base %= modulus; exponent; exponent >>= 1, base = base * base % modulus)
        if (exponent & 1)
            result = result * base % modulus;
    return result;
}

// The polar method as the rule states it: uniforms, the pair and s in float (so that the
// accept/reject decisions are the same), the logarithm and the root in double. Fed by the
// standard library's minimal-standard engine.
class ReferenceJitter
{
public:
    double next()
    {
        // The polar method yields two values per accepted pair; the second is kept and returned by
        // the next call, with the same scaling as the first.
        if (hasKept) {
            hasKept = false;
            return kept * 0.2;
        }
        float x = 0;
        float y = 0;
        float s = 0;
        do {
            x = 2 * unit() - 1;
            y = 2 * unit() - 1;
            s = x * x + y * y;
        } while (s > 1 || s == 0);
        const double m = std::sqrt(-2 * std::log(double(s)) / s);
        kept = x * m;
        hasKept = true;
        // The factor 0.2 is the deviation the distribution is expected to have.
        return y * m * 0.2;
    }

private:
    float unit()
    {
        // Maps engine values 1 … 2^31 − 2 onto [0, 1). Near the top of that range the division
        // rounds to 1 in float, so the result is pulled down to the largest float below 1.
        const float u = float(engine() - 1) / 2147483648.f;
        return u < 1 ? u : std::nextafter(1.f, 0.f);
    }

    // Seeded with 1, like the generators under test, so both sides draw the same sequence.
    std::minstd_rand0 engine{1};
    double kept = 0;
    bool hasKept = false;
};

} // namespace

void tst_Jitter::generatorIsTheMinimalStandardSequence()
{
    JitterGenerator generator(1);
    // Seed 1 gives 16807, then 16807² mod (2^31 − 1), and so on.
    QCOMPARE(generator.next(), 16807u);
    QCOMPARE(generator.next(), 282475249u);
    QCOMPARE(generator.next(), 1622650073u);
    QCOMPARE(generator.next(), 984943658u);
    generator.seed(1);
    quint32 value = 0;
    for (int i = 0; i < 10000; ++i)
        value = generator.next();
    // This is the 10000th value from seed 1, the same value std::minstd_rand0 gives.
    QCOMPARE(value, 1043618065u);
}

void tst_Jitter::generatorSeedZeroActsAsOne()
{
    // A seed of 0 would stay 0 forever; both 0 and the modulus, which is 0 modulo itself, must act
    // as seed 1.
    JitterGenerator generator(0);
    QCOMPARE(generator.next(), 16807u);
    generator.seed(quint32(modulus));
    QCOMPARE(generator.next(), 16807u);
}

void tst_Jitter::unitValuesStayBelowOne()
{
    // The seed whose successor is the largest value, modulus - 1.
    const quint64 inverse = powerMod(16807, modulus - 2);
    // The next value is 16807 · seed mod m = m − 1, and (m − 2) / 2^31 rounds to 1 in float;
    // nextUnit must still return the largest float below 1.
    JitterGenerator generator(quint32((modulus - 1) * inverse % modulus));
    const float unit = generator.nextUnit();
    QVERIFY2(unit < 1, qPrintable(QString::number(double(unit), 'g', 10)));
    QCOMPARE(unit, std::nextafter(1.f, 0.f));
    // Seed 16807⁻¹ makes the next value 1, the smallest, which maps to exactly 0.
    generator.seed(quint32(inverse));
    QCOMPARE(generator.nextUnit(), 0.f);
}

void tst_Jitter::distributionMatchesThePolarMethodComputedIndependently()
{
    JitterGenerator generator(1);
    JitterDistribution distribution;
    ReferenceJitter reference;
    for (int i = 0; i < 100000; ++i) {
        const float value = distribution(generator);
        const double expected = reference.next();
        // The tolerance is relative, 1e-6, for values above magnitude 1, and an absolute 1e-6
        // below that.
        QVERIFY2(std::abs(value - expected) < 1e-6 * std::max(1.0, std::abs(expected)),
                 qPrintable(QString("draw %1 is %2, expected %3").arg(i).arg(value).arg(expected)));
    }
}

void tst_Jitter::distributionHasTheConfiguredSpread()
{
    JitterGenerator generator(7);
    JitterDistribution distribution;
    double sum = 0;
    double squares = 0;
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        const double value = distribution(generator);
        sum += value;
        squares += value * value;
    }
    const double mean = sum / count;
    // Population deviation from the running sums: sqrt(E[x²] − mean²).
    const double deviation = std::sqrt(squares / count - mean * mean);
    QVERIFY2(std::abs(mean) < 0.01, qPrintable(QString("mean %1").arg(mean)));
    QVERIFY2(std::abs(deviation - 0.2) < 0.01, qPrintable(QString("deviation %1").arg(deviation)));
}

void tst_Jitter::processWideGeneratorStartsAtSeedOne()
{
    // This holds only while no earlier code in the process has drawn from the shared generator.
    QCOMPARE(jitterGenerator.next(), 16807u);
}

QTEST_GUILESS_MAIN(tst_Jitter)
#include "tst_Jitter.moc"
