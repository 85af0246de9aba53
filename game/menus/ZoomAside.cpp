/*
 * Slides and fades a panel by a single progress value that runs from 0 (home) to 1 (aside). Each
 * late update moves that value toward the animator's "Zoom" bool, and Pose turns it into position
 * and opacity. Awake must record the home place before the first Pose.
 */
#include "ZoomAside.h"

#include <algorithm>

#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorController.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/tween/Easing.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>

namespace qm {

std::shared_ptr<AnimatorController> ZoomAside::Animation() {
    // Built on the first call and then shared by every caller.
    static std::shared_ptr<AnimatorController> c = [] {
        auto g = std::make_shared<AnimatorController>();
        g->AddParameter("Zoom", AnimatorParameterType::Bool);
        g->AddState("Idle", nullptr);
        return g;
    }();
    return c;
}

void ZoomAside::Awake() {
    animator_ = GetComponentInParent<Animator>();
    if (const auto* rt = GetComponent<RectTransform>()) home_ = rt->anchoredPosition();
}

void ZoomAside::OnEnable() {
    const Animator* a = animator_.get();
    t_ = a && a->GetBool("Zoom") ? 1.f : 0.f;
    Pose();
}

void ZoomAside::LateUpdate() {
    const Animator* a = animator_.get();
    const float target = a && a->GetBool("Zoom") ? 1.f : 0.f;
    // Exact comparison works because the min and max below land precisely on the target.
    if (t_ == target) return;
    // With kSeconds at 0.25, a 0.1 s frame moves 0.4, so t_ goes 0, 0.4, 0.8, 1.
    const float step = Time::deltaTime() / kSeconds;
    t_ = target > t_ ? std::min(target, t_ + step) : std::max(target, t_ - step);
    Pose();
}

// Computes from home_ each time, so repeated moves don't add up. Fully aside with a fade of 0.7,
// the opacity is 0.3.
void ZoomAside::Pose() {
    const float k = Easing::Evaluate(Ease::InOutQuad, t_);
    if (auto* rt = GetComponent<RectTransform>()) rt->SetAnchoredPosition(home_ + offset * k);
    if (auto* g = GetComponent<CanvasGroup>()) g->SetAlpha(1.f - fade * k);
}

} // namespace qm
