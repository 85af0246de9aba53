#pragma once
// The loading screens' shared part: a bar and a percentage (content/ui/loading.xml) under
// whatever the screen shows, and the Loading that drives them. The start-up scene, the plain
// menu and the HUD's Loading panel build theirs with it; the menu's loading screen does too.

#include <string>

namespace qm {

class Loading;
class RectTransform;

class LoadingScreen {
public:
    /// What one loading screen loads.
    struct Setup {
        std::string target = "MainMenu"; ///< the interface scene it loads
        std::string current;             ///< the interface scene it belongs to
        float startDelay = 0.f;          ///< seconds before loading starts
        bool splash = false;             ///< the start-up scene's screen
        bool enabled = true;             ///< false: it waits for someone to enable it
    };

    /// Builds the bar ("Bar", its fill "Bar/Fill") and the percentage ("Percentage") into
    /// panel, a full-screen panel of a canvas, and adds the Loading to the panel's object.
    /// nullptr, with the reason added to error (or logged when error is null), when the
    /// layout cannot be used.
    static Loading* AddTo(RectTransform& panel, const Setup& setup, std::string* error = nullptr);
};

} // namespace qm
