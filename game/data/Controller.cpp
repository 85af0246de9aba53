/*
 * Keeps the game catalogue, the player's stored profile and the analytics start-up behind one
 * component that survives scene changes. Awake claims the instance, reads and validates the
 * catalogue, then starts the services; lookups afterwards hand out references into that data.
 * Profile getters read the preference store when called and setters write straight back to it. A
 * rewarded video leaves its callback with the controller until ActionVideo receives the result.
 * Analytics start as a chain of main-thread continuations: dependency check, event log, remote
 * defaults, fetch and activation, ending in the GlobalConstant values. Events are sent only while
 * HasConsent holds.
 */
#include "Controller.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <map>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/core/Object.h>
#include <engine/core/Random.h>
#include <engine/core/SceneManager.h>
#include <engine/prefs/PrefStore.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/Screen.h>
#include <platform/Platform.h>
#include <platform/analytics/DependencyCheck.h>
#include <platform/analytics/DesignEventService.h>
#include <platform/analytics/EventLogService.h>
#include <platform/analytics/ProgressionService.h>
#include <platform/analytics/RemoteConfigService.h>
#include <platform/device/Reachability.h>

#include "GlobalConstant.h"
#include "Resources.h"
#include "StoredRange.h"
#include "WeaponType.h"
#include "detail/CatalogueXml.h"
#include "WrapIndex.h"

