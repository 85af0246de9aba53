/*
 * Start and OnEnable both lead to Show, which puts the element at its start value, builds one
 * tween by kind and then gives it the common target, delay, ease and looping. The target links the
 * calls: KillAll finds the earlier tween by it, so SetTarget must stay.
 */
#include "TweenUI.h"

#include <engine/core/Transform.h>
#include <engine/tween/Tween.h>
#include <engine/ui/RectTransform.h>

namespace qm {

void TweenUI::Start() {
    hasStart = true;
    Show();
}

void TweenUI::OnEnable() {
    // An enable that comes before Start is ignored, as Start shows the element itself.
    if (hasStart && !TweenType.pingPong) Show();
}

void TweenUI::Show() {
    Tween::KillAll(this);
    Tween tween;
    switch (ActionType) {
    case Type::Position: {
        RectTransform* rect = GetComponent<RectTransform>();
        if (!rect) return;
        // Set at once, so the element already waits at its start point during WaitTime.
        rect->SetAnchoredPosition({StartPoint.x, StartPoint.y});
        // The tween can outlive the element, so the setter goes through a Ref and does nothing
        // once the element is gone.
        Ref<RectTransform> target(rect);
        tween = Tween::Value(glm::vec3(StartPoint.x, StartPoint.y, 0.f), glm::vec3(EndPoint.x, EndPoint.y, 0.f), CompleteTime, [target](const glm::vec3& v) {
            if (RectTransform* r = target.get()) r->SetAnchoredPosition({v.x, v.y});
        });
        if (!TweenType.pingPong) {
            Ref<GameObject> receiver = ActionCall;
            tween.OnStart([receiver] {
                if (GameObject* o = receiver.get()) o->SendMessage("TweenStart");
            });
        }
        break;
    }
    case Type::Scale:
        transform().SetLocalScale(StartPoint);
        tween = Tween::Scale(transform(), EndPoint, CompleteTime);
        break;
    case Type::Rotation: {
        transform().SetLocalEulerAngles(StartPoint);
        Transform* t = &transform();
        Ref<TweenUI> self(this);
        // Angles, not the short way round: a turn from 0 to 360 spins once.
        tween = Tween::Value(StartPoint, EndPoint, CompleteTime, [self, t](const glm::vec3& v) {
            if (self) t->SetLocalEulerAngles(v);
        });
        break;
    }
    }
    tween.SetTarget(this).SetDelay(WaitTime).SetEase(TweenType.curve);
    if (TweenType.pingPong) tween.SetLoops(-1, LoopType::Yoyo);
}

} // namespace qm
