#pragma once
// Draws a ground's terrain in square tiles whose detail falls off with the distance from the
// player's stand: a far tile takes every 2nd, 4th, ... height sample where the coarser grid
// strays from the full one by less than a pixel's worth at that distance (more where fog
// hides it). The stand does not move during a mission, so the choice is made once, when the
// mission places the player (and when the map is built, for the menu's view from the first
// stand). Tiles of different detail meet without cracks (TerrainPatch follows a coarser
// neighbour's edge). Only the picture changes: colliders, navigation and heights stay whole.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Object.h>
#include <game/mission/MissionGround.h>

namespace qm {

class GroundDesc;
class Mesh;
class MeshRenderer;

class TerrainDetail : public MissionGround {
public:
    /// Tiles across the square (the ground's cells divide by kTiles * the coarsest step).
    static constexpr int kTiles = 8;
    /// The steps a tile may take; 1 is full detail.
    static constexpr std::array<int, 4> kSteps{1, 2, 4, 8};
    /// Height error allowed per metre of distance (about a pixel at 1280 x 720).
    static constexpr float kErrorPerMetre = 1.5e-3f;

    /// A ground's tiles, their errors at every step and the meshes made so far (shared by every
    /// map built from the same ground; a mesh lives while a tile draws it).
    struct Tiles {
        std::shared_ptr<const GroundDesc> ground;
        std::vector<std::array<float, kSteps.size()>> errors; ///< per tile, per step, metres
        std::map<uint64_t, std::weak_ptr<Mesh>> meshes;
        explicit Tiles(std::shared_ptr<const GroundDesc> g);
        int cellsPerTile() const;
        /// The mesh of tile t at a step with its neighbours' steps (made on first use).
        std::shared_ptr<Mesh> MeshOf(int t, int step, const std::array<int, 4>& edges);
    };

    /// The step of every tile (row-major, -z row first) for an eye at `eye`, with exponential
    /// fog of `fogDensity` per metre (0: none).
    static std::vector<int> Steps(const Tiles& tiles, const glm::vec3& eye, float fogDensity);

    /// Takes the tiles and the renderers drawing them (kTiles * kTiles, same order).
    void Setup(std::shared_ptr<Tiles> tiles, std::vector<MeshRenderer*> renderers, float fogDensity);
    /// Picks every tile's step for a player at `stand` and gives the renderers their meshes.
    void FocusOn(const glm::vec3& stand) override;

    /// The steps in use (empty before the first focus).
    const std::vector<int>& steps() const { return steps_; }
    /// The point the detail was last spent around.
    const glm::vec3& focus() const { return focus_; }
    /// The triangles drawn by all tiles now.
    std::size_t triangles() const;

private:
    std::shared_ptr<Tiles> tiles_;
    std::vector<Ref<MeshRenderer>> renderers_;
    std::vector<int> steps_;
    glm::vec3 focus_{0.f};
    float fogDensity_ = 0;
};

} // namespace qm
