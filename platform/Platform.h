#pragma once
// The phone's services as the game sees them: one interface or small class per service. The
// app builds a concrete platform (on the desktop the stand-ins of StandInPlatform; on a phone,
// SDK bindings behind the same interfaces) and the game reaches it through Current().

#include <string>

namespace qm {

struct AppSettings;
class AdNetwork;
class DependencyCheck;
class DesignEventService;
class DeviceMemory;
class EventLogService;
class ProgressionService;
class QuitRequest;
class Reachability;
class RemoteConfigService;
class ReviewService;
class SafeArea;
class ToastQueue;
class UrlOpener;
class Vibrator;
class WifiSettingsScreen;

class Platform {
public:
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// The platform created last and still alive; only valid while Exists().
    static Platform& Current();
    /// True while some platform exists.
    static bool Exists();

    /// The folder analytics files are written to.
    virtual const std::string& ProfileFolder() const = 0;
    /// The application's identity, outside addresses and ad keys.
    virtual const AppSettings& settings() const = 0;

    virtual DependencyCheck& dependencies() = 0;       ///< event-log platform's check
    virtual EventLogService& eventLog() = 0;           ///< event-log service
    virtual DesignEventService& designEvents() = 0;    ///< design-event service
    virtual ProgressionService& progression() = 0;     ///< progression service
    virtual RemoteConfigService& remoteConfig() = 0;   ///< remote settings
    virtual AdNetwork& mediation() = 0;                ///< mediation ad platform
    virtual AdNetwork& directAds() = 0;                ///< direct ad network
    virtual ReviewService& review() = 0;               ///< in-app review
    virtual DeviceMemory& memory() = 0;                ///< memory size
    virtual Reachability& reachability() = 0;          ///< network reachability
    virtual UrlOpener& urls() = 0;                     ///< open an address
    virtual QuitRequest& quit() = 0;                   ///< quit the application
    virtual Vibrator& vibrator() = 0;                  ///< vibrator
    virtual ToastQueue& toasts() = 0;                  ///< toast messages
    virtual SafeArea& safeArea() = 0;                  ///< safe area and density
    virtual WifiSettingsScreen& wifiSettings() = 0;    ///< system Wi-Fi screen

protected:
    /// Becomes Current() until it is destroyed.
    Platform();

private:
    Platform* previous_ = nullptr;
};

} // namespace qm
