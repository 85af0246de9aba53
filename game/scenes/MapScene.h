#pragma once
// Builds the map scene of one hunting ground: a root object named after the ground holding
// its HuntingGround data and the firing positions its levels use, and below it the ground
// itself: the terrain (mesh and heightfield collider), scenery, water, the sun, and the
// ground's sky, ambient light and fog; the navigation mesh is built (or read from its disk
// cache) as the map loads.
//
// Surfaces carry the tags shot impacts choose their effect by: "Ground" (terrain), "Wood"
// (tree trunks), "Rock" (rocks) and "Water" (water and ice surfaces, layer Water).

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <game/data/Data.h>
#include <game/models/GroundDesc.h>

#include "LevelRecord.h"

namespace qm {

class GameObject;
class Scene;
class Transform;
struct NavMeshBuildSettings;

class MapScene {
public:
    /// Tag of the terrain.
    static constexpr const char* kGroundTag = "Ground";
    /// Tag of tree trunks.
    static constexpr const char* kWoodTag = "Wood";
    /// Tag of rocks.
    static constexpr const char* kRockTag = "Rock";
    /// Tag of water (and ice) surfaces.
    static constexpr const char* kWaterTag = "Water";
    /// Blocking scenery is kept this far from a firing position, metres.
    static constexpr float kStandClearance = 5.0f;
    /// Low ground cover (grass, ferns) farther than this from the centre, and farther than half
    /// of it from every stand, is left out: it is a few pixels there and the fog hides it, metres.
    static constexpr float kCoverRange = 100.0f;
    /// Nor is any cover nearer a stand than this, metres.
    static constexpr float kCoverClearance = 2.5f;

    /// Fills scene with ground `id` of the catalogue; firing positions come from the levels given.
    static void Build(Scene& scene, int id, const Data& data, const std::vector<std::vector<LevelRecord>>& modes);
    /// Builds a ground's content under `root` (terrain, scenery, water, sun) and applies its
    /// atmosphere; keeps blocking scenery kStandClearance away from each stand; builds the
    /// navigation mesh when `navigation` is true. Returns the "Ground" object.
    static GameObject* BuildGround(Scene& scene, Transform* root, const GroundDesc& ground, const std::vector<glm::vec3>& stands,
                                   bool navigation = true);
    /// Ground `id` of the catalogue shaped so that every stand given stands on it.
    static GroundDesc GroundFor(int id, const std::vector<glm::vec3>& stands);
    /// The ground with the scenery that BuildGround leaves out removed (blockers near stands,
    /// cover far from both the centre and the stands).
    static GroundDesc Placed(const GroundDesc& ground, const std::vector<glm::vec3>& stands);
    /// Sky colours, ambient light and fog of a ground into the render settings.
    static void ApplyAtmosphere(const AtmosphereDesc& atmosphere);
    /// Builds the navigation mesh of a (placed) ground into the engine's navigation system,
    /// through the disk cache when one is set. False (logged) when the build fails.
    static bool BuildNavigation(const GroundDesc& ground);
    /// How the maps' navigation meshes are built (the walker: animals up to a moose's size).
    static NavMeshBuildSettings NavigationSettings();
    /// Folder the navigation meshes are cached in (empty: no cache).
    static const std::string& CacheFolder();
    static void SetCacheFolder(std::string folder);
};

} // namespace qm
