#pragma once
// The desktop's platform: every service a stand-in, made from one PlatformSettings. The app,
// the end-to-end tests and the benchmarks build it; the game sees only Platform. A phone
// build has its own platform class with SDK bindings behind the same interfaces.
//
// Create it after the engine (its callbacks need the main-thread queue the frame loop
// drains) and destroy it before; Attach() lets the frame loop step the toasts.

#include <memory>
#include <string>

#include <platform/Platform.h>
#include <platform/PlatformSettings.h>
#include <platform/PlatformSystem.h>
#include <platform/ads/SimulatedAdNetwork.h>
#include <platform/analytics/FileDesignEventService.h>
#include <platform/analytics/FileEventLogService.h>
#include <platform/analytics/FileProgressionService.h>
#include <platform/analytics/FileRemoteConfigService.h>
#include <platform/analytics/SimulatedDependencyCheck.h>
#include <platform/device/DeviceMemory.h>
#include <platform/device/QuitRequest.h>
#include <platform/device/Reachability.h>
#include <platform/device/SafeArea.h>
#include <platform/device/ToastQueue.h>
#include <platform/device/UrlOpener.h>
#include <platform/device/Vibrator.h>
#include <platform/device/WifiSettingsScreen.h>
#include <platform/review/SimulatedReviewService.h>

namespace qm {

class Engine;

class StandInPlatform final : public Platform {
public:
    /// Creates every service; analytics files go to profileFolder (empty: memory only).
    StandInPlatform(std::string profileFolder, PlatformSettings settings);
    /// The same with the default settings.
    explicit StandInPlatform(std::string profileFolder);
    ~StandInPlatform() override;

    /// Registers the platform's frame system with an engine (once; detached on destruction).
    void Attach(Engine& engine);

    const std::string& ProfileFolder() const override { return folder_; }
    const AppSettings& settings() const override { return app_; }
    DependencyCheck& dependencies() override { return dependencies_; }
    EventLogService& eventLog() override { return eventLog_; }
    DesignEventService& designEvents() override { return designEvents_; }
    ProgressionService& progression() override { return progression_; }
    RemoteConfigService& remoteConfig() override { return remoteConfig_; }
    AdNetwork& mediation() override { return mediation_; }
    AdNetwork& directAds() override { return directAds_; }
    ReviewService& review() override { return review_; }
    DeviceMemory& memory() override { return memory_; }
    Reachability& reachability() override { return reachability_; }
    UrlOpener& urls() override { return urls_; }
    QuitRequest& quit() override { return quit_; }
    Vibrator& vibrator() override { return vibrator_; }
    ToastQueue& toasts() override { return toasts_; }
    SafeArea& safeArea() override { return safeArea_; }
    WifiSettingsScreen& wifiSettings() override { return wifi_; }

    /// The stand-in of the current platform, for tests and debug tools (nullptr when the
    /// current platform is another kind).
    static StandInPlatform* CurrentStandIn();

    // The stand-ins themselves, for tests and debug tools that drive their settings.
    SimulatedDependencyCheck& dependenciesStandIn() { return dependencies_; }   ///< check stand-in
    FileEventLogService& eventLogStandIn() { return eventLog_; }                ///< event-log stand-in
    FileDesignEventService& designEventsStandIn() { return designEvents_; }     ///< design-event stand-in
    FileProgressionService& progressionStandIn() { return progression_; }       ///< progression stand-in
    FileRemoteConfigService& remoteConfigStandIn() { return remoteConfig_; }    ///< remote settings stand-in
    SimulatedAdNetwork& mediationStandIn() { return mediation_; }               ///< mediation stand-in
    SimulatedAdNetwork& directAdsStandIn() { return directAds_; }               ///< direct network stand-in
    SimulatedReviewService& reviewStandIn() { return review_; }                 ///< review stand-in

private:
    std::string folder_;
    AppSettings app_;
    // Device services first: the others may ask them (remote settings asks reachability).
    DeviceMemory memory_;
    Reachability reachability_;
    UrlOpener urls_;
    QuitRequest quit_;
    Vibrator vibrator_;
    ToastQueue toasts_;
    SafeArea safeArea_;
    WifiSettingsScreen wifi_;
    SimulatedDependencyCheck dependencies_;
    FileEventLogService eventLog_;
    FileDesignEventService designEvents_;
    FileProgressionService progression_;
    FileRemoteConfigService remoteConfig_;
    SimulatedAdNetwork mediation_;
    SimulatedAdNetwork directAds_;
    SimulatedReviewService review_;
    PlatformSystem system_;
    Engine* attached_ = nullptr;
};

} // namespace qm
