/*
 * Checks JitterDistribution in two ways. First, draw by draw against ReferenceJitter, a separate
 * polar-method computation fed by std::minstd_rand0 with the same seed. Second, statistically over
 * many draws, for mean 0 and spread 0.2.
 */
#include "JitterDistribution.h"
#include "JitterGenerator.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <random>

class tst_JitterDistribution : public QObject
{
    Q_OBJECT

private slots:
    void distributionMatchesThePolarMethodComputedIndependently();
    void distributionHasTheConfiguredSpread();
};

namespace {

// The polar method written out on its own: uniforms, the pair and s in float (so that the
// accept/reject decisions are the same), the logarithm and the root in double. Fed by the
// standard library's minimal-standard engine.
class ReferenceJitter
{
public:
    double next()
    {
        // Each accepted pair yields two values; the second is kept and returned by the next call.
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
        return y * m * 0.2;
    }

private:
    float unit()
    {
        // The engine yields 1 to 2147483646, and subtracting 1 and dividing by 2^31 maps that to
        // [0, 1). The float division can round the top values up to exactly 1, so such a result is
        // replaced by the largest float below 1.
        const float u = float(engine() - 1) / 2147483648.f;
        return u < 1 ? u : std::nextafter(1.f, 0.f);
    }

    // Seed 1 matches JitterGenerator(1) in the first slot, so both sides see the same uniforms.
    std::minstd_rand0 engine{1};
    double kept = 0;
    bool hasKept = false;
};

} // namespace

void tst_JitterDistribution::distributionMatchesThePolarMethodComputedIndependently()
{
    JitterGenerator generator(1);
    JitterDistribution distribution;
    ReferenceJitter reference;
    for (int i = 0; i < 100000; ++i) {
        const float value = distribution(generator);
        const double expected = reference.next();
        // The tolerance is relative for values larger than 1 and absolute below that.
        QVERIFY2(std::abs(value - expected) < 1e-6 * std::max(1.0, std::abs(expected)),
                 qPrintable(QString("draw %1 is %2, expected %3").arg(i).arg(value).arg(expected)));
    }
}

void tst_JitterDistribution::distributionHasTheConfiguredSpread()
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
    const double deviation = std::sqrt(squares / count - mean * mean);
    // Over 20000 draws the standard error of the mean is about 0.2 / 141 = 0.0014, so 0.01 leaves
    // wide room, and seed 7 makes the run repeatable.
    QVERIFY2(std::abs(mean) < 0.01, qPrintable(QString("mean %1").arg(mean)));
    QVERIFY2(std::abs(deviation - 0.2) < 0.01, qPrintable(QString("deviation %1").arg(deviation)));
}

QTEST_GUILESS_MAIN(tst_JitterDistribution)
#include "tst_JitterDistribution.moc"
