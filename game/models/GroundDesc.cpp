#include "game/models/GroundDesc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "game/models/MeshKit.h"
#include "game/models/ModelNoise.h"

namespace qm {
namespace {

// Distance from p to segment ab in the xz plane, with the fraction along it.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b, float& t) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

glm::vec4 Mix(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

float GroundDesc::Sample(int ix, int iz) const {
    ix = std::clamp(ix, 0, cells);
    iz = std::clamp(iz, 0, cells);
    size_t i = static_cast<size_t>(iz) * static_cast<size_t>(cells + 1) + static_cast<size_t>(ix);
    return i < heights.size() ? heights[i] : 0.0f;
}

float GroundDesc::HeightAt(float x, float z) const {
    if (heights.empty() || cells <= 0 || !std::isfinite(x) || !std::isfinite(z)) return 0.0f;
    const float half = size * 0.5f, cs = CellSize();
    float gx = std::clamp((x + half) / cs, 0.0f, static_cast<float>(cells));
    float gz = std::clamp((z + half) / cs, 0.0f, static_cast<float>(cells));
    int ix = std::min(static_cast<int>(gx), cells - 1), iz = std::min(static_cast<int>(gz), cells - 1);
    float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    float h00 = Sample(ix, iz), h10 = Sample(ix + 1, iz), h01 = Sample(ix, iz + 1), h11 = Sample(ix + 1, iz + 1);
    // Each cell is split along its (x0, z0)-(x1, z1) diagonal, as in TerrainMesh.
    if (fx >= fz) return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
    return h00 + (h11 - h01) * fx + (h01 - h00) * fz;
}

glm::vec3 GroundDesc::NormalAt(float x, float z) const {
    const float e = CellSize() * 0.25f;
    float dx = HeightAt(x + e, z) - HeightAt(x - e, z), dz = HeightAt(x, z + e) - HeightAt(x, z - e);
    return glm::normalize(glm::vec3(-dx, 2.0f * e, -dz));
}

bool GroundDesc::WaterAt(float x, float z, float& surface) const {
    for (const WaterDesc& w : water) {
        if (w.path.empty()) continue;
        float best = 1e30f, level = w.path[0].y;
        if (w.path.size() == 1) {
            best = glm::length(glm::vec2(x, z) - glm::vec2(w.path[0].x, w.path[0].z));
        } else {
            for (size_t i = 0; i + 1 < w.path.size(); ++i) {
                float t;
                float d = SegmentDistance({x, z}, {w.path[i].x, w.path[i].z}, {w.path[i + 1].x, w.path[i + 1].z}, t);
                if (d < best) {
                    best = d;
                    level = w.path[i].y + (w.path[i + 1].y - w.path[i].y) * t;
                }
            }
        }
        if (best <= w.width * 0.5f + 1.0f && level > HeightAt(x, z)) {
            surface = level;
            return true;
        }
    }
    return false;
}

bool GroundDesc::LineOfSight(const glm::vec3& from, const glm::vec3& to) const {
    const float len = glm::length(glm::vec2(to.x - from.x, to.z - from.z));
    const int steps = static_cast<int>(len / (CellSize() * 0.5f));
    for (int i = 1; i < steps; ++i) {
        glm::vec3 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        if (HeightAt(p.x, p.z) > p.y) return false;
    }
    return true;
}

// Colours belong to the grid's corners and blend across each triangle, so neighbouring cells
// never differ by a step: near the player a cell covers a good part of the screen, and a colour
// per cell read as a straight-edged patch on the ground. The facets still show through the
// flat-shaded light. A finer mottle keeps the near ground from reading as one flat colour.
glm::vec4 GroundDesc::CornerColor(int ix, int iz) const {
    const float half = size * 0.5f, cs = CellSize();
    const glm::vec3 p(-half + static_cast<float>(ix) * cs, Sample(ix, iz), -half + static_cast<float>(iz) * cs);
    const glm::vec3 up = NormalAt(p.x, p.z);
    float mix = ModelNoise::Fbm(p.x, p.z, 24.0f, 3, seed + 17u) * 0.5f + 0.5f;
    glm::vec4 col = Mix(grassColor, dirtColor, (mix - 0.55f) * 3.0f);
    col = Mix(col, rockColor, (rockSlope - up.y) * 6.0f);
    float surface;
    if (WaterAt(p.x, p.z, surface) || WaterAt(p.x + 2.0f, p.z, surface) || WaterAt(p.x - 2.0f, p.z, surface))
        col = dirtColor * 0.8f;
    if (p.y > peakHeight) col = Mix(col, peakColor, (p.y - peakHeight) * 0.3f + (up.y - 0.6f));
    const float mottle = ModelNoise::Fbm(p.x, p.z, 3.5f, 2, seed + 29u);
    const float shade = 0.97f + 0.07f * mottle + 0.03f * (ModelNoise::Hash01(ix, iz, seed) - 0.5f);
    return glm::vec4(glm::vec3(col) * shade, 1.0f);
}

MeshPiece GroundDesc::TerrainMesh() const { return TerrainPatch(0, 0, cells, 1, {1, 1, 1, 1}); }

float GroundDesc::CoarseError(int x0, int z0, int n, int step) const {
    if (step <= 1 || n <= 0 || n % step != 0) return 0.0f;
    float worst = 0.0f;
    for (int iz = z0; iz <= z0 + n; ++iz)
        for (int ix = x0; ix <= x0 + n; ++ix) {
            // The coarse cell holding the sample, and where in it the sample lies.
            const int cx = x0 + std::min((ix - x0) / step, n / step - 1) * step;
            const int cz = z0 + std::min((iz - z0) / step, n / step - 1) * step;
            const float fx = static_cast<float>(ix - cx) / static_cast<float>(step);
            const float fz = static_cast<float>(iz - cz) / static_cast<float>(step);
            const float h00 = Sample(cx, cz), h10 = Sample(cx + step, cz), h01 = Sample(cx, cz + step),
                        h11 = Sample(cx + step, cz + step);
            const float h = fx >= fz ? h00 + (h10 - h00) * fx + (h11 - h10) * fz : h00 + (h11 - h01) * fx + (h01 - h00) * fz;
            worst = std::max(worst, std::fabs(h - Sample(ix, iz)));
        }
    return worst;
}

MeshPiece GroundDesc::TerrainPatch(int x0, int z0, int n, int step, const std::array<int, 4>& edgeSteps, float skirt) const {
    MeshPiece mesh;
    mesh.name = "Terrain";
    step = std::max(step, 1);
    if (n <= 0 || n % step != 0) return mesh;
    const float half = size * 0.5f, cs = CellSize();
    // The edge a sample lies on whose neighbour is drawn coarser follows that neighbour's
    // straight edge between its own samples, so the two patches meet exactly.
    auto height = [&](int ix, int iz) {
        const int along[4] = {ix, iz, ix, iz};
        const bool on[4] = {iz == z0, ix == x0 + n, iz == z0 + n, ix == x0};
        const int origin[4] = {x0, z0, x0, z0};
        for (int e = 0; e < 4; ++e) {
            const int t = edgeSteps[static_cast<size_t>(e)];
            if (!on[e] || t <= step || n % t != 0) continue;
            const int k = along[e] - origin[e], a = (k / t) * t;
            if (a == k) break;
            const float f = static_cast<float>(k - a) / static_cast<float>(t);
            const int a0 = origin[e] + a, a1 = a0 + t;
            const float h0 = (e % 2 == 0) ? Sample(a0, iz) : Sample(ix, a0);
            const float h1 = (e % 2 == 0) ? Sample(a1, iz) : Sample(ix, a1);
            return h0 + (h1 - h0) * f;
        }
        return Sample(ix, iz);
    };
    auto P = [&](int ix, int iz) {
        return glm::vec3(-half + static_cast<float>(ix) * cs, height(ix, iz), -half + static_cast<float>(iz) * cs);
    };
    const int m = n / step;
    // The patch's corner colours, each worked out once.
    std::vector<glm::vec4> corner(static_cast<size_t>(m + 1) * static_cast<size_t>(m + 1));
    for (int j = 0; j <= m; ++j)
        for (int i = 0; i <= m; ++i)
            corner[static_cast<size_t>(j) * static_cast<size_t>(m + 1) + static_cast<size_t>(i)] =
                CornerColor(x0 + i * step, z0 + j * step);
    auto C = [&](int ix, int iz) {
        const int i = (ix - x0) / step, j = (iz - z0) / step;
        return corner[static_cast<size_t>(j) * static_cast<size_t>(m + 1) + static_cast<size_t>(i)];
    };
    mesh.positions.reserve(static_cast<size_t>(m) * static_cast<size_t>(m) * 6);
    for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i) {
            const int ix = x0 + i * step, iz = z0 + j * step;
            glm::vec3 p00 = P(ix, iz), p10 = P(ix + step, iz), p01 = P(ix, iz + step), p11 = P(ix + step, iz + step);
            MeshKit::AddTriangle(mesh, p00, p11, p10, C(ix, iz));
            MeshKit::AddTriangle(mesh, p00, p01, p11, C(ix, iz));
            // Each corner keeps its own colour (AddTriangle gives the whole face the first one).
            const size_t end = mesh.colors.size();
            mesh.colors[end - 6 + 1] = C(ix + step, iz + step);
            mesh.colors[end - 6 + 2] = C(ix + step, iz);
            mesh.colors[end - 6 + 4] = C(ix, iz + step);
            mesh.colors[end - 6 + 5] = C(ix + step, iz + step);
        }
    if (skirt <= 0.0f) return mesh;
    // Where the neighbour is drawn at another step, a strip hangs below the edge, facing out,
    // to fill the odd pixel that a vertex in the middle of the neighbour's edge may leave open.
    // It takes the colour of the cell above it and the ground's upward normal, so its light matches.
    for (int e = 0; e < 4; ++e) {
        const int t = edgeSteps[static_cast<size_t>(e)];
        if (t == step || t <= 0) continue;
        for (int i = 0; i < m; ++i) {
            // Walked so that the strip's front faces outward: -z edge along +x, +x along +z,
            // +z along -x, -x along -z.
            int ax = 0, az = 0, bx = 0, bz = 0;
            switch (e) {
                case 0: ax = x0 + i * step; az = z0; bx = ax + step; bz = az; break;
                case 1: ax = x0 + n; az = z0 + i * step; bx = ax; bz = az + step; break;
                case 2: ax = x0 + n - i * step; az = z0 + n; bx = ax - step; bz = az; break;
                default: ax = x0; az = z0 + n - i * step; bx = ax; bz = az - step; break;
            }
            const glm::vec3 a = P(ax, az), b = P(bx, bz);
            const glm::vec3 a1 = a - glm::vec3(0.0f, skirt, 0.0f), b1 = b - glm::vec3(0.0f, skirt, 0.0f);
            const glm::vec4 ca = C(ax, az), cb = C(bx, bz);
            const std::pair<glm::vec3, glm::vec4> strip[] = {{a, ca}, {b, cb}, {b1, cb}, {a, ca}, {b1, cb}, {a1, ca}};
            for (const auto& [v, col] : strip) {
                mesh.positions.push_back(v);
                mesh.normals.push_back({0.0f, 1.0f, 0.0f});
                mesh.colors.push_back(col);
            }
        }
    }
    return mesh;
}

void GroundDesc::FitStands(const std::vector<glm::vec3>& stands, float padRadius) {
    if (stands.empty() || heights.empty()) return;
    const float half = size * 0.5f, cs = CellSize();
    for (const glm::vec3& st : stands) {
        // A flat pad at the stand's own height, blending into the ground around it no steeper
        // than a walkable bank: a stand written inside a hillside gets a hollow dug for it, one
        // above a dip gets a low mound, and the player stands on the ground either way.
        // The bank's steepest pitch is about 1.5 x its rise over its run (a smoothstep); the run
        // grows until the rise to the ground where the bank ends allows a walkable pitch.
        auto rise = [&](float r) {
            float most = 0.0f;
            for (int k = 0; k < 16; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / 16.0f;
                most = std::max(most, std::fabs(HeightAt(st.x + r * std::sin(a), st.z + r * std::cos(a)) - st.y));
            }
            return most;
        };
        float blend = padRadius + 6.0f;
        while (blend < padRadius + 40.0f && 1.5f * rise(blend) / (blend - padRadius) > 1.0f) blend += 2.0f;
        for (int iz = 0; iz <= cells; ++iz)
            for (int ix = 0; ix <= cells; ++ix) {
                const float x = -half + static_cast<float>(ix) * cs, z = -half + static_cast<float>(iz) * cs;
                const float d = std::hypot(x - st.x, z - st.z);
                if (d >= blend) continue;
                float& h = heights[static_cast<size_t>(iz) * static_cast<size_t>(cells + 1) + static_cast<size_t>(ix)];
                const float t = d <= padRadius ? 0.0f : (d - padRadius) / (blend - padRadius);
                const float keep = t * t * (3.0f - 2.0f * t);
                h = st.y + (h - st.y) * keep;
            }
    }
    // Scenery follows the new ground.
    for (PropPlacement& p : props) p.position.y = HeightAt(p.position.x, p.position.z) - 0.05f;
}

MeshPiece GroundDesc::WaterMesh() const {
    MeshPiece mesh;
    mesh.name = "Water";
    for (const WaterDesc& w : water) {
        if (w.path.empty()) continue;
        if (w.path.size() == 1) {
            const glm::vec3 c = w.path[0];
            const float r = w.width * 0.5f + 1.0f;
            const int n = 16;
            for (int i = 0; i < n; ++i) {
                float a0 = 6.2831853f * static_cast<float>(i) / n, a1 = 6.2831853f * static_cast<float>(i + 1) / n;
                glm::vec3 p0 = c + glm::vec3(std::cos(a0) * r, 0, std::sin(a0) * r), p1 = c + glm::vec3(std::cos(a1) * r, 0, std::sin(a1) * r);
                MeshKit::AddTriangle(mesh, c, p1, p0, w.color);
            }
            continue;
        }
        for (size_t i = 0; i + 1 < w.path.size(); ++i) {
            glm::vec3 a = w.path[i], b = w.path[i + 1];
            glm::vec3 d = b - a;
            glm::vec3 side = glm::normalize(glm::vec3(d.z, 0.0f, -d.x)) * (w.width * 0.5f + 1.0f);
            glm::vec3 a0 = a - side, a1 = a + side, b0 = b - side, b1 = b + side;
            // Keep the ribbon facing up whichever way the river runs.
            glm::vec3 n = glm::cross(b0 - a0, a1 - a0);
            if (n.y >= 0.0f) {
                MeshKit::AddTriangle(mesh, a0, b0, a1, w.color);
                MeshKit::AddTriangle(mesh, a1, b0, b1, w.color);
            } else {
                MeshKit::AddTriangle(mesh, a0, a1, b0, w.color);
                MeshKit::AddTriangle(mesh, a1, b1, b0, w.color);
            }
        }
    }
    return mesh;
}

NavGeometry GroundDesc::Navigation() const {
    NavGeometry nav;
    const float half = size * 0.5f, cs = CellSize();
    // Shared grid vertices, then triangles that are not under water.
    for (int iz = 0; iz <= cells; ++iz)
        for (int ix = 0; ix <= cells; ++ix)
            nav.vertices.push_back({-half + static_cast<float>(ix) * cs, Sample(ix, iz), -half + static_cast<float>(iz) * cs});
    auto id = [&](int ix, int iz) { return static_cast<uint32_t>(iz * (cells + 1) + ix); };
    auto wet = [&](uint32_t i) {
        float s;
        const glm::vec3& v = nav.vertices[i];
        return WaterAt(v.x, v.z, s);
    };
    for (int iz = 0; iz < cells; ++iz)
        for (int ix = 0; ix < cells; ++ix) {
            uint32_t i00 = id(ix, iz), i10 = id(ix + 1, iz), i01 = id(ix, iz + 1), i11 = id(ix + 1, iz + 1);
            if (!(wet(i00) && wet(i11) && wet(i10))) nav.indices.insert(nav.indices.end(), {i00, i11, i10});
            if (!(wet(i00) && wet(i01) && wet(i11))) nav.indices.insert(nav.indices.end(), {i00, i01, i11});
        }
    // Blocking props as boxes.
    std::array<std::optional<ModelDesc>, PropModels::kCount> models;
    for (const PropPlacement& p : props) {
        if (!PropModels::IsObstacle(p.kind)) continue;
        auto& model = models[static_cast<size_t>(p.kind)];
        if (!model) model = PropModels::Build(p.kind);
        glm::mat4 m = MeshKit::TRS(p.position, {0.0f, p.yaw, 0.0f}, glm::vec3(p.scale));
        for (const ColliderDesc& c : model->parts[0].colliders) {
            glm::vec3 ext = c.shape == ShapeKind::Box ? c.size * 0.5f
                            : c.shape == ShapeKind::Sphere ? glm::vec3(c.size.x)
                                                           : glm::vec3(c.size.x, c.size.y * 0.5f, c.size.x);
            MeshPiece box = MeshKit::Transformed(MeshKit::Box(ext * 2.0f, glm::vec4(1.0f)), m * MeshKit::TRS(c.center));
            uint32_t base = static_cast<uint32_t>(nav.vertices.size());
            for (size_t i = 0; i < box.positions.size(); ++i) {
                nav.vertices.push_back(box.positions[i]);
                nav.indices.push_back(base + static_cast<uint32_t>(i));
            }
        }
    }
    return nav;
}

}  // namespace qm
