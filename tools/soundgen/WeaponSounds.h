#pragma once
#include <soundgen/Clip.h>

namespace qm::soundgen {

/// Rifle sounds.
class WeaponSounds {
public:
    static Clip Shot();    ///< powerful rifle shot with its echo off the landscape
    static Clip Bolt();    ///< bolt cycled: lift-and-back, then forward-and-down
    static Clip Reload();  ///< magazine out, magazine in
    static Clip Empty();   ///< dry fire click
    static Clip Ready();   ///< rifle raised and shouldered
};

}  // namespace qm::soundgen
