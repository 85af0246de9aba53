// SDL2 audio lives only in this file.
#include "SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include <engine/core/Log.h>

namespace qm {
namespace {

// ALSA prints every step of a failed device search straight to stderr; on a machine without
// a sound card that is a screenful of "errors" for an expected state. Its lines go to the
// log's detail instead, and the outcome is said once below.
void AlsaToLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    Log::Debug(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" + (function ? function : "") +
               ") " + text + (err ? std::string(": ") + std::to_string(err) : std::string()));
}

void QuietAlsa() {
#if defined(__linux__) && !defined(__ANDROID__)
    static bool done = false;
    if (done) return;
    done = true;
    // The same library SDL loads for its ALSA driver; it stays loaded with the handler in it.
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"))) set(&AlsaToLog);
#endif
}

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        // No output device at all is a normal desktop state; a device that refuses is a fault.
        if (SDL_GetNumAudioDevices(0) <= 0)
            Log::Info("Audio: no sound device; playing silently");
        else
            Log::Warning(std::string("Audio: cannot open the sound device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->device_ = id;
    d->rate_ = have.freq;
    SDL_PauseAudioDevice(id, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::FramesWanted(double) {
    const int ahead = rate_ * 60 / 1000;
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (2 * sizeof(float)));
    return std::max(0, ahead - queued);
}

void SdlAudioDevice::Submit(const float* stereo, int frames) {
    if (frames > 0) SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames * 2 * sizeof(float)));
}

} // namespace qm
