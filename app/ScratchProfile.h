#pragma once
// A profile a run may change without keeping the changes: reads see the stored profile
// under what the run wrote, and nothing reaches the disk. A mission started from the command
// line (tests, screenshots) plays on one, so it leaves the player's progress as it was.

#include <memory>
#include <set>
#include <string>

#include <engine/prefs/MemoryPrefStore.h>

namespace qm::app {

class ScratchProfile : public PrefStore {
public:
    /// Reads fall through to base wherever the run has not written or deleted.
    explicit ScratchProfile(std::shared_ptr<const PrefStore> base) : base_(std::move(base)) {}

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

private:
    /// True when base answers for key (the run neither wrote nor deleted it).
    bool FromBase(std::string_view key) const;

    std::shared_ptr<const PrefStore> base_;
    MemoryPrefStore written_;
    std::set<std::string, std::less<>> deleted_;
    bool allDeleted_ = false;
};

} // namespace qm::app
