#pragma once
// The rewarded-video fallback when the mediation platform has none ready: the direct
// network's video when one is loaded, else a new load and the toast "Video ad not available
// at this time". One instance lives for the whole run; a later duplicate destroys its own
// object.

#include <engine/core/Component.h>

namespace qm {

class RewardedAdsController : public Component {
public:
    /// The lasting instance, or nullptr.
    static RewardedAdsController* Instance();

    /// Shows the direct network's rewarded video, or starts loading one and tells the player.
    void ShowRewardedAd();

    /// Registers the instance or destroys a duplicate.
    void Awake() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;
};

} // namespace qm
