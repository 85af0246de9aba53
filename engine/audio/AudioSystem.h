#pragma once
// The mixer (a System): at the end of every frame it mixes every enabled source for the
// frames the device wants and hands them to it. Without a device it uses the null device.

#include <memory>
#include <vector>

#include <engine/core/System.h>

#include "AudioDevice.h"

namespace qm {

class AudioSystem : public System {
public:
    /// A mixer on a device (nullptr: the null device).
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
    ~AudioSystem() override;

    /// The engine's mixer (the one created last), or nullptr.
    static AudioSystem* Current();
    AudioDevice& device() { return *device_; }

    /// Multiplies everything, 0..1 (clamped).
    float masterVolume() const { return master_; }
    void SetMasterVolume(float v);
    /// Holds all sound (sources keep their places).
    bool paused = false;

    /// Mixes realDelta seconds of sound now (EndFrame does this with the frame's real time).
    void Mix(double realDelta);
    void EndFrame() override;

private:
    std::unique_ptr<AudioDevice> device_;
    std::vector<float> buffer_;
    float master_ = 1.f;
    AudioSystem* previous_ = nullptr;
};

} // namespace qm
