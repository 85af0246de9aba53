/*
 * Keeps preferences in an in-memory map where each key holds one value, an int, a float or a
 * string, and getters return the fallback unless the stored type matches.
 */
#include "MemoryPrefStore.h"

namespace qm {

int MemoryPrefStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion between types: after SetFloat("v", 2.f), GetInt("v", 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float MemoryPrefStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// Replaces the old value along with its type.
void MemoryPrefStore::SetInt(std::string_view key, int value) { values_.insert_or_assign(std::string(key), value); }
void MemoryPrefStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}
void MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
    // Both views are copied, so the caller's buffers need not outlive the call.
    values_.insert_or_assign(std::string(key), std::string(value));
}
// True whatever the stored type, so a getter may still fall back.
bool MemoryPrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void MemoryPrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Erasing end() is undefined, so an absent key is skipped.
    if (it != values_.end()) values_.erase(it);
}
void MemoryPrefStore::DeleteAll() { values_.clear(); }

} // namespace qm
