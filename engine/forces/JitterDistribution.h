#pragma once

class JitterGenerator;

// A normal distribution with mean 0 and standard deviation 0.2 by the polar method, which makes
// two values per accepted pair and hands out the second on the next call.
class JitterDistribution
{
public:
    static constexpr float standardDeviation = 0.2f;

    float operator()(JitterGenerator &generator);
    // Forgets the kept second value.
    void reset() { hasKept = false; }

private:
    float kept = 0;
    bool hasKept = false;
};

// The one distribution every shaker draws its jitter from; used only in the engine's thread.
extern JitterDistribution jitterDistribution;
