#pragma once
// Seeded random streams. Our own generator (xoshiro256**, seeded by splitmix64) so a seed gives the
// same draws on every machine and standard library. Gameplay draws (what a capsule gives) and
// cosmetic draws (particle jitter) use separate streams, so adding an effect never changes a draw.
#include <cstdint>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Reseed(seed); }
    void Reseed(uint64_t seed);

    // Next raw 64 bits.
    uint64_t NextBits();
    // Uniform in [minimum, maximumExclusive); returns minimum when the range is empty.
    int Range(int minimum, int maximumExclusive);
    // Uniform in [minimum, maximum] (both ends may come up, as float rounding allows).
    float Range(float minimum, float maximum);
    // Uniform in [0, 1).
    double Value();
    // True with the given probability (<= 0 never, >= 1 always).
    bool Chance(double probability);

private:
    uint64_t m_state[4] = {};
};

class Random {
public:
    explicit Random(uint64_t seed = 0) { Reseed(seed); }
    // Reseeds both streams from one seed (the --seed option).
    void Reseed(uint64_t seed);
    uint64_t Seed() const { return m_seed; }

    RandomStream& Gameplay() { return m_gameplay; }
    RandomStream& Cosmetic() { return m_cosmetic; }

private:
    uint64_t m_seed = 0;
    RandomStream m_gameplay;
    RandomStream m_cosmetic;
};

} // namespace engine
