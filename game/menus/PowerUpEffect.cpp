/*
 * Plays a one-shot burst by posing the object's children from a single elapsed time. PlayAt places
 * the object, rewinds the clock and activates it; LateUpdate then advances the clock and hands
 * Pose a progress from 0 to 1, until the time is up and the object is hidden again.
 */
#include "PowerUpEffect.h"

#include <algorithm>
#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/tween/Easing.h>
#include <engine/ui/Graphic.h>
#include <engine/ui/RectTransform.h>

namespace qm {

void PowerUpEffect::Awake() {
    if (!playing_) gameObject().SetActive(false);
}

void PowerUpEffect::PlayAt(glm::vec2 canvasPoint) {
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        rt->SetAnchoredPosition(canvasPoint);
    }
    elapsed_ = 0.f;
    playing_ = true;
    // playing_ is already true here, so an Awake that this activation sets off does not hide the
    // burst again.
    gameObject().SetActive(true);
    transform().SetAsLastSibling(); // over the widget it celebrates
    // Posed at once, so the parts don't show where the last burst left them.
    Pose(0.f);
}

void PowerUpEffect::LateUpdate() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= kSeconds) {
        playing_ = false;
        gameObject().SetActive(false);
        return;
    }
    Pose(elapsed_ / kSeconds);
}

void PowerUpEffect::Pose(float t) {
    const auto& parts = transform().children();
    const float out = Easing::Evaluate(Ease::OutCubic, t);
    const float fade = 1.f - Easing::Evaluate(Ease::InQuad, t);
    const std::size_t sparks = parts.size() > 1 ? parts.size() - 1 : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Transform* p = parts[i];
        auto* rt = p->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        if (i == 0) { // the ring swells from half size
            const float s = 0.5f + 1.1f * out;
            p->SetLocalScale({s, s, 1.f});
        } else {
            // Child 0 is the ring, hence i - 1: with 8 sparks, child 3 flies at 2/8 of the circle,
            // straight up. At t = 0.5 the eased out is 0.875, so a reach of 150 puts it about 131
            // units away.
            const float angle = 6.2831853f * static_cast<float>(i - 1) / static_cast<float>(sparks);
            rt->SetAnchoredPosition(glm::vec2(std::cos(angle), std::sin(angle)) * (reach * out));
            const float s = 1.f - 0.5f * t;
            p->SetLocalScale({s, s, 1.f});
        }
        for (Graphic* g : p->gameObject().GetComponents<Graphic>()) g->SetAlpha(fade);
    }
}

} // namespace qm
