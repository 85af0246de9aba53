#pragma once
// The main menu's hub: the list of menu screens and the cross-fade between them, the wallet
// in the top bar (cash, gold, rank and experience, energy), the settings, the damage and zoom
// upgrades bought with gold or a rewarded video, the free cash and gold offers, the next-level
// and dinosaur-mode unlocks, the mode choice and the hand-over to the loading screen. Other
// parts of the menu reach it through Instance(), set when its opening sequence starts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>
#include <game/sfx/SoundController.h>

namespace qm {

class Camera;
class Controller;
class Canvas;
class CanvasGroup;
class Button;
class DialogBox;
class Image;
class PowerUpEffect;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;

class UIScreenHandler : public Component {
public:
    /// The menu's screens; value 4 is not used.
    enum class ScreenType : int { Main = 0, Mode = 1, Store = 2, Weapon = 3, Exit = 5, Settings = 6, Loading = 7, Level = 8, WeaponStore = 9 };

    /// One menu screen, as the scene sets it.
    struct Screen {
        std::string Name;                 ///< a label for people reading the scene
        ScreenType Type = ScreenType::Main; ///< which screen
        bool HasTopbar = true;            ///< the wallet bar shows on it
        bool HasRankInfobar = false;      ///< the rank bar shows on it; when false the back button does
        bool HasTabbar = true;            ///< the bottom tab bar shows on it
        Ref<GameObject> _Object;          ///< the screen's root; carries its fade group
        SoundController::Clip activeSound;  ///< played once when the screen becomes current
        SoundController::Clip elementSound; ///< played by the screen's entrance animations (TweenStart)
    };

    /// Seconds of the mission hand-over's pause before the loading screen.
    static constexpr float kHandOverDelay = 0.2f;
    /// Seconds of the opening sequence's pause before the home screen.
    static constexpr float kOpeningDelay = 0.2f;
    /// Canvas units between two level cards.
    static constexpr float kCardSpacing = 400.f;
    /// Levels on the home screen's path; the upgrade bars count the same.
    static constexpr int kPathLevels = 30;

    /// The menu's hub, or nullptr before its opening sequence (or after the menu is gone).
    static UIScreenHandler* Instance();
    /// True once a menu's opening sequence finished: the home screen shows and takes taps.
    static bool TakesInput();
    /// The member name of a screen type ("Main", "WeaponStore"); decimal digits for 4.
    static std::string ScreenTypeName(ScreenType type);
    /// Where the back button leads from current (prev: the screen before it).
    static ScreenType BackTarget(ScreenType current, ScreenType prev);
    /// The screens the banner advert shows on: Main, Loading and WeaponStore.
    static bool BannerShownOn(ScreenType type);

    std::vector<Screen> Screens;          ///< every screen, set by the scene
    Ref<GameObject> topBar;               ///< the wallet bar
    Ref<GameObject> Rank;                 ///< the rank bar
    Ref<GameObject> backBtn;              ///< the back button
    Ref<GameObject> tabBar;               ///< the bottom tab bar
    Ref<Text> cashText, goldText, rankText, xpsText; ///< the wallet's texts
    Ref<Image> energyProgress, xpsProgress; ///< the energy and experience bars (filled images)
    Ref<GameObject> blocker;              ///< full-screen input blocker
    Ref<DialogBox> GetDialogBox;          ///< the message box for every menu message
    Ref<DialogBox> NotEnoughCash;         ///< the low-cash box
    Ref<Text> musicText, soundText, qualityText; ///< the settings' value labels
    Ref<Text> lookSpeedText, invertText;         ///< the look settings' value labels
    Ref<Button> lookSlower, lookFaster;          ///< the look speed's steps, off at its ends
    Ref<Text> paletteText, handText;             ///< the view colours' and the HUD hand's value labels
    ScreenType prevScreen = ScreenType::Main;    ///< the screen before the current one
    ScreenType currentScreen = ScreenType::Exit; ///< the screen shown
    SoundController::Clip clip;           ///< element sound of the current screen
    Ref<GameObject> currentObject;        ///< root of the current screen
    Ref<Canvas> myCanvas;                 ///< the menu canvas (looked up on this object when unset)
    Ref<Camera> worldCamera;              ///< the camera that shows the world under the menu (Camera::main() when unset)
    Ref<GameObject> InterstetialAd;       ///< activating it may show an interstitial advert
    std::vector<Ref<Text>> RemoveAdsVideosText; ///< watched/needed of the remove-ads offer
    std::vector<Ref<GameObject>> RemoveAdsBtns; ///< the remove-ads offer's objects
    Ref<GameObject> DinoUnlock;           ///< the dinosaur mode's lock overlay
    Ref<PowerUpEffect> UiPowerUpEffect;   ///< the burst played on an upgrade
    Ref<GameObject> DamageWatchAd;        ///< damage upgrade by video; shown while gold is short
    Ref<Text> DamageReqCoins;             ///< damage price; its parent is the pay-with-gold button
    Ref<Text> DamageNextLvl;              ///< "LVL." + damage level
    Ref<Image> DamagefillBar;             ///< damage level out of 30
    Ref<GameObject> ZoomWatchAd;          ///< zoom upgrade by video
    Ref<Text> ZoomReqCoins;               ///< zoom price; its parent is the pay button
    Ref<Text> ZoomNextLvl;                ///< "LVL." + zoom level
    Ref<Image> ZoomfillBar;               ///< zoom level out of 30
    std::vector<Ref<GameObject>> Animals; ///< one display per species, indexed by CardType
    Ref<ScrollRect> scrollBar;            ///< the home screen's level path
    std::vector<Ref<Image>> btnImages;    ///< the tab bar's images (0 weapons, 1 home, 2 store)
    std::vector<std::shared_ptr<Sprite>> selectedSprites;    ///< per tab, when selected
    std::vector<std::shared_ptr<Sprite>> notSelectedSprites; ///< per tab, otherwise
    std::vector<Ref<GameObject>> Modes;   ///< one object per game mode; first child: the highlight
    Ref<RectTransform> ViewContainer;     ///< the row of level cards

