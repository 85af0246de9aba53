#pragma once
// A full-screen black fade over everything: a canvas drawn above every other with one black
// image. Fade(callback) fires the animator's "Action" trigger; the fade clip darkens the
// screen, holds it fully covered, and at that moment its event calls OnAction, which runs the
// callback, then the screen clears again. The fade runs on game time.

#include <functional>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Animator;
class Image;

class ScreenFader : public Component {
public:
    /// Seconds of one whole fade (darken, hold, clear): quick, as a tap on play should feel;
    /// the game phase waits for the covered moment.
    static constexpr float kFadeSeconds = 0.6f;
    /// Share of the fade at which the screen is fully covered and OnAction runs.
    static constexpr float kCovered = 0.5f;

    /// The fader created last, or nullptr.
    static ScreenFader* Instance();
    /// Builds the fader object: a top canvas with the black cover image and the animator.
    /// persistent keeps it across scene loads.
    static ScreenFader* Create(bool persistent = false);

    /// The callback waiting for the covered moment (empty when none).
    std::function<void()> onMiddle;

    /// Stores the callback (replacing one still waiting) and starts a fade unless one is
    /// already on its way to the covered moment.
    void Fade(std::function<void()> callback);
    /// The covered moment (called by the fade clip): runs the stored callback once and
    /// clears it; nothing when none waits.
    void OnAction();
    /// Opacity of the cover now, 0..1.
    float CoverAlpha() const;

    /// Becomes the instance; binds OnAction for the clip's event.
    void Awake() override;
    /// Sets the cover's opacity from the fade clip's progress.
    void LateUpdate() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    Ref<Animator> animator_;
    Ref<Image> cover_;
};

} // namespace qm
