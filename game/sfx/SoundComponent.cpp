/*
 * The mute is written both ways, so a changed setting takes effect at the next enable.
 */
#include "SoundComponent.h"

#include <engine/audio/AudioSource.h>
#include <game/data/Controller.h>

namespace qm {

void SoundComponent::OnEnable() {
    const Controller* c = Controller::Instance();
    if (!c) return;
    if (auto* source = GetComponent<AudioSource>()) source->mute = !c->SoundEffect();
}

} // namespace qm
