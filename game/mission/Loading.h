#pragma once
// A loading screen: the start-up scene's, the menu's before a mission, and the HUD's on the
// way home. The first time it is enabled on an active object it waits startDelay seconds of
// game time, asks the scene handler for the selected ground's map, loads `target` on top of
// it (unloading `current` first when the map stays), and shows the loads' real progress on a
// bar and a percentage until they are done. The loads replace the scene the screen belongs
// to, so the screen is carried over them (kept across loads, drawn above every scene) and
// removed when they are done. A loading screen is a panel of a canvas, never a canvas itself.

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

namespace qm {

class AsyncOperation;
class GameObject;
class Image;
class Text;

class Loading : public Component {
public:
    /// Draw order of the screen while it is carried over the loads: above every scene's canvas.
    static constexpr int kCarriedSortingOrder = 1000;
    /// Seconds of real time the carried screen takes to fade away once the loads are done.
    static constexpr float kFadeSeconds = 0.25f;
    /// Seconds the display lingers (unseen) after the loads before it ends.
    static constexpr float kLinger = 2.f;

    /// The loads this screen started and watches (the map's single-mode load is not listed).
    std::vector<std::shared_ptr<AsyncOperation>> sceneToLoad;
    Ref<Text> Percentage;     ///< the progress in percent, "07.50"
    Ref<Image> Progress;      ///< the bar: a filled image, 0..1
    std::string target = "MainMenu"; ///< the interface scene to load: "MainMenu" or "GamePlay"
    std::string current;      ///< the interface scene this screen belongs to, unloaded when the map stays
    float startDelay = 0.f;   ///< seconds of game time before loading starts
    bool SplashEvent = false; ///< the start-up scene's screen: sends the tutorial event "Splash"

    /// Sets target (the result screen sends the player home or into the next mission).
    void SetScreen(const std::string& _target) { target = _target; }

    /// True once the screen started its work (it runs once).
    bool HasStarted() const { return started_; }
    /// True once every load is done and the bar shows where it ended.
    bool LoadsDone() const { return loadsDone_; }
    /// True once the display has ended (the loads are done and it lingered).
    bool IsFinished() const { return finished_; }
    /// Where the bar is heading: the mean progress (0..1) of the loads it watches, the map's
    /// load among them; 1 when there are none.
    float TargetFraction() const;

    /// True while some loading screen is carried over its loads and still covers the game.
    static bool Covering();

    /// One frame of the bar: fill moves from f toward target by the fraction
    /// clamp(frameTime * 0.5 / (1 - f), 0, 1), and never backwards.
    static float Ease(float f, float target, float frameTime);
    /// A fill as percent with two integer and two decimal digits: 0.075 gives "07.50".
    static std::string FormatPercent(float fill);

    /// Starts the progress display over sceneToLoad as it stands (the screen's work does this
    /// once its loads are queued): the bar follows them until each is done, then the screen
    /// goes; with nothing to watch it waits kLinger seconds and ends, the bar untouched.
    void ShowProgress() { StartSequence(Display()); }

    /// The first enabling on an active object starts the screen's work.
    void OnEnable() override;

private:
    Sequence Run();
    Sequence Display();
    void Show(float fill);
    void CarryOver();
    void Release();

    std::shared_ptr<AsyncOperation> mapLoad_;
    Ref<GameObject> carrier_;
    bool started_ = false;
    bool loadsDone_ = false;
    bool finished_ = false;
};

} // namespace qm
