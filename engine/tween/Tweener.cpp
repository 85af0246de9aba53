/*
 * Owns the tween states and moves them forward. Update steps each listed state with scaled or real
 * time; Step works through delay, start and plays, and Finish sets the end state and reports
 * completion. Ending a tween only marks it dead, and the sweep after the stepping loop removes it.
 * Tweens added while that loop runs wait in a second list, so callbacks can create tweens without
 * disturbing it.
 */
#include "Tweener.h"

#include <algorithm>

#include <engine/core/Engine.h>
#include <engine/core/Time.h>

#include "Tween.h"
#include "detail/TweenState.h"

namespace qm {

using detail::TweenState;

namespace {

bool TargetLost(const TweenState& s) { return s.hasTarget && s.targetLife.expired(); }

// Linear progress of play number `loop` at fraction f of it.
float Raw(const TweenState& s, int loop, float f) {
    // Odd plays run backward. The flip comes before easing, so the way back retraces the same
    // curve: play 1 at a quarter gives 0.75.
    bool backward = s.loopType == detail::TweenLoop::Yoyo && (loop % 2) == 1;
    return backward ? 1.f - f : f;
}

void Apply(TweenState& s, float raw) {
    if (s.apply) s.apply(Easing::Evaluate(s.ease, raw));
}

} // namespace

Tweener::~Tweener() = default;

Tweener& Tweener::Get() {
    Engine& e = Engine::Current();
    if (auto* t = e.FindSystem<Tweener>()) return *t;
    return *e.Own<Tweener>();
}

Tween Tweener::Add(std::shared_ptr<TweenState> state) {
    Tween handle{std::weak_ptr<TweenState>(state)};
    if (updating_) {
        added_.push_back(std::move(state));
    } else {
        tweens_.push_back(std::move(state));
    }
    return handle;
}

std::size_t Tweener::count() const {
    std::size_t n = 0;
    for (auto& s : tweens_) n += !s->dead;
    for (auto& s : added_) n += !s->dead;
    return n;
}

void Tweener::KillAll() {
    for (auto& s : tweens_) s->dead = true;
    for (auto& s : added_) s->dead = true;
}

int Tweener::KillTarget(const Object* target, bool complete) {
    int n = 0;
    auto visit = [&](std::vector<std::shared_ptr<TweenState>>& list) {
        // Copies: a completion callback may add tweens.
        auto snapshot = list;
        for (auto& s : snapshot) {
            // The dead test is repeated for each entry because an earlier completion may have
            // killed a later one. The lost test matters because a new object can reuse a destroyed
            // one's address.
            if (s->dead || s->target != target || TargetLost(*s)) continue;
            ++n;
            if (complete) {
                Finish(*s);
            } else {
                s->dead = true;
            }
        }
    };
    visit(tweens_);
    visit(added_);
    return n;
}

void Tweener::Finish(TweenState& s) {
    if (s.dead) return;
    if (TargetLost(s)) {
        s.dead = true;
        return;
    }
    // Completing a tween that is still waiting skips the delay, but the start must be captured
    // before Apply uses it.
    if (!s.started) {
        s.started = true;
        if (s.capture) s.capture();
        if (s.onStart) s.onStart();
    }
    // An endless tween ends with its current play. The end state depends on the play: a Yoyo tween
    // of 2 plays has last = 1 and finishes back at its start.
    int last = s.loops < 0 ? s.completedLoops : s.loops - 1;
    Apply(s, Raw(s, last, 1.f));
    s.completedLoops = last + 1;
    // Marked before the callback, so a completing Kill from inside it returns at once.
    s.dead = true;
    s.complete = true;
    if (s.onComplete) {
        auto fn = s.onComplete; // the callback may drop the last handle
        fn();
    }
}

void Tweener::Step(TweenState& s, float dt) {
    if (s.dead) return;
    if (TargetLost(s)) {
        s.dead = true;
        return;
    }
    if (s.paused || dt < 0.f) return;
    if (s.delayLeft > 0.f) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0.f) return;
        // Time left over from the delay goes into the first play: 0.1 s remaining and a 0.25 s
        // step leave 0.15 s.
        dt = -s.delayLeft;
        s.delayLeft = 0.f;
    }
    if (!s.started) {
        s.started = true;
        if (s.capture) s.capture();
        if (s.onStart) s.onStart();
        // The start callback may have killed the tween or destroyed its target.
        if (s.dead || TargetLost(s)) return;
    }
    // Must come before the loop below, which would never end for an endless tween of zero length.
    if (s.duration <= 0.f) {
        Finish(s);
        return;
    }
    s.elapsed += dt;
    // A long step can cover several plays: with duration 0.5 and elapsed 1.2, two plays are
    // counted and 0.2 remains, a fraction of 0.4.
    while (s.elapsed >= s.duration) {
        if (s.loops >= 0 && s.completedLoops + 1 >= s.loops) {
            // Finish does not call onUpdate, so the end value is applied and reported here first.
            if (s.onUpdate) {
                Apply(s, Raw(s, s.completedLoops, 1.f));
                s.onUpdate();
            }
            Finish(s);
            return;
        }
        s.completedLoops += 1;
        s.elapsed -= s.duration;
    }
    Apply(s, Raw(s, s.completedLoops, s.elapsed / s.duration));
    if (s.onUpdate) s.onUpdate();
}

void Tweener::Update() {
    float scaled = Time::deltaTime();
    float real = Time::unscaledDeltaTime();
    updating_ = true;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto s = tweens_[i]; // a callback may kill it
        Step(*s, s->unscaled ? real : scaled);
    }
    updating_ = false;
    // Sweeping is left until the loop is over, so indexes stay valid while callbacks run.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& s) { return s->dead; }), tweens_.end());
    for (auto& s : added_) tweens_.push_back(std::move(s));
    added_.clear();
}

} // namespace qm
