#pragma once
// A fresh engine with a sound player built from a bank of constant-level clips, so what a
// source plays can be told from one mixed sample.

#include <gtest/gtest.h>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Engine.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <game/data/Controller.h>
#include <game/menus/SoundBank.h>
#include <game/menus/SoundController.h>
#include <game/mission/GameController.h>

namespace qm::test {

/// A one-second clip holding one level throughout.
inline SoundBank::Clip Level(float level) {
    return AudioClip::Synthesize("level", 1.f, 48000, [level](float) { return level; });
}

/// The level a source adds to the first sample of its next mix (0: silent or muted).
inline float Heard(AudioSource& source) {
    float out[8] = {};
    source.MixInto(out, 4, 48000, 1.f);
    return out[0];
}

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
        SoundBank bank;
        for (int i = 0; i < 3; ++i) bank.Add("music" + std::to_string(i), "music", i, Level(0.9f));
        for (int i = 0; i < 6; ++i) bank.Add("click" + std::to_string(i), "click", i, Level(ClickLevel(i)));
        for (int i = 0; i < 4; ++i) bank.Add("scope" + std::to_string(i), "scope", i, Level(0.5f + 0.01f * i));
        bank.Add("tension", "tension", 0, Level(0.7f));
        bank.Add("typing", "typing", 0, Level(0.6f));
        sound = SoundController::Create(bank);
    }
    ~SoundFixture() override {
        GameController::Hooks() = {};
        Controller::Hooks() = {};
        PlayerPrefs::Install(nullptr);
    }
    /// The level of click clip i.
    static float ClickLevel(int i) { return 0.1f * static_cast<float>(i + 1); }

    Engine engine;
    SoundController* sound = nullptr;
};

} // namespace qm::test
