#pragma once
// Steps every enabled Animator and Animation once per frame on game time, after the
// components' Update (so parameters set in Update take effect the same frame). The first
// animated component in an engine adds this system when none was added.

#include <vector>

#include <engine/core/System.h>

namespace qm {

class Animator;
class Animation;

class AnimationSystem : public System {
public:
    /// The system of the current engine, added on first use.
    static AnimationSystem& Get();

    /// Advances every registered player by the frame's game time.
    void Update() override;
    int Order() const override { return 10; }

    /// Registration, done by the components when they are enabled and disabled.
    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(Animation* a);
    void Remove(Animation* a);

private:
    std::vector<Animator*> animators_;
    std::vector<Animation*> animations_;
};

} // namespace qm
