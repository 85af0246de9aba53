#pragma once
// The mission's animal templates, one per species: the species model with its zones and
// clips, an Animal with the species' values, its navigation agent and animator, a
// BodyComponent on every zone collider, AIEvents and the species' sounds.

#include <map>
#include <memory>

#include <engine/core/GameObject.h>
#include <game/data/CardType.h>

namespace qm {

class AudioClip;
class SoundBank;

class AnimalPrefabs {
public:
    /// Per-species values of an animal.
    struct Species {
        float Value = 100;         ///< health
        float WalkSpeed = 1.5f;    ///< m/s
        float RunSpeed = 3.5f;     ///< m/s
        float AttackDistance = 5;  ///< metres
        int ActionID = 0;          ///< bullet-camera shot
        float MaxGroudSlopLimit = 0.35f; ///< tilt limit of the ground normal's x and z
        float barHeight = 2.f;     ///< where the health bar sits above the feet when the model has no marker, metres
    };

    /// A template for every species, by species value (what the mission controller builds from).
    static std::map<int, Prefab> All();
    /// The values used for a species.
    static Species ValuesOf(CardType type);
    /// Builds one animal of a species at the root of scene (what the templates call).
    static GameObject* Build(Scene& scene, CardType type);
    /// Takes the species' call and death sounds ("animal_call", "animal_death" by species)
    /// for animals built from now on.
    static void SetSounds(const SoundBank& bank);
};

} // namespace qm
