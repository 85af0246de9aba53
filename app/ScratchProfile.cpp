/*
 * Layers an in-memory store over a read-only base. FromBase picks the layer for each read: a
 * written value wins, then a deletion hides the base, and otherwise the base answers. Setters and
 * deletes touch only the memory side.
 */
#include "ScratchProfile.h"

namespace qm::app {

bool ScratchProfile::FromBase(std::string_view key) const {
    return !written_.HasKey(key) && !allDeleted_ && !deleted_.contains(key);
}

int ScratchProfile::GetInt(std::string_view key, int fallback) const {
    return FromBase(key) ? base_->GetInt(key, fallback) : written_.GetInt(key, fallback);
}

float ScratchProfile::GetFloat(std::string_view key, float fallback) const {
    return FromBase(key) ? base_->GetFloat(key, fallback) : written_.GetFloat(key, fallback);
}

std::string ScratchProfile::GetString(std::string_view key, std::string_view fallback) const {
    return FromBase(key) ? base_->GetString(key, fallback) : written_.GetString(key, fallback);
}

void ScratchProfile::SetInt(std::string_view key, int value) { written_.SetInt(key, value); }

void ScratchProfile::SetFloat(std::string_view key, float value) { written_.SetFloat(key, value); }

void ScratchProfile::SetString(std::string_view key, std::string_view value) { written_.SetString(key, value); }

bool ScratchProfile::HasKey(std::string_view key) const { return FromBase(key) ? base_->HasKey(key) : written_.HasKey(key); }

// The deletion mark stays after a later write, which still wins because FromBase checks written_
// first. With 50 in base, a delete makes GetInt(key, 7) return 7.
void ScratchProfile::DeleteKey(std::string_view key) {
    written_.DeleteKey(key);
    deleted_.emplace(key);
}

void ScratchProfile::DeleteAll() {
    written_.DeleteAll();
    allDeleted_ = true;
}

} // namespace qm::app
