/*
 * Runs the start-up of a simulated ad SDK and makes its ads. The state lives in a core shared with
 * each ad, so it can outlast the network object. Start-up waits on the core's worker, then hops to
 * the main thread, where the flags change and the caller is answered. Ads made here read the same
 * settings, presenter and showing slot.
 */
#include "SimulatedAdNetwork.h"

#include <engine/core/Log.h>
#include <engine/core/MainThread.h>
#include <platform/ads/detail/SimulatedAd.h>

namespace qm {

const char* AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::Banner: return "Banner";
    case AdFormat::MediumRectangle: return "MediumRectangle";
    case AdFormat::AppOpen: return "AppOpen";
    }
    return "?";
}

const char* AdStateName(AdState state) {
    switch (state) {
    case AdState::Idle: return "Idle";
    case AdState::Loading: return "Loading";
    case AdState::Loaded: return "Loaded";
    case AdState::Showing: return "Showing";
    case AdState::Destroyed: return "Destroyed";
    }
    return "?";
}

SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings)
    : core_(std::make_shared<detail::NetworkCore>(std::move(settings))) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

const std::string& SimulatedAdNetwork::Name() const { return core_->settings.platformName; }

void SimulatedAdNetwork::Initialize(std::function<void()> done) {
    // Expires with the network object, even when surviving ads keep the core alive, so done cannot
    // run after the network is gone.
    std::weak_ptr<int> alive = alive_;
    auto core = core_;
    if (core->initialized) {
        MainThread::Post([alive, done = std::move(done)] {
            if (!alive.expired() && done) done();
        });
        return;
    }
    // A real SDK refuses to start without its key; the stand-in starts anyway and says so.
    if (core->sdkKey.empty()) Log::Warning("ads: " + core->settings.platformName + " started without an SDK key");
    core->initializing = true;
    // Jobs hold the core weakly: the worker must never end up owning its own thread.
    std::weak_ptr<detail::NetworkCore> weakCore = core;
    // Calls made before the SDK is ready each queue their own job, so each done gets an answer.
    // The lambda is mutable so that done can be moved on to the main-thread job.
    core->worker.After(std::chrono::duration<double>(core->settings.initLatencySeconds),
                       [alive, weakCore, done = std::move(done)]() mutable {
                           MainThread::Post([alive, weakCore, done = std::move(done)] {
                               auto c = weakCore.lock();
                               if (alive.expired() || !c) return;
                               // With several start-ups pending, the first to arrive logs and the
                               // rest only answer.
                               if (!c->initialized) Log::Info("ads: " + c->settings.platformName + " initialised");
                               c->initialized = true;
                               c->initializing = false;
                               if (done) done();
                           });
                       });
}

void SimulatedAdNetwork::SetSdkKey(const std::string& key) { core_->sdkKey = key; }

const std::string& SimulatedAdNetwork::SdkKey() const { return core_->sdkKey; }

bool SimulatedAdNetwork::IsInitialized() const { return core_->initialized; }

std::shared_ptr<Ad> SimulatedAdNetwork::CreateAd(AdFormat format, const std::string& unitId, AdCallbacks callbacks) {
    // The ad must be owned by a shared_ptr because it hands out weak_from_this(). Creating one
    // before initialisation is allowed, but a load made then fails with NotInitialized.
    return std::make_shared<detail::SimulatedAd>(core_, format, unitId, std::move(callbacks));
}

void SimulatedAdNetwork::SetPresenter(AdPresenter* presenter) { core_->presenter = presenter; }

AdPresenter* SimulatedAdNetwork::Presenter() const { return core_->presenter; }

bool SimulatedAdNetwork::IsShowingFullScreen() const { return core_->showingId != 0; }

AdNetworkSettings& SimulatedAdNetwork::Settings() { return core_->settings; }

std::thread::id SimulatedAdNetwork::WorkerThreadId() const { return core_->worker.Id(); }

} // namespace qm
