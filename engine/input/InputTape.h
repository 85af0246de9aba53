#pragma once
// A recording of what drove a run from outside, frame by frame: virtual buttons and axes,
// pointer events and each frame's step. Played back into the same start, it drives the run
// again exactly. Its file form carries a version and a checksum; a file is read as untrusted
// input and refused with a reason when it is not a whole tape of this version.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace qm {

/// One outside input, as it reached the game.
struct InputEvent {
    enum class Kind : std::uint8_t { Press, Release, Axis, PointerDown, PointerMove, PointerUp, Scroll };
    Kind kind = Kind::Press;
    std::string name;          ///< button or axis name (Press, Release, Axis)
    int pointer = 0;           ///< pointer id (pointer events)
    glm::vec2 position{0.f};   ///< pointer position, pixels from the bottom left
    glm::vec2 amount{0.f};     ///< Axis: the value in x; Scroll: the steps

    bool operator==(const InputEvent&) const = default;
};

/// The inputs that arrived before one frame, and the frame's step.
struct InputFrame {
    float step = 0.f;                ///< the frame's real time, seconds
    std::vector<InputEvent> events;  ///< in arrival order

    bool operator==(const InputFrame&) const = default;
};

class InputTape {
public:
    /// The file format's version this build writes and reads.
    static constexpr std::uint32_t kVersion = 1;
    /// The largest file read, bytes (an hour of busy play is far below it).
    static constexpr std::size_t kMaxBytes = 64u << 20;

    /// What the recording belongs to (names and values chosen by the recorder).
    std::map<std::string, std::string> info;
    /// Frames in play order.
    std::vector<InputFrame> frames;

    /// The file form: header, version, info, frames, checksum.
    std::string Serialize() const;
    /// Reads the file form; nothing, with error saying why, when the bytes are not a whole tape
    /// of this version (damaged, cut short, another version, values out of range).
    static std::optional<InputTape> Parse(const std::string& bytes, std::string& error);

    /// Writes the file form to path (through a temporary file, so a crash leaves no half tape);
    /// false with error on failure.
    bool Save(const std::string& path, std::string& error) const;
    /// Reads a tape file; nothing, with error, when it cannot be read or is refused.
    static std::optional<InputTape> Load(const std::string& path, std::string& error);

    /// info[key] or fallback.
    std::string Info(const std::string& key, const std::string& fallback = {}) const;

    bool operator==(const InputTape&) const = default;
};

} // namespace qm
