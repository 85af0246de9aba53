#pragma once
// Mutes the sound source on its object while the sound-effect setting is off; checked each
// time the component is enabled (sounds of animals, weapons and scenery).

#include <engine/core/Component.h>

namespace qm {

class SoundComponent : public Component {
public:
    /// When the controller exists, mutes this object's AudioSource exactly when SoundEffect is off.
    void OnEnable() override;
};

} // namespace qm
