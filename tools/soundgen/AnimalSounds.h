#pragma once
#include <soundgen/Clip.h>

namespace qm::soundgen {

/// Animal calls (played on attack or alarm) and deaths, one pair per species.
class AnimalSounds {
public:
    static Clip DeerCall();      ///< alarm bark-bleat
    static Clip DeerDeath();     ///< falling bleat
    static Clip BearCall();      ///< roaring growl
    static Clip BearDeath();     ///< groaning moan
    static Clip FoxCall();       ///< two sharp yips
    static Clip FoxDeath();      ///< whimper
    static Clip BoarCall();      ///< grunts and a squeal
    static Clip BoarDeath();     ///< dying squeal
    static Clip LionCall();      ///< roar
    static Clip LionDeath();     ///< low groan
    static Clip ElephantCall();  ///< trumpet
    static Clip ElephantDeath(); ///< rumble and weak trumpet
    static Clip RhinoCall();     ///< snorts and a grunt
    static Clip RhinoDeath();    ///< heavy groan
    static Clip ZebraCall();     ///< barking bray
    static Clip ZebraDeath();    ///< falling bray
    static Clip DinosaurCall();  ///< huge roar with a screech on top
    static Clip DinosaurDeath(); ///< long falling groan
    static Clip WolfCall();      ///< snarl and bark
    static Clip WolfDeath();     ///< yelp and falling whine
    static Clip MooseCall();     ///< nasal bellow
    static Clip MooseDeath();    ///< groan
};

}  // namespace qm::soundgen
