/*
 * Keeps the table that ties a sound's name to its group, index, loop flag, purpose and rendering
 * function, and writes that table out as text. Manifest walks the list that All returns, so a new
 * entry appears in the manifest without further work and rows keep the table's order. Within a
 * group the indices run from 0 without gaps. The call and death groups give the same animal the
 * same index, so they must be changed together.
 */
#include <soundgen/SoundCatalogue.h>

#include <soundgen/AnimalSounds.h>
#include <soundgen/Music.h>
#include <soundgen/UiSounds.h>
#include <soundgen/WeaponSounds.h>

namespace qm::soundgen {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Initialisation of a local static happens once, even if several threads arrive
// together.
const std::vector<SoundEntry>& SoundCatalogue::All() {
    // Fields are name, group, index, loop, purpose and renderer. Names must stay unique because
    // the manifest derives the file name from them. Renderers are stored as function pointers, so
    // building the table produces no audio.
    static const std::vector<SoundEntry> all = {
        {"click0_tap", "click", 0, false, "ordinary taps: tabs, store, settings, lists, links", &UiSounds::Click0Tap},
        {"click1_confirm", "click", 1, false, "play and confirm: home, next, loading, unlocks", &UiSounds::Click1Confirm},
        {"click2_back", "click", 2, false, "back", &UiSounds::Click2Back},
        {"click3_card", "click", 3, false, "choosing an animal card", &UiSounds::Click3Card},
        {"click4_upgrade", "click", 4, false, "upgrade, bought weapon, progression step", &UiSounds::Click4Upgrade},
        {"click5_reward", "click", 5, false, "rewards: free cash or gold, pack tap, rank claim", &UiSounds::Click5Reward},
        {"scope0_raise", "scope", 0, false, "scope raised", &UiSounds::Scope0Raise},
        {"scope1_lower", "scope", 1, false, "scope lowered", &UiSounds::Scope1Lower},
        {"scope2_thermal_on", "scope", 2, false, "thermal view on", &UiSounds::Scope2ThermalOn},
        {"scope3_thermal_off", "scope", 3, false, "thermal view off", &UiSounds::Scope3ThermalOff},
        {"popup0", "popup", 0, false, "a pop-up panel opens", &UiSounds::Popup},
        {"slider0", "slider", 0, false, "a slider moves", &UiSounds::Slider},
        {"zoom", "zoom", 0, false, "scope zoom whirr, stopped when the zoom arrives", &UiSounds::Zoom},
        {"coin", "coin", 0, false, "a coin lands in the counter", &UiSounds::Coin},
        {"typing", "typing", 0, true, "typed message, looped while the text types", &UiSounds::Typing},
        {"shot", "weapon", 0, false, "rifle shot with echo", &WeaponSounds::Shot},
        {"bolt", "weapon", 1, false, "bolt cycled after a shot", &WeaponSounds::Bolt},
        {"reload", "weapon", 2, false, "magazine out and in", &WeaponSounds::Reload},
        {"empty", "weapon", 3, false, "dry fire with an empty magazine", &WeaponSounds::Empty},
        {"ready", "weapon", 4, false, "rifle raised", &WeaponSounds::Ready},
        {"deer_call", "animal_call", 0, false, "Deer attack or alarm call", &AnimalSounds::DeerCall},
        {"bear_call", "animal_call", 1, false, "Bear attack roar", &AnimalSounds::BearCall},
        {"fox_call", "animal_call", 2, false, "Fox attack yips", &AnimalSounds::FoxCall},
        {"boar_call", "animal_call", 3, false, "Boar attack grunts", &AnimalSounds::BoarCall},
        {"lion_call", "animal_call", 4, false, "Lion attack roar", &AnimalSounds::LionCall},
        {"elephant_call", "animal_call", 5, false, "Elephant attack trumpet", &AnimalSounds::ElephantCall},
        {"rhino_call", "animal_call", 6, false, "Rhino attack snort", &AnimalSounds::RhinoCall},
        {"zebra_call", "animal_call", 7, false, "Zebra alarm bray", &AnimalSounds::ZebraCall},
        {"dinosaur_call", "animal_call", 8, false, "Dinosaur attack roar", &AnimalSounds::DinosaurCall},
        {"wolf_call", "animal_call", 9, false, "Wolf attack snarl", &AnimalSounds::WolfCall},
        {"moose_call", "animal_call", 10, false, "Moose attack bellow", &AnimalSounds::MooseCall},
        {"deer_death", "animal_death", 0, false, "Deer death", &AnimalSounds::DeerDeath},
        {"bear_death", "animal_death", 1, false, "Bear death", &AnimalSounds::BearDeath},
        {"fox_death", "animal_death", 2, false, "Fox death", &AnimalSounds::FoxDeath},
        {"boar_death", "animal_death", 3, false, "Boar death", &AnimalSounds::BoarDeath},
        {"lion_death", "animal_death", 4, false, "Lion death", &AnimalSounds::LionDeath},
        {"elephant_death", "animal_death", 5, false, "Elephant death", &AnimalSounds::ElephantDeath},
        {"rhino_death", "animal_death", 6, false, "Rhino death", &AnimalSounds::RhinoDeath},
        {"zebra_death", "animal_death", 7, false, "Zebra death", &AnimalSounds::ZebraDeath},
        {"dinosaur_death", "animal_death", 8, false, "Dinosaur death", &AnimalSounds::DinosaurDeath},
        {"wolf_death", "animal_death", 9, false, "Wolf death", &AnimalSounds::WolfDeath},
        {"moose_death", "animal_death", 10, false, "Moose death", &AnimalSounds::MooseDeath},
        {"tension", "tension", 0, true, "tension loop while animals are alerted", &Music::Tension},
        {"music_menu", "music", 0, true, "menu music", &Music::Menu},
        {"music_ground0_forest", "music", 1, true, "hunting ground 0: forest", &Music::Ground0Forest},
        {"music_ground1_snow_mountain", "music", 2, true, "hunting ground 1: snowy mountain", &Music::Ground1Snow},
        {"music_ground2_savanna", "music", 3, true, "hunting ground 2: savanna", &Music::Ground2Savanna},
        {"music_ground3_prehistoric_valley", "music", 4, true, "hunting ground 3: prehistoric valley", &Music::Ground3Prehistoric},
    };
    return all;
}

std::string SoundCatalogue::Manifest() {
    // Both header lines start with '#', which lets a reader tell them from the data rows.
    std::string out =
        "# Generated sounds. Columns (tab-separated): name, file, group, index, loop, purpose.\n"
        "# Animal indices follow the species enumeration; music 0 is the menu, 1 + n hunting ground n.\n";
    for (const auto& e : All()) {
        // The typing entry becomes typing, typing.wav, typing, 0, 1 and its purpose, separated by
        // tabs. Nothing is escaped, so fields must not contain a tab or a line break; the commas
        // and colons in the purposes do no harm. Starting the sum with the name string makes the
        // single characters append as text.
        out += e.name + '\t' + e.name + ".wav\t" + e.group + '\t' + std::to_string(e.index) + '\t' +
               (e.loop ? "1" : "0") + '\t' + e.purpose + '\n';
    }
    return out;
}

}  // namespace qm::soundgen
