#pragma once
// The application's identity and the outside addresses and keys it uses: the store pages, the
// privacy policy, the advertising SDK key and unit ids. They are settings, read from the
// content's app-settings.json by the app, never literals in game code.

#include <map>
#include <optional>
#include <string>

namespace qm {

struct AppSettings {
    std::string applicationId = "com.marrowby.quillmoor";                 ///< the store's name for this game
    std::string storePageAddress = "https://play.google.com/store/apps/details?id="; ///< + applicationId: this game's page
    std::string makerPageAddress = "https://play.google.com/store/apps/dev?id=0";     ///< the maker's page in the store
    std::string privacyPolicyAddress = "https://marrowby.example/quillmoor/privacy";  ///< the privacy policy
    std::string mediationSdkKey;                          ///< the mediation platform's key
    std::map<std::string, std::string> adUnitIds;         ///< ad unit ids by role ("interstitial", "rewarded", ...)

    /// This game's page in the store: the store's page address followed by the application id.
    std::string StorePage() const { return storePageAddress + applicationId; }
    /// The unit id for a role, empty when none is set.
    std::string UnitId(const std::string& role) const;

    /// Parses the settings text (a JSON object; missing keys keep their defaults). Nothing,
    /// with error set, when it is not a JSON object or a value has the wrong type.
    static std::optional<AppSettings> Parse(const std::string& text, std::string* error = nullptr);
    /// Reads and parses a settings file.
    static std::optional<AppSettings> ReadFile(const std::string& path, std::string* error = nullptr);
};

} // namespace qm