namespace qm {

namespace {

// The function-local static is built on first use, so Instance can be asked before a Controller
// exists and then returns null.
Ref<Controller>& InstanceRef() {
    static Ref<Controller> instance;
    return instance;
}

// Only a stored 1 reads as true, so a stray 2 counts as false. The fallback passes through the
// same 1 or 0 encoding.
bool GetBool(std::string_view key, bool fallback) { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1; }
void SetBool(std::string_view key, bool v) { PlayerPrefs::SetInt(key, v ? 1 : 0); }

// One default-built T per type lives as long as the program, which gives the lookups returning
// const references something valid to refer to when a list is empty.
template <typename T> const T& Empty() {
    static const T none{};
    return none;
}

} // namespace

Controller* Controller::Instance() { return InstanceRef().get(); }

Controller* Controller::Create() { return GameObject::Create("Controller")->AddComponent<Controller>(); }

void Controller::Awake() {
    // A second Controller removes its own object and leaves the first one and its data untouched.
    // The early return keeps the duplicate from loading the catalogue or starting the services
    // again.
    if (Controller* existing = Instance(); existing && existing != this) {
        Screen::SetKeepAwake(true);
        GameObject::Destroy(&gameObject());
        return;
    }
    InstanceRef() = Ref<Controller>(this);
    GameObject::DontDestroyOnLoad(&gameObject());

    std::string error;
    // The parsed record moves into data only after Validate returns an empty string. A refused
    // catalogue therefore leaves data as it was, and the reason stays in catalogueError_.
    if (auto loaded = XmlDeserialize<Data>(&error)) {
        error = Validate(*loaded);
        if (error.empty()) data = std::move(*loaded);
    }
    catalogueError_ = error;
    if (!error.empty()) Log::Error("catalogue refused: " + error);

    StartServices();
    Screen::SetKeepAwake(true);
}

void Controller::OnDestroy() {
    // The test is for the duplicate that Awake destroys: its OnDestroy must not clear the instance
    // held by the surviving Controller.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

// Works in stages, each with its own failure text: parse, compare the root's name, then fill the
// fields through ReadRecord. A null error drops the reason, and success leaves error untouched.
template <typename T> std::optional<T> Controller::XmlDeserializeText(std::string_view xml, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<T> {
        if (error) *error = "GameFile: " + why;
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    // pugixml also counts a document without an element as a failed parse, so this case is tested
    // first; otherwise empty text would be reported as malformed XML.
    if (parsed.status == pugi::status_no_document_element) return fail("no record in the document");
    if (!parsed) return fail(std::string("malformed XML at byte ") + std::to_string(parsed.offset) + ": " + parsed.description());
    pugi::xml_node root = doc.document_element();
    if (!root) return fail("no record in the document");
    const char* expected = detail::RecordName<T>();
    if (std::string_view(root.name()) != expected)
        return fail(std::string("root element is '") + root.name() + "', expected '" + expected + "'");
    // ReadRecord fills out in place, and it is returned only when accepted, so a half-read record
    // never reaches the caller.
    T out{};
    std::string why;
    if (!detail::ReadRecord(root, expected, out, why)) return fail(why);
    return out;
}

template <typename T> std::optional<T> Controller::XmlDeserialize(std::string* error) {
    auto text = Resources::LoadText("GameFile");
    if (!text) {
        if (error) *error = "GameFile: cannot read " + Resources::PathOf("GameFile");
        return std::nullopt;
    }
    return XmlDeserializeText<T>(*text, error);
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated below. A new record type needs its own line in the list.
#define QM_RECORD(T)                                                                                          \
    template std::optional<T> Controller::XmlDeserialize<T>(std::string*);                                    \
    template std::optional<T> Controller::XmlDeserializeText<T>(std::string_view, std::string*);
QM_RECORD(Data)
QM_RECORD(Card)
QM_RECORD(Environment)
QM_RECORD(Weapon)
QM_RECORD(WeaponUpgrade)
QM_RECORD(Pack)
QM_RECORD(Mode)
QM_RECORD(Level)
#undef QM_RECORD

std::string Controller::Validate(const Data& d) {
    // Returns the first problem found, or an empty string when there is none. Empty lists are
    // refused up front because GetCard and GetWeapon fall back to the first entry and
    // getCurrentMode wraps an index into its list.
    if (d.Cards.empty()) return "the catalogue has no card";
    if (d.Weapons.empty()) return "the catalogue has no weapon";
    if (d.Modes.empty()) return "the catalogue has no mode";
    if (d.Environments.empty()) return "the catalogue has no hunting ground";
    for (std::size_t m = 0; m < d.Modes.size(); ++m) {
        const Mode& mode = d.Modes[m];
        const std::string name = "mode " + std::to_string(m) + " '" + mode.Name + "'";
        if (mode.Levels.empty()) return name + " has no levels";
        for (std::size_t l = 0; l < mode.Levels.size(); ++l) {
            // MapID is checked as a position in Environments, not against an ID held by the
            // ground: with three grounds, 0 to 2 pass and 3 is refused.
            const int map = mode.Levels[l].MapID;
            if (map < 0 || map >= static_cast<int>(d.Environments.size()))
                return name + " level " + std::to_string(l) + " names ground " + std::to_string(map) +
                       ", which does not exist";
        }
    }
    // Numbers the game multiplies, casts to int or pays out: finite and in a range that keeps
    // every sum and product in range (far beyond any authored value).
    struct Bound {
        const char* name;
        double value, lo, hi;
    };
    // Reports the first number outside its range, both ends included. A Zoom of 1200 on rung 0
    // gives a text ending in "rung 0 Zoom 1200 is outside 0..1000".
    auto outside = [](const std::string& where, std::initializer_list<Bound> bounds) -> std::string {
        auto text = [](double v) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", v);
            return std::string(buf);
        };
        for (const Bound& b : bounds) {
            if (!(b.value >= b.lo && b.value <= b.hi)) // NaN fails both
                return where + " " + b.name + " " + text(b.value) + " is outside " + text(b.lo) + ".." + text(b.hi);
        }
        return {};
    };
    constexpr double kMaxPrice = kMaxStoredAmount;
    for (const Weapon& w : d.Weapons) {
        if (w.Upgrades.empty()) return "weapon '" + w.Name + "' has no upgrade rungs";
        // The weapon's own Price may be negative, unlike the prices of rungs and packs, so code
        // using it must not assume 0 or more.
        if (auto why = outside("weapon '" + w.Name + "'", {{"Price", double(w.Price), -kMaxPrice, kMaxPrice}}); !why.empty())
            return why;
        for (std::size_t i = 0; i < w.Upgrades.size(); ++i) {
            const WeaponUpgrade& u = w.Upgrades[i];
            auto why = outside("weapon '" + w.Name + "' rung " + std::to_string(i),
                               {{"Power", u.Power, 0, 1e5},
                                {"Zoom", u.Zoom, 0, 1000},
                                {"Accuracy", u.Accuracy, 0, 100},
                                {"ClipSize", u.ClipSize, 0, 1000},
                                {"InfraredTime", u.InfraredTime, 0, 3600},
                                {"Price", double(u.Price), 0, kMaxPrice}});
            if (!why.empty()) return why;
        }
    }
    for (const Pack& p : d.Packs) {
        auto why = outside("pack '" + p.Name + "'", {{"Value", p.Value, 0, kMaxPrice}, {"Price", p.Price, 0, kMaxPrice}});
        if (!why.empty()) return why;
    }
    for (const Card& c : d.Cards) {
        // Card::getUnlockedRank needs at least one rank to choose from once a ground matches. The
        // two lists need not be equally long to pass, and a card without grounds passes without
        // ranks.
        if (!c.Environments.empty() && c.UnlockedRank.empty())
            return "card '" + c.Name + "' lists grounds but no unlock ranks";
    }
    return {};
}

// Searches by ID, so the order of the catalogue is free and the first match wins if an ID repeats.
// An unknown type gets the first card instead of an error; a caller that must be sure has to
// compare the returned ID.
const Card& Controller::GetCard(CardType type) const {
    for (const Card& c : data.Cards) {
        if (c.ID == static_cast<int>(type)) return c;
    }
    return data.Cards.empty() ? Empty<Card>() : data.Cards.front();
}

// Same search and fallback as GetCard. The reference points into data.Weapons and is good only
// while that list is not resized or replaced.
const Weapon& Controller::GetWeapon(WeaponType type) const {
    for (const Weapon& w : data.Weapons) {
        if (w.ID == static_cast<int>(type)) return w;
    }
    return data.Weapons.empty() ? Empty<Weapon>() : data.Weapons.front();
}

// Collects IDs rather than positions, in catalogue order, so each result can go back to GetCard as
// a CardType. A ground that no card lists gives an empty vector.
std::vector<int> Controller::GetEnvironmentCards(int envirID) const {
    std::vector<int> out;
    for (const Card& c : data.Cards) {
        if (c.HasEnvironment(envirID)) out.push_back(c.ID);
    }
    return out;
}

const Mode& Controller::getCurrentMode(int index) const {
    // Handled before WrapIndex, since a list of size 0 has no position to wrap to.
    if (data.Modes.empty()) return Empty<Mode>();
    return data.Modes[WrapIndex(index, data.Modes.size())];
}

const qm::Level& Controller::getCurrentLevel(int mode, int level) const {
    // The mode index is wrapped by getCurrentMode before the level is wrapped within that mode, so
    // both arguments may lie past the end of their lists.
    const Mode& m = getCurrentMode(mode);
    if (m.Levels.empty()) return Empty<qm::Level>();
    return m.Levels[WrapIndex(level, m.Levels.size())];
}

// Profile ------------------------------------------------------------------------------

int Controller::Cash() const { return StoredInt("QuillmoorCash", 100, -kMaxStoredAmount, kMaxStoredAmount); }
// The setter stores v as given; the limits are passed on the reading side, so a change of range
// belongs in the getter.
void Controller::SetCash(int v) { PlayerPrefs::SetInt("QuillmoorCash", v); }
int Controller::Gold() const { return StoredInt("QuillmoorGold", 500, -kMaxStoredAmount, kMaxStoredAmount); }
void Controller::SetGold(int v) { PlayerPrefs::SetInt("QuillmoorGold", v); }
int Controller::Xps() const { return StoredInt("QuillmoorXps", 2, 0, kMaxStoredAmount); }
int Controller::Rank() const { return StoredInt("QuillmoorRank", 1, 1, kMaxRank); }
void Controller::SetRank(int v) { PlayerPrefs::SetInt("QuillmoorRank", v); }

int Controller::RequiredXps() const {
    // Computed in long long so the product cannot overflow before the clamp. Rank 1 needs 1 * 124
    // + 100 = 224 points, rank 10 needs 1340. SetXps repeats the formula, so both must change
    // together.
    const long long r = static_cast<long long>(Rank()) * 124 + 100;
    return static_cast<int>(std::clamp<long long>(r, INT_MIN, INT_MAX));
}

void Controller::SetXps(int v) {
    // Every overflow of one write is measured against the requirement of the rank held before
    // it, so the repeated subtraction folds into one division (no deep recursion on big gains).
    const long long required = static_cast<long long>(Rank()) * 124 + 100;
    // Too few points for a new rank are stored as they are. The test on required also keeps the
    // division below away from zero.
    if (required <= 0 || v < required) {
        PlayerPrefs::SetInt("QuillmoorXps", v);
        return;
    }
    // At rank 1 the requirement is 224, so v = 500 gives 500 / 224 = 2 ranks and a remainder of
    // 52: the player ends at rank 3 with 52 points. The sum is capped at INT_MAX before it is
    // narrowed to int.
    const long long ranks = v / required;
    PlayerPrefs::SetInt("QuillmoorXps", static_cast<int>(v % required));
    SetRank(static_cast<int>(std::min<long long>(INT_MAX, Rank() + ranks)));
}

int Controller::Energy() const { return StoredInt("QuillmoorEnergy", 9, -kMaxStoredAmount, kMaxStoredAmount); }
void Controller::SetEnergy(int v) { PlayerPrefs::SetInt("QuillmoorEnergy", v); }
int Controller::Level() const { return StoredInt("QuillmoorLevel", 0, 0, kMaxStoredAmount); }
void Controller::SetLevel(int v) { PlayerPrefs::SetInt("QuillmoorLevel", v); }
// Level and SelectedLevel share one stored value; this is its position within a mode, while
// SetSelectedLevel overwrites Level itself. A new selection thus also changes the Level that
// Card::IsUnlocked compares with.
int Controller::SelectedLevel() const { return static_cast<int>(WrapIndex(Level(), kLevelsPerMode)); }
void Controller::SetSelectedLevel(int v) { SetLevel(v); }

// Each mode has its own key, so SelectedMode must be set before the unlock is read or written.
int Controller::UnlockLevel() const {
    return StoredInt("QuillmoorMode_" + std::to_string(SelectedMode), 0, 0, kMaxStoredAmount);
}

void Controller::SetUnlockLevel(int v) {
    const int count = static_cast<int>(getCurrentMode().Levels.size());
    // When the selected level lies below the unlocked one, v is ignored and only the selection
    // moves on: with 2 selected and 5 unlocked, the selection becomes 3 and the unlock stays 5.
    // The inner max keeps the clamp's bounds in order for a mode without levels.
    if (SelectedLevel() < UnlockLevel()) {
        SetSelectedLevel(std::clamp(SelectedLevel() + 1, 0, std::max(0, count - 1)));
        return;
    }
    // With 10 levels, v = 6 is stored and selected, while v = 10 lies past the last index 9 and
    // changes nothing, so finishing the last level leaves both values in place.
    if (v >= count) return;
    PlayerPrefs::SetInt("QuillmoorMode_" + std::to_string(SelectedMode), v);
    SetSelectedLevel(v);
}

int Controller::Progression() const { return StoredInt("QuillmoorProgression", 1, 1, kMaxStoredAmount); }
void Controller::SetProgression(int v) { PlayerPrefs::SetInt("QuillmoorProgression", v); }
int Controller::SelectedWeapon() const { return StoredChoice("QuillmoorSelectedWeapon", 2, 0, kWeaponTypeCount - 1); }
void Controller::SetSelectedWeapon(int v) { PlayerPrefs::SetInt("QuillmoorSelectedWeapon", v); }
int Controller::Damagelvl() const { return StoredInt("QuillmoorDamagelvl", 1, 1, kMaxUpgradeLevel); }
void Controller::SetDamagelvl(int v) { PlayerPrefs::SetInt("QuillmoorDamagelvl", v); }
int Controller::Zoomlvl() const { return StoredInt("QuillmoorZoomlvl", 1, 1, kMaxUpgradeLevel); }
void Controller::SetZoomlvl(int v) { PlayerPrefs::SetInt("QuillmoorZoomlvl", v); }
bool Controller::Music() const { return GetBool("QuillmoorMusic", true); }
void Controller::SetMusic(bool v) { SetBool("QuillmoorMusic", v); }
bool Controller::SoundEffect() const { return GetBool("QuillmoorSoundEffect", true); }
void Controller::SetSoundEffect(bool v) { SetBool("QuillmoorSoundEffect", v); }
int Controller::Quality() const { return StoredInt("QuillmoorQuality", 0, 0, QualitySettings::kLevels - 1); }
void Controller::SetQuality(int v) { PlayerPrefs::SetInt("QuillmoorQuality", v); }
float Controller::LookSensitivity() const {
    const float v = PlayerPrefs::GetFloat("QuillmoorLookSensitivity", 1.f);
    // The finite test must come before the clamp, because NaN compares false with both limits and
    // would pass through unchanged. Infinity also gives 1 rather than a limit.
    return std::isfinite(v) ? std::clamp(v, kLookSensitivityMin, kLookSensitivityMax) : 1.f;
}
void Controller::SetLookSensitivity(float v) {
    PlayerPrefs::SetFloat("QuillmoorLookSensitivity", std::isfinite(v) ? std::clamp(v, kLookSensitivityMin, kLookSensitivityMax) : 1.f);
}
bool Controller::LookInvert() const { return GetBool("QuillmoorLookInvert", false); }
void Controller::SetLookInvert(bool v) { SetBool("QuillmoorLookInvert", v); }
int Controller::UnlockDinoMode() const { return PlayerPrefs::GetInt("QuillmoorDinoModeUnlock", 0); }
void Controller::SetUnlockDinoMode(int v) { PlayerPrefs::SetInt("QuillmoorDinoModeUnlock", v); }
bool Controller::IsRemoveAds() const { return GetBool("RemoveAds", false); }
void Controller::SetIsRemoveAds(bool v) { SetBool("RemoveAds", v); }
bool Controller::IsAllAds() const { return GetBool("QuillmoorIsAllAds", false); }
void Controller::SetIsAllAds(bool v) { SetBool("QuillmoorIsAllAds", v); }
std::string Controller::InterstitialAdPlacement() const { return PlayerPrefs::GetString("InterstitialAdPlacement", ""); }
void Controller::SetInterstitialAdPlacement(const std::string& placement) { PlayerPrefs::SetString("InterstitialAdPlacement", placement); }
std::string Controller::BannerAdPlacement() const { return PlayerPrefs::GetString("BannerAdPlacement", ""); }
void Controller::SetBannerAdPlacement(const std::string& placement) { PlayerPrefs::SetString("BannerAdPlacement", placement); }
std::string Controller::RewardedAdPlacement() const { return PlayerPrefs::GetString("RewardedAdPlacement", ""); }
void Controller::SetRewardedAdPlacement(const std::string& placement) { PlayerPrefs::SetString("RewardedAdPlacement", placement); }
int Controller::InterstitialAdsCount() const { return StoredInt("InterstitialAdsCount", 0, 0, kMaxStoredAmount); }
void Controller::SetInterstitialAdsCount(int v) { PlayerPrefs::SetInt("InterstitialAdsCount", v); }
int Controller::RewardedAdsCount() const { return StoredInt("RewardedAdsCount", 0, 0, kMaxStoredAmount); }
void Controller::SetRewardedAdsCount(int v) { PlayerPrefs::SetInt("RewardedAdsCount", v); }
std::string Controller::PPAccepted() const { return PlayerPrefs::GetString("PPAccepted", ""); }
void Controller::SetPPAccepted(const std::string& answer) { PlayerPrefs::SetString("PPAccepted", answer); }
int Controller::ViewPalette() const { return StoredChoice("QuillmoorViewPalette", kPaletteDefault, 0, kPaletteCount - 1); }
void Controller::SetViewPalette(int v) {
    // An unknown palette number stores the default, not the nearest valid number, because a
    // neighbouring number is simply a different palette.
    PlayerPrefs::SetInt("QuillmoorViewPalette", v >= 0 && v < kPaletteCount ? v : kPaletteDefault);
}
bool Controller::LeftHandedHud() const { return GetBool("QuillmoorLeftHandedHud", false); }
void Controller::SetLeftHandedHud(bool v) { SetBool("QuillmoorLeftHandedHud", v); }

Controller::MissionSetup Controller::CurrentMissionSetup() const {
    MissionSetup s;
    s.weapon = SelectedWeapon();
    // The upgrade is read from the weapon just taken into s, so the two belong together. The guard
    // avoids asking the blank Weapon that GetWeapon returns when no weapons are loaded.
    if (HasCatalogue()) s.weaponUpgrade = GetWeapon(static_cast<WeaponType>(s.weapon)).UpgradeLevel();
    s.zoomlvl = Zoomlvl();
    s.damagelvl = Damagelvl();
    s.tutorialSeen = TutorialStart();
    s.leftHanded = LeftHandedHud();
    return s;
}

void Controller::ApplyMissionSetup(const MissionSetup& s) {
    SetSelectedWeapon(s.weapon);
    // Addresses the weapon by s.weapon, so the rung returns to the weapon CurrentMissionSetup read
    // it from.
    if (HasCatalogue()) GetWeapon(static_cast<WeaponType>(s.weapon)).SetUpgradeLevel(s.weaponUpgrade);
    SetZoomlvl(s.zoomlvl);
    SetDamagelvl(s.damagelvl);
    SetTutorialStart(s.tutorialSeen);
    SetLeftHandedHud(s.leftHanded);
}

bool Controller::TutorialStart() const { return GetBool("TutorialStart", false); }
void Controller::SetTutorialStart(bool seen) { SetBool("TutorialStart", seen); }
int Controller::PreviousProgressionUnlockedLevel() const {
    return StoredInt("PreviousProgressionUnlockedLevel", 0, 0, kMaxStoredAmount);
}
void Controller::SetPreviousProgressionUnlockedLevel(int v) { PlayerPrefs::SetInt("PreviousProgressionUnlockedLevel", v); }
int Controller::IsGameRated() const { return StoredInt("IsGameRated", 0, 0, 1); }
void Controller::SetIsGameRated(int v) { PlayerPrefs::SetInt("IsGameRated", v); }
std::string Controller::GetCash() const { return GetArrangeAmount(std::to_string(Cash())); }
std::string Controller::GetGold() const { return GetArrangeAmount(std::to_string(Gold())); }

// Energy packs and ids out of range have no counter and give an empty key, which GetAdCounter
// reads as 0 and SetAdCounter ignores. The range test relies on Energy_1 to Energy_4 being
// consecutive. The other keys contain the pack's name, so renaming a pack loses its stored count.
std::string Controller::AdCounterKey(PackType type) {
    const int id = static_cast<int>(type);
    const bool energy = id >= static_cast<int>(PackType::Energy_1) && id <= static_cast<int>(PackType::Energy_4);
    if (id < 0 || id >= kPackTypeCount || energy) return {};
    return PackTypeName(id) + "_AdCounter";
}

int Controller::GetAdCounter(PackType type) const {
    const std::string key = AdCounterKey(type);
    return key.empty() ? 0 : StoredInt(key, 0, 0, kMaxStoredAmount);
}

void Controller::SetAdCounter(PackType type, int val) {
    const std::string key = AdCounterKey(type);
    if (!key.empty()) PlayerPrefs::SetInt(key, val);
}

// Groups only the leading run of digits and keeps an optional sign and any tail as they are:
// "-1234.5" becomes "-1,234.5".
std::string Controller::GetArrangeAmount(std::string_view amount) {
    std::size_t start = 0;
    if (start < amount.size() && (amount[start] == '-' || amount[start] == '+')) ++start;
    std::size_t end = start;
    while (end < amount.size() && std::isdigit(static_cast<unsigned char>(amount[end]))) ++end;
    const std::string_view digits = amount.substr(start, end - start);
    std::string out(amount.substr(0, start));
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when the count of digits from it to the end is a multiple of
        // 3. For "1234567" that holds at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; i
        // > 0 prevents a leading comma in "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    out += amount.substr(end);
    return out;
}

// SetQuality, SetMusic and SetSoundEffect only store their values; this call hands them to the
// engine and the sound object. Quality is applied even when there is no sound object.
void Controller::SetSettings() {
    QualitySettings::SetQualityLevel(Quality());
    if (SoundSettings* s = sound.get()) {
        s->SetMusic(Music());
        s->SetSoundEffect(SoundEffect());
    }
}

void Controller::UnlockLevels() {
    for (Environment& e : data.Environments) e.SetIsUnlocked(true);
    for (Card& c : data.Cards) c.SetIsUnlocked(true);
    ShowDialog("Congratulation !", "You have successfully Unlocked All Game Level", "CLAIM");
}

void Controller::UnlockGuns() {
    for (Weapon& w : data.Weapons) w.SetIsPurchased(true);
    SetProgression(7);
    PlayerPrefs::SetInt("AllGunsUnlockPurchased", 1);
}

void Controller::OnRemoveAds() {
    RewardedVideo(
        [](bool paid) {
            // The lambda captures nothing and looks the controller up when the result comes, since
            // it may be gone by then. An unpaid video leaves the counter alone.
            Controller* self = Controller::Instance();
            if (!paid || !self) return;
            int target = 0;
            for (const Pack& p : self->data.Packs) {
                if (p.Type() == PackType::RemoveAds) {
                    // For this pack, Price is the number of videos to watch; the first RemoveAds
                    // pack in the list decides.
                    target = static_cast<int>(p.Price);
                    break;
                }
            }
            int counter = self->GetAdCounter(PackType::RemoveAds) + 1;
            self->SetAdCounter(PackType::RemoveAds, counter);
            // With a Price of 5 and 2 videos counted, the next one stores 3, announces 2 more and
            // shows "3/5". The fifth sets the flag and clears the counter, so the progress then
            // reads "0/5".
            if (counter < target) {
                self->ShowDialog("Congratulation !",
                                 "You just need to watch " + std::to_string(target - counter) + " more Ads to Remove Ads",
                                 "CLAIM");
            } else {
                self->SetIsRemoveAds(true);
                self->ShowDialog("Congratulation !", "You will not be disturbed with Ads now", "CLAIM");
                counter = 0;
                self->SetAdCounter(PackType::RemoveAds, 0);
            }
            if (DialogService* d = self->dialogs.get()) d->ShowRemoveAdsProgress(std::to_string(counter) + "/" + std::to_string(target));
        },
        "RemoveAds");
    // Sent for each request, whatever becomes of the video.
    DesignEvent("RemoveAds");
}

void Controller::ShowDialog(const std::string& title, const std::string& msg, const std::string& buttonTitle,
                            std::function<void(bool)> buttonCall, bool showCoinsIcon) const {
    // Without a dialog service the message is dropped and buttonCall is not run.
    if (DialogService* d = dialogs.get()) d->ShowDialog(title, msg, buttonTitle, std::move(buttonCall), showCoinsIcon);
}

void Controller::RewardedVideo(std::function<void(bool)> callback, const std::string& placement) {
    // Stored before the ad is shown, so ActionVideo finds it even if the result arrives during
    // ShowRewardedAd. There is room for one callback, so a new request replaces the one before.
    customActionVideo = std::move(callback);
    RewardedVideoService* service = rewardedVideos.get();
    if (!service) return;
    SetRewardedAdPlacement(placement);
    service->ShowRewardedAd();
}

// Finishes what RewardedVideo began. Xps is read after the callback has run, so points granted
// there are kept, and storing the sum through SetXps lets the bonus raise the rank.
void Controller::ActionVideo(bool value) {
    // The caller's reward comes first; a fault in it must not cost the player the bonus, and
    // nothing here may escape into the ad network's callback.
    if (customActionVideo) {
        try {
            customActionVideo(value);
        } catch (const std::exception& e) {
            Log::Error(std::string("rewarded video callback failed: ") + e.what());
        } catch (...) {
            Log::Error("rewarded video callback failed");
        }
    }
    try {
        if (value) SetXps(Xps() + Random::Range(30, 65));
        VideoEvent(value ? "Completed" : "Failed");
    } catch (const std::exception& e) {
        Log::Error(e.what());
    } catch (...) {
        Log::Error("rewarded video bonus failed");
    }
}

// Analytics and remote settings ------------------------------------------------------------

namespace {

// Null when no platform exists; the callers test for that and skip their work, so the game runs on
// without analytics.
Platform* Services() { return Platform::Exists() ? &Platform::Current() : nullptr; }

// Continuations touch the controller and GlobalConstant, so they must run in the frame loop.
// The stand-ins already answer there; an SDK binding that answers on its own thread is
// sent over rather than trusted.
template <typename... A> std::function<void(A...)> OnMainThread(std::function<void(A...)> fn) {
    return [fn = std::move(fn)](A... args) {
        if (MainThread::IsMainThread()) {
            fn(args...);
            return;
        }
        // The arguments are captured by value because the posted call can run after the service's
        // own callback has returned and its arguments are gone.
        MainThread::Post([fn, args...] { fn(args...); });
    };
}

// Gives the time in UTC, hence the Z. gmtime_r fills the local tm instead of a shared one, so
// calls on several threads do not disturb each other.
std::string CalendarText(std::chrono::system_clock::time_point t) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// The low 32 bits of a remote whole number, as two's complement.
int Low32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v))); }

