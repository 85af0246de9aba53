#pragma once
#include <vector>

namespace qm::soundgen {

/// Mono room reverb: eight damped comb filters in parallel, then four all-passes.
class Reverb {
public:
    /// `size` 0..1 sets the decay, `damp` 0..1 darkens the tail; `rate` in Hz.
    Reverb(float size, float damp, int rate);
    /// Wet output for one input sample.
    float Process(float x);

private:
    struct Line {
        std::vector<float> buf;
        std::size_t pos = 0;
        float store = 0.0f;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
    float feedback_, damp_;
};

}  // namespace qm::soundgen
