/*
 * Builds tweens and edits them through weak handles. A factory fills a TweenState with two
 * closures, capture to read the start and apply to write the value at eased progress, and hands it
 * to the Tweener, which owns and steps it. Capture has to run before the first apply, because the
 * two share the start value through a heap cell. The chained setters lock the handle and change
 * the live state, doing nothing once that state is gone.
 */
#include "Tween.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "Fadeable.h"
#include "Tweener.h"
#include "detail/TweenState.h"

namespace qm {
namespace {

using detail::TweenState;

// A negative duration becomes 0, which Tweener::Step treats as finishing on the first step after
// the delay.
std::shared_ptr<TweenState> NewState(float duration) {
    auto s = std::make_shared<TweenState>();
    s->duration = duration > 0.f ? duration : 0.f;
    return s;
}

// The raw pointer only identifies the target for KillAll; the life token tells whether it still
// exists. hasTarget is needed because an empty token also reads as expired, and a tween without a
// target must not count as lost.
void Bind(TweenState& s, const Object& target) {
    s.target = &target;
    s.targetLife = target.LifeToken();
    s.hasTarget = true;
}

// Progress outside 0..1 is not clamped, so overshooting eases carry the value past its ends.
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// Euler target relative to a start, taking each angle the short way round.
glm::vec3 ShortEuler(const glm::vec3& from, const glm::vec3& to) {
    // Each axis is handled on its own, and the result may leave the usual angle range: from 350 to
    // 10 the difference -340 wraps to 20, giving an end of 370, so the interpolation does not
    // swing back through 180.
    return from + glm::vec3(WrapAngle(to.x - from.x), WrapAngle(to.y - from.y), WrapAngle(to.z - from.z));
}

} // namespace

Tween Tween::Move(Transform& target, const glm::vec3& to, float duration) {
    auto s = NewState(duration);
    // Binding to the game object protects the raw Transform pointer in the closures: the Tweener
    // tests the life token before it runs them and drops the tween once the token has expired.
    Bind(*s, target.gameObject());
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target;
    s->capture = [t, from] { *from = t->position(); };
    s->apply = [t, from, to](float k) { t->SetPosition(Lerp(*from, to, k)); };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::LocalMove(Transform& target, const glm::vec3& to, float duration) {
    auto s = NewState(duration);
    Bind(*s, target.gameObject());
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target;
    s->capture = [t, from] { *from = t->localPosition(); };
    s->apply = [t, from, to](float k) { t->SetLocalPosition(Lerp(*from, to, k)); };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::Scale(Transform& target, const glm::vec3& to, float duration) {
    auto s = NewState(duration);
    Bind(*s, target.gameObject());
    auto from = std::make_shared<glm::vec3>();
    Transform* t = &target;
    s->capture = [t, from] { *from = t->localScale(); };
    s->apply = [t, from, to](float k) { t->SetLocalScale(Lerp(*from, to, k)); };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::Rotate(Transform& target, const glm::vec3& toDegrees, float duration) {
    auto s = NewState(duration);
    Bind(*s, target.gameObject());
    // The end is kept beside the start because it depends on it: the short way round is known only
    // once the starting angles have been read.
    auto ends = std::make_shared<std::pair<glm::vec3, glm::vec3>>();
    Transform* t = &target;
    s->capture = [t, ends, toDegrees] {
        ends->first = t->eulerAngles();
        ends->second = ShortEuler(ends->first, toDegrees);
    };
    s->apply = [t, ends](float k) { t->SetEulerAngles(Lerp(ends->first, ends->second, k)); };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::LocalRotate(Transform& target, const glm::vec3& toDegrees, float duration) {
    auto s = NewState(duration);
    Bind(*s, target.gameObject());
    auto ends = std::make_shared<std::pair<glm::vec3, glm::vec3>>();
    Transform* t = &target;
    s->capture = [t, ends, toDegrees] {
        ends->first = t->localEulerAngles();
        ends->second = ShortEuler(ends->first, toDegrees);
    };
    s->apply = [t, ends](float k) { t->SetLocalEulerAngles(Lerp(ends->first, ends->second, k)); };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::Fade(Fadeable& target, float to, float duration) {
    auto s = NewState(duration);
    // A target that is not an Object stays unbound, so KillAll cannot find its fade and the caller
    // must keep it alive or kill the tween first.
    if (auto* o = dynamic_cast<const Object*>(&target)) Bind(*s, *o);
    auto from = std::make_shared<float>();
    Fadeable* f = &target;
    s->capture = [f, from] { *from = f->fadeAlpha(); };
    s->apply = [f, from, to](float k) { f->SetFadeAlpha(*from + (to - *from) * k); };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto s = NewState(duration);
    // Both ends are given up front, so there is nothing to read at the start. No object is bound
    // either; use SetTarget when the setter depends on one.
    s->capture = [] {};
    s->apply = [from, to, setter = std::move(setter)](float k) {
        if (setter) setter(from + (to - from) * k);
    };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::Value(const glm::vec3& from, const glm::vec3& to, float duration,
                   std::function<void(const glm::vec3&)> setter) {
    auto s = NewState(duration);
    s->capture = [] {};
    s->apply = [from, to, setter = std::move(setter)](float k) {
        if (setter) setter(Lerp(from, to, k));
    };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    auto s = NewState(duration);
    auto from = std::make_shared<float>();
    // Without a getter the tween starts from 0.
    s->capture = [from, getter = std::move(getter)] { *from = getter ? getter() : 0.f; };
    s->apply = [from, to, setter = std::move(setter)](float k) {
        if (setter) setter(*from + (to - *from) * k);
    };
    return Tweener::Get().Add(std::move(s));
}

Tween Tween::DelayedCall(float delay, std::function<void()> fn) {
    // An empty tween of zero duration: once the delay has run out, Step goes straight to Finish,
    // which calls fn as the completion.
    auto s = NewState(0.f);
    s->delay = s->delayLeft = delay > 0.f ? delay : 0.f;
    s->capture = [] {};
    s->apply = [](float) {};
    s->onComplete = std::move(fn);
    return Tweener::Get().Add(std::move(s));
}

int Tween::KillAll(const Object* target, bool complete) {
    // Tweens cleared with SetTarget(nullptr) store a null target, so a null search would otherwise
    // match them.
    if (!target) return 0;
    return Tweener::Get().KillTarget(target, complete);
}

int Tween::KillAll(const Transform& target, bool complete) { return KillAll(&target.gameObject(), complete); }

Tween& Tween::SetEase(Ease ease) {
    if (auto s = state_.lock()) s->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = state_.lock()) {
        // Any negative count means endless, and 0 is raised to 1 so that the tween plays at least
        // once.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type == LoopType::Yoyo ? detail::TweenLoop::Yoyo : detail::TweenLoop::Restart;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started. During the wait it restarts the countdown with the full
    // new delay.
    if (auto s = state_.lock(); s && !s->started) s->delay = s->delayLeft = seconds > 0.f ? seconds : 0.f;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto s = state_.lock()) s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto s = state_.lock()) {
        if (target) {
            Bind(*s, *target);
        } else {
            s->target = nullptr;
            s->targetLife.reset();
            s->hasTarget = false;
        }
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    // Has no effect after the start, since the callback is looked up at that moment only.
    if (auto s = state_.lock()) s->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto s = state_.lock()) {
        // A delayed call keeps its function as the completion; chaining adds to it.
        if (s->duration <= 0.f && s->onComplete && fn) {
            s->onComplete = [a = std::move(s->onComplete), b = std::move(fn)] { a(); b(); };
        } else {
            s->onComplete = std::move(fn);
        }
    }
    return *this;
}

void Tween::Kill(bool complete) {
    auto s = state_.lock();
    if (!s || s->dead) return;
    if (complete) {
        // Runs the end state and the callbacks right here, inside the caller's call, not on the
        // next update.
        Tweener::Finish(*s);
    } else {
        // Only marks the state; the Tweener's next sweep releases it.
        s->dead = true;
    }
}

void Tween::Pause() {
    if (auto s = state_.lock()) s->paused = true;
}

void Tween::Play() {
    if (auto s = state_.lock()) s->paused = false;
}

bool Tween::IsActive() const {
    auto s = state_.lock();
    // A killed or finished state can stay in the Tweener's list until the sweep, so a successful
    // lock alone does not mean active.
    return s && !s->dead;
}

bool Tween::IsPlaying() const {
    auto s = state_.lock();
    return s && !s->dead && !s->paused;
}

int Tween::CompletedLoops() const {
    auto s = state_.lock();
    // Reads 0 again once the finished state has been released.
    return s ? s->completedLoops : 0;
}

} // namespace qm
