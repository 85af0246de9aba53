#pragma once
// The persistent game service: the catalogue read from "GameFile" when it is created, and the
// player profile, every value of which is read from and written to the preference store on
// each access (nothing is cached, so every part of the game sees a write at once).
// One instance lives for the whole run; a later duplicate destroys its own object.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <engine/core/Component.h>
#include <platform/analytics/AnalyticsEvent.h>
#include <platform/analytics/DependencyStatus.h>
#include <platform/analytics/DesignEventService.h>
#include <platform/analytics/RemoteConfigService.h>

#include "ControllerServices.h"
#include "Data.h"

namespace qm {

class Controller : public Component {
public:
    /// The catalogue record, reachable as Controller::Data.
    using Data = ::qm::Data;

    /// Levels per mode that the selected level wraps by.
    static constexpr int kLevelsPerMode = 30;

    /// The registered instance, or nullptr before one is created (or after it is destroyed).
    static Controller* Instance();
    /// Creates an object "Controller" with the component (in the active scene, or the kept one).
    static Controller* Create();

    /// The menu's message boxes; set by the menu scene's builder, empty outside the menu.
    Ref<DialogService> dialogs;
    /// The rewarded-video service; set once at start with the other lasting services.
    Ref<RewardedVideoService> rewardedVideos;
    /// What the last rewarded-video request asked to be called when the video pays; kept
    /// after it is called (the next request replaces it).
    std::function<void(bool)> customActionVideo;
    /// The sound player's switches; set once by app/.
    Ref<SoundSettings> sound;

    /// The catalogue; filled at creation and never changed afterwards.
    Data data;
    /// Index of the selected game mode in data.Modes; not stored. Wrapped on use.
    int SelectedMode = 0;

    /// True when the catalogue loaded and passed its checks.
    bool HasCatalogue() const { return catalogueError_.empty(); }
    /// Why the catalogue was refused (empty when it loaded).
    const std::string& CatalogueError() const { return catalogueError_; }

    /// Reads the resource "GameFile" into a record of type T (Data, Card, Environment, Weapon,
    /// WeaponUpgrade, Pack, Mode or Level); nothing, with error set, on malformed XML, a value
    /// that does not parse or a root element of another type.
    template <typename T> static std::optional<T> XmlDeserialize(std::string* error = nullptr);
    /// As XmlDeserialize, from a text.
    template <typename T> static std::optional<T> XmlDeserializeText(std::string_view xml, std::string* error = nullptr);
    /// Checks the data model: at least one card, weapon and mode, levels in every mode, rungs
    /// on every weapon, rank entries on every card hunted somewhere, grounds that exist.
    /// Returns the first fault found, empty when sound.
    static std::string Validate(const Data& data);

    // Catalogue lookups.
    /// The species list.
    const std::vector<Card>& Cards() const { return data.Cards; }
    /// The hunting grounds.
    const std::vector<Environment>& Environments() const { return data.Environments; }
    /// The weapons.
    const std::vector<Weapon>& Weapons() const { return data.Weapons; }
    /// The store packs.
    const std::vector<Pack>& Packs() const { return data.Packs; }
    /// The first card of that species; the first card when none is.
    const Card& GetCard(CardType type) const;
    /// The same record, for writing its stored state.
    Card& GetCard(CardType type) { return const_cast<Card&>(std::as_const(*this).GetCard(type)); }
    /// The first weapon of that type; the first weapon when none is.
    const Weapon& GetWeapon(WeaponType type) const;
    /// The same record, for writing its stored state.
    Weapon& GetWeapon(WeaponType type) { return const_cast<Weapon&>(std::as_const(*this).GetWeapon(type)); }
    /// IDs of every card hunted in ground envirID, in catalogue order.
    std::vector<int> GetEnvironmentCards(int envirID) const;
    /// The mode at index, wrapped into the list (negative indexes too).
    const Mode& getCurrentMode(int index) const;
    /// The selected mode.
    const Mode& getCurrentMode() const { return getCurrentMode(SelectedMode); }
    /// The level at index of a mode, wrapped into its list.
    const qm::Level& getCurrentLevel(int mode, int level) const;
    /// The selected level of the selected mode.
    const qm::Level& getCurrentLevel() const { return getCurrentLevel(SelectedMode, SelectedLevel()); }
    /// MapID of the selected level: the selected hunting ground.
    int selectedEnvironment() const { return getCurrentLevel().MapID; }

