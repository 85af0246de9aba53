/*
 * Turns mission state into panels, texts and overlays, and turns button presses into pause, resume
 * and leaving. Panel changes go through SetScreen, which keeps the panel it left so that a pause
 * can return to it. SetScope also drives the thermal view: it calls GameController, which calls
 * back into SetThermal here once the game has started. Widgets the scene did not set are skipped,
 * so a partial HUD still works.
 */
#include "GameplayUI.h"

#include <cmath>

#include <engine/core/AppLifecycle.h>
#include <engine/core/Log.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/ui/ContentSizeFitter.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>
#include <platform/Platform.h>
#include <platform/device/Reachability.h>
#include <platform/device/WifiSettingsScreen.h>

#include "GameController.h"

namespace qm {

namespace {

Ref<GameplayUI>& InstanceRef() {
    static Ref<GameplayUI> instance;
    return instance;
}

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

// Without a platform the network counts as reachable, so the network panel is never raised there.
bool NetworkReachable() { return !Platform::Exists() || Platform::Current().reachability().IsReachable(); }

const char* HitText(BodyPart part) {
    switch (part) {
    case BodyPart::Head: return "HEAD SHOT";
    case BodyPart::Leg: return "LEG SHOT";
    case BodyPart::Lungs: return "LUNGS SHOT";
    default: return "BODY SHOT";
    }
}

} // namespace

GameplayUI* GameplayUI::Instance() { return InstanceRef().get(); }

void GameplayUI::Awake() {
    InstanceRef() = Ref<GameplayUI>(this);
    if (AppLifecycle* app = AppLifecycle::Current()) left_ = app->paused.Subscribe([this] { OnApplicationLeft(); });
    // Invoke and CancelInvoke find these methods by name, so the strings must match those used in
    // ShowHitEffect and ShowKill.
    Bind("HideHit", [this] { HideHit(); });
    Bind("FreezeFitters", [this] { FreezeFitters(); });
    SetScope(0, false);
    if (Text* t = LevelNo.get()) {
        const Controller* c = Controller::Instance();
        // Levels count from 0 inside and from 1 on screen: SelectedLevel 0 shows as 1.
        t->SetText("LEVEL  " + std::to_string((c ? c->SelectedLevel() : 0) + 1));
    }
}

void GameplayUI::Start() {
    const GameController* gc = GameController::Instance();
    const LevelManager* level = gc ? gc->currentLevel.get() : nullptr;
    Text* title = missionTitle.get();
    // Only an empty title is filled, so a text already on the card is kept.
    if (level && title && title->text().empty()) ShowMission(level->Title, level->Description);
}

void GameplayUI::OnDestroy() {
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void GameplayUI::SetScreen(ScreenName temp) {
    // Must be read before current is overwritten. Asking for the panel already shown makes
    // prevScreen equal to current.
    prevScreen = current;
    current = temp;
    for (const Screen& s : Screens) Show(s.Object, s.Name == temp);
    if (temp == ScreenName::End) {
        if (Text* t = endTitle.get()) {
            const GameController* gc = GameController::Instance();
            // OnGameEnd stores the result before GameEnded asks for this panel, so it is final
            // here. Without a controller the heading reads as a failure.
            t->SetText(gc && gc->IsGameWin ? "MISSION COMPLETE" : "MISSION FAILED");
        }
    }
}

// Changing the index first hides the old overlay: going from 0 to 2 with active true hides
// scopes[0] and shows scopes[2]. An index outside the list, such as -1, shows no overlay but still
// switches the buttons, readout and sound.
void GameplayUI::SetScope(int index, bool active) {
    if (index != scopeIndex && scopeIndex >= 0 && scopeIndex < static_cast<int>(scopes.size())) Show(scopes[scopeIndex], false);
    scopeIndex = index;
    if (index >= 0 && index < static_cast<int>(scopes.size())) Show(scopes[index], active);
    Show(unzoomButton, !active);
    Show(zoomButton, active);
    Show(zoomDial, active); // zooming means something only through the scope
    Show(hipCrosshair, !active);
    // Lowering the scope passes false whatever the quotas are, so thermal view does not outlast
    // the aim.
    if (GameController* gc = GameController::Instance()) gc->SetThermal(active && (gc->headShot > 0 || gc->lungsShot > 0));
    if (Text* name = enemyName.get()) {
        if (Transform* readout = name->transform().parent()) readout->gameObject().SetActive(active);
    }
    // Clears the last animal, so its name is not still there when the scope is raised again.
    SetEnemy("", 0);
    if (SoundController* s = SoundController::Instance()) s->Scope(active ? 0 : 1);
}

void GameplayUI::SetEnemy(const std::string& name, float distance) {
    if (Text* t = enemyName.get()) {
        t->SetText(name);
        // The readout's backing shows only while it has something to say.
        if (Transform* readout = t->transform().parent()) {
            if (auto* back = readout->gameObject().GetComponent<Image>()) back->SetEnabled(!name.empty() || distance > 0.f);
        }
    }
    // Rounds to the nearest metre: 87.6 reads as 88m, and 0.3 still shows 0m because the test is
    // made before rounding.
    if (Text* t = enemyDistance.get()) t->SetText(distance > 0.f ? std::to_string(static_cast<long>(std::lround(distance))) + "m" : "");
}

void GameplayUI::CancelAim() {
    GameController* gc = GameController::Instance();
    // The virtual button and the axis are both named Aim, so both are reset. The highlight below
    // is switched off even when the scope was not raised.
    if (gc && gc->IsAim() && Input::Exists()) {
        Input::Get().ForceRelease("Aim");
        Input::Get().SetAxis("Aim", 0.f);
    }
    if (GameObject* aim = aimButton.get()) {
        const auto& children = aim->transform().children();
        if (!children.empty()) children.front()->gameObject().SetActive(false);
    }
}

void GameplayUI::ShowHitEffect(BodyPart part) {
    if (Text* t = hitShot.get()) t->SetText(HitText(part));
    Show(hitShotObject, true);
    // Without this the first hit's timer would cut the second banner short. With hits at 0 s and 3
    // s and the default time, the banner leaves at 7.5 s instead of 4.5 s.
    CancelInvoke("HideHit");
    Invoke("HideHit", hitShowTime);
}

void GameplayUI::HideHit() { Show(hitShotObject, false); }

void GameplayUI::ShowKill(int current, int total) {
    if (Text* t = missionKillCount.get()) t->SetText(std::to_string(current) + "/" + std::to_string(total));
    Text* title = missionTitle.get();
    if (!title) return;
    // The delay lets the fitters size the panel to the current texts first. Once the title's
    // fitter is off, later kills schedule nothing more.
    if (auto* fitter = title->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) Invoke("FreezeFitters", 0.25f);
}

void GameplayUI::FreezeFitters() {
    // Sized once to their words, then left fixed so later counts do not make the panel jump.
    for (const Ref<Text>& r : {missionKillCount, missionTitle, missionDescription}) {
        if (Text* t = r.get()) {
            if (auto* fitter = t->GetComponent<ContentSizeFitter>()) fitter->SetEnabled(false);
        }
    }
}

void GameplayUI::ShowMission(const std::string& title, const std::string& detail) {
    if (Text* t = missionTitle.get()) t->SetText(title);
    if (Text* t = missionDescription.get()) t->SetText(detail);
}

// A negative fill leaves the amount as it was, so a caller can switch visibility alone.
void GameplayUI::SetThermal(bool active, float fill) {
    Image* img = thermalSelector.get();
    if (!img) return;
    img->gameObject().SetActive(active);
    if (fill >= 0.f) img->SetFillAmount(fill);
}

void GameplayUI::SetAmmo(const std::string& text) {
    if (Text* t = ammoText.get()) t->SetText(text);
}

void GameplayUI::OnPauseButton() { Pause(true); }

void GameplayUI::Pause(bool advert) {
    // A second pause would make "paused" the panel to resume to, and the game could not go on.
    if (current == ScreenName::Paused) return;
    // Stores the panel being left in prevScreen, which OnResumeButton needs.
    SetScreen(ScreenName::Paused);
    if (Controller* c = Controller::Instance()) {
        c->DesignEvent("Paused");
        if (advert) c->SetInterstitialAdPlacement("PauseButton");
    }
    if (GameObject* ads = adsCaller.get(); ads && advert) {
        ads->SetActive(false); // a caller left active from the last pause shows again
        ads->SetActive(true);
    }
    // Game time stands still from here, so the hit banner's countdown waits as well. Each way out
    // of the pause has to set the scale back to 1.
    Time::SetTimeScale(0.f);
}

void GameplayUI::OnApplicationLeft() {
    const GameController* gc = GameController::Instance();
    // Only the running hunt is paused. In the seconds between the last kill and the end panel
    // IsGameEnd is already true, so that countdown runs on.
    if (!gc || !gc->IsGameStart() || gc->IsGameEnd() || current != ScreenName::HUD) return;
    Pause(false); // nobody is there to see an advert
}

void GameplayUI::OnResumeButton() {
    Time::SetTimeScale(1.f);
    // Relies on the paused panel being current. Afterwards prevScreen holds Paused, so a second
    // call would bring the paused panel back while time runs.
    SetScreen(prevScreen);
    if (GameObject* banner = gameplayBanner.get()) banner->SendMessage("ShowBanner");
}

void GameplayUI::OnHomeButton() {
    // The scale is global, so leaving it at 0 would freeze whatever is loaded next.
    Time::SetTimeScale(1.f);
    if (SoundController* s = SoundController::Instance()) s->Click(1);
    SetScreen(ScreenName::Loading);
}

void GameplayUI::OnOkInternetConnectionPanel() {
    if (NetworkReachable()) {
        Show(NoInternetPanel, false);
        return;
    }
    // The panel stays up while the settings are open; the next press of OK tests the network
    // again.
    if (Platform::Exists() && !Platform::Current().wifiSettings().Open()) {
        Log::Warning("GameplayUI: the Wi-Fi settings could not be opened");
    }
}

void GameplayUI::Update() {
    GameObject* panel = NoInternetPanel.get();
    // The network is asked only while the panel is down. A returning connection does not close it;
    // that takes the OK button.
    if (panel && !panel->activeSelf() && !NetworkReachable()) panel->SetActive(true);

    // A controller pulled out mid-mission pauses the hunt and never resumes it.
    if (Input::Exists() && Input::GetButtonDown("Suspend") && current == ScreenName::HUD) OnPauseButton();
    // The desktop's pause key (and a phone's back key) press the same buttons as the HUD.
    if (Input::Exists() && Input::GetButtonDown("Pause")) {
        // One chain on current, so a single key press either resumes or pauses and cannot do both
        // in one frame.
        if (current == ScreenName::Paused) {
            OnResumeButton();
        } else if (current == ScreenName::HUD) {
            OnPauseButton();
        }
    }
}

} // namespace qm
