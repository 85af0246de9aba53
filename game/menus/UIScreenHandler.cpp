/*
 * Runs the menu: it switches screens, answers the buttons and shows wallet, upgrades and settings.
 * The values live in Controller; a handler changes them there and then redraws the widgets from
 * what Controller returns. SetScreen is the path for a change of screen and keeps the current and
 * previous type, on which the back key depends. Opening registers the instance and must finish
 * before the back key works. Rewarded videos answer later through callbacks that hold a Ref to the
 * menu and cope with its absence. Fades and bar fills run as sequences, one per target.
 */
#include "UIScreenHandler.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include <engine/anim/Animator.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/render/Camera.h>
#include <engine/render/QualitySettings.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/ScrollRect.h>
#include <engine/ui/Text.h>
#include <game/ads/AdService.h>
#include <game/data/Controller.h>
#include <game/mission/Loading.h>
#include <game/mission/SceneHandler.h>
#include <game/player/ViewPalette.h>
#include <game/rewards/UICharacters.h>
#include <platform/AppSettings.h>
#include <platform/Platform.h>
#include <platform/device/QuitRequest.h>
#include <platform/device/UrlOpener.h>

#include "DialogBox.h"
#include "MissionUI.h"
#include "PowerUpEffect.h"

namespace qm {

namespace {

// Holds a Ref instead of a raw pointer, so callers of Instance() test for null and cope when the
// menu is gone.
Ref<UIScreenHandler>& InstanceRef() {
    static Ref<UIScreenHandler> instance;
    return instance;
}

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

SoundController* Sound() { return SoundController::Instance(); }

// A float in its shortest decimal form: 5 for 5.0, 2.5 for 2.5.
std::string Shortest(float v) {
    // to_chars writes no terminating zero, so the string is built from the range up to r.ptr.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// At least two digits ("02"), as every count label of the game prints.
std::string TwoDigits(int v) {
    // Two is a minimum width: 7 gives "07", while 120 stays "120".
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

void Label(Text* t, const char* word, const Color& c) {
    if (!t) return;
    t->SetText(word);
    t->SetColor(c);
}

} // namespace

UIScreenHandler* UIScreenHandler::Instance() { return InstanceRef().get(); }

// False until Opening has run past its delay, and again while the menu is disabled or destroyed.
bool UIScreenHandler::TakesInput() {
    const UIScreenHandler* h = Instance();
    return h && h->ready_ && h->isActiveAndEnabled();
}

std::string UIScreenHandler::ScreenTypeName(ScreenType type) {
    switch (type) {
    case ScreenType::Main: return "Main";
    case ScreenType::Mode: return "Mode";
    case ScreenType::Store: return "Store";
    case ScreenType::Weapon: return "Weapon";
    case ScreenType::Exit: return "Exit";
    case ScreenType::Settings: return "Settings";
    case ScreenType::Loading: return "Loading";
    case ScreenType::Level: return "Level";
    case ScreenType::WeaponStore: return "WeaponStore";
    }
    // Reached by a value that has no case above; its number keeps the reported event distinct.
    return std::to_string(static_cast<int>(type));
}

// Only one step is remembered, because SetScreen overwrites the previous type on each change.
// Going from Mode to Store and back lands on Mode, and the next back goes to Main, not to Store
// again.
UIScreenHandler::ScreenType UIScreenHandler::BackTarget(ScreenType current, ScreenType prev) {
    switch (current) {
    case ScreenType::Main: return ScreenType::Exit;
    case ScreenType::Level: return ScreenType::Mode;
    case ScreenType::Store:
    case ScreenType::Loading: return prev;
    default: return ScreenType::Main; // Mode, Weapon, Exit, Settings, WeaponStore and 4
    }
}

bool UIScreenHandler::BannerShownOn(ScreenType type) {
    return type == ScreenType::Main || type == ScreenType::Loading || type == ScreenType::WeaponStore;
}

// The results are indices into btnImages. SetScreen skips -1, so a screen without a tab leaves the
// last highlighted button as it was.
int UIScreenHandler::TabOf(ScreenType type) {
    switch (type) {
    case ScreenType::WeaponStore: return 0;
    case ScreenType::Main: return 1;
    case ScreenType::Store: return 2;
    default: return -1;
    }
}

// Lifecycle --------------------------------------------------------------------------------

void UIScreenHandler::Awake() {
    // A canvas assigned beforehand is kept; the component on this object is the fallback.
    if (!myCanvas) myCanvas = GetComponent<Canvas>();
    Bind("TweenStart", [this] { TweenStart(); });
}

void UIScreenHandler::Start() { StartSequence(Opening()); }

void UIScreenHandler::OnDestroy() {
    // Cleared only while it still points here, so that destroying an old menu does not unregister
    // one that has since taken its place.
    if (InstanceRef().get() == this) InstanceRef().reset();
    ready_ = false;
}

// Registers the menu first, so that code run by the later steps can find it through Instance().
// Wallet, settings and mode row are filled before the wait, the main screen comes after it.
Sequence UIScreenHandler::Opening() {
    InstanceRef() = Ref<UIScreenHandler>(this);
    for (int i = 1; i <= 4; ++i) UpdateEeconomy(i);
    OnSettingStart();
    SetMode();
    co_await Wait(kOpeningDelay);

    SetScreen(ScreenType::Main);
    // The daily reward panel shows itself here when a reward is due (daily reward's part).
    Show(blocker, false);
    Controller* c = Controller::Instance();
    if (c && c->UnlockDinoMode() == 1) Show(DinoUnlock, false);
    SetDamageAndZoomUpgrade();
    if (c) {
        const int card = c->getCurrentLevel().Card;
        // The card number of the current level is the index of its animal; a number outside the
        // list hides them all.
        for (std::size_t i = 0; i < Animals.size(); ++i) Show(Animals[i], static_cast<int>(i) == card);
    }
    if (ScrollRect* s = scrollBar.get()) {
        const int selected = c ? c->SelectedLevel() : 0;
        // The position is the selected level's share of the path, so a level halfway along gives
        // 0.5. Both scroll directions are then switched off, which leaves the path at that place.
        s->SetVerticalNormalizedPosition(static_cast<float>(selected) / static_cast<float>(kPathLevels));
        s->horizontal = false;
        s->vertical = false;
    }
    // From here on Update listens to the back key and TakesInput can return true.
    ready_ = true;
    Log::Info("menu ready");
}

void UIScreenHandler::Update() {
    if (!ready_ || !Input::Exists() || !Input::GetButtonDown("Back")) return;
    // The back key closes an open box first; while a load is under way it does nothing.
    for (const Ref<DialogBox>& box : {NotEnoughCash, GetDialogBox}) {
        if (DialogBox* b = box.get(); b && b->IsOpen()) {
            b->OnButtonCall(false);
            return;
        }
    }
    if (currentScreen == ScreenType::Loading) return;
    // Between the tap on the loading button and the loading screen, currentScreen is still the old
    // one, so it is the blocker that stops the back key during that wait.
    if (GameObject* b = blocker.get(); b && b->activeInHierarchy()) return;
    OnBackButton();
}

// Screens ----------------------------------------------------------------------------------

void UIScreenHandler::SetScreen(ScreenType type) {
    // Asking for the current screen does nothing: no new fade, no event, and prevScreen stays.
    // Code that needs the screen rebuilt has to switch its root off and on itself.
    if (type == currentScreen) return;
    prevScreen = currentScreen;
    currentScreen = type;
    // One pass both opens the new root and closes those still active. Roots that are already
    // hidden are skipped and get no fade.
    for (Screen& s : Screens) {
        GameObject* root = s._Object.get();
        if (!root) continue;
        if (s.Type == type) {
            currentObject = s._Object;
            Show(Rank, s.HasRankInfobar);
            Show(backBtn, !s.HasRankInfobar);
            Show(topBar, s.HasTopbar);
            Show(tabBar, s.HasTabbar);
            if (CanvasGroup* g = root->GetComponent<CanvasGroup>()) {
                // Set back to true because leaving the screen earlier turned both off.
                g->interactable = g->blocksRaycasts = true;
                SetAlpha(g, 1.f);
            }
            if (s.activeSound)
                if (SoundController* snd = Sound()) snd->PlaySound(s.activeSound);
            // The loading component on this root stays off until EnvironmentLoaded.
            if (Loading* l = root->GetComponent<Loading>()) l->SetEnabled(false);
            // Kept for TweenStart, which plays it when called.
            clip = s.elementSound;
            root->SetActive(true);
        } else if (root->activeInHierarchy()) {
            // With a group the root stays active during the fade, and FadeGroup switches it off at
            // the end. Without one there is nothing to fade, so the root goes at once.
            if (CanvasGroup* g = root->GetComponent<CanvasGroup>()) {
                g->interactable = g->blocksRaycasts = false; // a screen on its way out takes no taps
                SetAlpha(g, 0.f);
            } else {
                root->SetActive(false);
            }
            // Leaving the weapon inventory hides its rifle (the inventory's part); leaving the
            // level list hides its 3D animal.
            if (root->GetComponent<MissionUI>()) {
                if (UICharacters* viewer = UICharacters::Instance()) viewer->OnCurrent(false);
            }
        }
    }
    if (const int tab = TabOf(type); tab >= 0) changeMainMenuBtnSprites(tab);
    ShowRemoveAdsOffer();
    UpdateBanner(type);
    if (Controller* c = Controller::Instance()) c->DesignEvent(ScreenTypeName(type));
}

// Shows the video counter against the pack's price: a counter of 2 and a price of 5.0 read "2/5".
// If the list has no such pack, the price stays 0. The buttons hide once the ads are removed.
void UIScreenHandler::ShowRemoveAdsOffer() {
    Controller* c = Controller::Instance();
    if (!c) return;
    float price = 0.f;
    for (const Pack& p : c->Packs()) {
        if (p.ID == static_cast<int>(PackType::RemoveAds)) {
            price = p.Price;
            break;
        }
    }
    ShowRemoveAdsProgress(std::to_string(c->GetAdCounter(PackType::RemoveAds)) + "/" + Shortest(price));
    const bool offered = !c->IsRemoveAds();
    for (const Ref<GameObject>& o : RemoveAdsBtns) Show(o, offered);
}

void UIScreenHandler::ShowRemoveAdsProgress(const std::string& progress) {
    for (const Ref<Text>& t : RemoveAdsVideosText)
        if (Text* text = t.get()) text->SetText(progress);
}

void UIScreenHandler::UpdateBanner(ScreenType type) {
    if (!BannerShownOn(type)) {
        AdService::HideBanner();
        return;
    }
    // The menu's banner is reported as the menu's, even straight after a mission's.
    if (Controller* c = Controller::Instance()) c->SetBannerAdPlacement("MainMenuBanner");
    AdService::ShowBanner(AdPositionCode::BottomRight);
}

void UIScreenHandler::OnBackButton() {
    ClickSound(2);
    SetScreen(BackTarget(currentScreen, prevScreen));
}

void UIScreenHandler::OnPlayButton() {
    ClickSound(1);
    // Set here as well as in SetScreen, which returns early when the main screen is already up.
    changeMainMenuBtnSprites(1);
    SetScreen(ScreenType::Main);
}

// Also the way on from a tapped level card, which stores its level before calling this. The ad
// placement is set before the screen changes.
void UIScreenHandler::OnWeaponButton() {
    if (Controller* c = Controller::Instance()) c->SetInterstitialAdPlacement("WeaponStoreButton");
    ClickSound(0);
    changeMainMenuBtnSprites(0);
    SetScreen(ScreenType::WeaponStore);
}

void UIScreenHandler::OnStoreButton() {
    if (Controller* c = Controller::Instance()) c->SetInterstitialAdPlacement("StoreButton");
    ClickSound(0);
    changeMainMenuBtnSprites(2);
    SetScreen(ScreenType::Store);
}

void UIScreenHandler::OnSettingsButton() {
    ClickSound(0);
    if (Controller* c = Controller::Instance()) c->SetInterstitialAdPlacement("SettingsButton");
    SetScreen(ScreenType::Settings);
}

void UIScreenHandler::OnLevelButton() {
    ClickSound(1);
    Show(InterstetialAd, true);
    SetScreen(ScreenType::Level);
}

void UIScreenHandler::OnExitButton() {
    ClickSound(0);
    SetScreen(ScreenType::Exit);
}

void UIScreenHandler::OnExitButtonYes() {
    if (Platform::Exists()) Platform::Current().quit().Quit(0);
}

void UIScreenHandler::OnLoadingButton() {
    ClickSound(1);
    // Raised before the wait, so the back key is held off until HandOver lowers it again.
    Show(blocker, true);
    StartSequence(HandOver());
}

// The order matters: SetScreen makes the loading root the current object and turns its Loading
// component off, and EnvironmentLoaded later turns on the component of that same root. The lambda
// holds a Ref, because the level may finish loading after this menu is gone.
Sequence UIScreenHandler::HandOver() {
    co_await Wait(kHandOverDelay);
    SetScreen(ScreenType::Loading);
    if (SceneHandler* h = SceneHandler::Instance()) {
        Ref<UIScreenHandler> self(this);
        levelLoaded_ = h->OnLoadLevel.Subscribe([self] {
            if (UIScreenHandler* u = self.get()) u->EnvironmentLoaded();
        });
    }
    Show(blocker, false);
}

// If another screen has become current meanwhile, its root normally has no Loading component and
// nothing happens.
void UIScreenHandler::EnvironmentLoaded() {
    GameObject* root = currentObject.get();
    if (Loading* l = root ? root->GetComponent<Loading>() : nullptr) l->SetEnabled(true);
}

// With three buttons and 2 selected, button 2 takes selectedSprites[2], while 0 and 1 take their
// own entries of notSelectedSprites. An index past the end of a list leaves that button's picture
// alone.
void UIScreenHandler::changeMainMenuBtnSprites(int selected) {
    for (std::size_t i = 0; i < btnImages.size(); ++i) {
        Image* img = btnImages[i].get();
        if (!img) continue;
        const bool on = static_cast<int>(i) == selected;
        const auto& list = on ? selectedSprites : notSelectedSprites;
        const std::size_t at = on ? static_cast<std::size_t>(selected) : i;
        if (at < list.size()) img->SetSprite(list[at]);
    }
}

// Modes ------------------------------------------------------------------------------------

void UIScreenHandler::OnModeClick(int id) {
    Controller* c = Controller::Instance();
    if (!c) return;
    // The mode is stored first, so the unlocked level read next and the redraw in SetMode both see
    // the new mode. The selection then moves to the highest open level.
    c->SelectedMode = id;
    c->SetSelectedLevel(c->UnlockLevel());
    SetMode();
    OnLevelButton();
}

void UIScreenHandler::SetMode() {
    Controller* c = Controller::Instance();
    if (!c) return;
    for (std::size_t i = 0; i < Modes.size(); ++i) {
        GameObject* m = Modes[i].get();
        if (!m) continue;
        const bool selected = static_cast<int>(i) == c->SelectedMode;
        // The first child of each mode button is its highlight.
        if (Transform* highlight = m->transform().GetChild(0)) highlight->gameObject().SetActive(selected);
        const float s = selected ? 0.9f : 0.8f;
        m->transform().SetLocalScale({s, s, s});
    }
    if (RectTransform* row = ViewContainer.get()) {
        const int level = c->SelectedLevel();
        // Levels 0 to 2 leave the row at its start; from there each level moves it one card to the
        // left, so level 5 gives three spacings.
        const float x = level >= 2 ? -kCardSpacing * static_cast<float>(level - 2) : 0.f;
        row->SetAnchoredPosition({x, 0.f});
    }
}

// Upgrades and offers ----------------------------------------------------------------------

void UIScreenHandler::SetDamageAndZoomUpgrade() {
    Controller* c = Controller::Instance();
    if (!c) return;
    // The steps 200 and 150 must match those in KindOf: these set the price shown, those the price
    // taken.
    ShowUpgrade(c->Damagelvl(), 200, DamageWatchAd.get(), DamageReqCoins.get(), DamageNextLvl.get(), DamagefillBar.get());
    ShowUpgrade(c->Zoomlvl(), 150, ZoomWatchAd.get(), ZoomReqCoins.get(), ZoomNextLvl.get(), ZoomfillBar.get());
}

// The price grows with the level: damage at level 3 costs 3 * 200 = 600. The button and the video
// exclude each other, so exactly one of the two is offered when both widgets exist.
void UIScreenHandler::ShowUpgrade(int level, int step, GameObject* watchAd, Text* price, Text* levelText, Image* bar) {
    const int cost = level * step;
    if (levelText) levelText->SetText("LVL." + std::to_string(level));
    if (price) price->SetText(std::to_string(cost));
    if (bar) bar->SetFillAmount(static_cast<float>(level) / static_cast<float>(kPathLevels));
    // The gold button is offered only while gold covers the price; otherwise the video is.
    const Controller* c = Controller::Instance();
    // Gold equal to the price is enough: 600 against 600 still shows the gold button. Without a
    // Controller it counts as covered.
    const bool short_ = c && c->Gold() < cost;
    if (watchAd) watchAd->SetActive(short_);
    // The gold button is the parent of the price text, so it is reached through the text.
    if (price)
        if (Transform* pay = price->transform().parent()) pay->gameObject().SetActive(!short_);
}

void UIScreenHandler::PlayPowerUp(GameObject* at) {
    PowerUpEffect* fx = UiPowerUpEffect.get();
    if (!fx || !at) return;
    auto* rt = at->GetComponent<RectTransform>();
    if (!rt) return;
    const Rect r = rt->rect();
    // The middle of the rectangle in its own coordinates, carried to the canvas. The third
    // component of 1 makes the matrix apply its translation too. A rectangle from x -50 with width
    // 100 has its middle at 0, wherever its pivot was put.
    const glm::vec3 centre = rt->localToCanvas() * glm::vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 1.f);
    fx->PlayAt({centre.x, centre.y});
}

namespace {

// One of the two global upgrades: its profile level and its price per level.
struct UpgradeKind {
    // Member pointers let Upgrade run the same steps for damage and zoom.
    int (Controller::*level)() const;
    void (Controller::*setLevel)(int);
    int step;
    const char* placement;
    // The widget over which the burst plays, named by member so that it can be looked up in
    // whichever menu is alive.
    Ref<GameObject> UIScreenHandler::*burstAt;
};
// Both entries have static storage. That is needed because the video callback in Upgrade keeps a
// reference to one of them and runs after Upgrade may have returned.
const UpgradeKind& KindOf(bool damage) {
    static constexpr UpgradeKind kDamage{&Controller::Damagelvl, &Controller::SetDamagelvl, 200, "OnDamageUpgrade",
                                         &UIScreenHandler::DamageWatchAd};
    static constexpr UpgradeKind kZoom{&Controller::Zoomlvl, &Controller::SetZoomlvl, 150, "OnZoomUpgrade", &UIScreenHandler::ZoomWatchAd};
    return damage ? kDamage : kZoom;
}

// A paid reward still reaches the profile when the menu went while the video played.
void Grant(UIScreenHandler* h, bool cash, int amount) {
    // A living menu goes through AddCash or AddGold, which also redraw the balance; otherwise the
    // amount goes straight to Controller.
    if (h) {
        if (cash) h->AddCash(amount);
        else h->AddGold(amount);
    } else if (Controller* c = Controller::Instance()) {
        if (cash) c->SetCash(c->Cash() + amount);
        else c->SetGold(c->Gold() + amount);
    }
}

} // namespace

// Raises one upgrade by a level, paid with gold at once or with a video later. Paying with gold
// counts on ShowUpgrade, which offers that button only while the gold covers the price.
void UIScreenHandler::Upgrade(bool damage, bool watchAd) {
    const UpgradeKind& kind = KindOf(damage);
    Controller* c = Controller::Instance();
    if (!c) return;
    if (!watchAd) {
        // The price comes from the level before the step up: zoom at level 2 costs 300 and ends at
        // level 3.
        const int level = (c->*kind.level)();
        c->SetGold(c->Gold() - level * kind.step);
        (c->*kind.setLevel)(level + 1);
        SetDamageAndZoomUpgrade();
        PlayPowerUp((this->*kind.burstAt).get());
        UpdateEeconomy(2);
        ClickSound(4);
        return;
    }
    Ref<UIScreenHandler> self(this);
    // Nothing changes unless the video was paid. The level is read when the answer comes, not at
    // the tap, so a change made in between is kept. Without a menu the level still rises; only the
    // redraw, burst and sound are left out.
    c->RewardedVideo(
        [self, &kind](bool paid) {
            Controller* ctl = Controller::Instance();
            if (!paid || !ctl) return;
            (ctl->*kind.setLevel)((ctl->*kind.level)() + 1);
            if (UIScreenHandler* h = self.get()) {
                h->SetDamageAndZoomUpgrade();
                h->PlayPowerUp((h->*kind.burstAt).get());
                h->ClickSound(4);
            }
        },
        kind.placement);
}

void UIScreenHandler::OnClickDamageUpgrade(bool WatchAd) { Upgrade(true, WatchAd); }

void UIScreenHandler::OnClickZoomUpgrade(bool WatchAd) { Upgrade(false, WatchAd); }

// The shared path of the video offers: click, video, then either the reward or the failure event.
// The paid function may get a null menu, so it must test that pointer before use. An empty
// failEvent reports nothing.
void UIScreenHandler::Offer(const std::string& placement, std::string failEvent,
                            std::function<void(UIScreenHandler*, Controller&)> paid) {
    Controller* c = Controller::Instance();
    if (!c) return;
    ClickSound(0);
    Ref<UIScreenHandler> self(this);
    c->RewardedVideo(
        [self, failEvent = std::move(failEvent), paid = std::move(paid)](bool ok) {
            Controller* ctl = Controller::Instance();
            if (!ctl) return;
            if (ok) paid(self.get(), *ctl);
            else if (!failEvent.empty()) ctl->VideoEvent(failEvent);
        },
        placement);
}

void UIScreenHandler::FreeReward(bool cash) {
    // One word builds the placement, the events and the dialog text: "Cash" gives "OnFreeCash",
    // "FreeCash_Fail" and "FreeCash_Success". Renaming it changes the reported names too.
    const std::string what = cash ? "Cash" : "Gold";
    if (Controller* c = Controller::Instance()) c->DesignEvent(cash ? "FreeReward" : "FreeGoldeReward");
    Offer("OnFree" + what, "Free" + what + "_Fail", [cash, what](UIScreenHandler* h, Controller& c) {
        Grant(h, cash, 1000);
        if (h) h->ClickSound(5);
        c.VideoEvent("Free" + what + "_Success");
        c.ShowDialog("Congratulation !", "You Got <color=\"green\">1000</color> " + what, "CLAIM", {}, true);
    });
}

void UIScreenHandler::OnFreeCash() { FreeReward(true); }

void UIScreenHandler::OnFreeGold() { FreeReward(false); }

void UIScreenHandler::OnNotEnoughCashVideo() {
    // The empty event name means that a video not watched to the end goes unreported.
    Offer("NotEnoughCash", "", [](UIScreenHandler* h, Controller&) {
        Grant(h, true, 500);
        if (h) h->ClickSound(5);
    });
}

void UIScreenHandler::OnWatchVideoUnlockNextLevel() {
    Offer("OnWatchVideoUnlockNextLevel", "LevelUnlock_Fail", [](UIScreenHandler* h, Controller& c) {
        // Read before the change, since both the new value and the message come from it. Levels
        // count from 0: with 3 before, place 4 opens and the dialog names it as number 5.
        const int before = c.UnlockLevel();
        c.SetLevel(c.Level() + 1);
        c.SetUnlockLevel(before + 1);
        if (h) {
            h->ClickSound(1);
            h->SetScreen(ScreenType::Level);
            // The cards rebuild on their next enable.
            for (const Screen& s : h->Screens) {
                // SetScreen does nothing when the level list is already showing, so the root is
                // switched off and on here. That enables the cards again, and each one then runs
                // Refresh.
                if (s.Type != ScreenType::Level) continue;
                if (GameObject* root = s._Object.get()) {
                    root->SetActive(false);
                    root->SetActive(true);
                }
            }
        }
        c.VideoEvent("LevelUnlock_Success");
        c.ShowDialog("Congratulation !", "Level Number <color=\"green\">" + std::to_string(before + 2) + "</color> Is Unlocked",
                     "CONTINUE", {}, false);
    });
}

void UIScreenHandler::OnWatchVideoUnlockDinoMode(GameObject* obj) {
    // A Ref, because the lock object may be destroyed before the video ends.
    Ref<GameObject> lock(obj);
    Offer("OnWatchVideoUnlockDinoMode", "DinoModeUnlock_Fail", [lock](UIScreenHandler* h, Controller& c) {
        if (h) h->ClickSound(1);
        c.SetUnlockDinoMode(1);
        Show(lock, false);
        c.VideoEvent("DinoModeUnlock_Success");
        c.ShowDialog("Congratulation !", "Dinosaur Mode Is Unlocked", "CONTINUE", {}, false);
    });
}

// Settings ---------------------------------------------------------------------------------

namespace {

// A sound switch: inverted and stored when pressed, handed to the player, shown on its label.
void Switch(bool pressed, bool (Controller::*get)() const, void (Controller::*set)(bool), void (SoundController::*apply)(bool),
            Text* label) {
    // With pressed false nothing is stored and the label is merely redrawn, which is how
    // OnSettingStart uses it.
    Controller* c = Controller::Instance();
    if (!c) return;
    if (pressed) {
        const bool on = !(c->*get)();
        (c->*set)(on);
        if (SoundController* s = Sound()) (s->*apply)(on);
    }
    // Read again from the profile, so the label shows the stored state and not the intended one.
    const bool on = (c->*get)();
    Label(label, on ? "ON" : "OFF", on ? Color::black() : Color::red());
}

} // namespace

void UIScreenHandler::OnSoundButton(bool pressed) {
    Switch(pressed, &Controller::SoundEffect, &Controller::SetSoundEffect, &SoundController::SetSoundEffect, soundText.get());
}

void UIScreenHandler::OnMusicButton(bool pressed) {
    Switch(pressed, &Controller::Music, &Controller::SetMusic, &SoundController::SetMusic, musicText.get());
}

void UIScreenHandler::OnQualityButton(bool pressed) {
    Controller* c = Controller::Instance();
    if (!c) return;
    if (pressed) {
        // The remainder wraps the last level round to 0.
        const int q = (c->Quality() + 1) % QualitySettings::kLevels;
        c->SetQuality(q);
        QualitySettings::SetQualityLevel(q);
    }
    // A stored value outside 0..2 reads as the level the renderer took for it.
    switch (std::clamp(c->Quality(), 0, QualitySettings::kLevels - 1)) {
    case 0: Label(qualityText.get(), "HIGH", Color::black()); break;
    case 1: Label(qualityText.get(), "MEDIUM", Color::blue()); break;
    default: Label(qualityText.get(), "LOW", Color::green()); break;
    }
}

float UIScreenHandler::LookSpeedStep(float current, int step) {
    // A stored speed between two listed ones steps to the nearer neighbour in its direction.
    constexpr float kNear = 1e-3f;
    // The list must be in ascending order, as both searches below are binary.
    const float* first = std::begin(kLookSpeeds);
    const float* last = std::end(kLookSpeeds) - 1;
    if (step > 0) {
        // The small margin keeps a stored value with a rounding error from finding itself. If 1
        // and 1.5 were neighbours in the list, 1.2 would go up to 1.5 and 1 would too. Past the
        // end the last entry is returned.
        const float* up = std::upper_bound(first, last + 1, current + kNear);
        return up > last ? *last : *up;
    }
    if (step < 0) {
        // Finds the first entry not below the current speed; the one before it is the next slower.
        // A speed above the whole list gives the last entry, and one at or below the first stays
        // on the first.
        const float* down = std::lower_bound(first, last + 1, current - kNear);
        return down == first ? *first : *(down - 1);
    }
    return current;
}

std::string UIScreenHandler::LookSpeedLabel(float speed) {
    char buf[16];
    // Two decimals guarantee a point, so the removal of zeros stops there and never eats into the
    // whole part: "1.50" becomes "1.5x" and "10.00" becomes "10x".
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(speed));
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s + "x";
}

void UIScreenHandler::OnLookSpeedButton(int step) {
    Controller* c = Controller::Instance();
    if (!c) return;
    // A step of 0 redraws without storing anything.
    if (step != 0) c->SetLookSensitivity(LookSpeedStep(c->LookSensitivity(), step));
    const float now = c->LookSensitivity();
    if (Text* t = lookSpeedText.get()) {
        t->SetText(LookSpeedLabel(now));
        t->SetColor(Color::black());
    }
    // A step that can go no farther fades.
    if (Button* b = lookSlower.get()) b->SetInteractable(LookSpeedStep(now, -1) < now);
    // At the end of the list LookSpeedStep returns the last entry, which is not greater than the
    // current speed, so the button goes off.
    if (Button* b = lookFaster.get()) b->SetInteractable(LookSpeedStep(now, 1) > now);
}

void UIScreenHandler::OnInvertLookButton(bool pressed) {
    Controller* c = Controller::Instance();
    if (!c) return;
    if (pressed) c->SetLookInvert(!c->LookInvert());
    const bool on = c->LookInvert();
    Label(invertText.get(), on ? "ON" : "OFF", on ? Color::blue() : Color::black());
}

// Each call passes false or 0, so the labels are filled from the stored settings without changing
// one.
void UIScreenHandler::OnSettingStart() {
    OnSoundButton(false);
    OnMusicButton(false);
    OnQualityButton(false);
    OnLookSpeedButton(0);
    OnInvertLookButton(false);
    OnPaletteButton(false);
    OnHandButton(false);
}

void UIScreenHandler::OnPaletteButton(bool pressed) {
    Controller* c = Controller::Instance();
    if (!c) return;
    // After the last palette the choice returns to 0.
    if (pressed) c->SetViewPalette((c->ViewPalette() + 1) % Controller::kPaletteCount);
    Label(paletteText.get(), ViewPalette::Get(c->ViewPalette()).name, Color::black());
}

void UIScreenHandler::OnHandButton(bool pressed) {
    Controller* c = Controller::Instance();
    if (!c) return;
    if (pressed) c->SetLeftHandedHud(!c->LeftHandedHud());
    Label(handText.get(), c->LeftHandedHud() ? "LEFT" : "RIGHT", Color::black());
}

void UIScreenHandler::OnRateUsClick() {
    if (Controller* c = Controller::Instance()) c->DesignEvent("RateUs");
    ClickSound(0);
    // Without a platform the tap still sends its event and clicks, but opens nothing.
    if (Platform::Exists()) Platform::Current().urls().OpenURL(Platform::Current().settings().StorePage());
}

void UIScreenHandler::OnMoreGamesButton() {
    if (Controller* c = Controller::Instance()) c->DesignEvent("MoreGames");
    ClickSound(0);
    if (Platform::Exists()) Platform::Current().urls().OpenURL(Platform::Current().settings().makerPageAddress);
}

void UIScreenHandler::OnPrivacyPolicyButton() {
    if (Controller* c = Controller::Instance()) c->DesignEvent("Privacy");
    ClickSound(0);
    if (Platform::Exists()) Platform::Current().urls().OpenURL(Platform::Current().settings().privacyPolicyAddress);
}

// Wallet -----------------------------------------------------------------------------------

void UIScreenHandler::AddCash(int amount) {
    if (Controller* c = Controller::Instance()) c->SetCash(c->Cash() + amount);
    UpdateEeconomy(1);
}

void UIScreenHandler::AddGold(int amount) {
    if (Controller* c = Controller::Instance()) c->SetGold(c->Gold() + amount);
    UpdateEeconomy(2);
}

void UIScreenHandler::AddEnergy(int amount) {
    if (Controller* c = Controller::Instance()) c->SetEnergy(c->Energy() + amount);
    UpdateEeconomy(4);
}

// Spends one unit through AddEnergy, which also redraws the bar. The animator is looked up from
// the bar towards its parents; without one just the animation is missing.
void UIScreenHandler::UseEnergy() {
    if (Image* bar = energyProgress.get())
        if (Animator* a = bar->GetComponentInParent<Animator>()) a->SetTrigger("Use");
    AddEnergy(-1);
}

// Redraws one part of the wallet from the profile: 1 is cash, 2 gold, 3 rank and experience, 4
// energy. Other numbers do nothing. Callers store the new value first, then call this.
void UIScreenHandler::UpdateEeconomy(int index) {
    Controller* c = Controller::Instance();
    if (!c) return;
    switch (index) {
    case 1:
        if (Text* t = cashText.get()) t->SetText(c->GetCash());
        break;
    case 2:
        if (Text* t = goldText.get()) t->SetText(c->GetGold());
        SetDamageAndZoomUpgrade(); // the gold or video choice follows the balance
        break;
    case 3: {
        const int need = c->RequiredXps();
        if (Text* t = rankText.get()) t->SetText(std::to_string(c->Rank()));
        // The test on need avoids a division by zero; 30 of 120 fills a quarter.
        Fill(xpsProgress.get(), need > 0 ? static_cast<float>(c->Xps()) / static_cast<float>(need) : 0.f);
        if (Text* t = xpsText.get()) t->SetText("XPS :" + TwoDigits(c->Xps()) + "/" + TwoDigits(need));
        break;
    }
    case 4:
        // Ten units make a full bar: 4 gives 0.4, and Fill holds anything above ten at 1.
        Fill(energyProgress.get(), static_cast<float>(c->Energy()) / 10.f);
        break;
    default:
        break;
    }
}

// Sounds and helpers -----------------------------------------------------------------------

void UIScreenHandler::ClickSound(int index) {
    if (SoundController* s = Sound()) s->Click(index);
}

void UIScreenHandler::TweenStart() {
    if (!clip) return;
    if (SoundController* s = Sound()) s->PlaySound(clip);
}

// Turns a world point into a canvas position measured from the canvas centre. With a view 1000
// pixels wide and a canvas 2000 wide, a point at pixel 750 gives 1500 - 1000 = 500. Without a
// camera, a canvas or a view of some size the result is the centre.
glm::vec2 UIScreenHandler::GetCanvasPositoin(float x, float y, float z) const {
    const Camera* cam = worldCamera ? worldCamera.get() : Camera::main();
    const Canvas* canvas = myCanvas.get();
    if (!cam || !canvas) return {0.f, 0.f};
    const glm::vec3 s = cam->WorldToScreenPoint({x, y, z});
    const Rect pixels = cam->pixelRect();
    const Rect area = canvas->canvasRect();
    if (pixels.width <= 0.f || pixels.height <= 0.f) return {0.f, 0.f};
    return {s.x * area.width / pixels.width - area.width * 0.5f, s.y * area.height / pixels.height - area.height * 0.5f};
}

// Starts a sequence for a target and stops the one it still had, so that two never drive the same
// widget at once.
void UIScreenHandler::Replace(std::vector<Running>& list, const Object* target, Sequence sequence) {
    // Finished entries and those of destroyed targets go first. The comparison below is by address
    // alone, and a new object could have the address of a dead one.
    std::erase_if(list, [](const Running& r) { return r.life.expired() || !r.handle.IsRunning(); });
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->target != target) continue;
        StopSequence(it->handle);
        list.erase(it);
        // Each target has at most one entry, and the iterator is no longer valid after the erase.
        break;
    }
    list.push_back({target, target->LifeToken(), StartSequence(std::move(sequence))});
}

