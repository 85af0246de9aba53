#pragma once
// The SDL2 sound device: 48 kHz float stereo, fed from the main loop through SDL's queue with
// about 60 ms of sound kept ahead (no callback thread touches game state).

#include <memory>

#include "AudioDevice.h"

namespace qm {

class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the default output; nullptr (logged) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    int sampleRate() const override { return rate_; }
    int FramesWanted(double realDelta) override;
    void Submit(const float* stereo, int frames) override;

private:
    SdlAudioDevice() = default;
    unsigned device_ = 0;
    int rate_ = 48000;
};

} // namespace qm
