/*
 * Puts one animal at a time on a stage and keeps that stage fitted to the interface. Show picks an
 * entry, takes its mesh and records it in shown_, which Attack and the next HideShown then work
 * on. GameEnd adds a delayed attack through the name that Awake binds. LateUpdate then keeps the
 * cover, the stage's heading and the camera's viewport in step.
 */
#include "UICharacters.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include <engine/anim/Animator.h>
#include <engine/core/Log.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/Screen.h>
#include <engine/ui/RectTransform.h>

namespace qm {

namespace {

Ref<UICharacters>& InstanceRef() {
    static Ref<UICharacters> instance;
    return instance;
}

} // namespace

UICharacters* UICharacters::Instance() { return InstanceRef().get(); }

void UICharacters::Awake() {
    InstanceRef() = Ref<UICharacters>(this);
    Bind("Attack", [this] { Attack(); });
    if (GameObject* g = group.get()) g->SetActive(false);
}

void UICharacters::OnDestroy() {
    // When a newer viewer has registered before this one is destroyed, its registration must
    // survive.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

const UICharacters::Model* UICharacters::current() const {
    // The index is checked against the list on each call, so -1, or an index left over after
    // models shrank, gives nullptr.
    if (current_ < 0 || current_ >= static_cast<int>(models.size())) return nullptr;
    return &models[static_cast<std::size_t>(current_)];
}

void UICharacters::HideShown() {
    GameObject* o = shown_.get();
    if (!o) return;
    // A template's copy was made for that one showing; a model of the scene stays for the next.
    if (shownIsCopy_) GameObject::Destroy(o);
    else o->SetActive(false);
    shown_.reset();
}

void UICharacters::Show(int modelIndex) {
    if (GameObject* g = group.get()) g->SetActive(false);
    HideShown();
    // Entry 0 is the fallback and the loop runs on after a match, so later entries win: with types
    // 4, 7, 7 a request for 7 gives index 2, and a request for 9 gives 0.
    current_ = models.empty() ? -1 : 0;
    for (std::size_t i = 0; i < models.size(); ++i) {
        if (static_cast<int>(models[i].Type) == modelIndex) current_ = static_cast<int>(i);
    }
    if (const Model* m = current()) {
        // A template is copied once per showing (next to its model, else in the group), so
        // the shown animal is the one hidden and the one that attacks.
        Transform* parent = nullptr;
        if (const GameObject* model = m->model.get()) parent = model->transform().parent();
        if (!parent && group) parent = &group->transform();
        shownIsCopy_ = m->IsCreate;
        if (GameObject* mesh = m->Mesh(parent)) {
            shown_ = Ref<GameObject>(mesh);
            mesh->SetActive(true);
        }
    }
    // Without a model the stage would stand empty: it stays hidden (a window's cover shows).
    if (!shown_) {
        Log::Warning("UICharacters: no model to show for species " + std::to_string(modelIndex));
        return;
    }
    if (GameObject* g = group.get()) g->SetActive(true);
}

void UICharacters::GameEnd(int target) {
    Show(target);
    CancelInvoke("Attack");
    Invoke("Attack", attackDelay);
}

void UICharacters::OnSelection(int index) { GameEnd(index); }

void UICharacters::OnCurrent(bool active) {
    if (GameObject* g = group.get()) g->SetActive(active);
}

void UICharacters::Attack() {
    // The delayed call may arrive after the shown object has gone, hence the check.
    GameObject* mesh = shown_.get();
    if (!mesh) return;
    if (auto* animator = mesh->GetComponentInChildren<Animator>(true)) animator->SetTrigger("Attack");
}

void UICharacters::LateUpdate() {
    // Handled before the camera checks below, so the cover works without a camera or window.
    if (GameObject* cover = windowCover.get()) {
        const bool hide = group && group->activeSelf();
        if (cover->activeSelf() == hide) cover->SetActive(!hide);
    }
    if (GameObject* g = group.get(); g && faceTheLight) {
        if (const Light* sun = Light::main()) {
            const glm::vec3 d = sun->direction();
            // A sun straight overhead has no horizontal heading, so the last yaw is kept.
            // Otherwise light along +x gives atan2(1, 0) = 90 degrees, 125 with the default 35
            // added.
            if (d.x * d.x + d.z * d.z > 1e-6f) {
                const float yaw = glm::degrees(std::atan2(d.x, d.z)) + lightSideAngle;
                g->transform().SetLocalEulerAngles({0.f, yaw, 0.f});
            }
        }
    }
    Camera* cam = viewCamera.get();
    const RectTransform* win = window.get();
    if (!cam || !win || Screen::width() <= 0 || Screen::height() <= 0) return;
    const bool shown = win->gameObject().activeInHierarchy();
    if (cam->enabled() != shown) cam->SetEnabled(shown);
    // The viewport is a fraction of the screen: a window at x 960, 480 wide, on a screen of 1920
    // pixels gives 0.5 and 0.25. Intersect cuts off whatever lies outside the screen.
    const Rect px = win->screenRect();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    cam->rect = Rect(px.x / w, px.y / h, px.width / w, px.height / h).Intersect({0, 0, 1, 1});
}

} // namespace qm
