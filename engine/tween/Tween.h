#pragma once
// Tweens: values driven from a start to an end over time through an ease curve.
//
//   Tween::LocalMove(t, {0, 2, 0}, 0.35f).SetEase(Ease::InOutBack).OnComplete([] { ... });
//   Tween::Fade(image, 0.f, 1.f).SetLoops(-1, LoopType::Yoyo);
//
// Tweens run on game time (paused at time scale 0) unless SetUpdate(true) asks for real
// time. A tween whose target object is destroyed stops silently, without its callbacks. The
// start value of move, scale, rotate and fade tweens is read when the tween starts (after
// its delay). A Tween is a weak handle: it may outlive its tween and then does nothing.

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "Easing.h"

namespace qm {

class Object;
class Transform;
class Fadeable;

namespace detail {
struct TweenState;
}

enum class LoopType {
    Restart, ///< each play starts again from the start value
    Yoyo,    ///< plays go forth and back (ping-pong)
};

class Tween {
public:
    Tween() = default;

    /// Moves a transform's world position to `to` (metres) over `duration` seconds.
    static Tween Move(Transform& target, const glm::vec3& to, float duration);
    /// Moves a transform's local position.
    static Tween LocalMove(Transform& target, const glm::vec3& to, float duration);
    /// Scales a transform's local scale to `to`.
    static Tween Scale(Transform& target, const glm::vec3& to, float duration);
    /// Turns a transform's world rotation to Euler angles `toDegrees` the short way round.
    static Tween Rotate(Transform& target, const glm::vec3& toDegrees, float duration);
    /// Turns a transform's local rotation to Euler angles `toDegrees` the short way round.
    static Tween LocalRotate(Transform& target, const glm::vec3& toDegrees, float duration);
    /// Fades anything fadeable to opacity `to` (0..1).
    static Tween Fade(Fadeable& target, float to, float duration);
    /// Drives a float from `from` to `to`, handing each value to `setter`.
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    /// Drives a 3-vector from `from` to `to`.
    static Tween Value(const glm::vec3& from, const glm::vec3& to, float duration,
                       std::function<void(const glm::vec3&)> setter);
    /// Drives any float property: the start is read by `getter` when the tween starts.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    /// Calls `fn` once after `delay` seconds (game time unless SetUpdate(true)).
    static Tween DelayedCall(float delay, std::function<void()> fn);

    /// Kills every tween whose target is `target` (a transform's tweens target its object);
    /// with `complete` each jumps to its end and calls OnComplete first. Returns how many.
    static int KillAll(const Object* target, bool complete = false);
    /// Kills every tween of a transform's object.
    static int KillAll(const Transform& target, bool complete = false);

    /// The ease curve (default OutQuad).
    Tween& SetEase(Ease ease);
    /// Number of plays (1 default; -1 forever) and how plays follow each other.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Seconds to wait before the first play.
    Tween& SetDelay(float seconds);
    /// true: runs on real (unscaled) time, so it moves while the game is paused.
    Tween& SetUpdate(bool unscaledTime);
    /// Ties the tween to an object: it stops silently when the object is destroyed, and
    /// KillAll(object) kills it.
    Tween& SetTarget(const Object* target);
    /// Called once when the first play starts (after the delay).
    Tween& OnStart(std::function<void()> fn);
    /// Called on every update that moved the tween.
    Tween& OnUpdate(std::function<void()> fn);
    /// Called once when the last play ends (never for endless loops unless killed completing).
    Tween& OnComplete(std::function<void()> fn);

    /// Stops the tween; with `complete` it jumps to its end state and calls OnComplete.
    void Kill(bool complete = false);
    /// Holds or resumes the tween.
    void Pause();
    void Play();
    /// True while the tween exists (not finished nor killed).
    bool IsActive() const;
    /// True while active and not paused.
    bool IsPlaying() const;
    /// Plays completed so far.
    int CompletedLoops() const;

private:
    friend class Tweener;
    explicit Tween(std::weak_ptr<detail::TweenState> s) : state_(std::move(s)) {}
    std::weak_ptr<detail::TweenState> state_;
};

} // namespace qm