    // Profile.
    /// Cash (default 100), read within ±kMaxStoredAmount (StoredRange.h) like every amount below.
    int Cash() const;
    /// Stores Cash.
    void SetCash(int v);
    /// Gold (default 500).
    int Gold() const;
    /// Stores Gold.
    void SetGold(int v);
    /// Experience within the rank (default 2), read as 0 or more.
    int Xps() const;
    /// Stores experience; every full RequiredXps of the rank held now raises Rank by one.
    void SetXps(int v);
    /// Player rank (default 1), read within 1..kMaxRank.
    int Rank() const;
    /// Stores Rank.
    void SetRank(int v);
    /// Experience needed to leave the current rank: Rank * 124 + 100.
    int RequiredXps() const;
    /// Energy (default 9); no game limit, only the read range of every amount.
    int Energy() const;
    /// Stores Energy.
    void SetEnergy(int v);
    /// Level progress, also the selected level index (default 0), read as 0 or more.
    int Level() const;
    /// Stores Level.
    void SetLevel(int v);
    /// Level wrapped into 0..29.
    int SelectedLevel() const;
    /// Stores the value itself as Level.
    void SetSelectedLevel(int v);
    /// Highest open level index of the selected mode (default 0), read as 0 or more.
    int UnlockLevel() const;
    /// Replaying an open level selects the next one; otherwise opens and selects level v when
    /// the mode has it.
    void SetUnlockLevel(int v);
    /// Weapon progression stage (default 1), read as 1 or more.
    int Progression() const;
    /// Stores Progression.
    void SetProgression(int v);
    /// WeaponType taken into missions (default 2, Sniper_1); a stored value that is no WeaponType reads as 2.
    int SelectedWeapon() const;
    /// Stores SelectedWeapon.
    void SetSelectedWeapon(int v);
    /// Damage upgrade level (default 1), read within 1..kMaxUpgradeLevel.
    int Damagelvl() const;
    /// Stores Damagelvl.
    void SetDamagelvl(int v);
    /// Zoom upgrade level (default 1), read within 1..kMaxUpgradeLevel.
    int Zoomlvl() const;
    /// Stores Zoomlvl.
    void SetZoomlvl(int v);
    /// Music on (default true).
    bool Music() const;
    /// Stores Music.
    void SetMusic(bool v);
    /// Sound effects on (default true).
    bool SoundEffect() const;
    /// Stores SoundEffect.
    void SetSoundEffect(bool v);
    /// Graphics quality level (default 0), read within the quality levels there are.
    int Quality() const;
    /// Stores Quality.
    void SetQuality(int v);
    /// Look speed as a multiple of the one that keeps the scene under the finger, kLookSensitivityMin
    /// to kLookSensitivityMax (default 1; a stored value out of range reads as the nearest limit).
    float LookSensitivity() const;
    /// Stores LookSensitivity, brought into its range.
    void SetLookSensitivity(float v);
    /// Lowest and highest look speed.
    static constexpr float kLookSensitivityMin = 0.25f, kLookSensitivityMax = 4.f;
    /// Dragging up looks down (default false).
    bool LookInvert() const;
    /// Stores LookInvert.
    void SetLookInvert(bool v);
    /// 1 once the dinosaur mode is open (default 0).
    int UnlockDinoMode() const;
    /// Stores UnlockDinoMode.
    void SetUnlockDinoMode(int v);
    /// Interstitial, banner and app-open adverts are off (default false).
    bool IsRemoveAds() const;
    /// Stores IsRemoveAds.
    void SetIsRemoveAds(bool v);
    /// Level adverts forced on (default false).
    bool IsAllAds() const;
    /// Stores IsAllAds.
    void SetIsAllAds(bool v);
    /// Where the next interstitial advert is shown for ("PauseButton", "StoreButton", ...).
    std::string InterstitialAdPlacement() const;
    /// Stores InterstitialAdPlacement.
    void SetInterstitialAdPlacement(const std::string& placement);
    /// Colours of the thermal and outline views: kPaletteDefault, kPaletteRedGreen (tuned for
    /// red-green colour blindness) or kPaletteBlueYellow (blue-yellow); default 0, a stored value
    /// outside them reads as the default.
    int ViewPalette() const;
    /// Stores ViewPalette (a value outside the palettes stores the default).
    void SetViewPalette(int v);
    static constexpr int kPaletteDefault = 0, kPaletteRedGreen = 1, kPaletteBlueYellow = 2, kPaletteCount = 3;
    /// The HUD's thumb controls are mirrored for a left-handed player (default false).
    bool LeftHandedHud() const;
    /// Stores LeftHandedHud.
    void SetLeftHandedHud(bool v);

