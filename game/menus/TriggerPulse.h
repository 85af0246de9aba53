#pragma once
// A short pulse of an interface element, played by its animator's trigger: the element swells
// and settles back in kSeconds. The energy bar's "Use" is one (spending energy).

#include <memory>
#include <string>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Animator;
class AnimatorController;

class TriggerPulse : public Component {
public:
    /// Seconds of one pulse.
    static constexpr float kSeconds = 0.35f;
    /// How much the element grows at the pulse's height (0.18: to 118 %).
    float swell = 0.18f;

    /// A graph with states "Idle" and "Pulse"; the trigger named starts a pulse (again while
    /// one plays).
    static std::shared_ptr<AnimatorController> Animation(const std::string& trigger);

    /// Finds the animator on this object.
    void Awake() override;
    /// Scales the element by the pulse's progress.
    void LateUpdate() override;

private:
    Ref<Animator> animator_;
};

} // namespace qm
