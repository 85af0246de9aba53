/*
 * Plays one simulated ad through loading, showing and ending. Load settles the outcome at once and
 * lets the worker delay it; FinishLoad applies it on the main thread. Show claims the network's
 * single full-screen slot in the shared core, and EndShowing releases it when the timer, a
 * presenter or Close ends the showing. Emit queues the callbacks of showing and closing, while
 * load answers are called directly from a job already queued. State changes belong on the main
 * thread.
 */
#include "SimulatedAd.h"

#include <engine/core/Calendar.h>
#include <engine/core/Log.h>
#include <engine/core/MainThread.h>

namespace qm::detail {

SimulatedAd::SimulatedAd(std::shared_ptr<NetworkCore> core, AdFormat format, std::string unitId, AdCallbacks callbacks)
    : core_(std::move(core)), format_(format), unitId_(std::move(unitId)), callbacks_(std::move(callbacks)),
      visible_(!IsFullScreen(format)),
      size_(format == AdFormat::MediumRectangle ? AdSize::MediumRectangle() : AdSize::Banner()) {}

SimulatedAd::~SimulatedAd() {
    // Without this release, showingId would stay set and later full-screen shows on this network
    // would fail with AlreadyShowing. The id check spares a slot held by another ad.
    if (state_ == AdState::Showing && core_->showingId == showId_) core_->showingId = 0;
}

// Queues fn so that callbacks run after the current call returns. The job drops out if the ad has
// been freed or destroyed by then; otherwise the lock keeps it alive while fn runs.
void SimulatedAd::Emit(std::function<void(SimulatedAd&)> fn) {
    std::weak_ptr<SimulatedAd> self = weak_from_this();
    MainThread::Post([self, fn = std::move(fn)] {
        auto ad = self.lock();
        if (!ad || ad->state_ == AdState::Destroyed) return;
        fn(*ad);
    });
}

void SimulatedAd::Load() {
    // A loaded ad may load again: it stops being showable until the answer, and a failure leaves
    // it Idle.
    if (state_ == AdState::Destroyed || state_ == AdState::Loading) return;
    if (state_ == AdState::Showing) {
        Log::Warning(std::string("ads: ") + AdFormatName(format_) + " " + unitId_ + " is on screen; load ignored");
        return;
    }
    const AdNetworkSettings& s = core_->settings;
    // The outcome is fixed here, so changing the load mode later does not affect this request, and
    // rng is not touched by the worker.
    LoadResult result = LoadResult::Fill;
    if (!core_->initialized) {
        result = LoadResult::NotInitialized;
    } else {
        switch (s.loadMode) {
        case AdLoadMode::AlwaysFill: result = LoadResult::Fill; break;
        case AdLoadMode::NoFill: result = LoadResult::NoFill; break;
        case AdLoadMode::NetworkError: result = LoadResult::NetworkError; break;
        case AdLoadMode::NeverAnswer: result = LoadResult::Never; break;
        case AdLoadMode::ByFillRate: {
            std::uniform_real_distribution<double> roll(0.0, 1.0);
            // The roll lies in [0, 1), so a rate of 1.0 fills each time and 0 fills none. At 0.25,
            // a roll of 0.2 fills and 0.25 does not.
            result = roll(core_->rng) < s.fillRate ? LoadResult::Fill : LoadResult::NoFill;
            break;
        }
        }
    }
    state_ = AdState::Loading;
    // A new load may count a new banner impression.
    bannerSeen_ = false;
    const std::uint64_t gen = ++loadGen_;
    // The ad stays in Loading, where further Load calls are ignored; Destroy still ends it.
    if (result == LoadResult::Never) return;
    // A load before initialisation fails without delay, but still through both queues, so the
    // callback does not run inside Load.
    const double latency = result == LoadResult::NotInitialized ? 0.0 : s.loadLatencySeconds;
    std::weak_ptr<SimulatedAd> self = weak_from_this();
    // The ad is held weakly because it owns the core, which owns this worker; a strong reference
    // could release the worker on its own thread.
    core_->worker.After(std::chrono::duration<double>(latency), [self, gen, result] {
        MainThread::Post([self, gen, result] {
            if (auto ad = self.lock()) ad->FinishLoad(gen, result);
        });
    });
}

void SimulatedAd::FinishLoad(std::uint64_t gen, LoadResult result) {
    if (state_ != AdState::Loading || gen != loadGen_) return;
    if (result == LoadResult::Fill) {
        state_ = AdState::Loaded;
        loadTime_ = Calendar::Now();
        const auto& sources = core_->settings.sources;
        // The counter is shared by the network's ads and moves only on a fill. With two sources,
        // counts 0, 1 and 2 pick the first, second and first again. The empty check also avoids a
        // modulo by zero.
        network_ = sources.empty() ? core_->settings.platformName : sources[core_->nextSource++ % sources.size()];
        if (callbacks_.onLoaded) callbacks_.onLoaded();
        // onLoaded may have destroyed, hidden or reloaded the ad, so its state is read again.
        // Banners start visible and therefore appear without a Show call.
        if (state_ == AdState::Loaded && !IsFullScreen(format_) && visible_) BannerAppears();
        return;
    }
    state_ = AdState::Idle;
    AdError error;
    switch (result) {
    case LoadResult::NoFill: error = {AdErrorCode::NoFill, "No fill"}; break;
    case LoadResult::NetworkError: error = {AdErrorCode::NetworkError, "Network error"}; break;
    case LoadResult::NotInitialized: error = {AdErrorCode::NotInitialized, "SDK not initialised"}; break;
    default: error = {AdErrorCode::Internal, "Internal error"}; break;
    }
    if (callbacks_.onFailedToLoad) callbacks_.onFailedToLoad(error);
}

AdImpression SimulatedAd::MakeImpression() const {
    AdImpression imp;
    imp.platform = core_->settings.platformName;
    imp.network = network_;
    imp.unitId = unitId_;
    imp.format = format_;
    imp.revenue = core_->settings.revenuePerImpression;
    imp.currency = core_->settings.currency;
    return imp;
}

void SimulatedAd::BannerAppears() {
    // One load gives at most one impression, however often the banner is hidden and shown.
    if (bannerSeen_) return;
    bannerSeen_ = true;
    const AdImpression imp = MakeImpression();
    Emit([imp](SimulatedAd& ad) {
        if (ad.callbacks_.onOpened) ad.callbacks_.onOpened();
        // Each callback may destroy the ad, which must silence the ones after it.
        if (ad.state_ == AdState::Destroyed) return;
        if (ad.callbacks_.onImpression) ad.callbacks_.onImpression(imp);
        if (ad.state_ == AdState::Destroyed) return;
        if (ad.callbacks_.onPaid) ad.callbacks_.onPaid(imp);
    });
}

void SimulatedAd::Show() {
    if (state_ == AdState::Destroyed) return;
    if (!IsFullScreen(format_)) {
        visible_ = true;
        if (state_ == AdState::Loaded) BannerAppears();
        return;
    }
    AdError error;
    // A loaded ad refused because the slot is taken stays loaded and can be shown later.
    if (state_ == AdState::Showing || core_->showingId != 0) {
        error = {AdErrorCode::AlreadyShowing, "Another ad is on screen"};
    } else if (state_ != AdState::Loaded) {
        error = {AdErrorCode::NotReady, "Ad not ready"};
    } else if (core_->settings.failToShow) {
        state_ = AdState::Idle; // a failed showing uses the ad up
        error = {AdErrorCode::ShowFailed, "Ad failed to show"};
    } else {
        state_ = AdState::Showing;
        // Ids start at 1, leaving 0 free to mean that nothing is showing.
        showId_ = core_->nextShowId++;
        core_->showingId = showId_;
        const auto& s = core_->settings;
        presentation_ = {showId_, format_, unitId_, network_,
                         format_ == AdFormat::Rewarded ? s.rewardedSeconds
                         : format_ == AdFormat::AppOpen ? s.appOpenSeconds
                                                        : s.interstitialSeconds,
                         format_ == AdFormat::Rewarded};
        const AdImpression imp = MakeImpression();
        // Queued before Present is called, so a presenter that ends the ad immediately still has
        // its closing callbacks queued behind these.
        Emit([imp](SimulatedAd& ad) {
            if (ad.callbacks_.onOpened) ad.callbacks_.onOpened();
            if (ad.state_ == AdState::Destroyed) return;
            if (ad.callbacks_.onImpression) ad.callbacks_.onImpression(imp);
            if (ad.state_ == AdState::Destroyed) return;
            if (ad.callbacks_.onPaid) ad.callbacks_.onPaid(imp);
        });
        // With a presenter no timer is started: the showing lasts until the handle, Close or
        // Destroy ends it.
        if (core_->presenter) {
            core_->presenter->Present(presentation_, AdShowHandle(weak_from_this(), showId_));
        } else {
            std::weak_ptr<SimulatedAd> self = weak_from_this();
            // The timer keeps its own id. If showing 1 is closed early and showing 2 begins, the
            // timer of 1 finds a different id and does nothing.
            const std::uint64_t id = showId_;
            core_->worker.After(std::chrono::duration<double>(presentation_.durationSeconds), [self, id] {
                MainThread::Post([self, id] {
                    if (auto ad = self.lock()) ad->EndShowing(id, true);
                });
            });
        }
        return;
    }
    Emit([error](SimulatedAd& ad) {
        if (ad.callbacks_.onFailedToShow) ad.callbacks_.onFailedToShow(error);
    });
}

void SimulatedAd::EndShowing(std::uint64_t showId, bool watched) {
    // The first ending wins, so a late timer or a repeated handle call cannot pay or close twice.
    if (!IsShowing(showId)) return;
    state_ = AdState::Idle; // used up; load again for the next one
    if (core_->showingId == showId) core_->showingId = 0;
    const bool pays = watched && format_ == AdFormat::Rewarded;
    const AdReward reward{core_->settings.rewardType, core_->settings.rewardAmount};
    Emit([pays, reward](SimulatedAd& ad) {
        if (pays && ad.callbacks_.onRewardEarned) ad.callbacks_.onRewardEarned(reward);
        if (ad.state_ == AdState::Destroyed) return;
        if (ad.callbacks_.onClosed) ad.callbacks_.onClosed();
    });
}

void SimulatedAd::Hide() {
    if (state_ == AdState::Destroyed || IsFullScreen(format_)) return;
    visible_ = false; // still loaded; showing it again counts no new impression
}

void SimulatedAd::Close() {
    if (state_ != AdState::Showing) return;
    // Withdraw may end the showing through the presenter's handle, so the id is saved first;
    // EndShowing then ignores the second ending.
    const std::uint64_t id = showId_;
    if (core_->presenter) core_->presenter->Withdraw(presentation_);
    EndShowing(id, false);
}

// Ends the ad without onClosed or a reward: callbacks still queued are dropped once the state is
// Destroyed, even one the presenter triggers during Withdraw.
void SimulatedAd::Destroy() {
    if (state_ == AdState::Destroyed) return;
    if (state_ == AdState::Showing) {
        if (core_->showingId == showId_) core_->showingId = 0;
        if (core_->presenter) core_->presenter->Withdraw(presentation_);
    }
    state_ = AdState::Destroyed;
    visible_ = false;
    ++loadGen_;
}

} // namespace qm::detail