// Mode 0 and level 4 give "Mode_0_Level_4"; CustomEvent sends the same two parts separately to the
// progression service, so both spellings must stay in step.
std::string ProgressionName(const Controller& c) {
    return "Mode_" + std::to_string(c.SelectedMode) + "_Level_" + std::to_string(c.SelectedLevel());
}

} // namespace

// Starts the chain. The check may answer later, so its continuation asks for the Instance again
// instead of holding a pointer. Any status other than Available leaves the event log unstarted.
void Controller::StartServices() {
    Platform* p = Services();
    if (!p) return;
    p->dependencies().CheckAndFixDependenciesAsync(OnMainThread(std::function<void(DependencyStatus)>(
        [](DependencyStatus status) {
            Controller* self = Instance();
            if (!self) return;
            self->dependencyStatus = status;
            if (status == DependencyStatus::Available) {
                self->InitializeEventLog();
            } else {
                Log::Error("Could not resolve all dependencies: " + std::string(DependencyStatusName(status)));
            }
        })));
    // The other two services are ready from creation; nothing waits for the check.
    if (!p->designEvents().IsInitialized()) Log::Warning("design-event service not initialised");
    if (!p->progression().IsInitialized()) Log::Warning("progression service not initialised");
}

void Controller::InitializeEventLog() {
    Platform* p = Services();
    // Once the service is up, a second call does nothing; after a refusal the flag is still false,
    // so a later call tries again.
    if (!p || eventLogReady_) return;
    EventLogService& log = p->eventLog();
    if (!log.Initialize()) {
        Log::Error("event-log service refused to start");
        return;
    }
    // Collection stays off until the player has accepted the privacy policy.
    log.SetAnalyticsCollectionEnabled(false);
    // Must be set before EnableDataCollection, which returns at once while it is false. For a
    // player who agreed earlier, collection then begins during start-up.
    eventLogReady_ = true;
    EnableDataCollection();

    std::map<std::string, ConfigDefault> defaults{
        {"AdsON", GlobalConstant::kAdsON},
        {"isMediation", GlobalConstant::kIsMediation},
        {"isMediationBanner", GlobalConstant::kIsMediationBanner},
        {"isAlternateLevelAd", GlobalConstant::kIsAlternateLevelAd},
        {"adAfterLevel", std::int64_t{GlobalConstant::kAdAfterLevel}},
        {"reviewAfterLevel", std::int64_t{GlobalConstant::kReviewAfterLevel}},
    };
    // The fetch starts from this continuation, so it waits for the defaults to be answered. Their
    // outcome is ignored, and the fetch follows either way.
    p->remoteConfig().SetDefaultsAsync(std::move(defaults),
                                       OnMainThread(std::function<void(TaskOutcome)>([](TaskOutcome) { FetchDataAsync(); })));
}

