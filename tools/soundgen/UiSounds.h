#pragma once
#include <soundgen/Clip.h>

namespace qm::soundgen {

/// Interface sounds: clicks, scope, pop-up, slider, zoom whirr, coin, typing.
class UiSounds {
public:
    static Clip Click0Tap();       ///< ordinary tap
    static Clip Click1Confirm();   ///< play / confirm
    static Clip Click2Back();      ///< back
    static Clip Click3Card();      ///< choosing an animal card
    static Clip Click4Upgrade();   ///< upgrade or purchase
    static Clip Click5Reward();    ///< reward collected
    static Clip Scope0Raise();     ///< scope raised to the eye
    static Clip Scope1Lower();     ///< scope lowered
    static Clip Scope2ThermalOn(); ///< thermal view switched on
    static Clip Scope3ThermalOff();///< thermal view switched off
    static Clip Popup();           ///< a pop-up panel appears
    static Clip Slider();          ///< a slider moves
    static Clip Zoom();            ///< scope zoom ring whirr
    static Clip Coin();            ///< coin collected
    static Clip Typing();          ///< typed message (loop of key ticks)
};

}  // namespace qm::soundgen
