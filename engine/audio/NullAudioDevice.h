#pragma once
// The headless sound device: takes frames as time passes and keeps only their loudest sample.

#include <cmath>

#include "AudioDevice.h"

namespace qm {

class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000) : rate_(sampleRate) {}
    int sampleRate() const override { return rate_; }
    int FramesWanted(double realDelta) override {
        owed_ += realDelta * rate_;
        const int n = static_cast<int>(owed_);
        owed_ -= n;
        return n;
    }
    void Submit(const float* stereo, int frames) override {
        peak_ = 0;
        for (int i = 0; i < frames * 2; ++i) peak_ = std::fmax(peak_, std::fabs(stereo[i]));
        total_ += frames;
    }
    bool isNull() const override { return true; }

    /// Loudest sample of the last frames submitted (0: silence).
    float lastPeak() const { return peak_; }
    /// Frames taken since creation.
    long long totalFrames() const { return total_; }

private:
    int rate_;
    double owed_ = 0;
    float peak_ = 0;
    long long total_ = 0;
};

} // namespace qm
