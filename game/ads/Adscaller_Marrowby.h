#pragma once
// The interstitial trigger a scene places on an object: enabling the object asks for an
// interstitial (and the object switches itself off once it did). A level trigger skips the
// first levels and, when the remote settings say so, every even level.

#include <engine/core/Component.h>

namespace qm {

class Adscaller_Marrowby : public Component {
public:
    bool forceAd = false;   ///< show whatever IsAllAds says
    bool isMaxAds = false;  ///< kept from the scene; the mediation platform is tried first anyway
    bool isLevelAd = false; ///< a level advert: obeys adAfterLevel and isAlternateLevelAd

    /// True when a level advert is due at this selected level (0-based) under the remote settings.
    static bool LevelAdDue(int selectedLevel);

    /// Asks for the interstitial when it is due and adverts are not removed.
    void OnEnable() override;
};

} // namespace qm
