#pragma once
// The mission's heads-up display: switches the full-screen panels, shows the scope overlays
// and the zoom buttons, the animal under the aim, the hit banner, the kill counter, the
// mission texts, the level number and the thermal indicator, and carries the pause, resume,
// home and network-panel buttons. The scene builder hands it to GameController::gameUI.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "BodyPart.h"
#include "MissionHud.h"

namespace qm {

class Image;
class Text;

class GameplayUI : public MissionHud {
public:
    using ScreenName = qm::ScreenName;

    /// One full-screen panel: its name and its object.
    struct Screen {
        ScreenName Name = ScreenName::HUD; ///< which panel
        Ref<GameObject> Object;            ///< the panel's object
    };

    std::vector<Screen> Screens;           ///< the panels, set by the scene
    std::vector<Ref<GameObject>> scopes;   ///< one scope overlay per scope index
    Ref<GameObject> zoomButton;            ///< shown while aiming
    Ref<GameObject> unzoomButton;          ///< shown while not aiming
    Ref<GameObject> aimButton;             ///< the aim button; its first child is its pressed highlight
    Ref<Text> enemyName;                   ///< name of the animal under the aim; its parent is the readout
    Ref<Text> enemyDistance;               ///< its distance, whole metres and "m"
    Ref<GameObject> hitShotObject;         ///< the hit banner
    Ref<Text> hitShot;                     ///< the hit banner's text
    Ref<Text> LevelNo;                     ///< the level number
    Ref<Image> thermalSelector;            ///< the thermal indicator (a filled image)
    int scopeIndex = 0;                    ///< the scope overlay in use (-1: none)
    ScreenName prevScreen = ScreenName::HUD; ///< the panel before the last switch
    ScreenName current = ScreenName::HUD;  ///< the panel shown
    Ref<GameObject> adsCaller;             ///< activating it shows an interstitial advertisement
    Ref<GameObject> NoInternetPanel;       ///< the panel asking for a network connection
    Ref<GameObject> gameplayBanner;        ///< the gameplay banner caller; sent "ShowBanner" on resume
    Ref<Text> missionTitle;                ///< mission title
    Ref<Text> missionDescription;          ///< mission text
    Ref<Text> missionKillCount;            ///< kill counter
    Ref<Text> ammoText;                    ///< the ammunition display, written by the rifle
    Ref<GameObject> hipCrosshair;          ///< the crosshair shown while not aiming
    Ref<GameObject> zoomDial;              ///< the zoom dial, shown while aiming
    Ref<Text> endTitle;                    ///< the end panel's heading, set from the result
    float hitShowTime = 4.5f;              ///< seconds of game time the hit banner stays after the last hit

    /// The live HUD of the mission, or nullptr.
    static GameplayUI* Instance();

    /// Shows exactly the panel named; remembers the previous one for resume.
    void SetScreen(ScreenName temp) override;
    /// Shows or hides scope overlay index, swaps the zoom buttons, follows with thermal view
    /// in missions with a head or lung quota, shows the readout and plays the scope sound.
    void SetScope(int index, bool active) override;
    /// The animal under the aim: its name, and its distance in whole metres plus "m" when
    /// distance > 0 (else no distance text).
    void SetEnemy(const std::string& name, float distance) override;
    /// Drops the aim: releases the virtual button "Aim" while aiming and hides the aim
    /// button's highlight.
    void CancelAim() override;
    /// Shows the hit banner for the part hit, for hitShowTime seconds of game time after the
    /// last hit.
    void ShowHitEffect(BodyPart part) override;
    /// The kill counter as current "/" total.
    void ShowKill(int current, int total) override;
    /// The mission title and text.
    void ShowMission(const std::string& title, const std::string& detail) override;
    /// Shows or hides the thermal indicator; a fill >= 0 (0..1) becomes its fill amount.
    void SetThermal(bool active, float fill) override;
    /// The ammunition text (the rifle writes its clip here when it has no text of its own).
    void SetAmmo(const std::string& text);

    /// Pause button: the paused panel, the analytics event, an interstitial, time scale 0.
    void OnPauseButton();
    /// Resume button: time scale 1, back to the panel before the pause, banner again.
    void OnResumeButton();
    /// Home button: time scale 1, a click and the loading panel (back to the main menu).
    void OnHomeButton();
    /// The player left the game (the window lost the focus or was minimised): a mission in
    /// play pauses as with the pause button, without its advert.
    void OnApplicationLeft();
    /// The network panel's OK: hides it when the network is back, else opens the Wi-Fi settings.
    void OnOkInternetConnectionPanel();

    /// Clears the scope and shows the level number.
    void Awake() override;
    /// Fills the mission card from the level when no intro has typed it yet.
    void Start() override;
    /// Shows the network panel when the device has no network.
    void Update() override;
    /// Forgets the instance when it is this HUD.
    void OnDestroy() override;

private:
    void Pause(bool advert);
    void HideHit();
    void FreezeFitters();
    Subscription left_;
};

} // namespace qm