// May be called repeatedly: it does its work once the event log is up and consent is given, and
// collecting_ then blocks a repeat. A call without consent changes nothing, so another is needed
// after the player agrees.
void Controller::EnableDataCollection() {
    Platform* p = Services();
    if (!p || !eventLogReady_ || collecting_) return;
    if (!HasConsent()) {
        Log::Info("Data collection waits for the player's consent.");
        return;
    }
    EventLogService& log = p->eventLog();
    Log::Info("Enabling data collection.");
    // Collection goes on before the user property and the first event, because InitializeEventLog
    // had switched it off. Setting collecting_ then opens the event log to SendDesign, LogEvent
    // and CustomEvent.
    log.SetAnalyticsCollectionEnabled(true);
    collecting_ = true;
    Log::Info("Set user properties.");
    log.SetUserProperty("sign_up_method", "Google");
    log.LogEvent(p->reachability().IsReachable() ? "Internet_Available" : "Internet_Notavailable");
}

void Controller::FetchDataAsync() {
    Platform* p = Services();
    if (!p) return;
    // The fetch's own status lines are detail: the remote service says in one line what happened.
    Log::Debug("Fetching data...");
    p->remoteConfig().FetchAsync(std::chrono::seconds(0), OnMainThread(std::function<void(TaskOutcome)>([](TaskOutcome outcome) {
                                     if (Controller* self = Instance()) self->FetchComplete(outcome);
                                 })));
}

