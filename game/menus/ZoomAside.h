#pragma once
// A panel of a screen that steps aside while the screen's animator holds its bool "Zoom":
// the weapon inventory's list and stats slide out and fade while the player turns the rifle,
// and come back when the drag ends.

#include <memory>

#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Animator;
class AnimatorController;

class ZoomAside : public Component {
public:
    /// Seconds to step aside or back.
    static constexpr float kSeconds = 0.25f;
    glm::vec2 offset{0.f}; ///< canvas units the panel moves while zoomed
    float fade = 0.7f;     ///< share of its opacity the panel loses while zoomed (0..1)

    /// A graph that holds the bool "Zoom" (one state; the panels read the bool).
    static std::shared_ptr<AnimatorController> Animation();

    /// Notes the panel's place and finds the screen's animator.
    void Awake() override;
    /// Back in place at once when the screen opens again.
    void OnEnable() override;
    /// Moves toward aside or home.
    void LateUpdate() override;

private:
    void Pose();
    Ref<Animator> animator_;
    glm::vec2 home_{0.f};
    float t_ = 0.f;
};

} // namespace qm
