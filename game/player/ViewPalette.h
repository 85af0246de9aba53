#pragma once
// The colours of the thermal and outline views: the default, and two tuned for colour-blind
// players. Red-green: targets glow orange to white over a navy night, other animals stay
// blue. Blue-yellow: targets glow crimson to pink-white, other animals stay teal-grey. In each
// the brain marker is white or near white and the lung marker a saturated colour of another
// lightness; the markers also differ in shape (a diamond and a ball), so no palette relies on
// hue alone.

#include <engine/render/Color.h>

namespace qm {

struct ViewPalette {
    const char* name;  ///< shown on the settings screen
    Color targetCool;  ///< a target's heat look at its silhouette's edge
    Color targetHot;   ///< a target's heat look where it faces the view
    Color otherCool;   ///< any other animal's heat look, edge
    Color otherHot;    ///< any other animal's heat look, facing
    Color outline;     ///< a target's outline in the normal view
    Color outlineGlow; ///< the outline mask's faint glow (its alpha is the glow's strength)
    Color brain;       ///< the brain marker
    Color lungs;       ///< the lung marker
    Color tint;        ///< the thermal view's night tint (alpha set by the fade)

    /// The palette of an index (Controller::kPaletteDefault, kPaletteRedGreen,
    /// kPaletteBlueYellow); the default for any other.
    static const ViewPalette& Get(int index);
    /// The palette the profile selects (the default without a controller).
    static const ViewPalette& Current();
    /// The index the profile selects.
    static int CurrentIndex();
};

} // namespace qm
