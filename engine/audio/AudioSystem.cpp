/*
 * Sums the registered sources into one stereo buffer and submits it. EndFrame passes unscaled time
 * to Mix, the device turns that into a frame count, and the count decides how far the sources
 * advance.
 */
#include "AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Time.h>

#include "AudioSource.h"
#include "NullAudioDevice.h"

namespace qm {
namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullAudioDevice>()), previous_(g_current) {
    g_current = this;
}

AudioSystem::~AudioSystem() {
    // Destroying the newest mixer makes the one before it current again.
    if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::SetMasterVolume(float v) { master_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

void AudioSystem::EndFrame() { Mix(Time::unscaledDeltaTime()); }

void AudioSystem::Mix(double realDelta) {
    if (paused) return;
    const int frames = std::min(device_->FramesWanted(realDelta), device_->sampleRate()); // at most a second
    if (frames <= 0) return;
    buffer_.assign(static_cast<std::size_t>(frames) * 2, 0.f);
    const auto sources = AudioSource::All();
    for (AudioSource* s : sources) s->MixInto(buffer_.data(), frames, device_->sampleRate(), master_);
    // Sources add without a limit: two samples of 0.8 make 1.6, which is cut to 1.
    for (float& v : buffer_) v = std::clamp(v, -1.f, 1.f);
    device_->Submit(buffer_.data(), frames);
}

} // namespace qm
