#pragma once
// The start-up scene's animation: the game's mark settles into place (the scope ring turns
// and shrinks onto the name as it fades in) within `duration` seconds, then start-up is
// asked to go on by name ("OnLoading" to the components of this object).

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class CanvasGroup;
class RectTransform;

class StartUpMark : public Component {
public:
    Ref<RectTransform> ring; ///< turns and shrinks into place
    Ref<CanvasGroup> group;  ///< the whole mark, fading in
    float duration = 0.45f;  ///< seconds of game time the mark takes, at most 0.5

    /// True once the mark is in place and start-up was asked to go on.
    bool IsDone() const { return done_; }

    /// Puts the mark at its first pose.
    void Start() override;
    /// Moves the mark; at the end sends "OnLoading".
    void Update() override;

private:
    void Pose(float t);
    float elapsed_ = 0.f;
    bool done_ = false;
};

} // namespace qm
