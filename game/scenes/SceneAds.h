#pragma once
// The scenes' advert slots: in the mission HUD the pause button's interstitial trigger, the
// gameplay banner that shows with the game panel (and again on resume), the pause panel's
// medium rectangle and the result screen's level advert; in the menu the level button's interstitial trigger. Every interstitial
// trigger obeys the level rule, so the first missions stay free of them.

namespace qm {

class GameObject;
class GameplayUI;

/// Places the triggers on the HUD's canvas and panels and hands them to the HUD.
void AttachGamePlayAds(GameplayUI& hud);
/// Makes the menu's interstitial object (shown by the level button) a level-ad trigger.
void AttachMenuAds(GameObject& interstitialObject);

} // namespace qm
