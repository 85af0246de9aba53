#pragma once
// The ad service's enumerations: where a banner goes, how big it is, and the floor of an
// interstitial request. The numbers are the values scenes store.

namespace qm {

/// Where a banner is placed, as scenes name it (AdUnitIds). The SDK's own position codes
/// differ for the first two (Top 0, Bottom 1); AdService maps them.
enum class BannerPosition { Bottom = 0, Top = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// A banner's size, as scenes name it.
enum class BannerSize { Banner = 0, SmartBanner = 1, MediumRectangle = 2, IABBanner = 3, Leaderboard = 4, Adaptive = 5 };

/// The price floor an interstitial is requested at; only AllPrice is served.
enum class RequestFloorType { Mediation = 0, High = 1, Meduim = 2, AllPrice = 3 };

/// The SDK's banner position codes.
namespace AdPositionCode {
inline constexpr int Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6;
/// The code ShowBanner takes for "the configured position".
inline constexpr int Configured = 5;
} // namespace AdPositionCode

} // namespace qm
