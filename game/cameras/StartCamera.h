#pragma once
// The mission's opening and closing shot: hovers near the level's first animal while the
// mission title and text are typed and the rewards pop in; in missions with a head or lung
// quota a night-vision preview shows which organ to aim at. Play fades into the game phase;
// at the end of the mission the same camera is parked at a fixed pose for the result screen.

#include <string>

#include <engine/core/Object.h>
#include <game/mission/MissionIntroCamera.h>

namespace qm {

class Camera;
class CameraFollow;
class Text;

class StartCamera : public MissionIntroCamera {
public:
    Ref<CameraFollow> follow;          ///< the intro and end camera
    Ref<Text> title;                   ///< the typed mission title
    Ref<Text> message;                 ///< the typed mission text
    Ref<Text> cashReward;              ///< the level's cash reward
    Ref<Text> goldReward;              ///< the level's experience reward
    Ref<GameObject> gameEnd;           ///< the end pose
    Ref<Camera> nightVisionCamera;     ///< the preview camera; its first child carries the tinted overlay
    Ref<Camera> mainViewCamera;        ///< the camera whose field of view the preview copies
    Ref<Text> nightVisionHint;         ///< "HEADSHOT" or "LUNGSHOT"; its parent is the hint panel
    Ref<GameObject> panel;             ///< the intro's panel (texts, rewards, play); hidden when the game begins

    /// Seconds of game time between typed characters.
    static constexpr float kTypeStep = 0.02f;
    /// Culling mask of the main view while the preview shows (layers 0-2, 4, 5, 9-13, 15).
    static constexpr unsigned kPreviewMask = 48695u;

    /// Starts the intro on target: places the camera, types the texts (starting them over when
    /// called again), sets up the preview.
    void Set(GameObject* target) override;
    /// The play button: click, fade, and at the darkest point the game phase begins.
    void OnPlay();
    /// Parks the camera at the end pose and closes the preview.
    void OnMissionEnd() override;
    /// The current level's title (empty without one).
    std::string Title() const;
    /// The current level's text (empty without one).
    std::string Message() const;
    /// The first intro has been seen (preference "TutorialStart" is 1).
    static bool TutorialStart();
    /// Stores whether the first intro has been seen.
    static void SetTutorialStart(bool seen);

    /// Shows the camera, sends "Tutorial_Start" once ever.
    void Awake() override;

private:
    Sequence Messages();
    void NightVision();
    SequenceHandle messages_;
};

} // namespace qm
