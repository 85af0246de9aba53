/*
 * Runs the mission's intro and parks the same camera for the result. Set places the CameraFollow,
 * restarts the Messages sequence and prepares the night-vision preview; Messages types the title,
 * then the text, and afterwards pops in the rewards. OnPlay hides all of this behind a fade and
 * starts the game phase, and OnMissionEnd brings the camera back. The texts come from the
 * GameController's current level, so that has to be set before Set is called; without it they stay
 * empty.
 */
#include "StartCamera.h"

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>
#include <game/mission/GameController.h>

#include "CameraFader.h"
#include "CameraFollow.h"

namespace qm {

namespace {


// Types s into text one character (a whole UTF-8 sequence) at a time.
Sequence Type(Ref<Text> text, std::string s) {
    std::string shown;
    for (std::size_t i = 0; i < s.size();) {
        // Extends n over continuation bytes, whose top two bits are 10. For "é", stored as C3 A9,
        // n becomes 2, so the label never shows half a character.
        std::size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        shown.append(s, i, n);
        i += n;
        // The label is looked up again after every wait, since it may be destroyed while the
        // typing runs.
        if (Text* t = text.get()) t->SetText(shown);
        co_await Wait(StartCamera::kTypeStep);
    }
}

// Grows a label from nothing to about 0.85 of its size along a sine.
Sequence Pop(Ref<Text> text) {
    for (float t = 0.f;;) {
        t += Time::deltaTime() * 5.f;
        const float s = std::sin(t);
        // The scale is set before the exit test, so the last step is applied too. At 5 per second
        // the growth takes about 0.2 s and ends near sin(1) = 0.84.
        if (Text* x = text.get()) x->transform().SetLocalScale({s, s, s});
        if (t >= 1.f) break;
        co_await NextFrame();
    }
}

void Show(const Ref<Text>& text, const std::string& s) {
    if (Text* t = text.get()) t->SetText(s);
}

} // namespace

bool StartCamera::TutorialStart() {
    const Controller* c = Controller::Instance();
    return c && c->TutorialStart();
}

void StartCamera::SetTutorialStart(bool seen) {
    if (Controller* c = Controller::Instance()) c->SetTutorialStart(seen);
}

std::string StartCamera::Title() const {
    GameController* gc = GameController::Instance();
    return gc && gc->currentLevel ? gc->currentLevel->Title : std::string();
}

std::string StartCamera::Message() const {
    GameController* gc = GameController::Instance();
    return gc && gc->currentLevel ? gc->currentLevel->Description : std::string();
}

void StartCamera::Awake() {
    if (CameraFollow* f = follow.get()) f->gameObject().SetActive(true);
    if (!TutorialStart()) {
        // Marking the intro as seen is what keeps later missions from sending the event again.
        // Without a Controller both calls do nothing.
        SetTutorialStart(true);
        if (Controller* c = Controller::Instance()) c->DesignEvent("Tutorial_Start", true);
    }
}

void StartCamera::Set(GameObject* target) {
    if (CameraFollow* f = follow.get()) f->SetTarget(target);
    // The earlier run is stopped first; otherwise two sequences would type into the same labels.
    StopSequence(messages_);
    messages_ = StartSequence(Messages());
    NightVision();
}

Sequence StartCamera::Messages() {
    GameController* gc = GameController::Instance();
    LevelManager* level = gc ? gc->currentLevel.get() : nullptr;
    Show(cashReward, level ? std::to_string(level->CashReward) : std::string());
    Show(goldReward, level ? std::to_string(level->LevelXp) : std::string());
    Show(title, "");
    Show(message, "");
    // The rewards pop in from nothing.
    for (Text* t : {goldReward.get(), cashReward.get()}) {
        // Zero scale keeps the rewards out of sight while the texts are typed, until Pop grows
        // them.
        if (t) t->transform().SetLocalScale({0.f, 0.f, 0.f});
    }
    if (SoundController* s = SoundController::Instance()) s->TypingSound(true);
    co_await Type(title, Title());
    co_await Type(message, Message());
    if (SoundController* s = SoundController::Instance()) s->TypingSound(false);
    // The controller is fetched again because the pointer taken at the start may be stale after
    // the waits.
    if (GameController* g = GameController::Instance(); g && g->gameUI) g->gameUI->ShowMission(Title(), Message());
    // One after the other: the cash label starts to grow once the gold label has finished.
    co_await Pop(goldReward);
    co_await Pop(cashReward);
}

void StartCamera::NightVision() {
    Camera* preview = nightVisionCamera.get();
    GameController* gc = GameController::Instance();
    // Missions without night vision leave the preview, the main view's mask and the hint
    // untouched.
    if (!preview || !gc || !gc->IsNightVision()) return;
    if (Camera* main = mainViewCamera.get()) {
        preview->SetFieldOfView(main->fieldOfView());
        main->cullingMask = kPreviewMask;
    }
    preview->gameObject().SetActive(true);
    gc->SetThermal(true);
    if (Text* hint = nightVisionHint.get()) {
        if (Transform* panel = hint->transform().parent()) panel->gameObject().SetActive(true);
        // Hit index 1 asks for the head; every other value shows the lung hint.
        hint->SetText(gc->CurrentHitIndex() == 1 ? "HEADSHOT" : "LUNGSHOT");
    }
    if (preview->transform().childCount() > 0) {
        auto* overlay = preview->transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
        if (overlay && overlay->material()) {
            Color c = overlay->material()->color();
            // Only the opacity changes; the overlay keeps its tint.
            c.a = 0.85f;
            overlay->material()->SetColor(c);
        }
    }
}

void StartCamera::OnPlay() {
    if (SoundController* s = SoundController::Instance()) s->Click(1);
    // Copies the handles for the callback instead of capturing this, so the game phase still
    // begins if this component is gone by the time the screen is covered.
    Ref<CameraFollow> f = follow;
    Ref<GameObject> intro = panel;
    Ref<Text> hint = nightVisionHint;
    Ref<Camera> preview = nightVisionCamera;
    CameraFader::Fade([f, intro, hint, preview] {
        if (CameraFollow* cf = f.get()) cf->gameObject().SetActive(false);
        if (GameObject* p = intro.get()) p->SetActive(false);
        if (Text* h = hint.get(); h && h->transform().parent()) h->transform().parent()->gameObject().SetActive(false);
        if (Camera* c = preview.get()) c->gameObject().SetActive(false);
        // Comes last, so the intro camera, panel, hint and preview are already hidden when the
        // game phase begins.
        if (GameController* gc = GameController::Instance()) gc->OnStartGame();
    });
}

void StartCamera::OnMissionEnd() {
    if (CameraFollow* f = follow.get()) {
        // SetTarget also reactivates the camera object that OnPlay switched off, and places it at
        // once. Disabling the component afterwards stops LateUpdate, so the camera holds that pose
        // without swaying.
        f->SetTarget(gameEnd.get());
        f->SetEnabled(false);
    }
    if (Camera* preview = nightVisionCamera.get()) preview->gameObject().SetActive(false);
}

} // namespace qm
