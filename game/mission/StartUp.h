#pragma once
// Start-up, in the start-up scene: on a first run it picks the graphics quality by the
// device's memory and renderer, then enables the start-up loading screen and applies the
// stored settings.
// The scene's animation calls OnLoading by name when start-up is to continue; the privacy
// gate keeps this component disabled until the player has answered it, and a call that came
// while it was disabled runs when it is enabled.

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Loading;

class StartUp : public Component {
public:
    /// The start-up scene's loading screen, kept disabled until start-up enables it.
    Ref<Loading> loading;

    /// The quality a first run picks for a device of mb megabytes: 2 (low) below 4000 MB,
    /// 1 (medium) below 6000 MB, else 0 (high).
    static int QualityForMemory(int mb);
    /// The quality a first run picks: 2 (low) on a renderer that draws on the CPU, whatever
    /// the memory, else QualityForMemory(mb).
    static int FirstRunQuality(int mb, bool softwareRenderer);

    /// Continues start-up, once: a first run (Level 0) stores the quality picked by memory and
    /// renderer (FirstRunQuality);
    /// then the loading screen is enabled and the stored settings applied. Bound by name
    /// ("OnLoading"); while the component is disabled the call waits for its enabling.
    void OnLoading();
    /// True once start-up continued.
    bool HasContinued() const { return done_; }

    /// Binds "OnLoading".
    void Awake() override;
    /// Runs a call of OnLoading that came while disabled.
    void OnEnable() override;

private:
    bool asked_ = false;
    bool done_ = false;
};

} // namespace qm
