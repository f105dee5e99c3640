#pragma once
// Easing curves: pure functions from progress t in [0, 1] to eased progress (0 at t = 0, 1 at
// t = 1; back and elastic overshoot in between). A table entry per curve, testable on its own.
#include <optional>
#include <span>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The overshoot of the back curves unless a tween sets its own.
constexpr float kBackOvershoot = 1.70158f;

using EaseFunction = float (*)(float t, float overshoot);

struct EaseEntry {
    Ease ease;
    std::string_view name; // "OutQuad", as the enum value is spelled
    EaseFunction function;
};

// Every curve, in enum order.
std::span<const EaseEntry> EaseTable();

// Eased progress; t is clamped to [0, 1]. The overshoot only affects the back curves.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);
std::string_view EaseName(Ease ease);
// Looks up a curve by its name ("InOutSine"); nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);

} // namespace engine
