/*
 * Turns linear progress into eased progress with closed-form curves, and converts curves to and
 * from their names. Evaluate clamps its input and answers both ends itself, so the formulas work
 * on progress strictly between 0 and 1. Nothing is stored between calls. Name and Parse share one
 * table whose positions are the enum's numeric values, so the enum and the table have to change
 * together.
 */
#include "Easing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace qm {
namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves pull past their ends: InBack dips to about -0.1 near t = 0.42.
constexpr float kBack = 1.70158f;
// InOutBack halves the height of each half, which would shrink the overshoot too; this larger
// constant, about 2.595, brings it back to about 0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same curvature, shifted so that neighbours meet at height 1. At t =
// 1/2.75 the first gives 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1. The added constants
// are the low points of the rebounds, so changing one alone breaks a join.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

constexpr const char* kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
    "Spring",
};

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Some formulas miss their ends, hence the fixed answers: InExpo would give 2^-10, about
    // 0.001, at 0, and OutExpo about 0.999 at 1.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    // First half is the in shape at half size, second half its mirror: t = 0.25 gives 0.125 and t
    // = 0.75 gives 1 - 0.25 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.f - std::pow(1.f - t, 4.f);
    case Ease::InOutQuart: return t < 0.5f ? 8.f * std::pow(t, 4.f) : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
    case Ease::InQuint: return std::pow(t, 5.f);
    case Ease::OutQuint: return 1.f - std::pow(1.f - t, 5.f);
    case Ease::InOutQuint: return t < 0.5f ? 16.f * std::pow(t, 5.f) : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
    case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                        : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
    case Ease::InBack: return (kBack + 1.f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        float u = t - 1.f;
        return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f
                        : (std::pow(2.f * t - 2.f, 2.f) * ((kBackInOut + 1.f) * (t * 2.f - 2.f) + kBackInOut) + 2.f) / 2.f;
    case Ease::InElastic:
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
    case Ease::OutElastic:
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    // Both halves meet at 0.5: at t = 0.5 the sine's angle is -1.125 * 80 = -90 degrees and the
    // power is 1.
    case Ease::InOutElastic: {
        constexpr float c = 2.f * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f
                        : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * c)) / 2.f + 1.f;
    }
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    case Ease::Spring: {
        // A damped spring that settles on 1 with a small overshoot.
        float s = std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t;
        return s * (1.f + 1.2f * (1.f - t));
    }
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // A negative value becomes a huge index here, so one range check covers both sides.
    auto i = static_cast<std::size_t>(ease);
    return i < std::size(kNames) ? kNames[i] : "Linear";
}

bool Easing::Parse(const char* name, Ease& out) {
    // Written before the checks, so a failed parse still overwrites the caller's value.
    out = Ease::Linear;
    if (!name) return false;
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (std::strcmp(kNames[i], name) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

} // namespace qm