    /// The profile values a mission reads while it plays: a replay takes them along so it plays
    /// with the same rifle, upgrades and controls.
    struct MissionSetup {
        int weapon = 2;        ///< SelectedWeapon
        int weaponUpgrade = 0; ///< the selected weapon's upgrade level
        int zoomlvl = 1;       ///< Zoomlvl
        int damagelvl = 1;     ///< Damagelvl
        bool tutorialSeen = false; ///< TutorialStart
        bool leftHanded = false;   ///< LeftHandedHud
        bool operator==(const MissionSetup&) const = default;
    };
    /// The setup stored now.
    MissionSetup CurrentMissionSetup() const;
    /// Stores a setup (the selected weapon's upgrade only when the catalogue is read).
    void ApplyMissionSetup(const MissionSetup& setup);

    /// Where the banner is shown ("MainMenuBanner", "GamePlayBanner", "default").
    std::string BannerAdPlacement() const;
    /// Stores BannerAdPlacement.
    void SetBannerAdPlacement(const std::string& placement);
    /// What the last rewarded video was asked for ("OnFreeCash", "RemoveAds", ...).
    std::string RewardedAdPlacement() const;
    /// Stores RewardedAdPlacement.
    void SetRewardedAdPlacement(const std::string& placement);
    /// Mediated interstitials dismissed so far (default 0).
    int InterstitialAdsCount() const;
    /// Stores InterstitialAdsCount.
    void SetInterstitialAdsCount(int v);
    /// Mediated rewarded videos that paid so far (default 0).
    int RewardedAdsCount() const;
    /// Stores RewardedAdsCount.
    void SetRewardedAdsCount(int v);
    /// The first mission intro has been seen (default false).
    bool TutorialStart() const;
    /// Stores TutorialStart.
    void SetTutorialStart(bool seen);
    /// The player Level at the last advance of the weapon progression (default 0; read within
    /// 0..kMaxStoredAmount, as Level is).
    int PreviousProgressionUnlockedLevel() const;
    /// Stores PreviousProgressionUnlockedLevel.
    void SetPreviousProgressionUnlockedLevel(int v);
    /// 1 once the player has submitted a rating (default 0; read within 0..1).
    int IsGameRated() const;
    /// Stores IsGameRated.
    void SetIsGameRated(int v);
    /// The privacy gate's record: "Yes" once the player accepted the privacy policy, else empty.
    std::string PPAccepted() const;
    /// Stores the privacy gate's record (only the gate's accept writes it).
    void SetPPAccepted(const std::string& answer);
    /// True once the player accepted the privacy policy: until then no analytics event is sent.
    bool HasConsent() const { return PPAccepted() == "Yes"; }
    /// Cash as grouped text.
    std::string GetCash() const;
    /// Gold as grouped text.
    std::string GetGold() const;

