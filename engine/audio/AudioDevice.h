#pragma once
// Where mixed sound goes: the SDL2 device, or the null device of headless runs. The mixer
// asks how many frames to make each frame and hands them over; playback advances by what
// was mixed, so a null device still moves every source along with time.

namespace qm {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Output sample rate, Hz.
    virtual int sampleRate() const = 0;
    /// Stereo frames to mix now, for a frame of realDelta seconds.
    virtual int FramesWanted(double realDelta) = 0;
    /// Takes interleaved stereo frames, -1..1.
    virtual void Submit(const float* stereo, int frames) = 0;
    /// True for the device that plays nothing.
    virtual bool isNull() const { return false; }
};

} // namespace qm
