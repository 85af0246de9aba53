// The level reader: any text gives levels within their limits, or a reason.

#include <cmath>
#include <cstdint>
#include <string_view>

#include <game/scenes/LevelFile.h>

// Hands the fuzzer's bytes to the level reader as text and traps when a promise is broken. A
// refusal must carry a reason; accepted levels must stay within the animal limit and hold finite
// positions and angles.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qm;
    std::string error;
    auto levels = LevelFile::ReadText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!levels) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    // One NaN or infinite part is enough to fail the whole vector.
    auto finite = [](const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    for (const LevelRecord& L : *levels) {
        if (L.animals.size() > std::size_t(LevelFile::kMaxAnimals) || !finite(L.playerPosition) ||
            !std::isfinite(L.playerYaw) || !std::isfinite(L.playerPitch))
            __builtin_trap();
        for (const AnimalRecord& a : L.animals) {
            if (!finite(a.position) || !finite(a.start) || !std::isfinite(a.yaw)) __builtin_trap();
            for (const glm::vec3& p : a.escape) {
                if (!finite(p)) __builtin_trap();
            }
        }
    }
    return 0;
}