    /// Rewarded videos watched towards an advert pack, read as 0 or more; 0 for packs without a counter.
    int GetAdCounter(PackType type) const;
    /// Stores the counter of an advert pack; does nothing for packs without one.
    void SetAdCounter(PackType type, int val);
    /// The counter key of a pack, empty for packs without a counter.
    static std::string AdCounterKey(PackType type);

    /// Groups the digits of a number's text by three with ","; a sign and a decimal part
    /// stay as they are ("-1234.5" gives "-1,234.5"). Text without digits is returned unchanged.
    static std::string GetArrangeAmount(std::string_view amount);

    /// Applies the stored quality, music and sound settings (start-up calls it once).
    void SetSettings();
    /// Opens every ground and every card in the ground of the selected level, then tells the player.
    void UnlockLevels();
    /// Owns every weapon, sets Progression to 7 and marks the all-weapons offer as bought.
    void UnlockGuns();
    /// Asks for a rewarded video towards removing adverts; the pack's Price videos remove them.
    void OnRemoveAds();
    /// Opens the menu's dialog box; does nothing where there is no menu (a mission).
    void ShowDialog(const std::string& title, const std::string& msg, const std::string& buttonTitle,
                    std::function<void(bool)> buttonCall = {}, bool showCoinsIcon = false) const;
    /// Shows a rewarded video: stores callback (replacing the last one) and, when there is a
    /// rewarded-video service, the placement, then asks the service. callback(true) comes
    /// through ActionVideo once a video was watched to its end; never for a video closed
    /// early or when none could be shown.
    void RewardedVideo(std::function<void(bool)> callback, const std::string& placement);
    /// A rewarded video's outcome, from the ad service: calls the stored callback; a paid
    /// video (true) also adds 30..64 experience; then the video event "Completed" or
    /// "Failed". A failure in any of these steps is logged and the rest still run.
    void ActionVideo(bool value);

    // Analytics. Events go to the platform's services while one exists and the player has
    // accepted the privacy policy (nothing is sent or queued before); the event-log service
    // gets them only once it is ready (they are not queued before). The remote settings are
    // fetched either way.
    /// Result of the event-log platform's dependency check (UnavailableOther until it answers).
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    /// True once the event-log service was initialised; never goes back.
    bool IsEventLogReady() const { return eventLogReady_; }
    /// Design event "Screen_" + message to the design-event and (when ready) event-log services.
    void DesignEvent(const std::string& message) const;
    /// As DesignEvent, but only when Level() > 3 or pass is true; no log line.
    void DesignEvent(const std::string& message, bool pass) const;
    /// Design event "Tutorial" + message; logs "Flow :" + message.
    void TutorialEvent(const std::string& message) const;
    /// Design event "Video_" + message.
    void VideoEvent(const std::string& message) const;
    /// Progression event of "Mode_<SelectedMode>_Level_<SelectedLevel>" to all three services:
    /// 1 start, 2 completed, any other value failed.
    void CustomEvent(int progressionID) const;
    /// An advertising event (shown, rewarded, ...) for the design-event service, with the
    /// network that served it and the game's placement; only with consent.
    void AdEvent(AdEventAction action, AdEventType type, const std::string& network, const std::string& placement) const;
    /// A named event with parameters for the event-log service (only with consent, once it collects).
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) const;
    /// The privacy gate's accept: turns the event-log's data collection on (now when the
    /// service is ready, else as soon as it is). Does nothing without consent on record.
    void EnableDataCollection();
    /// True once the event-log's data collection was turned on for this run.
    bool IsDataCollectionEnabled() const { return collecting_; }

    /// Registers the instance or destroys a duplicate; loads the catalogue.
    void Awake() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    void StartServices();
    void InitializeEventLog();
    static void FetchDataAsync();
    void FetchComplete(TaskOutcome outcome);
    static void CopyRemoteValues();
    void SendDesign(const std::string& name, bool logLine) const;

    std::string catalogueError_ = "catalogue not loaded";
    bool eventLogReady_ = false;
    bool collecting_ = false;
};

} // namespace qm