// The outcome is only logged. The next step depends on the service's lastFetchStatus, and only
// Success leads to activation; otherwise GlobalConstant keeps the values it has.
void Controller::FetchComplete(TaskOutcome outcome) {
    switch (outcome) {
    case TaskOutcome::Canceled:
        Log::Debug("Fetch canceled.");
        break;
    case TaskOutcome::Faulted:
        Log::Debug("Fetch encountered an error.");
        break;
    case TaskOutcome::Completed:
        Log::Debug("Fetch completed successfully!");
        break;
    }
    Platform* p = Services();
    if (!p) return;
    const ConfigInfo info = p->remoteConfig().Info();
    switch (info.lastFetchStatus) {
    case LastFetchStatus::Success:
        p->remoteConfig().ActivateAsync(OnMainThread(std::function<void(TaskOutcome, bool)>([](TaskOutcome, bool) {
            Platform* q = Services();
            // Checked again because activation may answer after the platform or the controller has
            // gone. Copying from here means the values are read after activation has answered, not
            // straight after the fetch.
            if (!q || !Instance()) return;
            Log::Info("Remote data loaded and ready (last fetch time " + CalendarText(q->remoteConfig().Info().fetchTime) + ").");
            CopyRemoteValues();
        })));
        break;
    case LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == FetchFailureReason::Throttled)
            Log::Debug("Fetch throttled until " + CalendarText(info.throttledEndTime));
        else
            Log::Debug("Fetch failed for unknown reason");
        break;
    case LastFetchStatus::Pending:
        Log::Debug("Latest Fetch call still pending.");
        break;
    case LastFetchStatus::NoFetchYet:
        break;
    }
}

