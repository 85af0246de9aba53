/*
 * Turns a dry signal into its reverb tail, one sample at a time. The delay lines carry the tail
 * between calls, so samples must arrive in order and an instance must not be shared between
 * signals.
 */
#include <soundgen/Reverb.h>

namespace qm::soundgen {

namespace {
// Freeverb tunings at 44.1 kHz, scaled to the output rate.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpasses[] = {556, 441, 341, 225};
}  // namespace

// `size` 0..1 maps to a feedback of 0.7..0.98; staying below 1 makes the tail die away.
Reverb::Reverb(float size, float damp, int rate) : feedback_(0.7f + 0.28f * size), damp_(damp * 0.4f) {
    float scale = static_cast<float>(rate) / 44100.0f;
    for (int n : kCombs) combs_.push_back({std::vector<float>(static_cast<std::size_t>(n * scale) + 1, 0.0f)});
    for (int n : kAllpasses) allpasses_.push_back({std::vector<float>(static_cast<std::size_t>(n * scale) + 1, 0.0f)});
}

float Reverb::Process(float x) {
    float in = x * 0.015f;
    float out = 0.0f;
    for (auto& c : combs_) {
        float y = c.buf[c.pos];
        c.store = y * (1.0f - damp_) + c.store * damp_;
        c.buf[c.pos] = in + c.store * feedback_;
        if (++c.pos == c.buf.size()) c.pos = 0;
        out += y;
    }
    for (auto& a : allpasses_) {
        float b = a.buf[a.pos];
        a.buf[a.pos] = out + b * 0.5f;
        if (++a.pos == a.buf.size()) a.pos = 0;
        out = b - out;
    }
    return out;
}

}  // namespace qm::soundgen
