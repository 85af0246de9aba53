#pragma once
// Command-line flags of the game binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::app {

struct Options {
    bool headless = false;            // no window, no sound device, a fixed 1/60 s step
    int frames = -1;                  // stop after this many frames (-1: run until quit)
    std::uint64_t seed = 0;           // seed of all game randomness (0: from the clock)
    bool seedGiven = false;
    std::string profileDir;           // folder of the profile (empty: the user's data folder); never empty when given
    std::optional<std::pair<int, int>> mission; // MODE:LEVEL to start straight in a mission
    bool writeProfile = false;        // with mission: keep what the run changes in the profile
    std::string screenshot;           // PNG written after the last frame
    std::string scene;                // a named scene to start in: "mainmenu", "startup", demo and tool scenes
    int width = 1280, height = 720;   // window size on the desktop
    bool play = false;                // press the intro's play as soon as the mission is up (scripted screenshots)
    bool aim = false;                 // with play: hold the aim button once the game phase begins
    int quality = -1;                 // graphics quality for this run, 0 high .. 2 low (-1: the profile's)
    bool exitWhenMenu = false;        // quit at the first frame on which the main menu takes input
    std::string consent;              // "accept" or "reject": answers the privacy gate when it asks (scripted runs)
    std::string showAd;               // an advert to ask for once it is ready: interstitial, rewarded, appopen, banner, rect
    bool verbose = false;             // also print the log's detail lines
    bool record = false;              // save every finished mission's replay into the profile
    std::string replay;               // a replay file to play: its mission, to the same result
};

/// Parses argv. On a bad flag, returns nullopt and fills error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

/// The usage text.
const char* Usage();

} // namespace qm::app
