#pragma once
// A clip: keyed local positions, rotations and scales for parts of an object tree, named by
// their path below the animated object ("" is the object itself, "Body/Head" a grandchild),
// and events that call a named method at a time in the clip. Shared between players.

#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace qm {

/// A method call at a point of a clip.
struct AnimationEvent {
    float time = 0;           ///< seconds from the clip's start
    std::string functionName; ///< bound method called on the animated object's components
};

class AnimationClip {
public:
    /// The keyed channels of one part.
    struct Track {
        std::vector<std::pair<float, glm::vec3>> positions;
        std::vector<std::pair<float, glm::quat>> rotations;
        std::vector<std::pair<float, glm::vec3>> scales;
    };

    explicit AnimationClip(std::string name, float length = 0.f, bool loop = false);

    const std::string& name() const { return name_; }
    /// Length in seconds; grows to cover the latest key or event.
    float length() const { return length_; }
    void SetLength(float seconds);
    /// Whether the clip wraps around at its end (otherwise it holds its last pose).
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// Adds a local position key (metres) for the part at `path`.
    void AddPositionKey(const std::string& path, float time, const glm::vec3& position);
    /// Adds a local rotation key.
    void AddRotationKey(const std::string& path, float time, const glm::quat& rotation);
    /// Adds a local rotation key from Euler degrees (engine order, see Transform.h).
    void AddEulerKey(const std::string& path, float time, const glm::vec3& degrees);
    /// Adds a local scale key.
    void AddScaleKey(const std::string& path, float time, const glm::vec3& scale);
    /// Adds an event calling `functionName` at `time` seconds.
    void AddEvent(float time, std::string functionName);

    /// The tracks by part path.
    const std::map<std::string, Track>& tracks() const { return tracks_; }
    /// The events, sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// The position of a track at a time (seconds, within 0..length), interpolated.
    static glm::vec3 SampleVec(const std::vector<std::pair<float, glm::vec3>>& keys, float time);
    /// The rotation of a track at a time, spherically interpolated.
    static glm::quat SampleQuat(const std::vector<std::pair<float, glm::quat>>& keys, float time);

private:
    void Cover(float time);
    std::string name_;
    float length_ = 0;
    bool loop_ = false;
    std::map<std::string, Track> tracks_;
    std::vector<AnimationEvent> events_;
};

} // namespace qm
