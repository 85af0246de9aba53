/*
 * Eases a ring and a canvas group to rest over game time, then sends OnLoading to its own object
 * once, as done_ ends later updates.
 */
#include "StartUpMark.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>

namespace qm {

void StartUpMark::Start() { Pose(0.f); }

void StartUpMark::Update() {
    if (done_) return;
    elapsed_ += Time::deltaTime();
    // A duration of zero or less finishes on the first update instead of dividing by it.
    const float t = duration > 0.f ? std::min(1.f, elapsed_ / duration) : 1.f;
    Pose(t);
    if (t < 1.f) return;
    done_ = true;
    gameObject().SendMessage("OnLoading");
}

void StartUpMark::Pose(float t) {
    const float ease = 1.f - (1.f - t) * (1.f - t) * (1.f - t); // fast in, soft landing
    if (RectTransform* r = ring.get()) {
        // At t 0.5 ease is 0.875, so the scale is 1.075 and the turn -15 degrees.
        r->transform().SetLocalScale(glm::vec3(1.6f - 0.6f * ease));
        r->transform().SetLocalEulerAngles({0.f, 0.f, -120.f * (1.f - ease)});
    }
    if (CanvasGroup* g = group.get()) g->SetAlpha(std::min(1.f, t * 2.f));
}

} // namespace qm