void UIScreenHandler::Fill(Image* bar, float value) {
    if (!bar) return;
    // FillBar uses the value as the upper limit of a clamp that starts at 0, so a negative one
    // must not get through.
    Replace(fills_, bar, FillBar(Ref<Image>(bar), std::clamp(value, 0.f, 1.f)));
}

Sequence UIScreenHandler::FillBar(Ref<Image> bar, float value) {
    Image* b = bar.get();
    if (!b) co_return;
    float current = b->fillAmount();
    while (current != value) {
        // A rising bar gains half its length per second, so 0.2 to 0.7 takes one second.
        current += (current > value ? -1.f : 1.f) * Time::deltaTime() * 0.5f;
        // The clamp makes the last step land exactly on the value; without it the loop's test for
        // equality might never end.
        current = std::clamp(current, 0.f, value);
        b->SetFillAmount(current);
        co_await NextFrame();
        // Fetched again after each wait, since the bar may have been destroyed in the meantime.
        b = bar.get();
        if (!b) co_return;
    }
}

void UIScreenHandler::SetAlpha(CanvasGroup* group, float t) {
    if (!group) return;
    // Stopping the older fade matters when a screen is reopened quickly: its fade out would
    // otherwise end by switching the root off again.
    Replace(fades_, group, FadeGroup(Ref<CanvasGroup>(group), t));
}

Sequence UIScreenHandler::FadeGroup(Ref<CanvasGroup> group, float t) {
    CanvasGroup* g = group.get();
    if (!g) co_return;
    // A fade starts from the opposite end, whatever alpha the group has now: to 0 it starts at 1,
    // to anything else at 0.
    const float start = t == 0.f ? 1.f : 0.f;
    g->SetAlpha(start);
    float elapsed = 0.f;
    while (elapsed < 1.f) {
        // The factor 3 makes a fade last a third of a second.
        elapsed += Time::deltaTime() * 3.f;
        // Fading to 0 with half the time gone gives 1 + 0.5 * (0 - 1) = 0.5. The clamp keeps a
        // long frame from overshooting the target.
        g->SetAlpha(start + std::clamp(elapsed, 0.f, 1.f) * (t - start));
        co_await EndOfFrame();
        g = group.get();
        if (!g) co_return;
    }
    // Ends a fade out by switching the object off; after a fade in the alpha is above 0 and it
    // stays on.
    g->gameObject().SetActive(g->alpha() > 0.f);
}

} // namespace qm
