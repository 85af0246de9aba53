#pragma once

namespace qm::soundgen {

/// Second-order filter (RBJ cookbook forms). Coefficients may be changed between samples.
class Biquad {
public:
    /// Low-pass at `hz` with resonance `q` (0.707 is flat).
    void SetLowpass(float hz, float q, float rate);
    /// High-pass at `hz`.
    void SetHighpass(float hz, float q, float rate);
    /// Band-pass with 0 dB peak at `hz`.
    void SetBandpass(float hz, float q, float rate);
    /// Filters one sample.
    float Process(float x);
    /// Clears the filter memory.
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// One-pole low-pass smoother, cheap enough for every voice.
class OnePole {
public:
    /// Cut-off in Hz.
    void SetLowpass(float hz, float rate);
    /// Filters one sample.
    float Process(float x) { y_ += a_ * (x - y_); return y_; }

private:
    float a_ = 1.0f, y_ = 0.0f;
};

}  // namespace qm::soundgen
