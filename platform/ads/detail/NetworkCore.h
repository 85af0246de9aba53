#pragma once
// What a simulated network shares with its advertisements. Held by the network and by each
// ad, so an ad that outlives its network still answers (or stays quiet) safely.

#include <cstdint>
#include <random>
#include <string>

#include <platform/ads/AdNetworkSettings.h>
#include <platform/ads/AdPresenter.h>
#include <platform/detail/Worker.h>

namespace qm::detail {

struct NetworkCore {
    explicit NetworkCore(AdNetworkSettings s) : settings(std::move(s)), rng(settings.seed), worker(settings.platformName) {}

    AdNetworkSettings settings;
    std::string sdkKey;
    std::mt19937_64 rng;
    std::size_t nextSource = 0;
    bool initialized = false;
    bool initializing = false;
    AdPresenter* presenter = nullptr;
    std::uint64_t showingId = 0; // the full-screen showing on screen, 0 when none
    std::uint64_t nextShowId = 1;
    Worker worker;
};

} // namespace qm::detail
