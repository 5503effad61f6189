#pragma once

#include <QtGlobal>

// The minimal-standard linear congruential generator (multiplier 16807, modulus 2^31 - 1).
// Written out so that the shakers' jitter is the same sequence with every standard library.
class JitterGenerator
{
public:
    static constexpr quint32 multiplier = 16807;
    static constexpr quint32 modulus = 2147483647;

    constexpr explicit JitterGenerator(quint32 seed = 1) : state(validSeed(seed)) {}

    void seed(quint32 value) { state = validSeed(value); }
    // The next value, 1..modulus - 1.
    quint32 next()
    {
        state = quint32(quint64(state) * multiplier % modulus);
        return state;
    }
    // The next value mapped to [0, 1).
    float nextUnit()
    {
        const float unit = float(next() - 1) * 0x1p-31f;
        // Values near the top round up to 1 in float; the interval stays open there.
        return unit < 1 ? unit : 0x1.fffffep-1f;
    }

private:
    static constexpr quint32 validSeed(quint32 value)
    {
        return value % modulus == 0 ? 1 : value % modulus;
    }

    quint32 state;
};

// The one generator every shaker draws its jitter from; used only in the engine's thread.
extern JitterGenerator jitterGenerator;
