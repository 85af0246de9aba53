#pragma once
// Recording stand-ins for the services the controller reaches above itself, for tests: each
// is a component, so a test makes one on an object and hands it to the controller.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <game/data/Controller.h>
#include <game/data/ControllerServices.h>
#include <game/mission/MissionBulletCamera.h>
#include <game/mission/MissionHud.h>
#include <game/sfx/SoundBank.h>
#include <game/sfx/SoundController.h>
#include <platform/ads/AdPresenter.h>

namespace qm::test {

/// Records every message box asked for; the last button callback can be pressed.
struct RecordingDialogs : Component, DialogService {
    struct Dialog {
        std::string title, msg, button;
        bool coins = false;
    };
    std::vector<Dialog> shown;
    std::vector<std::string> progress;
    std::function<void(bool)> lastCall;
    void ShowDialog(const std::string& t, const std::string& m, const std::string& b, std::function<void(bool)> call,
                    bool coins) override {
        shown.push_back({t, m, b, coins});
        lastCall = std::move(call);
    }
    void ShowRemoveAdsProgress(const std::string& p) override { progress.push_back(p); }
};

/// Answers every rewarded video at once through the controller's ActionVideo with `pays`, or
/// never when `answers` is false; records the placement each request stored.
struct ScriptedVideos : Component, RewardedVideoService {
    bool pays = true;
    bool answers = true;
    std::vector<std::string> placements;
    void ShowRewardedAd() override {
        Controller* c = Controller::Instance();
        placements.push_back(c ? c->RewardedAdPlacement() : std::string());
        if (answers && c) c->ActionVideo(pays);
    }
};

/// Stands in for the drawn advert overlay: takes every full-screen advert and keeps it on
/// screen until the test completes (watches to the end) or closes (leaves early) it.
struct ScriptedAdScreen : AdPresenter {
    struct Shown {
        AdPresentation ad;
        AdShowHandle handle;
    };
    std::vector<Shown> shown;
    std::vector<std::uint64_t> withdrawn;
    void Present(const AdPresentation& ad, AdShowHandle handle) override { shown.push_back({ad, handle}); }
    void Withdraw(const AdPresentation& ad) override { withdrawn.push_back(ad.showId); }
    /// The advert on screen now, or nullptr.
    Shown* Current() {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->handle.Active()) return &*it;
        return nullptr;
    }
    /// Watches the advert on screen to its end; false when there is none.
    bool Complete() {
        Shown* s = Current();
        if (s) s->handle.Complete();
        return s != nullptr;
    }
    /// Closes the advert on screen early; false when there is none.
    bool Close() {
        Shown* s = Current();
        if (s) s->handle.Close();
        return s != nullptr;
    }
};

/// Records the sound switches.
struct RecordingSound : Component, SoundSettings {
    std::vector<std::pair<std::string, bool>> calls;
    void SetMusic(bool on) override { calls.emplace_back("music", on); }
    void SetSoundEffect(bool on) override { calls.emplace_back("effects", on); }
};

/// A HUD that shows nothing; fakes override what they record.
struct NullHud : MissionHud {
    void SetScreen(ScreenName) override {}
    void ShowKill(int, int) override {}
    void SetThermal(bool, float) override {}
    void SetScope(int, bool) override {}
    void SetEnemy(const std::string&, float) override {}
    void ShowHitEffect(BodyPart) override {}
    void CancelAim() override {}
    void ShowMission(const std::string&, const std::string&) override {}
};

/// A bullet camera that plays exactly while `playing` is set.
struct FakeBulletCamera : MissionBulletCamera {
    bool playing = false;
    bool IsPlaying() const override { return playing; }
};

/// A one-second clip holding one level throughout.
inline SoundBank::Clip LevelClip(float level) {
    return AudioClip::Synthesize("level", 1.f, 48000, [level](float) { return level; });
}

/// The level a source adds to the first sample of its next mix (0: silent or muted), to the
/// hundredth the level clips are told apart by (clips hold 16-bit samples).
inline float Heard(AudioSource& source) {
    float out[8] = {};
    source.MixInto(out, 4, 48000, 1.f);
    return std::round(out[0] * 100.f) / 100.f;
}

/// The lasting sound player over a bank of constant-level clips: music i plays 0.9, click i
/// 0.1 (i + 1), scope i 0.5 + 0.01 i, the tension loop 0.7 and typing 0.6, so what a source
/// plays can be told from one mixed sample.
inline SoundController* MakeLevelSoundPlayer() {
    SoundBank bank;
    for (int i = 0; i < 3; ++i) bank.Add("music" + std::to_string(i), "music", i, LevelClip(0.9f));
    for (int i = 0; i < 6; ++i) bank.Add("click" + std::to_string(i), "click", i, LevelClip(0.1f * static_cast<float>(i + 1)));
    for (int i = 0; i < 4; ++i) bank.Add("scope" + std::to_string(i), "scope", i, LevelClip(0.5f + 0.01f * static_cast<float>(i)));
    bank.Add("tension", "tension", 0, LevelClip(0.7f));
    bank.Add("typing", "typing", 0, LevelClip(0.6f));
    return SoundController::Create(bank);
}

/// Makes a stand-in of type T on a new object.
template <typename T> T* MakeStandIn(const char* name = "StandIn") { return GameObject::Create(name)->AddComponent<T>(); }

} // namespace qm::test