// The keys must match those of the defaults in InitializeEventLog, so a new setting needs an entry
// in both places. Whole numbers are narrowed by Low32: 4294967298 becomes 2.
void Controller::CopyRemoteValues() {
    Platform* p = Services();
    if (!p) return;
    const RemoteConfigService& rc = p->remoteConfig();
    Log::Info("Current Data:");
    GlobalConstant::AdsON = rc.GetValue("AdsON").BooleanValue();
    GlobalConstant::isMediation = rc.GetValue("isMediation").BooleanValue();
    GlobalConstant::isMediationBanner = rc.GetValue("isMediationBanner").BooleanValue();
    GlobalConstant::isAlternateLevelAd = rc.GetValue("isAlternateLevelAd").BooleanValue();
    GlobalConstant::adAfterLevel = Low32(rc.GetValue("adAfterLevel").LongValue());
    GlobalConstant::reviewAfterLevel = Low32(rc.GetValue("reviewAfterLevel").LongValue());
    auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
    Log::Info("AdsON: " + flag(GlobalConstant::AdsON));
    Log::Info("isMediation: " + flag(GlobalConstant::isMediation));
    Log::Info("isMediationBanner: " + flag(GlobalConstant::isMediationBanner));
    Log::Info("isAlternateLevelAd: " + flag(GlobalConstant::isAlternateLevelAd));
    Log::Info("adAfterLevel: " + std::to_string(GlobalConstant::adAfterLevel));
    Log::Info("reviewAfterLevel: " + std::to_string(GlobalConstant::reviewAfterLevel));
}

