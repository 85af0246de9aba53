/*
 * Stages one weapon model at a time. Tweens ease the pivot between poses and slide an upgraded
 * part, while drags turn the model itself and Update turns it back, so pose and turn do not
 * disturb each other. ShowWeapon picks the model the other methods work on; OnUpgrade runs Staged
 * as a sequence that reports to InventoryUI at its end. OnDrag(bool) has to bracket the
 * OnDrag(float) calls, because _dragged is what holds back the return to rest.
 */
#include "InventoryModel.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/tween/Tween.h>
#include <game/player/WeaponComponent.h>

#include "InventoryUI.h"

namespace qm {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

WeaponComponent* LookOf(GameObject* model) { return model ? model->GetComponentInChildren<WeaponComponent>(true) : nullptr; }

} // namespace

void InventoryModel::ShowWeapon(int type, int skinIndex) {
    Show(stage, true);
    Show(currentModel, false);
    // Cleared first, so a type without an entry in weapons leaves no model on display and the
    // later steps skip it.
    currentModel = {};
    for (const WeaponModel& w : weapons) {
        if (w.type == type) {
            currentModel = w.model;
            break;
        }
    }
    // Gives the move into Idle the same starting place each time; scale and rotation ease from
    // whatever they were.
    if (GameObject* p = pivot.get()) p->transform().SetLocalPosition({0.f, 1.f, 0.f});
    Show(currentModel, true);
    SetTransform(0);
    if (WeaponComponent* look = LookOf(currentModel.get())) look->SetSkins(skinIndex);
}

void InventoryModel::SetTransform(int pose) {
    current = pose == 1 ? Zoom : pose == 2 ? Upgrade : Idle;
    GameObject* o = pivot.get();
    if (!o) return;
    Transform* p = &o->transform();
    // Tweens of an earlier pose would keep writing to the same transform and fight the new ones.
    Tween::KillAll(*p);
    Tween::LocalMove(*p, current.Positon, kPoseSeconds).SetEase(Ease::InOutBack);
    Tween::Scale(*p, current.Scale, kPoseSeconds).SetEase(Ease::InOutBack);
    Tween::LocalRotate(*p, current.Rotation, kPoseSeconds).SetEase(Ease::InOutBack);
}

void InventoryModel::CurrentModel(bool show) {
    Show(stage, show);
    Show(currentModel, show);
}

GameObject* InventoryModel::getEffect(int id) const {
    switch (id) {
    case 0: return scopeEffect.get();
    case 2: return damageEffect.get();
    default: return clipEffect.get();
    }
}

GameObject* InventoryModel::Part(int upgradeId) const {
    const WeaponComponent* look = LookOf(currentModel.get());
    return look ? look->GetUpgrade(upgradeId) : nullptr;
}

// A part's place is noted on the first call and returned unchanged afterwards. Reading it afresh
// could take a halfway position for the rest when a new upgrade interrupts a slide.
glm::vec3 InventoryModel::RestOf(GameObject& part) {
    for (const auto& [o, at] : rest_)
        if (o.get() == &part) return at;
    rest_.emplace_back(Ref<GameObject>(&part), part.transform().localPosition());
    return rest_.back().second;
}

void InventoryModel::OnUpgrade(int upgradeId) {
    // Both runs write IsUpgrade, so an old one left running would clear the flag in the middle of
    // the new one.
    if (upgrade_.IsRunning()) StopSequence(upgrade_);
    upgrade_ = StartSequence(Staged(upgradeId));
}

Sequence InventoryModel::Staged(int upgradeId) {
    // However the animation ends (its time, a new upgrade, the stage going), the part is back
    // in place, the effect is off and the stage is no longer upgrading.
    struct Restore {
        InventoryModel* model;
        int id;
        Ref<GameObject> part;
        glm::vec3 rest{0.f};
        // The Ref stays empty until the slide is set up, so an end during the first wait moves no
        // part.
        ~Restore() {
            if (GameObject* fx = model->getEffect(id)) fx->SetActive(false);
            model->IsUpgrade = false;
            if (GameObject* p = part.get()) {
                Tween::KillAll(p->transform());
                p->transform().SetLocalPosition(rest);
            }
        }
    } restore{this, upgradeId, {}, {}};
    IsUpgrade = true;
    co_await Wait(kPartAt);
    if (GameObject* p = Part(upgradeId)) {
        restore.part = Ref<GameObject>(p);
        restore.rest = RestOf(*p);
        // The scope drops in from above; every other part rises into place from below.
        const glm::vec3 from = restore.rest + (upgradeId == 0 ? glm::vec3(0.f, 0.5f, 0.f) : glm::vec3(0.f, -0.25f, 0.f));
        Tween::KillAll(p->transform());
        p->transform().SetLocalPosition(from);
        Tween::LocalMove(p->transform(), restore.rest, kPartSlide).SetEase(Ease::OutQuad);
    }
    // This wait is 0.25 s, as long as the slide, so the effect shows as the part lands.
    co_await Wait(kEffectAt - kPartAt);
    if (GameObject* fx = getEffect(upgradeId)) fx->SetActive(true);
    co_await Wait(kUpgradeEnd - kEffectAt);
    // Done here as well as in Restore, whose destructor runs only after UpgradeCircleEnd; the
    // inventory is thus told when the upgrade is already over.
    IsUpgrade = false;
    if (GameObject* fx = getEffect(upgradeId)) fx->SetActive(false);
    if (InventoryUI* ui = InventoryUI::Instance()) ui->UpgradeCircleEnd();
}

void InventoryModel::OnDrag(float dx) {
    // At 0.4 degrees per unit, a dx of 100 turns the model by -40 degrees.
    if (GameObject* m = currentModel.get()) m->transform().Rotate({0.f, -rotationSpeed * dx, 0.f}, Space::Self);
}

void InventoryModel::OnDrag(bool dragged) {
    _dragged = dragged;
    SetTransform(!dragged ? 0 : IsUpgrade ? 2 : 1);
}

void InventoryModel::Update() {
    GameObject* m = currentModel.get();
    if (!m || !m->activeInHierarchy() || _dragged) return;
    Transform& t = m->transform();
    const glm::quat q = t.localRotation();
    // The dot product with the identity is the cosine of half the remaining angle; its absolute
    // value is used because q and -q are the same rotation.
    if (glm::abs(glm::dot(q, glm::quat(1.f, 0.f, 0.f, 0.f))) >= 1.f - 1e-7f) return; // at rest
    // Each frame covers a share of what remains, 4% at a deltaTime of 0.02 s, so the turn slows
    // toward rest. The cap at 1 keeps frames longer than 0.5 s from overshooting.
    t.SetLocalRotation(glm::slerp(q, glm::quat(1.f, 0.f, 0.f, 0.f), std::min(1.f, 2.f * Time::deltaTime())));
}

} // namespace qm
