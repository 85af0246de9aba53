/*
 * Checks mesh geometry by measuring it: the signed volume summed from the triangles has to match a
 * known value or sign, which exposes inward faces and, for the exact cases, holes. The first test
 * does this for single primitives with volumes worked out by hand; the second walks each piece of
 * the rifle, prop and animal models and also compares stored normals with those the triangles
 * imply. Both read positions as consecutive triples, without an index list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "game/models/AnimalModels.h"
#include "game/models/MeshKit.h"
#include "game/models/PropModels.h"
#include "game/models/RifleModels.h"

namespace qm {
namespace {

// Signed volume of a closed triangle mesh: positive exactly when the faces wind outward.
float SignedVolume(const MeshPiece& p) {
    // Each triangle forms a tetrahedron with the origin, and its triple product is six times that
    // volume. Where the solid lies away from the origin the surplus cancels between near and far
    // faces, which works only for a closed mesh.
    double v = 0.0;
    for (size_t i = 0; i + 2 < p.positions.size(); i += 3)
        v += glm::dot(p.positions[i], glm::cross(p.positions[i + 1], p.positions[i + 2]));
    return static_cast<float>(v / 6.0);
}

TEST(MeshKit, PrimitivesAreClosedAndWindOutward) {
    const glm::vec4 c(1.0f);
    const float pi = 3.14159265f;
    // Area of a regular n-gon inside a circle of radius r. For r = 1 and n = 8 it is 2.828, so the
    // cylinder of height 2 must hold 5.657, not the round 6.283.
    auto ngon = [&](float r, int n) { return 0.5f * static_cast<float>(n) * r * r * std::sin(2.0f * pi / static_cast<float>(n)); };
    struct Case { const char* name; MeshPiece mesh; float volume; };
    // Area 2x1 plus 1x2, so 4; extruded by 0.5 it gives a volume of 2. The reversed outline must
    // give the same positive volume.
    const std::vector<glm::vec2> ell = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};  // an L, not convex
    const Case cases[] = {
        {"box", MeshKit::Box({1, 2, 3}, c), 6.0f},
        {"tapered", MeshKit::TaperedBox({2, 2}, {2, 2}, 1.5f, c), 6.0f},
        {"cylinder", MeshKit::Cylinder(1.0f, 1.0f, 2.0f, 8, c), ngon(1.0f, 8) * 2.0f},
        {"cone", MeshKit::Cone(1.0f, 3.0f, 6, c), ngon(1.0f, 6)},
        {"wedge", MeshKit::Wedge({2, 1, 3}, c), 3.0f},
        {"extrude L", MeshKit::Extrude(ell, 0.5f, c), 4.0f * 0.5f},
        {"extrude L reversed", MeshKit::Extrude({ell.rbegin(), ell.rend()}, 0.5f, c), 4.0f * 0.5f},
        {"mirrored box", MeshKit::Transformed(MeshKit::Box({1, 2, 3}, c), MeshKit::TRS({1, 0, 0}, {0, 30, 0}, {-1, 1, 1})), 6.0f},
    };
    for (const Case& k : cases) EXPECT_NEAR(SignedVolume(k.mesh), k.volume, k.volume * 1e-3f) << k.name;
    // Curved shapes: positive and a little under the smooth volume.
    const float sphere = 4.0f / 3.0f * pi * 1.0f * 2.0f * 3.0f;
    float e = SignedVolume(MeshKit::Ellipsoid({1, 2, 3}, 8, 6, c));
    EXPECT_GT(e, sphere * 0.7f);
    EXPECT_LT(e, sphere);
    // The length of 3 includes both round ends: the bound is a cylinder of length 2 plus one
    // sphere, all of radius 0.5, about 2.09.
    float cap = SignedVolume(MeshKit::Capsule(0.5f, 3.0f, 8, c));
    EXPECT_GT(cap, 0.0f);
    EXPECT_LT(cap, pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f);
}

TEST(MeshKit, ShippedModelsAreClosedOutwardAndFlat) {
    std::vector<ModelDesc> models = {RifleModels::Sniper(), RifleModels::Bullet(), RifleModels::Shell()};
    for (int k = 0; k < PropModels::kCount; ++k) models.push_back(PropModels::Build(static_cast<PropKind>(k)));
    for (int k = 0; k < AnimalModels::kCount; ++k) models.push_back(AnimalModels::Build(k));
    for (const ModelDesc& m : models)
        for (const ModelPart& p : m.parts)
            for (const MeshPiece& piece : p.pieces) {
                EXPECT_GT(SignedVolume(piece), 0.0f) << m.name << "/" << piece.name << " winds outward";
                ASSERT_EQ(piece.normals.size(), piece.positions.size()) << m.name;
                ASSERT_EQ(piece.colors.size(), piece.positions.size()) << m.name;
                for (size_t v = 0; v + 2 < piece.positions.size(); v += 3) {
                    glm::vec3 n = glm::cross(piece.positions[v + 1] - piece.positions[v], piece.positions[v + 2] - piece.positions[v]);
                    // A triangle with no area has no direction, so normalizing it below would give
                    // NaN; this stops the test first.
                    ASSERT_GT(glm::length(n), 0.0f) << m.name << "/" << piece.name;
                    EXPECT_GT(glm::dot(glm::normalize(n), piece.normals[v]), 0.999f) << m.name << "/" << piece.name;
                }
            }
}

}  // namespace
}  // namespace qm
