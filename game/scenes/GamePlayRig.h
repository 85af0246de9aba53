#pragma once
// Builds the player rig of the mission scene: the capsule body, the view and pitch pivot
// with the main camera, the weapon camera drawing the rifle over the world, and the rifle
// in the hands. The mission controller places it at the level's firing position.

#include <engine/core/GameObject.h>
#include <game/models/ModelDesc.h>

namespace qm {

class Scene;
class GameController;
class WeaponComponent;

/// Builds the rig in scene; returns its root (registered with controller by its weapon list).
GameObject* BuildGamePlayRig(Scene& scene, GameController* controller);

/// Builds the rifle model under parent: meshes per colour slot, part sets and clips, with a
/// WeaponComponent holding the six skins. Returns the model's root.
GameObject* BuildRifleModel(Scene& scene, Transform* parent);

} // namespace qm
