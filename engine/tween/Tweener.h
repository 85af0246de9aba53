#pragma once
// The system that runs every tween once per frame, after the components' Update. The first
// tween made in an engine adds a Tweener to it when none was added.

#include <memory>
#include <vector>

#include <engine/core/System.h>

namespace qm {

class Object;
class Tween;

namespace detail {
struct TweenState;
}

class Tweener : public System {
public:
    /// Starts empty; dropping it drops every tween without calling back.
    Tweener() = default;
    ~Tweener() override;

    /// The tweener of the current engine, added on first use.
    static Tweener& Get();

    /// Advances every tween by the frame's game or real time.
    void Update() override;
    int Order() const override { return 20; }

    /// Tweens alive now (including ones added this frame).
    std::size_t count() const;
    /// Kills every tween; none of their callbacks run.
    void KillAll();

private:
    friend class Tween;
    Tween Add(std::shared_ptr<detail::TweenState> state);
    int KillTarget(const Object* target, bool complete);
    static void Step(detail::TweenState& s, float dt);
    static void Finish(detail::TweenState& s);

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::TweenState>> added_;
    bool updating_ = false;
};

} // namespace qm
