#pragma once
// The mission HUD's advert slots: the pause button's interstitial trigger, the gameplay
// banner that shows with the game panel (and again on resume), and the medium rectangle of
// the pause panel.

namespace qm {

class GameplayUI;

/// Places the triggers on the HUD's canvas and panels and hands them to the HUD.
void AttachGamePlayAds(GameplayUI& hud);

} // namespace qm
