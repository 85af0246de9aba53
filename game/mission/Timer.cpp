/*
 * Runs a mission's countdown in stages that hand over to each other: a start call resets the state
 * and pops the clock up, the end of that tween starts the counting sequence, and the sequence
 * either ends the mission as lost or stops quietly while the action camera plays. Without a HUD
 * element the counting starts at once. A new start stops the running sequence first, so two
 * countdowns do not write the same fields.
 */
#include "Timer.h"

#include <cmath>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/tween/Tween.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include "GameController.h"

namespace qm {

namespace {

Tween MoveAnchored(RectTransform& rect, glm::vec2 to, float duration) {
    // The tween outlives this call, so it holds a Ref and tests it at each step; the target set
    // below lets KillAll on the game object reach this move.
    Ref<RectTransform> r(&rect);
    const glm::vec2 from = rect.anchoredPosition();
    return Tween::Value(glm::vec3(from, 0.f), glm::vec3(to, 0.f), duration,
                        [r](const glm::vec3& v) {
                            if (RectTransform* t = r.get()) t->SetAnchoredPosition({v.x, v.y});
                        })
        .SetTarget(&rect.gameObject());
}

} // namespace

std::string Timer::Format(float seconds) {
    // Whole seconds left, cut toward zero like a clock; a remainder just below zero reads 0:00.
    const long whole = seconds > 0.f ? static_cast<long>(std::floor(seconds)) : 0L;
    const long s = whole % 60;
    return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void Timer::OnStart(int value) { OnStartSeconds(static_cast<float>(value)); }

void Timer::OnStartSeconds(float value) {
    // The negated test turns NaN away too; a countdown already running is left as it is.
    if (!(value > 0.f)) return; // no limit: no clock and no time-out
    StopAllSequences();
    counting_ = false;
    ended_ = false;
    totalTime = value;
    currentTime = 0;
    Refresh();
    RectTransform* rect = myRect.get();
    if (!rect) {
        BeginCounting();
        return;
    }
    rect->gameObject().SetActive(true);
    Tween::KillAll(&rect->gameObject());
    rect->SetAnchoredPosition(startPosition);
    rect->transform().SetLocalScale(glm::vec3(0.f));
    Ref<Timer> self(this);
    Tween::Scale(rect->transform(), glm::vec3(1.8f), 0.5f).SetEase(Ease::Linear).OnComplete([self] {
        Timer* t = self.get();
        RectTransform* r = t ? t->myRect.get() : nullptr;
        if (!r) return;
        Tween::Scale(r->transform(), glm::vec3(1.f), 1.f).SetEase(Ease::Spring);
        MoveAnchored(*r, t->targetPosition, 1.f).SetDelay(1.f).SetEase(Ease::Spring);
        t->BeginCounting();
    });
}

void Timer::BeginCounting() {
    if (!isActiveAndEnabled()) return;
    counting_ = true;
    StartSequence(Count());
}

Sequence Timer::Count() {
    // Elapsed time is measured from this stamp, not summed per tick, so late ticks add no drift.
    const double startedAt = Time::timeAsDouble();
    for (;;) {
        co_await Wait(tickSeconds);
        // Tested before the update, so the time-out comes one tick after the clock reaches the
        // limit: with 60 s and 0.5 s ticks, near 60.5 s.
        if (currentTime < totalTime) {
            currentTime = static_cast<float>(Time::timeAsDouble() - startedAt);
            Refresh();
            continue;
        }
        counting_ = false;
        // The decisive shot's own ending decides a mission whose bullet is in flight.
        if (!GameController::ActionCameraPlaying()) EndAnimation();
        co_return;
    }
}

void Timer::EndAnimation() {
    ended_ = true;
    if (GameController* gc = GameController::Instance()) gc->OnGameEnd(loseDelay, false);
    if (Text* t = time.get()) t->SetText("END");
    if (RectTransform* rect = myRect.get()) {
        Tween::Scale(rect->transform(), glm::vec3(2.f), 1.f).SetEase(Ease::InOutBack);
        MoveAnchored(*rect, startPosition, 1.f).SetEase(Ease::InOutBack);
    }
}

void Timer::Refresh() {
    if (Text* t = time.get()) t->SetText(Format(totalTime - currentTime));
}

} // namespace qm
