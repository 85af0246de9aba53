#pragma once
// Every stand-in service's settings in one place. Defaults suit a normal desktop run: all
// services work, the device is on Wi-Fi, ads fill, and with no remote values file the
// remote settings fail to fetch as they would offline (the game keeps its defaults).

#include <platform/AppSettings.h>
#include <platform/ads/AdNetworkSettings.h>
#include <platform/analytics/AnalyticsFileSettings.h>
#include <platform/analytics/DependencyCheckSettings.h>
#include <platform/analytics/EventLogSettings.h>
#include <platform/analytics/RemoteConfigSettings.h>
#include <platform/device/DeviceMemorySettings.h>
#include <platform/device/NetworkReachability.h>
#include <platform/device/SafeAreaSettings.h>
#include <platform/device/ToastSettings.h>
#include <platform/device/UrlOpenerSettings.h>
#include <platform/device/VibratorSettings.h>
#include <platform/review/ReviewSettings.h>

namespace qm {

struct PlatformSettings {
    DependencyCheckSettings dependencies;                                    ///< the event-log platform's check
    EventLogSettings eventLog;                                               ///< event-log service
    AnalyticsFileSettings designEvents{"analytics-design.jsonl"};            ///< design-event service
    AnalyticsFileSettings progression{"analytics-progression.jsonl"};        ///< progression service
    RemoteConfigSettings remoteConfig;                                       ///< remote configuration
    AdNetworkSettings mediation = MediationDefaults();                       ///< the mediation platform
    AdNetworkSettings directAds = DirectDefaults();                          ///< the direct ad network
    ReviewSettings review;                                                   ///< in-app review
    DeviceMemorySettings memory;                                             ///< memory size
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork; ///< network at start
    UrlOpenerSettings urls;                                                  ///< opening addresses
    VibratorSettings vibrator;                                               ///< vibrator
    ToastSettings toasts;                                                    ///< toasts
    SafeAreaSettings safeArea;                                               ///< screen insets and density
    bool wifiSettingsAvailable = true;                                       ///< the Wi-Fi settings screen exists
    AppSettings app;                                                         ///< identity, addresses and ad keys

    /// The mediation platform's defaults: several networks fill in turn.
    static AdNetworkSettings MediationDefaults() {
        AdNetworkSettings s;
        s.platformName = "SimulatedMediation";
        s.sources = {"SimulatedNetworkA", "SimulatedNetworkB"};
        return s;
    }
    /// The direct network's defaults: it fills its own ads.
    static AdNetworkSettings DirectDefaults() {
        AdNetworkSettings s;
        s.platformName = "SimulatedDirect";
        s.sources = {"SimulatedDirect"};
        s.seed = 2;
        return s;
    }
};

} // namespace qm
