/*
 * Two paths share one animator clip here. Fade stores the callback and sets the trigger; the
 * clip's event, bound by name in Awake, reaches OnAction, which runs the callback once. Apart from
 * that, LateUpdate reads the clip's progress and turns it into the cover's opacity, so the clip
 * carries only timing and its event, no animated values.
 */
#include "ScreenFader.h"

#include <algorithm>
#include <memory>

#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>

namespace qm {

namespace {

Ref<ScreenFader>& InstanceRef() {
    static Ref<ScreenFader> instance;
    return instance;
}

constexpr float kDarkenEnd = 0.4f, kClearStart = 0.6f; // shares of the fade; covered between

// Built once and shared by every fader. The event sits at 0.5 * 0.6 = 0.3 s, within the covered
// stretch from 0.24 s to 0.36 s; kCovered must stay between kDarkenEnd and kClearStart, or the
// callback's work would be seen.
std::shared_ptr<AnimatorController> FadeController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>("ScreenFade", ScreenFader::kFadeSeconds, false);
        clip->AddEvent(ScreenFader::kCovered * ScreenFader::kFadeSeconds, "OnAction");
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Action", AnimatorParameterType::Trigger);
        c->AddState("Idle", nullptr);
        c->AddState("Fade", clip);
        c->AddTransition("Idle", "Fade", 0.f).When(AnimatorConditionMode::If, "Action");
        c->AddTransition("Fade", "Idle", 0.f).ExitTime(1.f);
        return c;
    }();
    return controller;
}

} // namespace

ScreenFader* ScreenFader::Instance() { return InstanceRef().get(); }

ScreenFader* ScreenFader::Create(bool persistent) {
    GameObject* root = GameObject::Create("ScreenFader");
    Canvas* canvas = Canvas::AddTo(*root);
    canvas->sortingOrder = 32767; // over every other canvas
    RectTransform* coverRect = RectTransform::Create("Cover", &root->transform());
    coverRect->Stretch();
    auto* cover = coverRect->gameObject().AddComponent<Image>();
    cover->SetColor(Color(0.f, 0.f, 0.f, 0.f));
    cover->raycastTarget = false;
    auto* animator = root->AddComponent<Animator>(FadeController());
    auto* fader = root->AddComponent<ScreenFader>();
    fader->animator_ = animator;
    fader->cover_ = cover;
    if (persistent) GameObject::DontDestroyOnLoad(root);
    return fader;
}

void ScreenFader::Awake() {
    InstanceRef() = Ref<ScreenFader>(this);
    Bind("OnAction", [this] { OnAction(); });
}

void ScreenFader::OnDestroy() {
    // An older fader may be destroyed after a newer one took its place; the check keeps the newer
    // one registered.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void ScreenFader::Fade(std::function<void()> callback) {
    onMiddle = std::move(callback);
    Animator* a = animator_.get();
    if (!a) return;
    // A fade still darkening will reach its covered moment and run the new callback; a
    // second trigger would only darken the screen once more for nothing.
    const bool darkening = a->IsInState("Fade") && a->normalizedTime() < kCovered;
    // Only Idle has a transition on the trigger, so a request made while the screen clears can
    // start its fade only after the state returns to Idle.
    if (!darkening) a->SetTrigger("Action");
}

void ScreenFader::OnAction() {
    if (Image* c = cover_.get()) c->SetAlpha(1.f); // the clip's event marks full cover
    if (!onMiddle) return;
    // Moved out and cleared before the call, because the callback may itself call Fade; clearing
    // afterwards would throw away the new callback.
    auto callback = std::move(onMiddle);
    onMiddle = nullptr;
    callback();
}

float ScreenFader::CoverAlpha() const {
    const Image* c = cover_.get();
    return c ? c->color().a : 0.f;
}

void ScreenFader::LateUpdate() {
    Image* c = cover_.get();
    Animator* a = animator_.get();
    if (!c || !a) return;
    float alpha = 0.f;
    if (a->IsInState("Fade")) {
        const float t = std::clamp(a->normalizedTime(), 0.f, 1.f);
        // With t = 0.2 the cover is at 0.2 / 0.4 = 0.5; with t = 0.8 it is at (1 - 0.8) / (1 -
        // 0.6) = 0.5 again on the way out.
        if (t < kDarkenEnd) alpha = t / kDarkenEnd;
        else if (t <= kClearStart) alpha = 1.f;
        else alpha = (1.f - t) / (1.f - kClearStart);
    }
    c->SetAlpha(alpha);
    c->raycastTarget = alpha > 0.f; // the cover swallows taps while it shows
}

} // namespace qm
