#pragma once
// The lasting ad objects over the stand-in networks, made quick: starting, loading and
// showing take milliseconds. The networks answer on their own threads in real time, so the
// helpers below run frames with short real pauses between them. A scripted ad screen takes
// the full-screen adverts of both networks, so a test watches or closes each one.

#include <chrono>
#include <functional>
#include <thread>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <game/ads/AdService.h>
#include <game/ads/AdServices.h>
#include <game/ads/AdsManager.h>
#include <game/ads/RewardedAdsController.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {

class AdsFixture : public GameWorld {
protected:
    explicit AdsFixture(PlatformSettings settings = FastAds(), bool consent = true) {
        // The privacy question was answered on an earlier start (or not: consent false).
        if (consent) PlayerPrefs::SetString("PPAccepted", "Yes");
        MakePlatform(std::move(settings));
        MakeController();
    }
    ~AdsFixture() override {
        // The scripted screen goes before the networks do.
        mediation().SetPresenter(nullptr);
        direct().SetPresenter(nullptr);
    }

    /// Both networks answer within milliseconds; the settings file's keys and unit ids.
    static PlatformSettings FastAds() {
        PlatformSettings s;
        for (AdNetworkSettings* n : {&s.mediation, &s.directAds}) {
            n->initLatencySeconds = 0.001;
            n->loadLatencySeconds = 0.001;
            n->interstitialSeconds = 0.02;
            n->rewardedSeconds = 0.03;
            n->appOpenSeconds = 0.02;
        }
        s.dependencies.latencySeconds = 0.001;
        s.remoteConfig.latencySeconds = 0.001;
        if (auto app = AppSettings::ReadFile(QM_SOURCE_DIR "/content/app-settings.json")) s.app = *app;
        return s;
    }

    SimulatedAdNetwork& mediation() { return platform->mediationStandIn(); }
    SimulatedAdNetwork& direct() { return platform->directAdsStandIn(); }

    /// Makes the ad objects, hands the rewarded videos to the controller and lets the scripted
    /// screen take the full-screen adverts (none: the networks time them); waits until both
    /// networks are up.
    void StartAds(bool scripted = true) {
        if (scripted) {
            mediation().SetPresenter(&screen);
            direct().SetPresenter(&screen);
        }
        ads = AdServices::Create();
        controller->rewardedVideos = ads.manager;
        ASSERT_TRUE(RunUntil([&] { return mediation().IsInitialized() && direct().IsInitialized(); }));
    }
    /// Waits until the mediated and direct rewarded videos and the mediated interstitial loaded.
    void WaitForLoads() {
        ASSERT_TRUE(RunUntil([&] {
            return ads.manager->IsInterstitialReady() && ads.manager->IsRewardedAdReady() && AdService::IsRewardedAdLoaded();
        }));
    }

    /// Runs frames of dt seconds until pred holds or timeout real seconds pass.
    bool RunUntil(const std::function<bool()>& pred, double timeout = 5.0, double dt = 1.0 / 60.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return pred();
            Frame(dt);
        }
        return true;
    }
    /// Runs frames covering engineSeconds of real engine time, letting the networks answer.
    void RunFor(double engineSeconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t < engineSeconds - 1e-9; t += dt) Frame(dt);
    }
    void Frame(double dt) {
        engine.Frame(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        MainThread::Drain();
    }

    std::vector<std::string> Toasts() const { return platform->toasts().History(); }

    ScriptedAdScreen screen;
    AdServices ads;
};

} // namespace qm::test
