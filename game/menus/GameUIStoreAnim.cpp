/*
 * Moves and scales guns by straight interpolation between the start and end stored in each Gun.
 * Start notes the home places, PlayAnimation and GunsBackAnimation set targets through Begin, and
 * Update advances the guns that have animPlay set. Start has to run before a return home, since
 * firstPos is zero until then.
 */
#include "GameUIStoreAnim.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/ui/RectTransform.h>

namespace qm {

namespace {

// An interface object's place is its anchored position; a 3D object's its local position.
glm::vec3 PlaceOf(const Transform& t) {
    if (const auto* rt = t.gameObject().GetComponent<RectTransform>()) return {rt->anchoredPosition(), 0.f};
    return t.localPosition();
}

// Mirrors PlaceOf, so a position read by one can be written by the other; z is dropped for
// interface objects.
void Place(Transform& t, const glm::vec3& p) {
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) rt->SetAnchoredPosition({p.x, p.y});
    else t.SetLocalPosition(p);
}

Transform* Of(const Ref<GameObject>& o) {
    GameObject* g = o.get();
    return g ? &g->transform() : nullptr;
}

} // namespace

void GameUIStoreAnim::Start() {
    for (Gun& g : guns)
        if (Transform* t = Of(g.animObj)) g.firstPos = PlaceOf(*t);
}

// The move starts from where the object stands now, so one begun in the middle of another goes on
// without a jump.
void GameUIStoreAnim::Begin(Gun& g, const glm::vec3& to, const glm::vec3& scale) {
    if (Transform* t = Of(g.animObj)) {
        g.startPos = PlaceOf(*t);
        g.startScale = t->localScale();
    }
    g.endPos = to;
    g.endScale = scale;
    g.animTime = 0.f;
    g.animPlay = true;
}

void GameUIStoreAnim::PlayAnimation(int id) {
    std::size_t below = 0;
    for (std::size_t j = 0; j < guns.size(); ++j) {
        Gun& g = guns[j];
        if (static_cast<int>(j) == id) {
            const Transform* top = Of(topPos);
            Begin(g, top ? PlaceOf(*top) : g.firstPos, glm::vec3(1.f));
            continue;
        }
        // More guns than places below: the rest stay where they stand, shrunk.
        const Transform* place = below < DownPos.size() ? Of(DownPos[below]) : nullptr;
        // Counts only the guns that are not featured, so the places fill without a gap: with id 1
        // of three guns, gun 0 takes DownPos[0] and gun 2 takes DownPos[1].
        ++below;
        const Transform* t = Of(g.animObj);
        Begin(g, place ? PlaceOf(*place) : (t ? PlaceOf(*t) : g.firstPos), glm::vec3(0.5f));
    }
}

void GameUIStoreAnim::GunsBackAnimation() {
    for (Gun& g : guns) Begin(g, g.firstPos, glm::vec3(1.f));
}

void GameUIStoreAnim::Update() {
    for (Gun& g : guns) {
        if (!g.animPlay) continue;
        Transform* t = Of(g.animObj);
        if (!t) {
            g.animPlay = false;
            continue;
        }
        // With a fixed step of 0.02 s and a speed of 2, each frame adds 0.04 and the move takes 25
        // frames.
        g.animTime += Time::fixedDeltaTime() * animationSpeed;
        const float k = std::clamp(g.animTime, 0.f, 1.f);
        Place(*t, g.startPos + (g.endPos - g.startPos) * k);
        t->SetLocalScale(g.startScale + (g.endScale - g.startScale) * k);
        const glm::vec3 d = PlaceOf(*t) - g.endPos;
        if (glm::dot(d, d) < 1e-10f) {
            g.animTime = 0.f;
            g.animPlay = false;
        }
    }
}

} // namespace qm
