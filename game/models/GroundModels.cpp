/*
 * Turns a ground kind and a seed into a filled GroundDesc. The seeded Build works in a fixed
 * order, because each stage reads what the one before it left: FillHeights lays the grid, Pond or
 * River takes its level from that grid, Carve digs the bed, ChooseSightLines looks across the
 * carved land, and Scatter places props by heights, water and sight lines together. The noise
 * takes the seed directly, while the Scatter calls of a ground share one random stream, so adding,
 * removing or reordering a call moves the props of the calls after it.
 */
#include "game/models/GroundModels.h"

#include <algorithm>
#include <cmath>

#include <engine/core/Log.h>
#include <glm/geometric.hpp>

#include "game/models/MeshKit.h"
#include "game/models/ModelNoise.h"
#include "game/models/ModelRng.h"

namespace qm {
namespace {

using MK = MeshKit;

// Cubic ease from 0 at a to 1 at b, level at both ends so that blended heights show no crease. a
// and b must differ. A quarter of the way gives 0.156, halfway gives 0.5.
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// How a ground's relief is shaped.
struct Relief {
    // Build fills this struct by position, so the order of the fields matters.
    float nearAmp;      // metres of rolling relief around the player
    float nearScale;    // wavelength of that relief
    float farAmp;       // height of the surrounding hills
    float farScale;
    float terraces;     // > 0: hills step into flat-topped mesas
    bool valley;        // walls rise along x only, gently along z
};

// Rolling relief plus hills that grow with distance. The seed offsets give the three noise fields
// different patterns. The wander of the foot line fades in from 60 m, so it leaves the ground near
// the player alone. In a valley z counts for less: leaving the wander aside, 120 m along z counts
// as 107 m and is still short of the hills, while 120 m along x is well into them.
float RawHeight(float x, float z, const Relief& r, uint32_t seed) {
    float near = r.nearAmp * ModelNoise::Fbm(x, z, r.nearScale, 3, seed);
    // The valley's walls run along z: they rise sooner across it than along it.
    float dist = r.valley ? std::sqrt(x * x + z * z * 0.8f) : std::sqrt(x * x + z * z);
    // A wandering foot line, so the hills do not read as a crater wall.
    dist += 14.0f * ModelNoise::Fbm(x, z, 70.0f, 2, seed + 3u) * Smooth(60.0f, 110.0f, dist);
    // Hills begin at 108 m and reach full height at 140 m. The middle of an edge lies 128 m out on
    // the default square, so hills there have about 0.68 of their height and only the ground
    // toward the corners gets all of it.
    float rim = Smooth(108.0f, 140.0f, dist);
    float hills = 0.45f + 0.55f * ModelNoise::Ridge(x, z, r.farScale, 3, seed + 7u);
    // Rounds the hill factor to whole steps. With 3 terraces, 0.45 becomes floor(1.7) / 3 = 0.33
    // and 0.6 becomes floor(2.15) / 3 = 0.67, with a sudden rise between them.
    if (r.terraces > 0.0f) hills = std::floor(hills * r.terraces + 0.35f) / r.terraces;
    return near + r.farAmp * rim * hills;
}

// One rule for Scatter. kindCount says how many entries of kinds are in use and must be 1 to 3;
// the unused entries are never picked.
struct Group {
    PropKind kinds[3];
    int kindCount;
    float cell;       // jittered-grid spacing, metres
    float chance;     // probability per cell
    float maxRadius;  // no placements beyond (grass is not worth drawing far away)
    bool tall;        // kept out of sight-line corridors
    float minScale, maxScale;
};

// Splits the point into a distance along the view and a distance across it. At yaw 90 the
// direction is (1, 0), so the point (50, 5) lies 50 m along and 5 m across, inside a 7 m half
// width. Points behind the player or beyond 170 m do not count.
bool InCorridor(const GroundDesc& g, float x, float z) {
    for (float yaw : g.sightLines) {
        float a = glm::radians(yaw);
        glm::vec2 dir(std::sin(a), std::cos(a));
        glm::vec2 p(x, z);
        float along = glm::dot(p, dir);
        if (along <= 0.0f || along > 170.0f) continue;
        float across = std::fabs(p.x * dir.y - p.y * dir.x);
        if (across < g.sightHalfWidth) return true;
    }
    return false;
}

// Visits a grid of cells and tries one prop in each. A clumpScale of 0 gives every cell the same
// chance. It needs finished heights, water and sight lines, since it only reads them.
void Scatter(GroundDesc& g, ModelRng& rng, const Group& grp, float clumpScale) {
    const float half = g.size * 0.5f - 2.0f;
    for (float cz = -half; cz < half; cz += grp.cell)
        for (float cx = -half; cx < half; cx += grp.cell) {
            // All random values are drawn before any test can reject the cell, so a rejected cell
            // makes the same calls as a kept one and does not shift the cells after it. The min
            // keeps props of the last row and column 2 m inside the square.
            float x = std::min(cx + rng.Range(0.0f, grp.cell), half), z = std::min(cz + rng.Range(0.0f, grp.cell), half);
            float roll = rng.Float01();
            int pick = rng.RangeInt(0, grp.kindCount - 1);
            float yaw = rng.Range(0.0f, 360.0f), scale = rng.Range(grp.minScale, grp.maxScale);
            // Clumps: the noise raises and lowers the chance so woods have glades.
            float clump = clumpScale > 0.0f ? ModelNoise::Fbm(x, z, clumpScale, 2, g.seed + 99u) * 0.8f + 0.6f : 1.0f;
            // With a chance of 0.5, noise of 0 gives 0.5 * 0.6 = 0.3 and noise of 0.5 gives the
            // full 0.5. Where the noise pulls the product below zero nothing grows.
            if (roll > grp.chance * clump) continue;
            float r = std::sqrt(x * x + z * z);
            if (r < g.clearRadius + 1.5f || r > grp.maxRadius) continue;
            // Trees, and rocks big enough to hide an animal, stay out of the open views.
            if ((grp.tall || scale > 1.3f) && InCorridor(g, x, z)) continue;
            float surface;
            // The point and four neighbours 2.5 m away must all be dry, which keeps props off the
            // waterline as well. Only the yes or no is used here, not the surface height.
            if (g.WaterAt(x, z, surface) || g.WaterAt(x + 2.5f, z, surface) || g.WaterAt(x - 2.5f, z, surface) ||
                g.WaterAt(x, z + 2.5f, surface) || g.WaterAt(x, z - 2.5f, surface))
                continue;
            // A normal with y of 0.8 is a slope of about 37 degrees.
            if (grp.tall && g.NormalAt(x, z).y < 0.8f) continue;  // no trees on cliffs
            // Sunk 5 cm so the base does not hover where the ground falls away under it.
            g.props.push_back({grp.kinds[pick], {x, g.HeightAt(x, z) - 0.05f, z}, yaw, scale});
        }
}

// Lowers the grid into a bowl or channel under a water surface.
void Carve(GroundDesc& g, const WaterDesc& w) {
    // The path needs at least one point. Its levels are fixed before the digging starts, so
    // lowering the grid does not lower the water.
    const float half = g.size * 0.5f, cs = g.CellSize(), hw = w.width * 0.5f;
    for (int iz = 0; iz <= g.cells; ++iz)
        for (int ix = 0; ix <= g.cells; ++ix) {
            glm::vec2 p(-half + static_cast<float>(ix) * cs, -half + static_cast<float>(iz) * cs);
            float best = 1e30f, level = w.path[0].y;
            if (w.path.size() == 1) {
                best = glm::length(p - glm::vec2(w.path[0].x, w.path[0].z));
            } else {
                // Finds the nearest point on the path, segment by segment, and takes the water
                // level there by interpolation. The clamp keeps that point within the segment, and
                // the floor of 1e-6 avoids a division by zero when two points coincide.
                for (size_t i = 0; i + 1 < w.path.size(); ++i) {
                    glm::vec2 a(w.path[i].x, w.path[i].z), b(w.path[i + 1].x, w.path[i + 1].z);
                    glm::vec2 ab = b - a;
                    float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
                    float d = glm::length(p - (a + ab * t));
                    if (d < best) {
                        best = d;
                        level = w.path[i].y + (w.path[i + 1].y - w.path[i].y) * t;
                    }
                }
            }
            // A bowl under the water that climbs out at a walkable slope, so the banks never form a step.
            float s = Smooth(hw * 0.4f, hw + 4.0f, best);
            // For a pond 24 m across the cap is 1.4 m under the surface at the centre, about 0.12
            // m under it at the 12 m shoreline and 0.9 m above it at 16 m. Beyond that it climbs 1
            // m in every 4, so distant hills are cut only where they rise above that slope.
            float cap = level - 1.4f * (1.0f - s) + 0.4f * s + 0.25f * std::max(0.0f, best - hw - 2.0f);
            float& h = g.heights[static_cast<size_t>(iz) * static_cast<size_t>(g.cells + 1) + static_cast<size_t>(ix)];
            // Taking the lower value means ground is dug but never raised. As the cap does not
            // depend on the heights, several waters can be carved in any order.
            h = std::min(h, cap);
        }
}

// Subtracts the raw height at the origin from every sample, which puts the ground under the player
// at height 0. With 128 cells over 256 m, grid corner 64 falls exactly on the origin.
void FillHeights(GroundDesc& g, const Relief& r) {
    const float half = g.size * 0.5f, cs = g.CellSize();
    const float origin = RawHeight(0.0f, 0.0f, r, g.seed);
    g.heights.resize(static_cast<size_t>(g.cells + 1) * static_cast<size_t>(g.cells + 1));
    for (int iz = 0; iz <= g.cells; ++iz)
        for (int ix = 0; ix <= g.cells; ++ix)
            g.heights[static_cast<size_t>(iz) * static_cast<size_t>(g.cells + 1) + static_cast<size_t>(ix)] =
                RawHeight(-half + static_cast<float>(ix) * cs, -half + static_cast<float>(iz) * cs, r, g.seed) - origin;
}

// The surface lies 0.3 m below the ground at the centre, so call this after FillHeights and before
// Carve; afterwards the height read would be that of the dug bed. The y of centre is the world z.
WaterDesc Pond(const GroundDesc& g, const char* kind, glm::vec2 centre, float diameter, glm::vec4 color) {
    WaterDesc w{kind, {{centre.x, g.HeightAt(centre.x, centre.y) - 0.3f, centre.y}}, diameter, color};
    return w;
}

// Follows a sine curve around x0 from one z edge to the other, with the same need for an uncarved
// grid as Pond.
WaterDesc River(const GroundDesc& g, float x0, float bend, float diameter) {
    WaterDesc w{"River", {}, diameter, MK::Rgb(64, 110, 120)};
    w.color.a = 0.8f;
    float level = 1e9f;
    // The extra 0.1 lets the last step land on the far edge in spite of rounding: 256 m in steps
    // of 8 gives 33 points.
    for (float z = -g.size * 0.5f; z <= g.size * 0.5f + 0.1f; z += 8.0f) {
        float x = x0 + bend * std::sin(z / 22.0f);
        // The surface never climbs downstream (+z), so it reads as flowing water.
        float lowest = std::min({g.HeightAt(x, z), g.HeightAt(x - 3.0f, z), g.HeightAt(x + 3.0f, z)});
        // Keeps the lowest level so far. The high starting value lets the first point take its own
        // ground, and including the ground 3 m to each side keeps the water from standing above a
        // low bank.
        level = std::min(level, lowest - 0.3f);
        w.path.push_back({x, level, z});
    }
    return w;
}

// Picks the open views: directions in which an animal 150 m away (or at the foot of the edge
// hills, where the square ends sooner) stands in sight of the player's eye, spread apart.
void ChooseSightLines(GroundDesc& g, int wanted, float separation, float firstYaw) {
    const glm::vec3 eye(0.0f, g.HeightAt(0.0f, 0.0f) + 1.7f, 0.0f);
    auto clear = [&](float yaw) {
        glm::vec2 dir(std::sin(glm::radians(yaw)), std::cos(glm::radians(yaw)));
        // Distance to the square's edge, less 6 m, along this heading. With a half size of 128 m,
        // yaw 0 gives 122 m, while yaw 45 gives about 172 m and is then limited to 150.
        float edge = (g.size * 0.5f - 6.0f) / std::max(std::fabs(dir.x), std::fabs(dir.y));
        const float far = std::min(150.0f, edge);
        // Tests a target 1 m above the ground every 10 m, so the view is open all the way and not
        // just at its end. The last step is cut to the far distance: 120, then 122.
        for (float d = 20.0f;; d += 10.0f) {
            glm::vec2 t = dir * std::min(d, far);
            if (!g.LineOfSight(eye, {t.x, g.HeightAt(t.x, t.y) + 1.0f, t.y})) return false;
            if (d >= far) return true;
        }
    };
    g.sightLines.clear();
    // 29 and 72 share no factor, so the sweep tries each of the 72 headings once: 0, 145, 290, 75
    // degrees and so on from firstYaw. It may end with fewer views than wanted.
    for (int i = 0; i < 72 && static_cast<int>(g.sightLines.size()) < wanted; ++i) {
        float yaw = std::fmod(firstYaw + 5.0f * static_cast<float>((i * 29) % 72), 360.0f);  // a scattered sweep
        bool apart = true;
        for (float y : g.sightLines) {
            // Shortest angle between two headings across the 0/360 seam: 350 and 10 give fmod(880,
            // 360) - 180 = -20, so 20 degrees.
            float d = std::fabs(std::fmod(yaw - y + 540.0f, 360.0f) - 180.0f);
            apart &= d >= separation;
        }
        // The spacing is checked first because it is cheap; the terrain test runs only for
        // headings that pass.
        if (apart && clear(yaw)) g.sightLines.push_back(yaw);
    }
    std::sort(g.sightLines.begin(), g.sightLines.end());
}

}  // namespace

// The seeds are in GroundKind order. A value outside the enum takes the first seed and then
// becomes Forest in the seeded Build.
GroundDesc GroundModels::Build(GroundKind kind) {
    static const uint32_t kSeeds[kCount] = {0x51A7u, 0x5C0Du, 0x5A4Au, 0xD1A0u};
    int i = static_cast<int>(kind);
    return Build(kind, kSeeds[(i >= 0 && i < kCount) ? i : 0]);
}

// Map ids are not GroundKind values: id 1 is Savanna, but GroundKind 1 is SnowyMountain, so an id
// must go through the table and not a cast.
GroundDesc GroundModels::Build(int mapId) {
    if (mapId < 0 || mapId >= kCount) {
        Log::Warning("GroundModels: unknown ground " + std::to_string(mapId) + ", using Forest");
        return Build(GroundKind::Forest);
    }
    // Map ids follow the catalogue's hunting grounds: forest, savanna, mountains, valley.
    static constexpr GroundKind kByMapId[kCount] = {GroundKind::Forest, GroundKind::Savanna, GroundKind::SnowyMountain,
                                                    GroundKind::PrehistoricValley};
    return Build(kByMapId[mapId]);
}

GroundDesc GroundModels::Build(GroundKind kind, uint32_t seed) {
    GroundDesc g;
    g.kind = kind;
    g.seed = seed;
    ModelRng rng(seed * 0x9E3779B1ull + 12345u);
    AtmosphereDesc& a = g.atmosphere;
    switch (kind) {
        case GroundKind::SnowyMountain: {
            g.name = "SnowyMountain";
            FillHeights(g, {3.0f, 70.0f, 48.0f, 55.0f, 0.0f, false});
            g.grassColor = MK::Rgb(226, 232, 238); g.dirtColor = MK::Rgb(196, 204, 214);
            g.rockColor = MK::Rgb(108, 110, 118); g.peakColor = MK::Rgb(248, 250, 252); g.peakHeight = 18.0f;
            // About 52 degrees, against about 26 for the default of 0.9.
            g.rockSlope = 0.62f;  // snow holds on all but the steepest faces
            g.water.push_back(Pond(g, "Ice", {-50.0f, -40.0f}, 22.0f, MK::Rgb(176, 210, 228)));
            for (const WaterDesc& w : g.water) Carve(g, w);
            ChooseSightLines(g, 4, 60.0f, 20.0f);
            Scatter(g, rng, {{PropKind::SnowPine}, 1, 10.0f, 0.5f, 200.0f, true, 0.8f, 1.4f}, 45.0f);
            Scatter(g, rng, {{PropKind::SnowRock}, 1, 16.0f, 0.4f, 200.0f, false, 0.6f, 1.8f}, 0.0f);
            Scatter(g, rng, {{PropKind::DryBush}, 1, 14.0f, 0.25f, 110.0f, false, 0.7f, 1.1f}, 0.0f);
            a = {MK::Rgb(110, 150, 214), MK::Rgb(218, 228, 240), glm::normalize(glm::vec3(-0.3f, -0.5f, 0.8f)),
                 {1.0f, 0.97f, 0.92f, 1.0f}, MK::Rgb(128, 140, 160), MK::Rgb(216, 226, 238), 0.010f};
            break;
        }
        case GroundKind::Savanna: {
            g.name = "Savanna";
            // Set before the Scatter calls, which read it through InCorridor.
            g.sightHalfWidth = 9.0f;
            FillHeights(g, {1.5f, 90.0f, 16.0f, 80.0f, 3.0f, false});
            g.grassColor = MK::Rgb(196, 172, 98); g.dirtColor = MK::Rgb(170, 126, 80);
            g.rockColor = MK::Rgb(150, 100, 70);
            g.water.push_back(Pond(g, "Pond", {45.0f, 38.0f}, 26.0f, MK::Rgb(86, 118, 104)));
            g.water.back().color.a = 0.85f;
            for (const WaterDesc& w : g.water) Carve(g, w);
            ChooseSightLines(g, 6, 45.0f, 0.0f);
            Scatter(g, rng, {{PropKind::Acacia}, 1, 26.0f, 0.35f, 200.0f, true, 0.8f, 1.3f}, 0.0f);
            // Scales stop at 1.2, under the 1.3 limit in Scatter, so these low props may stand
            // inside the sight lines.
            Scatter(g, rng, {{PropKind::DryBush, PropKind::Rock}, 2, 18.0f, 0.35f, 200.0f, false, 0.6f, 1.2f}, 0.0f);
            // Cover over the whole square: the map keeps what lies near the centre and the stands.
            Scatter(g, rng, {{PropKind::DryGrass}, 1, 4.5f, 0.45f, 200.0f, false, 0.8f, 1.3f}, 0.0f);
            a = {MK::Rgb(80, 140, 226), MK::Rgb(242, 218, 170), glm::normalize(glm::vec3(0.3f, -0.85f, 0.2f)),
                 {1.0f, 0.92f, 0.75f, 1.0f}, MK::Rgb(118, 104, 84), MK::Rgb(236, 218, 180), 0.004f};
            break;
        }
        case GroundKind::PrehistoricValley: {
            g.name = "PrehistoricValley";
            FillHeights(g, {2.5f, 60.0f, 34.0f, 40.0f, 0.0f, true});
            g.grassColor = MK::Rgb(96, 130, 58); g.dirtColor = MK::Rgb(124, 98, 64);
            g.rockColor = MK::Rgb(132, 100, 76);
            g.water.push_back(River(g, 38.0f, 7.0f, 9.0f));
            for (const WaterDesc& w : g.water) Carve(g, w);
            ChooseSightLines(g, 4, 60.0f, 0.0f);
            Scatter(g, rng, {{PropKind::TreeFern, PropKind::Cycad}, 2, 11.0f, 0.5f, 200.0f, true, 0.8f, 1.4f}, 50.0f);
            Scatter(g, rng, {{PropKind::Fern, PropKind::Bush}, 2, 9.0f, 0.45f, 140.0f, false, 0.7f, 1.3f}, 0.0f);
            Scatter(g, rng, {{PropKind::Rock}, 1, 20.0f, 0.35f, 200.0f, false, 0.8f, 2.4f}, 0.0f);
            // Low ferns as ground cover everywhere (drawn last, so the groups above keep their places).
            Scatter(g, rng, {{PropKind::Fern}, 1, 6.0f, 0.3f, 200.0f, false, 0.6f, 1.1f}, 0.0f);
            a = {MK::Rgb(108, 130, 140), MK::Rgb(218, 196, 150), glm::normalize(glm::vec3(0.5f, -0.6f, -0.4f)),
                 {1.0f, 0.85f, 0.65f, 1.0f}, MK::Rgb(104, 108, 88), MK::Rgb(180, 180, 150), 0.008f};
            break;
        }
        case GroundKind::Forest:
        default: {
            // An unknown kind arrives here too, so the kind is set again to agree with the data.
            g.kind = GroundKind::Forest;
            g.name = "Forest";
            FillHeights(g, {2.5f, 70.0f, 24.0f, 50.0f, 0.0f, false});
            g.grassColor = MK::Rgb(92, 138, 62); g.dirtColor = MK::Rgb(110, 90, 60);
            g.rockColor = MK::Rgb(118, 114, 106);
            g.water.push_back(Pond(g, "Pond", {-45.0f, 55.0f}, 24.0f, MK::Rgb(58, 96, 112)));
            g.water.back().color.a = 0.8f;
            for (const WaterDesc& w : g.water) Carve(g, w);
            ChooseSightLines(g, 4, 60.0f, 0.0f);
            Scatter(g, rng, {{PropKind::Pine, PropKind::Oak}, 2, 9.0f, 0.55f, 200.0f, true, 0.8f, 1.3f}, 40.0f);
            Scatter(g, rng, {{PropKind::Bush, PropKind::Fern}, 2, 10.0f, 0.4f, 140.0f, false, 0.7f, 1.3f}, 0.0f);
            Scatter(g, rng, {{PropKind::GrassTuft}, 1, 5.0f, 0.35f, 200.0f, false, 0.8f, 1.3f}, 0.0f);
            Scatter(g, rng, {{PropKind::Rock}, 1, 18.0f, 0.3f, 200.0f, false, 0.6f, 1.6f}, 0.0f);
            a = {MK::Rgb(92, 140, 216), MK::Rgb(194, 216, 232), glm::normalize(glm::vec3(-0.4f, -0.8f, 0.45f)),
                 {1.0f, 0.95f, 0.85f, 1.0f}, MK::Rgb(96, 108, 116), MK::Rgb(178, 202, 214), 0.006f};
            break;
        }
    }
    return g;
}

}  // namespace qm
