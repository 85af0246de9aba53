#pragma once
// On the animal's animated model: the attack animation calls OnAttack, which plays the
// attack sound.

#include <memory>

#include <engine/core/Component.h>

namespace qm {

class AudioClip;

class AIEvents : public Component {
public:
    std::shared_ptr<AudioClip> attackSound; ///< played on OnAttack (optional)

    /// Plays attackSound through the global sound player (or the mission's sound hook).
    void OnAttack();
    /// Binds OnAttack for the clip event.
    void Awake() override;
};

} // namespace qm
