#pragma once
// A fresh world with the sound player over a bank of constant-level clips.

#include <gtest/gtest.h>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <game/sfx/SoundBank.h>
#include <game/sfx/SoundController.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

class SoundFixture : public GameWorld {
protected:
    SoundFixture() { sound = MakeLevelSoundPlayer(); }
    /// The level of click clip i.
    static float ClickLevel(int i) { return 0.1f * static_cast<float>(i + 1); }

    SoundController* sound = nullptr;
};

} // namespace qm::test
