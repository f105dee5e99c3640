/*
 * Produces repeatable pseudo-random values: a seed is expanded into four state words, and NextBits
 * advances them for every draw. The order and number of draws so far therefore decide each later
 * value.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

} // namespace

void RandomStream::Reseed(uint64_t seed) {
    // SplitMix64 advances the local copy of seed on each pass, so the four words differ and are
    // never all zero, a state NextBits could not leave.
    for (auto& word : m_state) word = SplitMix64(seed);
}

uint64_t RandomStream::NextBits() {
    const uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
    const uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = RotateLeft(m_state[3], 45);
    return result;
}

int RandomStream::Range(int minimum, int maximumExclusive) {
    if (maximumExclusive <= minimum) return minimum;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maximumExclusive) - minimum);
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 6, UINT64_MAX % 6 is 3, so the top four values are redrawn and the rest split
    // evenly.
    uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<int>(static_cast<int64_t>(minimum) + static_cast<int64_t>(bits % span));
}

// Keeps 53 bits, a double's precision, so the largest result is 1 - 2^-53.
double RandomStream::Value() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

float RandomStream::Range(float minimum, float maximum) {
    // 24 bits over [0, 1] inclusive: the float's own precision.
    const double unit = static_cast<double>(NextBits() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(minimum + (static_cast<double>(maximum) - minimum) * unit);
}

bool RandomStream::Chance(double probability) {
    // The certain cases return without drawing and leave the stream unchanged.
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    return Value() < probability;
}

void Random::Reseed(uint64_t seed) {
    m_seed = seed;
    m_gameplay.Reseed(seed);
    m_cosmetic.Reseed(seed ^ 0xC0FFEE5EEDull);
}

} // namespace engine