    // Navigation.
    /// Switches to a screen: fades the old out and the new in, sets the bars, plays its sound,
    /// sends its design event. Nothing when it is the current screen.
    void SetScreen(ScreenType type);
    /// Back: click 2, then the back table's screen.
    void OnBackButton();
    /// Home tab: click 1, tab 1, Main.
    void OnPlayButton();
    /// Weapons tab (and a level card): interstitial placement, click 0, tab 0, WeaponStore.
    void OnWeaponButton();
    /// Store tab: interstitial placement, click 0, tab 2, Store.
    void OnStoreButton();
    /// Settings: click 0, interstitial placement, Settings.
    void OnSettingsButton();
    /// Level screen: click 1, the interstitial trigger, Level.
    void OnLevelButton();
    /// Exit: click 0, the quit confirmation.
    void OnExitButton();
    /// Quits the application.
    void OnExitButtonYes();
    /// Starts the mission: click 1 and the blocker, then after 0.2 s the loading screen, which
    /// starts loading once the scene handler reports the map loaded.
    void OnLoadingButton();
    /// Enables the loading component on the current screen's root.
    void EnvironmentLoaded();
    /// The tab bar: tab `selected` takes its selected sprite, the others their plain ones.
    void changeMainMenuBtnSprites(int selected);

    // Modes.
    /// Selects a mode, selects its highest open level, lays out, opens the level screen.
    void OnModeClick(int id);
    /// Highlights the selected mode and places the level row at the selected level.
    void SetMode();

    // Upgrades and offers.
    /// One damage level for gold (WatchAd false) or for a rewarded video.
    void OnClickDamageUpgrade(bool WatchAd);
    /// One zoom level for gold or for a rewarded video.
    void OnClickZoomUpgrade(bool WatchAd);
    /// Refreshes both upgrade widgets: level, price, bar, and gold or video button.
    void SetDamageAndZoomUpgrade();
    /// Rewarded video for 1000 cash.
    void OnFreeCash();
    /// Rewarded video for 1000 gold.
    void OnFreeGold();
    /// Rewarded video that opens the level after the highest open one.
    void OnWatchVideoUnlockNextLevel();
    /// Rewarded video that opens the dinosaur mode; obj is the lock overlay to hide.
    void OnWatchVideoUnlockDinoMode(GameObject* obj);
    /// The low-cash box's offer: a rewarded video that pays the 500 cash its message promises.
    void OnNotEnoughCashVideo();

