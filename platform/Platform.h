#pragma once
// The one place the app creates the platform's services. On the desktop they are the
// stand-ins; a phone build replaces a stand-in with an SDK binding behind the same
// interface (analytics, remote settings, ads, review) or, for the small device services,
// with its own source file for the same header. The game reaches services only through
// the interfaces returned here.
//
// Create it after the engine (its callbacks need the main-thread queue the frame loop
// drains) and destroy it before; Attach() lets the frame loop step the toasts.

#include <memory>
#include <string>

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

class Platform {
public:
    /// Creates every service; analytics files go to profileFolder (empty: memory only).
    explicit Platform(std::string profileFolder, PlatformSettings settings = {});
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// The platform created last and still alive; only valid while Exists().
    static Platform& Current();
    /// True while some platform exists.
    static bool Exists();

    /// Registers the platform's frame system with an engine (once; detached on destruction).
    void Attach(Engine& engine);

    /// The folder analytics files are written to.
    const std::string& ProfileFolder() const { return folder_; }

    // Services, by the interface the game uses.
    DependencyCheck& dependencies() { return dependencies_; }          ///< event-log platform's check
    EventLogService& eventLog() { return eventLog_; }                  ///< event-log service
    DesignEventService& designEvents() { return designEvents_; }       ///< design-event service
    ProgressionService& progression() { return progression_; }         ///< progression service
    RemoteConfigService& remoteConfig() { return remoteConfig_; }      ///< remote settings
    AdNetwork& mediation() { return mediation_; }                      ///< mediation ad platform
    AdNetwork& directAds() { return directAds_; }                      ///< direct ad network
    ReviewService& review() { return review_; }                        ///< in-app review
    DeviceMemory& memory() { return memory_; }                         ///< memory size
    Reachability& reachability() { return reachability_; }             ///< network reachability
    UrlOpener& urls() { return urls_; }                                ///< open an address
    QuitRequest& quit() { return quit_; }                              ///< quit the application
    Vibrator& vibrator() { return vibrator_; }                         ///< vibrator
    ToastQueue& toasts() { return toasts_; }                           ///< toast messages
    SafeArea& safeArea() { return safeArea_; }                         ///< safe area and density
    WifiSettingsScreen& wifiSettings() { return wifi_; }               ///< system Wi-Fi screen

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
    Platform* previous_ = nullptr;
};

} // namespace qm
