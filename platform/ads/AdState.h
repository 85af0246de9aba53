#pragma once
// Where an advertisement is in its life.

namespace qm {

enum class AdState {
    Idle,      ///< nothing loaded (new, failed, or used up after showing)
    Loading,   ///< a load is under way
    Loaded,    ///< ready to show (banners: loaded, visible or hidden)
    Showing,   ///< a full-screen ad is on screen
    Destroyed, ///< gone; every call is ignored
};

/// The state's name as logged.
const char* AdStateName(AdState state);

} // namespace qm
