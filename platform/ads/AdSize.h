#pragma once
// A banner's size in density-independent units.

namespace qm {

struct AdSize {
    int width = 320;       ///< width; -1 means the full screen width
    int height = 50;       ///< height
    bool adaptive = false; ///< an anchored adaptive banner: height follows the width

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize SmartBanner() { return {-1, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    static AdSize IABBanner() { return {468, 60, false}; }
    static AdSize Leaderboard() { return {728, 90, false}; }
    /// An anchored adaptive banner for a width: height about 15% of it, 50 to 90.
    static AdSize AnchoredAdaptive(int width) {
        int h = width * 15 / 100;
        h = h < 50 ? 50 : (h > 90 ? 90 : h);
        return {width, h, true};
    }
};

} // namespace qm
