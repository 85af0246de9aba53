#pragma once
// The persistent key-value store: int, float and string values by key. Each key holds one
// kind of value; reading it as another kind gives the default. Writes are durable before
// they return.

#include <memory>
#include <string>
#include <string_view>

namespace qm {

class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    /// True when the key holds a value of any kind.
    virtual bool HasKey(std::string_view key) const = 0;
    /// Removes one key.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
};

/// The store the game uses, as a static facade. Falls back to an in-memory store until
/// one is installed.
class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes are durable already; kept for callers that ask for it.
    static void Save() {}

    /// Installs the store (the app opens one from the profile folder; tests a memory one).
    static void Install(std::shared_ptr<PrefStore> store);
    /// The installed store.
    static PrefStore& Store();
};

} // namespace qm
