/*
 * Turns a cut-off in Hz into filter coefficients and runs samples through them. Setters leave the
 * sample memory alone, so a running filter can be retuned.
 */
#include <soundgen/Biquad.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::soundgen {

namespace {
struct Parts {
    float cosw, alpha;
};
Parts Prepare(float hz, float q, float rate) {
    // The upper limit, 9922.5 Hz at 22050, stays below half the sample rate. That keeps alpha
    // positive and the filter stable.
    hz = std::clamp(hz, 10.0f, rate * 0.45f);
    float w = 2.0f * std::numbers::pi_v<float> * hz / rate;
    return {std::cos(w), std::sin(w) / (2.0f * std::max(q, 0.05f))};
}
}  // namespace

void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    // Dividing by a0 here lets Process leave it out.
    b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

void Biquad::SetLowpass(float hz, float q, float rate) {
    auto [c, a] = Prepare(hz, q, rate);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetHighpass(float hz, float q, float rate) {
    auto [c, a] = Prepare(hz, q, rate);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
}

void Biquad::SetBandpass(float hz, float q, float rate) {
    auto [c, a] = Prepare(hz, q, rate);
    Set(a, 0, -a, 1 + a, -2 * c, 1 - a);
}

float Biquad::Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older samples must move first, or both slots would hold the newest value.
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
}

void OnePole::SetLowpass(float hz, float rate) {
    a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * hz / rate);
}

}  // namespace qm::soundgen
