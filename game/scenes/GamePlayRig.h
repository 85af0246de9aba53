#pragma once
// Builds the player rig of the mission scene: the capsule body, the view and pitch pivot
// with the main camera, the weapon camera drawing the rifle over the world, and the rifle
// in the hands. The mission controller places it at the level's firing position.

#include <engine/core/GameObject.h>
#include <game/models/ModelDesc.h>

namespace qm {

class Camera;
class Scene;
class WeaponComponent;
class playercontroller;
class raycastfire;
class weaponselector;

/// What the rig builder made, for the scene builder to wire.
struct GamePlayRigParts {
    GameObject* root = nullptr;       ///< the rig's root, carrying the three below
    playercontroller* player = nullptr; ///< the hunter's body
    weaponselector* selector = nullptr; ///< the weapon list
    Camera* view = nullptr;           ///< the player's view camera
    raycastfire* firer = nullptr;     ///< the rifle's shot ray
};

/// Builds the rig in scene (active, awake once the scene loads).
GamePlayRigParts BuildGamePlayRig(Scene& scene);

/// Builds the rifle model under parent: meshes per colour slot, part sets and clips, with a
/// WeaponComponent holding the six skins. Returns the model's root.
GameObject* BuildRifleModel(Scene& scene, Transform* parent);

} // namespace qm
