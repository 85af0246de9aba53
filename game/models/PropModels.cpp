/*
 * Builds scenery models from primitive shapes. Build picks a builder by kind; each builder starts
 * from Root, merges coloured shapes into one or two named pieces on parts[0] and, for kinds that
 * block walking, adds a collider there. The variation comes from fixed seeds and loop indices, so
 * a kind gives the same data each time. Build, Name and IsObstacle each hold their own list of
 * kinds, and these must be kept in step with PropKind and kCount.
 */
#include "game/models/PropModels.h"

#include <cmath>

#include "game/models/MeshKit.h"
#include "game/models/ModelNoise.h"

namespace qm {
namespace {

using MK = MeshKit;

const glm::vec4 kBark = MeshKit::Rgb(92, 64, 44);
const glm::vec4 kSnow = MeshKit::Rgb(240, 244, 248);

MeshPiece Named(MeshPiece p, const char* name) {
    p.name = name;
    return p;
}

// Moves every vertex by a smooth function of where it is, so shared corners stay shared.
MeshPiece Roughen(const MeshPiece& in, float amount, uint32_t seed) {
    MeshPiece out = in;
    for (glm::vec3& p : out.positions) {
        // Positions are rounded to whole millimetres before hashing, so copies of a corner that
        // differ by rounding error normally get the same factor k and the surface does not split.
        int32_t qx = static_cast<int32_t>(std::lround(p.x * 1000.0f)), qy = static_cast<int32_t>(std::lround(p.y * 1000.0f)),
                qz = static_cast<int32_t>(std::lround(p.z * 1000.0f));
        float k = 1.0f + amount * (ModelNoise::Hash01(qx + qy * 7919, qz, seed) * 2.0f - 1.0f);
        // Height takes half the change: k = 1.22 stretches x and z by 22% but y by 11%.
        p = glm::vec3(p.x * k, p.y * (0.5f + 0.5f * k), p.z * k);
    }
    return MK::Transformed(out, glm::mat4(1.0f));
}

// Treats the vertices as a plain triangle list and lets the first corner's normal decide for all
// three, so a face is painted whole or not at all. Testing i + 2 also copes with an empty mesh,
// where size() - 2 would wrap around.
void PaintUpFacing(MeshPiece& p, float minY, const glm::vec4& c) {
    for (size_t i = 0; i + 2 < p.positions.size(); i += 3)
        if (p.normals[i].y > minY) p.colors[i] = p.colors[i + 1] = p.colors[i + 2] = c;
}

ModelDesc Root(const std::string& name) {
    ModelDesc m;
    m.name = name;
    m.parts.push_back(ModelPart{name, -1, {}, {1, 0, 0, 0}, glm::vec3(1.0f), -1, {}, {}, {}, {}});
    return m;
}

// The capsule is centred at half its height so that it stands on the ground, and is a tenth wider
// than the radius passed in.
void Trunk(ModelDesc& m, float r, float h) {
    m.parts[0].colliders.push_back({ShapeKind::Capsule, {0, h * 0.5f, 0}, {r * 1.1f, h, r * 1.1f}, 1});
}

ModelDesc Pine(bool snowy) {
    ModelDesc m = Root(snowy ? "SnowPine" : "Pine");
    m.parts[0].pieces.push_back(Named(MK::Cylinder(0.28f, 0.18f, 2.6f, 6, kBark), "Trunk"));
    const glm::vec4 needles = snowy ? MK::Rgb(44, 78, 62) : MK::Rgb(40, 92, 52);
    MeshPiece crown;
    const float radii[4] = {2.3f, 1.9f, 1.4f, 0.9f};
    for (int k = 0; k < 4; ++k) {
        // Layers are set 1.7 m apart but are 2.6 m tall, so neighbours overlap by 0.9 m. The extra
        // 20 degrees of yaw per layer keeps the seven-sided cones from lining up.
        float y = 1.8f + 1.7f * static_cast<float>(k);
        MeshPiece layer = MK::Transformed(MK::Cone(radii[k], 2.6f, 7, needles), MK::TRS({0, y, 0}, {0, 20.0f * static_cast<float>(k), 0}));
        if (snowy) PaintUpFacing(layer, 0.55f, kSnow);
        MK::Merge(crown, layer);
    }
    m.parts[0].pieces.push_back(Named(std::move(crown), "Crown"));
    Trunk(m, 0.28f, 3.0f);
    return m;
}

ModelDesc Oak() {
    ModelDesc m = Root("Oak");
    MeshPiece trunk = MK::Cylinder(0.42f, 0.3f, 3.6f, 7, kBark);
    // The -40 degree roll leans the branch towards +X, so its end comes to about (1.26, 4.18),
    // near the leaf mass centred at x = 1.6.
    MK::Merge(trunk, MK::Transformed(MK::Cylinder(0.16f, 0.1f, 1.8f, 5, kBark), MK::TRS({0.1f, 2.8f, 0}, {0, 0, -40})));
    m.parts[0].pieces.push_back(Named(std::move(trunk), "Trunk"));
    const glm::vec4 leaves = MK::Rgb(70, 118, 48), leaves2 = MK::Rgb(88, 134, 56);
    MeshPiece crown = MK::Transformed(MK::Ellipsoid({2.6f, 2.0f, 2.5f}, 7, 4, leaves), MK::TRS({0, 5.2f, 0}));
    MK::Merge(crown, MK::Transformed(MK::Ellipsoid({1.7f, 1.4f, 1.8f}, 6, 4, leaves2), MK::TRS({1.6f, 4.6f, 0.6f})));
    MK::Merge(crown, MK::Transformed(MK::Ellipsoid({1.6f, 1.3f, 1.6f}, 6, 4, leaves2), MK::TRS({-1.4f, 4.8f, -0.8f})));
    m.parts[0].pieces.push_back(Named(std::move(crown), "Crown"));
    Trunk(m, 0.42f, 3.6f);
    return m;
}

ModelDesc Acacia() {
    ModelDesc m = Root("Acacia");
    // Rolled 8 degrees, the trunk leans to -X, and its axis is at x = -0.45 when y = 3.2, which is
    // where both branches start.
    MeshPiece trunk = MK::Transformed(MK::Cylinder(0.22f, 0.14f, 3.4f, 6, MK::Rgb(110, 84, 60)), MK::TRS({0, 0, 0}, {0, 0, 8}));
    MK::Merge(trunk, MK::Transformed(MK::Cylinder(0.12f, 0.08f, 2.0f, 5, MK::Rgb(110, 84, 60)), MK::TRS({-0.45f, 3.2f, 0}, {0, 0, 40})));
    MK::Merge(trunk, MK::Transformed(MK::Cylinder(0.12f, 0.08f, 2.0f, 5, MK::Rgb(110, 84, 60)), MK::TRS({-0.45f, 3.2f, 0}, {0, 0, -35})));
    m.parts[0].pieces.push_back(Named(std::move(trunk), "Trunk"));
    MeshPiece crown = MK::Transformed(MK::Ellipsoid({3.6f, 0.6f, 3.2f}, 8, 3, MK::Rgb(112, 128, 58)), MK::TRS({-0.4f, 5.0f, 0}));
    MK::Merge(crown, MK::Transformed(MK::Ellipsoid({2.2f, 0.45f, 2.0f}, 7, 3, MK::Rgb(126, 140, 66)), MK::TRS({0.8f, 5.4f, 0.5f})));
    m.parts[0].pieces.push_back(Named(std::move(crown), "Crown"));
    Trunk(m, 0.24f, 3.0f);
    return m;
}

ModelDesc TreeFern() {
    ModelDesc m = Root("TreeFern");
    m.parts[0].pieces.push_back(Named(MK::Cylinder(0.3f, 0.22f, 3.8f, 6, MK::Rgb(84, 66, 46)), "Trunk"));
    MeshPiece fronds;
    // The right-hand matrix acts first: it tilts the frond's outer end down and pushes it along Z
    // until its inner end meets the trunk axis. The left one then turns it and lifts it to the
    // trunk top.
    for (int k = 0; k < 8; ++k)
        MK::Merge(fronds, MK::Transformed(MK::Box({0.5f, 0.06f, 2.6f}, k % 2 ? MK::Rgb(60, 120, 50) : MK::Rgb(74, 136, 58)),
                                          MK::TRS({0, 3.8f, 0}, {0, 45.0f * static_cast<float>(k), 0}) * MK::TRS({0, 0, 1.2f}, {22, 0, 0})));
    m.parts[0].pieces.push_back(Named(std::move(fronds), "Fronds"));
    Trunk(m, 0.3f, 3.8f);
    return m;
}

ModelDesc Cycad() {
    ModelDesc m = Root("Cycad");
    m.parts[0].pieces.push_back(Named(MK::Cylinder(0.5f, 0.38f, 1.3f, 7, MK::Rgb(102, 84, 56)), "Trunk"));
    MeshPiece fronds;
    for (int k = 0; k < 10; ++k)
        MK::Merge(fronds, MK::Transformed(MK::Cone(0.18f, 2.0f, 4, MK::Rgb(64, 112, 44)),
                                          MK::TRS({0, 1.25f, 0}, {0, 36.0f * static_cast<float>(k), 0}) * MK::TRS({0, 0, 0}, {55.0f + 10.0f * static_cast<float>(k % 2), 0, 0})));
    m.parts[0].pieces.push_back(Named(std::move(fronds), "Fronds"));
    Trunk(m, 0.5f, 1.3f);
    return m;
}

ModelDesc Bush(bool dry) {
    ModelDesc m = Root(dry ? "DryBush" : "Bush");
    glm::vec4 a = dry ? MK::Rgb(132, 112, 66) : MK::Rgb(58, 104, 44), b = dry ? MK::Rgb(116, 96, 58) : MK::Rgb(72, 118, 50);
    float s = dry ? 0.75f : 1.0f;
    MeshPiece p = MK::Transformed(MK::Ellipsoid({0.8f * s, 0.6f * s, 0.75f * s}, 6, 3, a), MK::TRS({0, 0.45f * s, 0}));
    MK::Merge(p, MK::Transformed(MK::Ellipsoid({0.55f * s, 0.45f * s, 0.5f * s}, 6, 3, b), MK::TRS({0.55f * s, 0.35f * s, 0.25f * s})));
    MK::Merge(p, MK::Transformed(MK::Ellipsoid({0.5f * s, 0.4f * s, 0.5f * s}, 5, 3, b), MK::TRS({-0.5f * s, 0.3f * s, -0.2f * s})));
    m.parts[0].pieces.push_back(Named(std::move(p), "Leaves"));
    return m;
}

ModelDesc Fern() {
    ModelDesc m = Root("Fern");
    MeshPiece p;
    // Seven steps of 51 degrees make 357, nearly a full circle. The -30 degree pitch raises the
    // outer end, and the inner end is left about 0.025 m above the ground.
    for (int k = 0; k < 7; ++k)
        MK::Merge(p, MK::Transformed(MK::Box({0.22f, 0.03f, 0.9f}, MK::Rgb(70, 130, 54)),
                                     MK::TRS({0, 0.05f, 0}, {0, 51.0f * static_cast<float>(k), 0}) * MK::TRS({0, 0.2f, 0.4f}, {-30, 0, 0})));
    m.parts[0].pieces.push_back(Named(std::move(p), "Fronds"));
    return m;
}

ModelDesc Grass(bool dry) {
    ModelDesc m = Root(dry ? "DryGrass" : "GrassTuft");
    glm::vec4 c = dry ? MK::Rgb(196, 170, 96) : MK::Rgb(86, 140, 56);
    float h = dry ? 0.75f : 0.45f;
    MeshPiece p;
    for (int k = 0; k < 6; ++k) {
        float a = 60.0f * static_cast<float>(k);
        // Blade heights cycle through 0.8, 0.88 and 0.96 of h, so a dry tuft has blades of 0.6,
        // 0.66 and 0.72 m.
        MK::Merge(p, MK::Transformed(MK::Cone(0.04f, h * (0.8f + 0.08f * static_cast<float>(k % 3)), 3, c),
                                     MK::TRS({0, 0, 0}, {0, a, 0}) * MK::TRS({0, 0, 0.06f}, {12, 0, 0})));
    }
    m.parts[0].pieces.push_back(Named(std::move(p), "Blades"));
    return m;
}

ModelDesc Rock(bool snowy) {
    ModelDesc m = Root(snowy ? "SnowRock" : "Rock");
    // Roughening scales from the origin, so it comes before the lift; snow comes last because it
    // reads the normals of the finished shape.
    MeshPiece p = Roughen(MK::Ellipsoid({1.1f, 0.75f, 0.9f}, 7, 4, MK::Rgb(122, 118, 110)), 0.22f, snowy ? 7u : 3u);
    p = MK::Transformed(p, MK::TRS({0, 0.45f, 0}));
    if (snowy) PaintUpFacing(p, 0.6f, kSnow);
    m.parts[0].pieces.push_back(Named(std::move(p), "Stone"));
    m.parts[0].colliders.push_back({ShapeKind::Box, {0, 0.5f, 0}, {1.9f, 1.0f, 1.6f}, 1});
    return m;
}

}  // namespace

ModelDesc PropModels::Build(PropKind kind) {
    switch (kind) {
        case PropKind::Pine: return Pine(false);
        case PropKind::SnowPine: return Pine(true);
        case PropKind::Oak: return Oak();
        case PropKind::Acacia: return Acacia();
        case PropKind::TreeFern: return TreeFern();
        case PropKind::Cycad: return Cycad();
        case PropKind::Bush: return Bush(false);
        case PropKind::DryBush: return Bush(true);
        case PropKind::Fern: return Fern();
        case PropKind::GrassTuft: return Grass(false);
        case PropKind::DryGrass: return Grass(true);
        case PropKind::Rock: return Rock(false);
        case PropKind::SnowRock: return Rock(true);
    }
    return Rock(false);
}

std::string PropModels::Name(PropKind kind) {
    // Indexed by the enum value, so the order must match PropKind; raising kCount without adding a
    // name would leave a null entry.
    static const char* const kNames[kCount] = {"Pine", "SnowPine", "Oak", "Acacia", "TreeFern", "Cycad", "Bush",
                                               "DryBush", "Fern", "GrassTuft", "DryGrass", "Rock", "SnowRock"};
    int i = static_cast<int>(kind);
    return (i >= 0 && i < kCount) ? kNames[i] : "Rock";
}

bool PropModels::IsObstacle(PropKind kind) {
    switch (kind) {
        case PropKind::Bush: case PropKind::DryBush: case PropKind::Fern: case PropKind::GrassTuft: case PropKind::DryGrass:
            return false;
        // A kind not listed above counts as blocking, so a new one without a collider must be
        // added to the list.
        default: return true;
    }
}

}  // namespace qm
