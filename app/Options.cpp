/*
 * Turns the argument list into an Options value, or into an error text and no value. ParseOptions
 * walks the arguments once, left to right; flags that take a value pull in the next argument and
 * check it on the spot, and the first bad one ends the parse. Rules about flags that exclude or
 * need each other come after the walk, so the order of the flags does not matter. If a flag with a
 * value is repeated, the last one counts.
 */
#include "Options.h"

#include <cctype>
#include <charconv>

namespace qm::app {
namespace {

// Succeeds only when the whole text is a number that fits T: "", "12x", "+5" and " 5" all fail.
// After a failure out may still have changed, as "12x" leaves 12 in it, so callers must not go on
// with it.
template <typename T> bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A window side, pixels: below this nothing of the HUD is readable; above, no GPU takes it.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 8192;

bool EndsWithPng(const std::string& file) {
    if (file.size() < 5) return false; // a name before the extension
    std::string ext = file.substr(file.size() - 4);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

} // namespace

// Kept by hand beside ParseOptions: a new flag needs a branch there and a mention here.
const char* Usage() {
    return "usage: quillmoor [--headless] [--frames N] [--seed S] [--profile-dir DIR]\n"
           "                 [--mission MODE:LEVEL [--write-profile]] [--scene NAME] [--screenshot FILE.png]\n"
           "                 [--size WxH] [--play [--aim]] [--quality 0|1|2]\n"
           "                 [--consent accept|reject] [--exit-when menu] [--verbose]\n"
           "                 [--record | --replay FILE]\n"
           "                 [--show-ad interstitial|rewarded|appopen|banner|rect]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the flag's value and moves i past it, so the loop does not
        // read it as a flag. It does not look at the text: after "--scene", even "--play" is taken
        // as the name. At the end of the list it fills error, and the caller only has to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // A typed -1 is refused too; running without a limit is had by leaving the flag out.
            if (!ParseNumber(v, o.frames) || o.frames < 0) {
                error = "--frames needs a count of frames, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, so a minus sign fails here, as does a number over 64 bits.
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number, not '" + v + "'";
                return std::nullopt;
            }
            // Tells "--seed 0" apart from no seed at all, since both leave 0 in seed.
            o.seedGiven = true;
        } else if (a == "--profile-dir") {
            if (!value(o.profileDir)) return std::nullopt;
            // An empty name would look the same as the flag not being given.
            if (o.profileDir.empty()) {
                error = "--profile-dir needs a folder, not an empty name";
                return std::nullopt;
            }
        } else if (a == "--mission") {
            if (!value(v)) return std::nullopt;
            const auto colon = v.find(':');
            int mode = 0, level = 0;
            // The test for a missing colon must come first: without it, "5" would be read whole on
            // both sides and pass as 5:5. "1:2:3" fails because "2:3" is not a number. Whether the
            // mode and level exist is not checked here.
            if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), mode) ||
                !ParseNumber(v.substr(colon + 1), level)) {
                error = "--mission needs MODE:LEVEL, as in 0:0, not '" + v + "'";
                return std::nullopt;
            }
            o.mission = std::make_pair(mode, level);
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (!EndsWithPng(o.screenshot)) {
                error = "--screenshot writes PNG pictures: give a file name ending in .png, not '" + o.screenshot + "'";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const auto x = v.find('x');
            // Splits at the first 'x', which must be lower case: "1280x720" gives 1280 and 720.
            // The test for a missing 'x' comes first for the same reason as with the mission's
            // colon.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height)) {
                error = "--size needs WIDTHxHEIGHT, as in 1280x720, not '" + v + "'";
                return std::nullopt;
            }
            // Both limits are allowed sizes: 64 and 8192 pass, 63 and 8193 do not.
            if (o.width < kMinSide || o.height < kMinSide || o.width > kMaxSide || o.height > kMaxSide) {
                error = "--size takes " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                        " pixels a side, as in 1280x720, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--quality") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.quality) || o.quality < 0 || o.quality > 2) {
                error = "--quality needs 0 (high), 1 (medium) or 2 (low), not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--show-ad") {
            if (!value(o.showAd)) return std::nullopt;
            // The comparison is exact, so "Banner" is refused.
            if (o.showAd != "interstitial" && o.showAd != "rewarded" && o.showAd != "appopen" && o.showAd != "banner" &&
                o.showAd != "rect") {
                error = "--show-ad needs interstitial, rewarded, appopen, banner or rect, not '" + o.showAd + "'";
                return std::nullopt;
            }
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--write-profile") {
            o.writeProfile = true;
        } else if (a == "--exit-when") {
            if (!value(v)) return std::nullopt;
            if (v != "menu") {
                error = "--exit-when knows only 'menu', not '" + v + "'";
                return std::nullopt;
            }
            o.exitWhenMenu = true;
        } else if (a == "--consent") {
            if (!value(o.consent)) return std::nullopt;
            if (o.consent != "accept" && o.consent != "reject") {
                error = "--consent needs accept or reject, not '" + o.consent + "'";
                return std::nullopt;
            }
        } else if (a == "--record") {
            o.record = true;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
            if (o.replay.empty()) {
                error = "--replay needs a replay file";
                return std::nullopt;
            }
        } else if (a == "--play") {
            o.play = true;
        } else if (a == "--aim") {
            o.aim = true;
        } else if (a == "--help" || a == "-h") {
            // Help also returns no options; the empty error is what sets it apart from a bad flag.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown flag '" + a + "'";
            return std::nullopt;
        }
    }
    // Only flags that pick or change the run clash with a replay; others, such as --frames, --size
    // and --screenshot, may go with it.
    if (!o.replay.empty() && (o.record || o.mission || !o.scene.empty() || o.play || o.aim || o.writeProfile)) {
        error = "--replay plays the mission its file names; it goes without --record, --mission, --scene, --play, --aim and --write-profile";
        return std::nullopt;
    }
    if (o.writeProfile && !o.mission) {
        error = "--write-profile goes with --mission";
        return std::nullopt;
    }
    return o;
}

} // namespace qm::app