// Common gate for the Screen_, Tutorial and Video_ events. Consent is enough for the design-event
// service; the event log, and the log line with it, also needs collecting_.
void Controller::SendDesign(const std::string& name, bool logLine) const {
    Platform* p = Services();
    if (!p || !HasConsent()) return;
    p->designEvents().NewDesignEvent(name);
    if (!collecting_) return;
    p->eventLog().LogEvent(name);
    if (logLine) Log::Info("Event :" + name);
}

void Controller::DesignEvent(const std::string& message) const { SendDesign("Screen_" + message, true); }

void Controller::DesignEvent(const std::string& message, bool pass) const {
    // At Level 0 to 3 the event is dropped unless pass is true; from 4 on it goes to SendDesign
    // either way.
    if (Level() > 3 || pass) SendDesign("Screen_" + message, false);
}

void Controller::TutorialEvent(const std::string& message) const {
    SendDesign("Tutorial" + message, false);
    // Written outside SendDesign's checks, so the tutorial can be followed in the log even without
    // consent or a platform.
    Log::Info("Flow :" + message);
}

void Controller::VideoEvent(const std::string& message) const { SendDesign("Video_" + message, true); }

void Controller::AdEvent(AdEventAction action, AdEventType type, const std::string& network, const std::string& placement) const {
    // Ad events go to the design-event service alone, so collecting_ plays no part here.
    if (Platform* p = Services(); p && HasConsent()) p->designEvents().NewAdEvent(action, type, network, placement);
}

void Controller::LogEvent(const std::string& name, const AnalyticsParameters& parameters) const {
    Platform* p = Services();
    if (!p || !HasConsent() || !collecting_) return;
    p->eventLog().LogEvent(name, parameters);
}

void Controller::CustomEvent(int progressionID) const {
    const std::string name = ProgressionName(*this);
    // Ids other than start and completed count as failed everywhere, as the event-log
    // name does, so the three services never disagree about one event.
    const int id = (progressionID == 1 || progressionID == 2) ? progressionID : 3;
    if (Platform* p = Services(); p && HasConsent()) {
        p->designEvents().NewProgressionEvent(static_cast<ProgressionStatus>(id), name);
        p->progression().ProgressionEvent(static_cast<ProgressionType>(id), "Mode_" + std::to_string(SelectedMode),
                                          "Level_" + std::to_string(SelectedLevel()));
        // Mode 0, level 4 and id 2 give "Mode_0_Level_4Completed", with no separator before the
        // suffix. An id such as 0 or 7 has become 3 above and ends in "Failed".
        if (collecting_) p->eventLog().LogEvent(name + (id == 1 ? "Start" : id == 2 ? "Completed" : "Failed"));
    }
    Log::Info("Flow :" + name);
}

} // namespace qm
