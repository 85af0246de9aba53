#pragma once
// The kinds of advertisement the ad networks serve.

namespace qm {

enum class AdFormat {
    Interstitial,    ///< full screen, between screens
    Rewarded,        ///< full screen video that pays a reward when watched to the end
    Banner,          ///< strip at an edge of the screen
    MediumRectangle, ///< 300x250 box, shown like a banner
    AppOpen,         ///< full screen, when the game returns to the foreground
};

/// The format's name as logged and reported, e.g. "Rewarded".
const char* AdFormatName(AdFormat format);
/// True for formats that cover the screen until closed.
inline bool IsFullScreen(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen;
}

} // namespace qm
