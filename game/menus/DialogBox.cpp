/*
 * Takes one message box through opening, open, closing and hidden. Show stores the callback and
 * plays "Open"; OnButtonCall hands over the answer and sets "Quit"; the closing clip's event then
 * calls Hide, which deactivates the object. The animator serves as a clock: LateUpdate reads its
 * state and normalized time and works out fade and scale itself.
 */
#include "DialogBox.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/GameObject.h>
#include <engine/tween/Easing.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "UIScreenHandler.h"

namespace qm {

// The clips carry only lengths and one event, no curves, because LateUpdate does the drawing. The
// static is built on the first call and shared afterwards.
std::shared_ptr<AnimatorController> DialogBox::Animation() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto open = std::make_shared<AnimationClip>("DialogOpen", kOpenSeconds, false);
        // The clip runs a little past the closing so its end event fires inside it.
        auto quit = std::make_shared<AnimationClip>("DialogQuit", kQuitSeconds + 0.05f, false);
        quit->AddEvent(kQuitSeconds, "Hide");
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Quit", AnimatorParameterType::Trigger);
        c->AddState("Open", open);
        c->AddState("Quit", quit);
        c->AddState("Closed", nullptr);
        c->AddTransition("Open", "Quit", 0.f).When(AnimatorConditionMode::If, "Quit");
        // Exit time 1 is the clip's end at 0.25 s, after the "Hide" event at 0.2 s.
        c->AddTransition("Quit", "Closed", 0.f).ExitTime(1.f);
        return c;
    }();
    return controller;
}

void DialogBox::Awake() {
    animator_ = GetComponent<Animator>();
    group_ = GetComponent<CanvasGroup>();
    Bind("Hide", [this] { Hide(); });
}

void DialogBox::Show(const std::string& title, const std::string& msg, const std::string& buttonTitle,
                     std::function<void(bool)> buttonCall, bool showCoinsIcon) {
    result = std::move(buttonCall);
    if (Text* t = Title.get()) t->SetText(title);
    if (Text* t = Msg.get()) t->SetText(msg);
    if (Text* t = ButtonTitle.get()) t->SetText(buttonTitle);
    if (Image* i = Icon.get()) i->SetSprite(showCoinsIcon ? coinsIcon : LevelsIcon);
    ++opening_;
    closing_ = false;
    gameObject().SetActive(true);
    if (Animator* a = animator_.get()) {
        a->ResetTrigger("Quit"); // a close asked for while hidden must not end this opening
        a->Play("Open");
    }
    if (CanvasGroup* g = group_.get()) g->blocksRaycasts = true;
}

void DialogBox::OnButtonCall(bool value) {
    if (closing_ || !gameObject().activeSelf()) return;
    const unsigned opening = opening_;
    // Set before the callback runs, so a press made from inside it stops at the first check.
    closing_ = true;
    // Moved out before the call, because the callback may call Show, and the result stored there
    // must survive.
    auto call = std::exchange(result, nullptr);
    if (call) call(value);
    // For example, opening_ is 3 and the callback calls Show: it becomes 4, and going on would
    // close the new message.
    if (opening_ != opening) return; // the callback opened a new message in this box
    if (CanvasGroup* g = group_.get()) g->blocksRaycasts = false; // taps pass while it closes
    // Without a running animator the clip's event would not come, so the box hides directly.
    if (Animator* a = animator_.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Quit");
    else Hide();
}

void DialogBox::Hide() {
    closing_ = false;
    gameObject().SetActive(false);
}

bool DialogBox::IsOpen() const { return gameObject().activeInHierarchy() && !closing_; }

void DialogBox::ShowDialog(const std::string& title, const std::string& msg, const std::string& buttonTitle,
                           std::function<void(bool)> buttonCall, bool showCoinsIcon) {
    Show(title, msg, buttonTitle, std::move(buttonCall), showCoinsIcon);
}

void DialogBox::ShowRemoveAdsProgress(const std::string& progress) {
    if (UIScreenHandler* h = UIScreenHandler::Instance()) h->ShowRemoveAdsProgress(progress);
}

void DialogBox::LateUpdate() {
    const Animator* a = animator_.get();
    if (!a) return;
    float alpha = 1.f, scale = 1.f;
    const float t = std::clamp(a->normalizedTime(), 0.f, 1.f);
    if (a->IsInState("Open")) {
        // The fade is complete at t = 0.5 (0.125 s), while the scale goes on from 0.85 to 1,
        // passing 1 briefly because of OutBack.
        alpha = std::min(1.f, t * 2.f);
        scale = 0.85f + 0.15f * Easing::Evaluate(Ease::OutBack, t);
    } else if (a->IsInState("Quit")) {
        // Normalized time spans the 0.25 s clip, so it is stretched to the 0.2 s closing: t = 0.4
        // gives q = 0.5, and t = 0.8, the moment of the "Hide" event, gives q = 1.
        const float q = std::min(1.f, t * (kQuitSeconds + 0.05f) / kQuitSeconds);
        alpha = 1.f - q;
        scale = 1.f - 0.12f * Easing::Evaluate(Ease::InQuad, q);
    } else {
        alpha = 0.f;
    }
    if (CanvasGroup* g = group_.get()) g->SetAlpha(alpha);
    if (GameObject* p = panel.get()) p->transform().SetLocalScale(glm::vec3(scale, scale, 1.f));
}

} // namespace qm
