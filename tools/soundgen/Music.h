#pragma once
#include <soundgen/Clip.h>

namespace qm::soundgen {

/// Seamless music loops: the menu, one per hunting ground, and the tension loop.
class Music {
public:
    static Clip Menu();              ///< calm menu theme, A minor, 32 s
    static Clip Ground0Forest();     ///< forest: plucked strings and flute, D dorian, 40 s
    static Clip Ground1Snow();       ///< snowy mountain: bells, wind and pads, E minor, 33 s
    static Clip Ground2Savanna();    ///< savanna: marimba and hand drums, A major, 37 s
    static Clip Ground3Prehistoric();///< prehistoric valley: taiko and horns, D minor, 36 s
    static Clip Tension();           ///< alerted animals: pulsing ostinato, 8 s
};

}  // namespace qm::soundgen
