/*
 * Flies the child coins to a target in three tween stages: hold, grow and fly. NextCashFloat
 * starts one hold per coin, the end of a hold calls SendToTarget, and the end of a flight calls
 * Land. The stages do not pass the coin's number along: three counters, reset for each flight,
 * pick the coin by child order. The children must therefore keep their number and order while
 * coins are in the air.
 */
#include "CashCollectionControll.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/tween/Tween.h>
#include <engine/ui/RectTransform.h>
#include <game/sfx/SoundController.h>
#include <platform/Platform.h>
#include <platform/device/Vibrator.h>

#include "SaveCoinStartingPos.h"

namespace qm {

namespace {

// The anchored position that puts coin's pivot on target's pivot, wherever the two sit.
glm::vec2 AnchoredOnto(const RectTransform& coin, const RectTransform& target) {
    // The target's local origin is its pivot; the third component of 1 makes the matrix's
    // translation count.
    const glm::vec3 canvas = target.localToCanvas() * glm::vec3(0.f, 0.f, 1.f);
    const Transform* parent = coin.transform().parent();
    const auto* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return {canvas.x, canvas.y};
    // Brings the canvas point into the space of the coin's parent, where anchored positions are
    // measured.
    const glm::vec3 local = glm::inverse(parentRect->localToCanvas()) * canvas;
    const Rect r = coin.parentRect();
    const glm::vec2 lo = r.min() + coin.anchorMin() * r.size();
    const glm::vec2 hi = r.min() + coin.anchorMax() * r.size();
    // An anchored position counts from a reference point between the two anchor corners, chosen by
    // the pivot. With a parent spanning -50 to 50 in x and both anchors at 0, that point is -50,
    // so a local x of 30 gives 80; with both anchors at 0.5 it is 0 and gives 30.
    return glm::vec2(local) - (lo + (hi - lo) * coin.pivot());
}

void PlayCoin() {
    if (SoundController* s = SoundController::Instance()) s->PlaySound(s->CoinSound);
}

} // namespace

std::vector<SaveCoinStartingPos*> CashCollectionControll::Coins() const {
    std::vector<SaveCoinStartingPos*> out;
    for (Transform* child : transform().children()) {
        GameObject& o = child->gameObject();
        auto* coin = o.GetComponent<SaveCoinStartingPos>();
        // A child without the component gets one on first use, so the list has an entry for each
        // child and its indexes match child order.
        if (!coin) coin = o.AddComponent<SaveCoinStartingPos>();
        out.push_back(coin);
    }
    return out;
}

void CashCollectionControll::NextCashFloat(std::function<void()> callback) {
    const std::vector<SaveCoinStartingPos*> coins = Coins();
    if (flying_) {
        // The coins still in the air start over from where they burst.
        for (SaveCoinStartingPos* coin : coins) {
            // The hold and fly tweens carry the coin's object as their target, so this reaches
            // them. Left running, their completions would advance the counters of the new flight.
            Tween::KillAll(&coin->gameObject());
            // A hidden coin has already been put back by Land.
            if (coin->gameObject().activeSelf()) coin->SetLocalPosition(coin->StaringPos);
            coin->gameObject().SetActive(false);
        }
    }
    PlayCoin();
    temp = std::move(callback);
    index = index1 = index2 = 0;
    if (coins.empty()) {
        flying_ = false;
        Finish();
        return;
    }
    flying_ = true;
    Ref<CashCollectionControll> self(this);
    for (SaveCoinStartingPos* coin : coins) {
        GameObject& o = coin->gameObject();
        o.SetActive(true);
        const glm::vec3 here = coin->LocalPosition();
        Ref<SaveCoinStartingPos> held(coin);
        // Start and end are the same point, so this tween is a timer that pins the coin in place.
        // With the defaults, coin 3 starts its hold at 0.075 s and ends it at 0.425 s.
        Tween::Value(here, here, holdTime,
                     [held](const glm::vec3& p) {
                         if (SaveCoinStartingPos* c = held.get()) c->SetLocalPosition(p);
                     })
            .SetDelay(static_cast<float>(index) * stagger)
            .SetEase(Ease::InSine)
            .SetTarget(&o)
            .OnComplete([self] {
                if (CashCollectionControll* c = self.get()) c->SendToTarget();
            });
        ++index;
    }
}

void CashCollectionControll::SendToTarget() {
    const std::vector<SaveCoinStartingPos*> coins = Coins();
    if (index1 >= static_cast<int>(coins.size())) return;
    // Takes the next coin in order rather than the one whose hold has just ended. Holds are
    // equally long and start in child order, so the two agree.
    SaveCoinStartingPos* coin = coins[static_cast<std::size_t>(index1)];
    Ref<CashCollectionControll> self(this);
    Ref<SaveCoinStartingPos> flying(coin);
    // The stagger is added a second time here, which widens the gap between coins from 0.025 s to
    // 0.05 s: with the defaults coin 0 lands at about 1.25 s and coin 1 at about 1.3 s.
    Tween::Scale(coin->transform(), glm::vec3(1.f), growTime)
        .SetDelay(static_cast<float>(index1) * stagger)
        .OnComplete([self, flying] {
            CashCollectionControll* c = self.get();
            SaveCoinStartingPos* k = flying.get();
            if (!c || !k) return;
            // The target is read when the growing ends, so a counter that moved before then is
            // still met; movement during the flight is not followed.
            const RectTransform* target = c->TargetPosition.get();
            const auto* rt = k->GetComponent<RectTransform>();
            // Without a target (or outside an interface) the coin lands where it is.
            const glm::vec3 from = k->LocalPosition();
            const glm::vec3 to = target && rt ? glm::vec3(AnchoredOnto(*rt, *target), 0.f) : from;
            Tween::Value(from, to, c->flyTime,
                         [flying](const glm::vec3& p) {
                             if (SaveCoinStartingPos* x = flying.get()) x->SetLocalPosition(p);
                         })
                .SetEase(Ease::InSine)
                .SetTarget(&k->gameObject())
                .OnComplete([self] {
                    if (CashCollectionControll* x = self.get()) x->Land();
                });
        });
    ++index1;
}

void CashCollectionControll::Land() {
    const std::vector<SaveCoinStartingPos*> coins = Coins();
    const int n = static_cast<int>(coins.size());
    if (index2 >= n) return;
    if (RectTransform* target = TargetPosition.get()) {
        if (Transform* counter = target->transform().parent()) {
            // Ends the pulse of the previous landing first, so two tweens do not pull at the same
            // scale.
            Tween::KillAll(*counter);
            counter->SetLocalScale(glm::vec3(1.1f, 1.1f, 1.f));
            Tween::Scale(*counter, glm::vec3(1.f), 0.02f);
        }
    }
    SaveCoinStartingPos* coin = coins[static_cast<std::size_t>(index2)];
    coin->gameObject().SetActive(false);
    PlayCoin();
    if (Platform::Exists()) Platform::Current().vibrator().Vibrate(vibrateMilliseconds);
    // NextCashFloat bursts a coin from wherever it stands, so it has to be back at its start
    // before the next flight.
    coin->SetLocalPosition(coin->StaringPos);
    ++index2;
    // Cleared before Finish, so a callback that starts a new flight after the last landing does
    // not find this one still in the air. With 5 coins Finish runs at index2 4, while flying_ is
    // still true, and again at 5; with 1 coin it runs once.
    if (index2 >= n) flying_ = false;
    if (index2 >= n - 1) Finish();
}

void CashCollectionControll::Finish() {
    // The callback may start another flight; it runs from a copy.
    if (std::function<void()> callback = temp) callback();
}

} // namespace qm
