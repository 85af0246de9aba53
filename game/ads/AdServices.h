#pragma once
// Makes the lasting advertising objects once, at start: the scene's ad settings (AdUnitIds,
// ids from the platform's settings), the direct network's AdService, the mediation front
// AdsManager and the rewarded fallback RewardedAdsController, all on one kept object.
// Call after the controller exists (AdService writes its placements through it).

namespace qm {

class AdService;
class AdsManager;
class RewardedAdsController;

struct AdServices {
    AdsManager* manager = nullptr;             ///< the mediation front; the controller's rewarded-video service
    AdService* direct = nullptr;               ///< the direct network's front
    RewardedAdsController* rewarded = nullptr; ///< the rewarded fallback

    /// Creates them (or returns the ones made before).
    static AdServices Create();
};

} // namespace qm
