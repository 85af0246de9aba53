#pragma once
// A store kept in memory only; for tests and as the last resort when no file can be used.

#include <map>
#include <string>
#include <variant>

#include "PrefStore.h"

namespace qm {

class MemoryPrefStore : public PrefStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    /// Every value, by key.
    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

protected:
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace qm
