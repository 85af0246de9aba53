/*
 * Chooses a height-sampling step for each terrain tile and gives the tile's renderer a matching
 * mesh. Tiles measures the error of every step once, when constructed; Steps compares those errors
 * with what the viewing distance and fog allow, and FocusOn turns the result into meshes through a
 * cache. Setup must come before FocusOn, which otherwise returns without doing anything.
 */
#include "TerrainDetail.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>
#include <game/models/GroundDesc.h>
#include <game/models/ModelFactory.h>

namespace qm {

TerrainDetail::Tiles::Tiles(std::shared_ptr<const GroundDesc> g) : ground(std::move(g)) {
    const int n = cellsPerTile();
    errors.resize(static_cast<std::size_t>(kTiles * kTiles));
    for (int t = 0; t < kTiles * kTiles; ++t) {
        for (std::size_t s = 0; s < kSteps.size(); ++s)
            errors[static_cast<std::size_t>(t)][s] = ground->CoarseError((t % kTiles) * n, (t / kTiles) * n, n, kSteps[s]);
    }
}

int TerrainDetail::Tiles::cellsPerTile() const { return ground->cells / kTiles; }

std::shared_ptr<Mesh> TerrainDetail::Tiles::MeshOf(int t, int step, const std::array<int, 4>& edges) {
    // Tile, step and the four edge steps are packed into one key: each edge takes 8 bits from bit
    // 0, the step starts at bit 32 and the tile at bit 40. The edges belong in it because the same
    // tile and step needs another border when a neighbour changes.
    uint64_t key = static_cast<uint64_t>(t) << 40 | static_cast<uint64_t>(step) << 32;
    for (std::size_t e = 0; e < 4; ++e) key |= static_cast<uint64_t>(edges[e] & 0xFF) << (8 * e);
    // An entry may outlive its mesh, since the cache holds weak pointers; a failed lock falls
    // through and builds the mesh again.
    if (auto it = meshes.find(key); it != meshes.end()) {
        if (std::shared_ptr<Mesh> m = it->second.lock()) return m;
    }
    const int n = cellsPerTile();
    const MeshPiece piece = ground->TerrainPatch((t % kTiles) * n, (t / kTiles) * n, n, step, edges);
    std::shared_ptr<Mesh> m = ModelFactory::MeshOf(piece, ground->name + "/Terrain" + std::to_string(t) + "x" + std::to_string(step));
    // Drop what no tile draws any more before keeping the new one.
    for (auto it = meshes.begin(); it != meshes.end();) it = it->second.expired() ? meshes.erase(it) : std::next(it);
    meshes[key] = m;
    return m;
}

std::vector<int> TerrainDetail::Steps(const Tiles& tiles, const glm::vec3& eye, float fogDensity) {
    const GroundDesc& g = *tiles.ground;
    const float tile = g.CellSize() * static_cast<float>(tiles.cellsPerTile()), half = 0.5f * g.size;
    std::vector<int> steps(static_cast<std::size_t>(kTiles * kTiles), 1);
    for (int t = 0; t < kTiles * kTiles; ++t) {
        const float x0 = -half + static_cast<float>(t % kTiles) * tile, z0 = -half + static_cast<float>(t / kTiles) * tile;
        // The distance is horizontal and runs to the tile's nearest edge, so it is zero while the
        // eye stands over the tile.
        const float dx = std::max({0.f, x0 - eye.x, eye.x - (x0 + tile)});
        const float dz = std::max({0.f, z0 - eye.z, eye.z - (z0 + tile)});
        const float d = std::sqrt(dx * dx + dz * dz);
        // What fog leaves of the tile's contrast: an error it mostly hides may be larger.
        const float seen = std::max(std::exp(-std::max(fogDensity, 0.f) * d), 0.1f);
        // At 200 m without fog 0.3 m of error is allowed; with a density of 0.005, seen is about
        // 0.37 and the allowance about 0.82 m. The floor of 0.1 on seen limits the gain from fog
        // to tenfold.
        const float allowed = kErrorPerMetre * d / seen;
        // The steps run from fine to coarse and a later match overwrites an earlier one, so the
        // coarsest step within the allowance wins. If none fits, the tile keeps step 1.
        for (std::size_t s = 0; s < kSteps.size(); ++s) {
            if (tiles.errors[static_cast<std::size_t>(t)][s] <= allowed) steps[static_cast<std::size_t>(t)] = kSteps[s];
        }
    }
    return steps;
}

void TerrainDetail::Setup(std::shared_ptr<Tiles> tiles, std::vector<MeshRenderer*> renderers, float fogDensity) {
    tiles_ = std::move(tiles);
    renderers_.clear();
    for (MeshRenderer* r : renderers) renderers_.push_back(Ref<MeshRenderer>(r));
    fogDensity_ = fogDensity;
    // Forgetting the old steps makes the next FocusOn assign meshes even if the choice comes out
    // the same.
    steps_.clear();
}

void TerrainDetail::FocusOn(const glm::vec3& stand) {
    if (!tiles_ || renderers_.size() != static_cast<std::size_t>(kTiles * kTiles)) return;
    focus_ = stand;
    const std::vector<int> steps = Steps(*tiles_, stand, fogDensity_);
    if (steps == steps_) return;
    // Outside the grid a tile is treated as its own neighbour, so the outer border keeps the
    // tile's own step.
    auto stepAt = [&](int tx, int tz, int own) {
        return tx < 0 || tz < 0 || tx >= kTiles || tz >= kTiles ? own : steps[static_cast<std::size_t>(tz * kTiles + tx)];
    };
    for (int t = 0; t < kTiles * kTiles; ++t) {
        MeshRenderer* r = renderers_[static_cast<std::size_t>(t)].get();
        if (!r) continue;
        const int tx = t % kTiles, tz = t / kTiles, s = steps[static_cast<std::size_t>(t)];
        // The edge order is -z, +x, +z, -x, and TerrainPatch receives it unchanged.
        const std::array<int, 4> edges{stepAt(tx, tz - 1, s), stepAt(tx + 1, tz, s), stepAt(tx, tz + 1, s), stepAt(tx - 1, tz, s)};
        r->SetMesh(tiles_->MeshOf(t, s, edges));
    }
    steps_ = steps;
}

std::size_t TerrainDetail::triangles() const {
    std::size_t n = 0;
    for (const Ref<MeshRenderer>& r : renderers_) {
        if (const MeshRenderer* m = r.get(); m && m->mesh()) n += m->mesh()->triangleCount();
    }
    return n;
}

} // namespace qm
