#pragma once
// The state of one running tween; only engine/tween includes this.

#include <functional>
#include <memory>

#include "../Easing.h"

namespace qm {
class Object;
}

namespace qm::detail {

enum class TweenLoop { Restart, Yoyo };

struct TweenState {
    // Reads the start value when the tween starts playing (after its delay).
    std::function<void()> capture;
    // Applies eased progress (may lie outside 0..1 for overshooting eases).
    std::function<void(float)> apply;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1; // total plays; -1 forever
    TweenLoop loopType = TweenLoop::Restart;
    bool unscaled = false;

    const Object* target = nullptr;       // identity for KillAll; may be null
    std::weak_ptr<const void> targetLife; // expired: the tween stops silently
    bool hasTarget = false;

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    float delayLeft = 0;
    float elapsed = 0;    // within the current play
    int completedLoops = 0;
    bool started = false;
    bool paused = false;
    bool dead = false;
    bool complete = false;
};

} // namespace qm::detail
