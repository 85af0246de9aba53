/*
 * Runs the prize wheel around the flag isStarted: a button handler checks its conditions and calls
 * StartSpin, Update advances the turn each frame, and Stop rests the wheel and opens the card. The
 * prize is drawn as the spin starts, so the animation only leads to a result already fixed in
 * currentItem. OnEnable and Update both use ReadGate to learn whether a free spin is offered. That
 * answer, the cash and isStarted together decide which buttons respond.
 */
#include "MagicWheelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <engine/core/Time.h>
#include <engine/tween/Tween.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>

#include "detail/DailyGate.h"
#include "detail/DayClock.h"
#include "detail/Pay.h"

namespace qm {

namespace {

// Maps every kind but Energy to cash, so callers ask Pays first; Flash, for example, would
// otherwise be paid as money.
detail::Purse PurseOf(MagicWheelManager::RewardType type) {
    return type == MagicWheelManager::RewardType::Energy ? detail::Purse::Energy : detail::Purse::Cash;
}

// Old listeners are dropped first, so binding again can't make one press act twice. The listener
// looks the wheel up through its Ref at each press and does nothing when that yields null.
void BindButton(const Ref<Button>& button, const Ref<MagicWheelManager>& self, void (MagicWheelManager::*act)()) {
    Button* b = button.get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([self, act] {
        if (MagicWheelManager* m = self.get()) (m->*act)();
    });
}

void Click(int index) {
    if (SoundController* s = SoundController::Instance()) s->Click(index);
}

} // namespace

// At t = 0.25 this gives about 0.10, so the first of the four seconds covers only a tenth of the
// turn. The clamp matters past t = 1, where the polynomial keeps rising.
float MagicWheelManager::Ease(float t) {
    const float s = t * t * t * (t * (t * 6.f - 15.f) + 10.f);
    return std::clamp(s, 0.f, 1.f);
}

void MagicWheelManager::Awake() {
    const Ref<MagicWheelManager> self(this);
    BindButton(playButton, self, &MagicWheelManager::OnPaidSpin);
    BindButton(claimButton, self, &MagicWheelManager::OnClaim);
    BindButton(freeButton, self, &MagicWheelManager::OnFreeSpin);
}

void MagicWheelManager::OnEnable() {
    ReadGate();
    if (!isStarted) OnClaim(); // a card left open last time has been seen
    RefreshButtons();
}

// Also records the day in gateDay_, so that Update reads the gate again when the day changes and
// not every frame. A second read on the same day would find the gate closed and withdraw an unused
// free spin.
void MagicWheelManager::ReadGate() {
    dt = Calendar::Now();
    const detail::GateState gate = detail::ReadGate(dt);
    gateDay_ = gate.today;
    IsFreeSpin = gate.open;
    // Opening the wheel uses the day's free spin, spun or not.
    if (IsFreeSpin) detail::CloseGate(gate);
}

void MagicWheelManager::RefreshButtons() {
    const Controller* c = Controller::Instance();
    if (Button* b = freeButton.get()) b->SetInteractable(IsFreeSpin && !isStarted);
    if (Button* b = playButton.get()) b->SetInteractable(!isStarted && (!c || c->Cash() >= wheelPrice));
}

void MagicWheelManager::OnPaidSpin() {
    if (isStarted || items.empty()) return; // nothing is taken for a spin that cannot run
    Controller* c = Controller::Instance();
    if (c) {
        // Keeps the balance from before the price is taken. The check is repeated here because the
        // button's state dates from the last RefreshButtons.
        gameCash = c->Cash();
        if (gameCash < wheelPrice) return;
        detail::Pay(wallet, detail::Purse::Cash, -wheelPrice);
    } else {
        gameCash = wheelPrice; // a menu opened on its own spins on a purse of its own
    }
    StartSpin();
    if (!c) gameCash -= wheelPrice;
}

void MagicWheelManager::OnFreeSpin() {
    if (!IsFreeSpin || isStarted) return;
    IsFreeSpin = false;
    StartSpin();
}

void MagicWheelManager::StartSpin() {
    if (items.empty()) {
        Log::Warning("MagicWheelManager: the wheel has no prizes");
        return;
    }
    Click(1);
    OnClaim();
    currentLerpRotationTime = 0;
    currentIndex = Random::Range(0, static_cast<int>(items.size()));
    currentItem = items[static_cast<std::size_t>(currentIndex)];
    // The travel is 1800 plus the prize's angle minus startAngle: from rest at 330 to a prize at
    // 30 the wheel turns 1830 - 330 = 1500 degrees.
    finalAngle = currentItem.angle + kTurns;
    isStarted = true;
    // Paid as the wheel starts, shown when it stops: a game closed mid-spin keeps the prize.
    if (Pays(currentItem.type)) detail::PayQuietly(PurseOf(currentItem.type), currentItem.reward);
    RefreshButtons();
}

void MagicWheelManager::Update() {
    dt = Calendar::Now();
    if (detail::ToLocal(dt).dayOfYear != gateDay_) ReadGate(); // midnight passed while it showed
    if (Text* t = freeText.get()) t->SetText(IsFreeSpin ? std::string("Play") : detail::Countdown(detail::UntilMidnight(dt)));
    if (isStarted) {
        currentLerpRotationTime += Time::deltaTime();
        // Stop changes startAngle and sets the time to exactly four seconds, so the lines below
        // still land on finalAngle: with 1830, startAngle becomes 30, and 30 + 1800 * 1 gives 1830
        // again.
        if (currentLerpRotationTime > kSpinSeconds) Stop();
        const float s = Ease(currentLerpRotationTime / kSpinSeconds);
        if (GameObject* w = wheel.get()) w->transform().SetLocalEulerAngles({0.f, 0.f, startAngle + (finalAngle - startAngle) * s});
    }
    RefreshButtons();
}

void MagicWheelManager::Stop() {
    currentLerpRotationTime = kSpinSeconds;
    isStarted = false;
    if (GameObject* w = wheel.get()) w->transform().SetLocalEulerAngles({0.f, 0.f, finalAngle});
    startAngle = std::fmod(finalAngle, 360.f); // the next spin starts where this one rests
    OpenCard();
    if (Pays(currentItem.type)) detail::Show(wallet, PurseOf(currentItem.type));
    Click(5);
}

void MagicWheelManager::OpenCard() {
    GameObject* card = rewardCard.get();
    if (!card) return;
    char amount[16];
    std::snprintf(amount, sizeof amount, "%02d", currentItem.reward);
    if (Text* t = title.get()) t->SetText(currentItem.name);
    if (Text* t = rewardCount.get()) t->SetText(amount);
    if (Image* i = icon.get()) {
        i->SetSprite(currentItem.rewardIcon);
        i->SetColor(currentItem.rewardColor);
    }
    auto* rt = card->GetComponent<RectTransform>();
    auto* parent = rt && card->transform().parent() ? card->transform().parent()->gameObject().GetComponent<RectTransform>() : nullptr;
    card->transform().SetLocalScale({0.f, 0.f, 1.f});
    card->SetActive(true);
    card->transform().SetAsLastSibling();
    Tween::Scale(card->transform(), {1.f, 1.f, 1.f}, 0.35f).SetTarget(card);
    if (!rt || !parent) return;
    // Out of the prize's slot: its centre, in the card's anchored position.
    glm::vec2 from{0.f};
    if (const RectTransform* slot = currentItem.transformInWheel.get()) {
        // The slot's centre goes from slot space to the canvas and back into the parent's space.
        // The anchors' midpoint is then subtracted, because an anchored position counts from
        // there: in a parent with x = -400 and width 800, anchors at 0 put it at -400 and anchors
        // at 0.5 at 0.
        const Rect r = slot->rect();
        const glm::vec3 onCanvas = slot->localToCanvas() * glm::vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 1.f);
        const glm::vec3 inParent = glm::inverse(parent->localToCanvas()) * onCanvas;
        const Rect pr = parent->rect();
        const glm::vec2 anchor{pr.x + pr.width * (rt->anchorMin().x + rt->anchorMax().x) * 0.5f,
                               pr.y + pr.height * (rt->anchorMin().y + rt->anchorMax().y) * 0.5f};
        from = glm::vec2(inParent) - anchor;
    }
    rt->SetAnchoredPosition(from);
    const Ref<RectTransform> moving(rt);
    Tween::Value(0.f, 1.f, 0.25f, [moving, from](float k) { // to the parent's origin
        if (RectTransform* m = moving.get()) m->SetAnchoredPosition(from * (1.f - k));
    }).SetTarget(card);
}

void MagicWheelManager::OnClaim() {
    if (GameObject* card = rewardCard.get()) card->SetActive(false);
}

bool MagicWheelManager::IsCardOpen() const {
    const GameObject* card = rewardCard.get();
    return card && card->activeInHierarchy();
}

} // namespace qm
