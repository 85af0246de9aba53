// The WAV decoder: any bytes give a clip whose every sample is a number in -1..1, or none.

#include <cmath>
#include <cstdint>
#include <vector>

#include <engine/audio/AudioClip.h>
#include <engine/core/Log.h>

// Runs once before the first input; with the console off, log messages from the many runs don't
// bury the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    auto clip = qm::AudioClip::FromWAV(bytes, "fuzz");
    if (!clip) return 0;
    // Checked before the loops, which ask for every frame and channel: 3 frames of 2 channels need
    // exactly 6 values.
    if (clip->channels() < 1 || clip->channels() > 2 || clip->frequency() < 8000 ||
        clip->data().size() != std::size_t(clip->samples()) * std::size_t(clip->channels()))
        __builtin_trap();
    for (int f = 0; f < clip->samples(); ++f) {
        for (int c = 0; c < clip->channels(); ++c) {
            const float v = clip->Sample(f, c);
            // The negated range also traps NaN, which fails both comparisons.
            if (!(v >= -1.f && v <= 1.f)) __builtin_trap();
        }
    }
    (void)clip->Sample(clip->samples() - 1, 1);
    (void)clip->length();
    return 0;
}
