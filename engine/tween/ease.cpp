/*
 * Maps progress to eased progress through a constant table of plain functions. EaseValue settles
 * the two ends and unknown enum values itself, so the curves it calls get a t strictly between 0
 * and 1. EaseValue and EaseName use the enum value as the row index, while EaseFromName searches
 * the rows by text. Row order in kTable must therefore follow the enum.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Linear(float t, float) { return t; }
float InQuad(float t, float) { return t * t; }
float OutQuad(float t, float) { return 1 - (1 - t) * (1 - t); }
// The halves of this and the other InOut power curves meet at 0.5: here 2 * 0.25 on the left and 1
// - 1 / 2 on the right.
float InOutQuad(float t, float) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2; }
float InCubic(float t, float) { return t * t * t; }
float OutCubic(float t, float) { return 1 - std::pow(1 - t, 3.f); }
float InOutCubic(float t, float) { return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2; }
float InQuart(float t, float) { return t * t * t * t; }
float OutQuart(float t, float) { return 1 - std::pow(1 - t, 4.f); }
float InOutQuart(float t, float) { return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2; }
float InSine(float t, float) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t, float) { return std::sin(t * kPi / 2); }
float InOutSine(float t, float) { return -(std::cos(kPi * t) - 1) / 2; }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
float InExpo(float t, float) { return t <= 0 ? 0 : std::pow(2.f, 10 * t - 10); }
float OutExpo(float t, float) { return t >= 1 ? 1 : 1 - std::pow(2.f, -10 * t); }
float InOutExpo(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
}
// Dips below 0 before rising: with s = 1.70158, t = 0.5 gives about -0.088. With s = 0 it is the
// plain cubic.
float InBack(float t, float s) { return (s + 1) * t * t * t - s * t * t; }
float OutBack(float t, float s) {
    const float u = t - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}
float InOutBack(float t, float s) {
    // Both halves must use the same c. It cancels out at t = 0.5, where each of them gives 0.5.
    const float c = s * 1.525f;
    return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                    : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}
float InElastic(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The sine repeats every 0.3 of t (10 * t over 3) while the power of two lets the swings grow
    // towards the end.
    return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
float InOutElastic(float t, float) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Here a swing lasts 4.5 / 20 = 0.225 of t, in both halves.
    const float c = 2 * kPi / 4.5f;
    return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                    : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
}
// Four parabolas joined at height 1. As d * d equals n, the first reaches 1 at t = 1 / d. Each
// later one is centred in its interval and lifted so that its ends touch 1 again: the second is
// 0.25 high at its ends, on top of 0.75. Changing one constant alone opens gaps between the arcs.
float OutBounce(float t, float) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// OutBounce turned around in both time and value, so the small bounces come first.
float InBounce(float t, float s) { return 1 - OutBounce(1 - t, s); }
float InOutBounce(float t, float s) {
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t, s)) / 2 : (1 + OutBounce(2 * t - 1, s)) / 2;
}

constexpr std::array<EaseEntry, 25> kTable = {{
    {Ease::Linear, "Linear", Linear},
    {Ease::InQuad, "InQuad", InQuad},
    {Ease::OutQuad, "OutQuad", OutQuad},
    {Ease::InOutQuad, "InOutQuad", InOutQuad},
    {Ease::InCubic, "InCubic", InCubic},
    {Ease::OutCubic, "OutCubic", OutCubic},
    {Ease::InOutCubic, "InOutCubic", InOutCubic},
    {Ease::InQuart, "InQuart", InQuart},
    {Ease::OutQuart, "OutQuart", OutQuart},
    {Ease::InOutQuart, "InOutQuart", InOutQuart},
    {Ease::InSine, "InSine", InSine},
    {Ease::OutSine, "OutSine", OutSine},
    {Ease::InOutSine, "InOutSine", InOutSine},
    {Ease::InExpo, "InExpo", InExpo},
    {Ease::OutExpo, "OutExpo", OutExpo},
    {Ease::InOutExpo, "InOutExpo", InOutExpo},
    {Ease::InBack, "InBack", InBack},
    {Ease::OutBack, "OutBack", OutBack},
    {Ease::InOutBack, "InOutBack", InOutBack},
    {Ease::InElastic, "InElastic", InElastic},
    {Ease::OutElastic, "OutElastic", OutElastic},
    {Ease::InOutElastic, "InOutElastic", InOutElastic},
    {Ease::InBounce, "InBounce", InBounce},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InOutBounce, "InOutBounce", InOutBounce},
}};

// Compares the count only. Swapped rows would still compile and give the wrong curve, and
// InOutBounce has to stay the last enum value.
static_assert(static_cast<size_t>(Ease::InOutBounce) + 1 == kTable.size(), "every ease has a table entry");

} // namespace

std::span<const EaseEntry> EaseTable() { return kTable; }

float EaseValue(Ease ease, float t, float overshoot) {
    const size_t index = static_cast<size_t>(ease);
    // A value outside the enum falls back to linear progress.
    if (index >= kTable.size()) return std::clamp(t, 0.f, 1.f);
    if (!(t > 0)) return 0; // also catches NaN
    // Exact ends keep rounding inside a curve from leaving a finished value slightly off.
    if (t >= 1) return 1;
    return kTable[index].function(t, overshoot);
}

// The "?" for an unknown value matches no row, so EaseFromName turns it into nullopt.
std::string_view EaseName(Ease ease) {
    const size_t index = static_cast<size_t>(ease);
    return index < kTable.size() ? kTable[index].name : std::string_view("?");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& entry : kTable) {
        if (entry.name == name) return entry.ease;
    }
    return std::nullopt;
}

} // namespace engine
