#pragma once
// A full-screen fade to black and back for the cinematic cameras: the screen darkens over
// half the fade, a callback runs at the darkest point, and it clears again. Without a fader
// in the scene the callback runs at once, so nothing waiting on it is ever stranded.

#include <functional>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class CanvasGroup;

class CameraFader : public Component {
public:
    Ref<CanvasGroup> group;  ///< the full-screen black panel's group (alpha 0..1)
    float duration = 1.f;    ///< whole fade, seconds of game time

    /// The fader of the loaded scene, or nullptr.
    static CameraFader* Instance();
    /// Fades out, calls middle at full black, fades back in; calls middle at once without a fader.
    static void Fade(std::function<void()> middle);
    /// True while a fade is running.
    bool IsFading() const { return fading_; }

    /// Registers the instance and clears the panel.
    void Awake() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    Sequence Run(std::function<void()> middle);
    void SetAlpha(float a);
    bool fading_ = false;
};

} // namespace qm
