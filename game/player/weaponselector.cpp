/*
 * Swaps the rifle in the hands and shows its ammunition. Awake hides every listed rifle, Start
 * requests the first one, and SwitchWeapon picks a rifle by type and runs Switch, a timed sequence
 * that puts the old one away before raising the new. The aim and enemy queries read currentweapon,
 * which during a swap stays on the old rifle until that one is hidden.
 */
#include "weaponselector.h"

#include <cstdio>
#include <string>

#include <engine/anim/Animator.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Time.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/mission/GameController.h>

#include "ShotResolver.h"
#include "genericShooter.h"
#include "playercontroller.h"

namespace qm {

void weaponselector::Awake() {
    playercontrol_ = GetComponent<playercontroller>();
    for (auto& w : weapons) {
        if (genericShooter* s = w.get()) s->gameObject().SetActive(false);
    }
    grenade = 100;
    // Points at a rifle that is still inactive, which is what lets the first Switch skip the
    // put-away.
    currentweapon = weapons.empty() ? Ref<genericShooter>() : weapons.front();
}

void weaponselector::Start() { SwitchWeapon(WeaponType::Sniper_1); }

void weaponselector::SwitchWeapon(WeaponType type) {
    // The one-second lock outlasts the 0.5 s put-away in Switch, so two swaps do not overlap; a
    // request inside it is dropped, not queued. A type that matches no rifle still starts the
    // lock.
    if (Time::time() < switchTime_) return;
    switchTime_ = Time::time() + 1.f;
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        genericShooter* s = weapons[i].get();
        if (!s || s->Type != type) continue;
        StartSequence(Switch(i));
        if (playercontroller* pc = playercontrol_.get(); pc && pc->headanimator) {
            pc->headanimator->SetFloat("Gun", static_cast<float>(static_cast<int>(type)));
        }
        if (GameController* gc = GameController::Instance(); gc && gc->gameUI) gc->gameUI->SetScope(0, false);
        return;
    }
}

Sequence weaponselector::Switch(std::size_t index) {
    // A rifle in the hands is put away first; with none out (the mission's first raise) the
    // new one comes up at once, so the HUD shows its clip from the first frame of play.
    if (genericShooter* cur = currentweapon.get(); cur && cur->gameObject().activeSelf()) {
        cur->gameObject().BroadcastMessage("doRetract");
        co_await Wait(0.5f);
        // currentweapon is looked up again because the rifle may have been destroyed during the
        // wait.
        if (genericShooter* still = currentweapon.get()) still->gameObject().SetActive(false);
    }
    if (index >= weapons.size()) co_return;
    currentweapon = weapons[index];
    genericShooter* next = currentweapon.get();
    if (!next) co_return;
    next->gameObject().SetActive(true);
    next->gameObject().BroadcastMessage("doNormal");
    ShowAmmo(next->currentammo, next->clipSize);
}

void weaponselector::ShowAmmo(int clipAmmo, int clipSize) {
    shownAmmo_ = clipAmmo;
    shownClip_ = clipSize;
    if (Text* t = uiDetail.get()) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%02d / %02d", clipAmmo, clipSize);
        t->SetText(buf);
    }
    if (Image* fill = uiDetailFill.get()) {
        // With 4 of 5 rounds left the bar fills to 0.8; a clip size of 0 gives an empty bar
        // instead of a division by zero.
        fill->SetFillAmount(clipSize > 0 ? static_cast<float>(clipAmmo) / static_cast<float>(clipSize) : 0.f);
    }
}

void weaponselector::showAIM(bool show) {
    if (GameObject* a = AIM.get()) a->SetActive(show);
}

void weaponselector::playSwithSound() {
    if (AudioSource* s = myaudioSource.get(); s && switchsound) s->PlayOneShot(switchsound, 1.f);
}

bool weaponselector::IsAim() const {
    const genericShooter* w = currentweapon.get();
    return w && w->gameObject().activeInHierarchy() && w->IsAim;
}

bool weaponselector::IsEnemy() const {
    const genericShooter* w = currentweapon.get();
    if (!w || !w->gameObject().activeInHierarchy()) return false;
    const ShotResolver* f = w->weaponfirer();
    return f && f->IsEnemy;
}

} // namespace qm
