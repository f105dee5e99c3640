#include "tools/assetgen/sounds.h"

#include <algorithm>
#include <cmath>

namespace assetgen {
namespace {

constexpr double kTau = 6.283185307179586;

double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Adds a decaying tone (a soft bell or mallet: a few harmonics) starting at sample start; samples
// past the end wrap to the beginning.
void AddTone(std::vector<float>& out, size_t start, double hz, double seconds, double amplitude, double decay,
             double brightness) {
    const size_t length = static_cast<size_t>(seconds * kSoundRate);
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const double attack = std::min(1.0, t / 0.006);
        const double release = i + kSoundRate / 50 > length ? static_cast<double>(length - i) / (kSoundRate / 50) : 1.0;
        const double envelope = attack * release * std::exp(-t / decay);
        const double wave = std::sin(kTau * hz * t) + brightness * 0.35 * std::sin(kTau * 2 * hz * t) * std::exp(-t / 0.15) +
                            brightness * 0.12 * std::sin(kTau * 3 * hz * t) * std::exp(-t / 0.08);
        out[(start + i) % out.size()] += static_cast<float>(amplitude * envelope * wave);
    }
}

} // namespace

std::vector<float> SynthesiseClick() {
    const size_t length = kSoundRate * 90 / 1000;
    std::vector<float> out(length);
    double phase = 0;
    for (size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        // A quick downward pitch sweep makes it a "pop" rather than a beep.
        const double hz = 220 + 760 * std::exp(-t / 0.011);
        phase += kTau * hz / kSoundRate;
        const double envelope = (1 - std::exp(-t / 0.0012)) * std::exp(-t / 0.018);
        const double fade = std::min(1.0, static_cast<double>(length - i) / (kSoundRate * 0.005));
        out[i] = static_cast<float>(0.7 * envelope * fade * (std::sin(phase) + 0.15 * std::sin(2 * phase)));
    }
    return out;
}

std::vector<float> SynthesiseMusicLoop() {
    constexpr double kBeat = 0.5; // 120 beats a minute
    constexpr int kBeats = 16;
    std::vector<float> out(static_cast<size_t>(kBeats * kBeat * kSoundRate));
    const auto at = [&](double beat) { return static_cast<size_t>(beat * kBeat * kSoundRate); };

    // I - vi - IV - V in C, one bar each: chord tones for the arpeggio, a root for the bass.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[4] = {36, 33, 41, 43};
    for (int bar = 0; bar < 4; ++bar) {
        for (int beat : {0, 2}) {
            AddTone(out, at(bar * 4 + beat), MidiToHz(roots[bar]), 0.9, 0.26, 0.45, 0.2);
        }
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int step = 0; step < 8; ++step) {
            const int note = chords[bar][pattern[step]] + (step == 2 || step == 6 ? 12 : 0);
            AddTone(out, at(bar * 4 + step * 0.5), MidiToHz(note), 0.6, 0.07, 0.22, 0.8);
        }
    }
    // A pentatonic tune on top: (beat, note, beats).
    struct Note {
        double beat;
        int note;
        double length;
    };
    const Note tune[] = {
        {0, 76, 1}, {1, 79, 1}, {2, 81, 1}, {3, 79, 1},
        {4, 76, 1.5}, {5.5, 74, 0.5}, {6, 72, 2},
        {8, 72, 1}, {9, 74, 1}, {10, 76, 1}, {11, 79, 1},
        {12, 74, 3}, {15, 72, 0.5}, {15.5, 74, 0.5},
    };
    for (const Note& n : tune) {
        AddTone(out, at(n.beat), MidiToHz(n.note), n.length * kBeat + 0.5, 0.2, 0.28 + 0.2 * n.length, 1.0);
    }
    float peak = 0;
    for (float s : out) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 0) {
        for (float& s : out) {
            s *= 0.8f / peak;
        }
    }
    return out;
}

} // namespace assetgen
