#pragma once
// Stand-in remote configuration service. The "server" is a JSON file named in the settings
// (one object of key/value pairs); with no file, or with the device offline, a fetch fails
// as it would without a network and the game keeps its defaults. Requests are answered
// from the service's own thread after the configured latency; each answer is applied and
// handed to the caller on the main thread. The settings' mode drives every outcome a fetch
// can have.

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <platform/analytics/DependencyCheck.h>
#include <platform/analytics/RemoteConfigService.h>
#include <platform/analytics/RemoteConfigSettings.h>
#include <platform/detail/Worker.h>

namespace qm {

class FileRemoteConfigService : public RemoteConfigService {
public:
    /// deps (may be null) must report Available before requests succeed; online (may be
    /// empty: always online) is asked, on the main thread, whether the device has a network.
    FileRemoteConfigService(RemoteConfigSettings settings, const DependencyCheck* deps,
                            std::function<bool()> online);
    ~FileRemoteConfigService() override;

    void SetDefaultsAsync(std::map<std::string, ConfigDefault> defaults, std::function<void(TaskOutcome)> done) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskOutcome)> done) override;
    void ActivateAsync(std::function<void(TaskOutcome, bool)> done) override;
    ConfigInfo Info() const override;
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    /// The settings; changes apply to the next request.
    RemoteConfigSettings& Settings() { return settings_; }
    /// How many fetches actually read the values file (cache hits do not).
    int ServerReads() const;
    /// The id of the service's own thread (tests check answers arrive elsewhere).
    std::thread::id WorkerThreadId() const { return worker_.Id(); }

    /// Reads a values file: key to text. Returns nullopt with why filled when unusable.
    static std::optional<std::map<std::string, std::string>> ReadValuesFile(const std::string& path, std::string& why);
    /// The text a default is kept as ("true", "42", "0.5", the string itself).
    static std::string DefaultText(const ConfigDefault& value);

private:
    struct FetchAnswer;
    void Apply(const FetchAnswer& answer);
    bool DepsReady(const char* what) const;

    RemoteConfigSettings settings_;
    const DependencyCheck* deps_;
    std::function<bool()> online_;

    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    bool fetchedNew_ = false;
    bool haveFetched_ = false;
    int serverReads_ = 0;
    ConfigInfo info_;

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    detail::Worker worker_{"remote config"};
};

} // namespace qm
