/*
 * Reads the settings in two layers: ReadFile loads the text and puts the path before any error,
 * and Parse checks types and fills a fresh object over the defaults. Any failure gives nullopt, so
 * a caller never receives half-read settings. Keys not known here are ignored.
 */
#include "AppSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace qm {

std::string AppSettings::UnitId(const std::string& role) const {
    auto it = adUnitIds.find(role);
    return it == adUnitIds.end() ? std::string() : it->second;
}

std::optional<AppSettings> AppSettings::Parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<AppSettings> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    AppSettings s;
    // Each key is paired with the member it fills, so a further text setting needs only another
    // pair.
    for (auto [key, field] : {std::pair{"applicationId", &s.applicationId}, {"storePageAddress", &s.storePageAddress},
                              {"makerPageAddress", &s.makerPageAddress}, {"privacyPolicyAddress", &s.privacyPolicyAddress},
                              {"mediationSdkKey", &s.mediationSdkKey}}) {
        if (!j.contains(key)) continue;
        if (!j[key].is_string()) return fail(std::string(key) + " is not a text");
        *field = j[key].get<std::string>();
    }
    if (j.contains("adUnitIds")) {
        if (!j["adUnitIds"].is_object()) return fail("adUnitIds is not an object");
        for (const auto& [role, id] : j["adUnitIds"].items()) {
            // One wrong entry rejects the whole text; a number under "rewarded" gives
            // "adUnitIds.rewarded is not a text".
            if (!id.is_string()) return fail("adUnitIds." + role + " is not a text");
            s.adUnitIds[role] = id.get<std::string>();
        }
    }
    return s;
}

std::optional<AppSettings> AppSettings::ReadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    auto s = Parse(text.str(), &why);
    // Parse reports into a local text first, so the path can be added and a null error is never
    // written to.
    if (!s && error) *error = path + ": " + why;
    return s;
}

} // namespace qm