    // Settings.
    /// Sound effects: toggles when pressed; refreshes the label either way.
    void OnSoundButton(bool pressed);
    /// Music: toggles when pressed; refreshes the label either way.
    void OnMusicButton(bool pressed);
    /// Quality: steps HIGH, MEDIUM, LOW when pressed and applies it at once; refreshes the label.
    void OnQualityButton(bool pressed);
    /// Look speed: one step slower (-1) or faster (+1) through kLookSpeeds, or only the label
    /// and the steps' state (0).
    void OnLookSpeedButton(int step);
    /// Inverted look: toggles when pressed; refreshes the label either way.
    void OnInvertLookButton(bool pressed);
    /// The look speeds the settings step through, slowest first (within the profile's range).
    static constexpr float kLookSpeeds[] = {0.25f, 0.5f, 0.75f, 1.f, 1.25f, 1.5f, 2.f, 2.5f, 3.f, 4.f};
    /// The listed speed one step from `current` (which need not be listed), held at the ends.
    static float LookSpeedStep(float current, int step);
    /// The label of a look speed: "1x", "0.25x", "1.5x".
    static std::string LookSpeedLabel(float speed);
    /// Every settings label.
    void OnSettingStart();
    /// The view colours: when pressed, the next palette (standard, red-green, blue-yellow) is
    /// stored; the label shows the palette's name. Missions take it up when they start.
    void OnPaletteButton(bool pressed);
    /// The HUD's hand: when pressed, a left-handed HUD is switched on or off; the label shows
    /// "LEFT" or "RIGHT".
    void OnHandButton(bool pressed);
    /// Opens this game's page in the store.
    void OnRateUsClick();
    /// Opens the maker's page in the store.
    void OnMoreGamesButton();
    /// Opens the privacy policy.
    void OnPrivacyPolicyButton();

    // Wallet.
    /// Adds (or with a negative amount takes) cash and refreshes its text.
    void AddCash(int amount);
    /// Adds gold and refreshes its text.
    void AddGold(int amount);
    /// Adds energy and refreshes its bar.
    void AddEnergy(int amount);
    /// Spends one energy: the energy bar's "Use" animation, then AddEnergy(-1).
    void UseEnergy();
    /// Refreshes one part of the wallet: 1 cash, 2 gold, 3 rank and experience, 4 energy.
    void UpdateEeconomy(int index);
    /// The watch-to-remove-ads progress on its labels ("2/5").
    void ShowRemoveAdsProgress(const std::string& progress);

    // Sounds and helpers.
    /// SoundController::Click(index).
    void ClickSound(int index);
    /// Plays the current screen's element sound (entrance animations send "TweenStart").
    void TweenStart();
    /// A world point on the menu canvas, canvas units from its centre.
    glm::vec2 GetCanvasPositoin(float x, float y, float z) const;
    /// Moves a bar's fill toward value (0..1): a rise at half a bar a second, a fall at once.
    /// A new fill of the same bar replaces one still running.
    void Fill(Image* bar, float value);
    /// Fades a screen's group in (t 1) or out (t 0) over a third of a second; a faded-out
    /// screen ends inactive. A new fade of the same group replaces one still running.
    void SetAlpha(CanvasGroup* group, float t);

    /// Binds TweenStart; finds the canvas.
    void Awake() override;
    /// Runs the opening sequence.
    void Start() override;
    /// The back key: closes an open box, else goes back (not while loading).
    void Update() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    struct Running {
        const Object* target;
        std::weak_ptr<const void> life;
        SequenceHandle handle;
    };

    void Upgrade(bool damage, bool watchAd);
    void FreeReward(bool cash);
    // A rewarded-video offer: click 0 and the video; a decline sends failEvent (when given),
    // a paid one runs paid with the hub (nullptr when the menu went meanwhile).
    void Offer(const std::string& placement, std::string failEvent, std::function<void(UIScreenHandler*, Controller&)> paid);
    Sequence Opening();
    Sequence HandOver();
    Sequence FadeGroup(Ref<CanvasGroup> group, float t);
    Sequence FillBar(Ref<Image> bar, float value);
    void Replace(std::vector<Running>& list, const Object* target, Sequence sequence);
    void ShowUpgrade(int level, int step, GameObject* watchAd, Text* price, Text* levelText, Image* bar);
    void PlayPowerUp(GameObject* at);
    void ShowRemoveAdsOffer();
    // Shows the banner advert at the bottom right (the ad service's configured place) on the
    // screens of BannerShownOn and hides it elsewhere.
    void UpdateBanner(ScreenType type);
    static int TabOf(ScreenType type);

    std::vector<Running> fades_, fills_;
    Subscription levelLoaded_; // the scene handler's map-loaded notification, while handing over
    bool ready_ = false;
};

} // namespace qm
