#pragma once
// The burst shown where an upgrade was bought: a ring that swells and sparks that fly out
// from the middle and fade, over kSeconds of game time. Its children are the parts: the
// first is the ring, the others the sparks, spread evenly round the circle.

#include <glm/vec2.hpp>

#include <engine/core/Component.h>

namespace qm {

class PowerUpEffect : public Component {
public:
    /// Seconds of one burst.
    static constexpr float kSeconds = 0.7f;
    /// Canvas units the sparks fly.
    float reach = 150.f;

    /// Centres the burst on a canvas point (canvas units from the bottom left) and plays it
    /// from the start.
    void PlayAt(glm::vec2 canvasPoint);
    /// True while a burst plays.
    bool IsPlaying() const { return playing_; }

    /// Hidden until played.
    void Awake() override;
    /// Moves the parts.
    void LateUpdate() override;

private:
    void Pose(float t);
    float elapsed_ = 0.f;
    bool playing_ = false;
};

} // namespace qm
