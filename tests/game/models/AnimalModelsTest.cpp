/*
 * Checks the animal models that are generated in code: repeatable output, hit zones, markers, part
 * hierarchy, meshes, sizes and clips. The tests build each species by its index and look at the
 * resulting ModelDesc, with no renderer or physics involved. Zones and markers sit on different
 * parts, each with its own transform, so the helpers take points into model space and then into
 * the space of the zone they are tested against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "game/models/AnimalModels.h"
#include "game/models/ModelHash.h"

namespace qm {
namespace {

// Builds everything anew on each call, so two calls give independent results that can be compared.
std::vector<ModelDesc> AllAnimals() {
    std::vector<ModelDesc> v;
    for (int i = 0; i < AnimalModels::kCount; ++i) v.push_back(AnimalModels::Build(i));
    return v;
}

// Returns the first zone of the kind in part order. The pointer leads into m, so m must outlive
// it, and part is written only when a zone is found.
const HitZone* FindZone(const ModelDesc& m, ZoneKind kind, int& part) {
    for (size_t i = 0; i < m.parts.size(); ++i)
        for (const HitZone& z : m.parts[i].zones)
            if (z.kind == kind) {
                part = static_cast<int>(i);
                return &z;
            }
    return nullptr;
}

// Model-space corners of a box zone.
std::vector<glm::vec3> Corners(const ModelDesc& m, int part, const ColliderDesc& c) {
    std::vector<glm::vec3> out;
    glm::mat4 w = m.PartMatrix(part);
    for (int k = 0; k < 8; ++k) {
        // The three low bits of k pick the side on x, y and z: k = 5 is binary 101 and gives (0.5,
        // -0.5, 0.5). Scaled by the box size, that is one corner.
        glm::vec3 o((k & 1) ? 0.5f : -0.5f, (k & 2) ? 0.5f : -0.5f, (k & 4) ? 0.5f : -0.5f);
        out.push_back(glm::vec3(w * glm::vec4(c.center + o * c.size, 1.0f)));
    }
    return out;
}

bool InsideBox(const ModelDesc& m, int part, const ColliderDesc& box, const glm::vec3& p) {
    // The inverse matrix takes the point into the part's own space, where the box is aligned with
    // the axes however the part is turned. The size is the full extent, hence the half below, and
    // the small margin absorbs rounding.
    glm::vec3 local = glm::vec3(glm::inverse(m.PartMatrix(part)) * glm::vec4(p, 1.0f)) - box.center;
    return glm::all(glm::lessThanEqual(glm::abs(local), box.size * 0.5f + 1e-4f));
}

// Is p inside a capsule collider of `part`?
bool InsideCapsule(const ModelDesc& m, int part, const ColliderDesc& c, const glm::vec3& p) {
    glm::vec3 local = glm::vec3(glm::inverse(m.PartMatrix(part)) * glm::vec4(p, 1.0f)) - c.center;
    // size.x is the radius and size.y the full length with both round ends. A radius of 0.2 and a
    // length of 1.0 leave 0.5 - 0.2 = 0.3 of straight axis on each side of the centre. A capsule
    // shorter than its two ends becomes a sphere, through the limit at 0.
    float half = std::max(c.size.y * 0.5f - c.size.x, 0.0f);
    // The nearest point of the axis segment; the test is then the distance to it against the
    // radius.
    float along = std::clamp(local[c.axis], -half, half);
    glm::vec3 axisPoint(0.0f);
    axisPoint[c.axis] = along;
    return glm::length(local - axisPoint) <= c.size.x + 1e-4f;
}

TEST(AnimalModels, BuildingTwiceGivesTheSameBytes) {
    ModelHash a, b;
    for (const ModelDesc& m : AllAnimals()) a.Model(m);
    for (const ModelDesc& m : AllAnimals()) b.Model(m);
    EXPECT_EQ(a.Value(), b.Value());
    ModelHash deer, bear;
    deer.Model(AnimalModels::Build(AnimalKind::Deer));
    bear.Model(AnimalModels::Build(AnimalKind::Bear));
    // Two different species must differ, or a hash that ignores its input would pass the check
    // above.
    EXPECT_NE(deer.Value(), bear.Value());
}

TEST(AnimalModels, EverySpeciesHasItsZonesAndMarkers) {
    for (const ModelDesc& m : AllAnimals()) {
        SCOPED_TRACE(m.name);
        int headPart = -1, bodyPart = -1, legPart = -1, lungPart = -1;
        const HitZone* head = FindZone(m, ZoneKind::Head, headPart);
        const HitZone* body = FindZone(m, ZoneKind::Body, bodyPart);
        const HitZone* leg = FindZone(m, ZoneKind::Leg, legPart);
        const HitZone* lungs = FindZone(m, ZoneKind::Lungs, lungPart);
        // The zones are read through these pointers below, so the test has to stop here if one is
        // missing.
        ASSERT_TRUE(head && body && leg && lungs);
        ASSERT_EQ(body->collider.shape, ShapeKind::Box);
        ASSERT_EQ(lungs->collider.shape, ShapeKind::Box);
        // A box is convex, so once all eight corners of the lungs are inside the body box the
        // whole lung zone is.
        for (const glm::vec3& c : Corners(m, lungPart, lungs->collider)) EXPECT_TRUE(InsideBox(m, bodyPart, body->collider, c));
        // Only the lungs sit on the lung layer.
        for (const ModelPart& p : m.parts)
            for (const HitZone& z : p.zones) EXPECT_EQ(z.layer == LayerRole::Lung, z.kind == ZoneKind::Lungs) << z.name;

        auto [brainPart, brain] = m.FindMarker("Brain");
        auto [lungMarkerPart, lung] = m.FindMarker("Lung");
        ASSERT_TRUE(brain && lung && m.FindMarker("HealthBar").second);
        EXPECT_GT(brain->mesh.TriangleCount(), 0u);
        EXPECT_GT(lung->mesh.TriangleCount(), 0u);
        EXPECT_TRUE(InsideCapsule(m, headPart, head->collider, m.MarkerPosition("Brain")));
        EXPECT_TRUE(InsideBox(m, lungPart, lungs->collider, m.MarkerPosition("Lung")));
        glm::vec3 lo, hi;
        m.Bounds(lo, hi);
        // The marker must clear the highest point of the standing animal, or the bar would be
        // drawn inside it.
        EXPECT_GT(m.MarkerPosition("HealthBar").y, hi.y);
        EXPECT_NEAR(lo.y, 0.0f, 0.05f) << "feet on the ground";
    }
}

TEST(AnimalModels, HierarchyAndMeshesAreWellFormed) {
    for (const ModelDesc& m : AllAnimals()) {
        SCOPED_TRACE(m.name);
        std::set<std::string> names;
        ASSERT_FALSE(m.parts.empty());
        EXPECT_EQ(m.parts[0].parent, -1);
        for (size_t i = 0; i < m.parts.size(); ++i) {
            const ModelPart& p = m.parts[i];
            // Clip tracks find their part by name, so two parts with the same name would make a
            // track ambiguous.
            EXPECT_TRUE(names.insert(p.name).second) << "duplicate part " << p.name;
            if (i > 0) {
                // A parent always comes before its children, which rules out cycles and lets the
                // matrices be worked out in one forward pass.
                EXPECT_TRUE(p.parent >= 0 && p.parent < static_cast<int>(i)) << p.name;
            }
            for (const MeshPiece& piece : p.pieces) {
                ASSERT_EQ(piece.positions.size() % 3, 0u);
                ASSERT_EQ(piece.normals.size(), piece.positions.size());
                ASSERT_EQ(piece.colors.size(), piece.positions.size());
                for (size_t v = 0; v < piece.positions.size(); v += 3) {
                    glm::vec3 n = glm::cross(piece.positions[v + 1] - piece.positions[v], piece.positions[v + 2] - piece.positions[v]);
                    // A triangle with no area has no direction, and normalizing its cross product
                    // below would divide by zero.
                    ASSERT_GT(glm::length(n), 0.0f) << piece.name;
                    // The winding order has to agree with the stored normal. A dot product of
                    // 0.999 allows about 2.5 degrees of difference, while a flipped triangle gives
                    // about -1.
                    EXPECT_GT(glm::dot(glm::normalize(n), piece.normals[v]), 0.999f) << piece.name;
                    EXPECT_EQ(piece.normals[v], piece.normals[v + 2]) << "flat faces";
                }
            }
        }
        EXPECT_LT(m.TriangleCount(), 6000u) << "low-poly budget";
    }
}

TEST(AnimalModels, SizesArePlausible) {
    // Measures the full vertical extent in the rest pose, not the height of the shoulder.
    auto height = [](AnimalKind k) {
        glm::vec3 lo, hi;
        AnimalModels::Build(k).Bounds(lo, hi);
        return hi.y - lo.y;
    };
    struct Range { AnimalKind kind; float lo, hi; };
    const Range ranges[] = {{AnimalKind::Deer, 1.3f, 2.3f},     {AnimalKind::Bear, 1.0f, 1.8f},  {AnimalKind::Fox, 0.3f, 0.6f},
                            {AnimalKind::Boar, 0.8f, 1.3f},     {AnimalKind::Lion, 1.0f, 1.8f},  {AnimalKind::Elephant, 3.0f, 4.5f},
                            {AnimalKind::Rhino, 1.5f, 2.4f},    {AnimalKind::Zebra, 1.6f, 2.4f}, {AnimalKind::Dinosaur, 3.5f, 6.5f},
                            {AnimalKind::Wolf, 0.8f, 1.3f},     {AnimalKind::Moose, 2.0f, 3.0f}};
    for (const Range& r : ranges) {
        float h = height(r.kind);
        EXPECT_GE(h, r.lo) << AnimalModels::Name(r.kind);
        EXPECT_LE(h, r.hi) << AnimalModels::Name(r.kind);
    }
    EXPECT_GT(height(AnimalKind::Elephant), height(AnimalKind::Deer));
    EXPECT_GT(height(AnimalKind::Moose), height(AnimalKind::Deer));
}

TEST(AnimalModels, ClipsAreCompleteAndTheirEventsFitTheirLength) {
    for (const ModelDesc& m : AllAnimals()) {
        SCOPED_TRACE(m.name);
        for (const char* name : {"Idle", "Walk", "Run", "Death", "Lunge", "Attack"}) ASSERT_TRUE(m.FindClip(name)) << name;
        for (const char* name : {"Idle", "Walk", "Run"}) EXPECT_TRUE(m.FindClip(name)->loop) << name;
        for (const AnimClip& c : m.clips) {
            SCOPED_TRACE(c.name);
            EXPECT_GT(c.length, 0.0f);
            EXPECT_FALSE(c.tracks.empty());
            for (const ClipEvent& e : c.events) EXPECT_TRUE(e.time >= 0.0f && e.time <= c.length) << e.method;
            for (const KeyTrack& t : c.tracks) {
                EXPECT_GE(m.FindPart(t.part), 0) << t.part;
                ASSERT_FALSE(t.times.empty());
                // Rotation tracks keep their keys in rotations and the other channels in vectors;
                // either way there must be one value for each time.
                EXPECT_EQ(t.channel == TrackChannel::Rotation ? t.rotations.size() : t.vectors.size(), t.times.size());
                EXPECT_TRUE(std::is_sorted(t.times.begin(), t.times.end()));
                EXPECT_GE(t.times.front(), 0.0f);
                EXPECT_LE(t.times.back(), c.length + 1e-4f);
                if (c.loop && t.channel == TrackChannel::Rotation) {
                    // A quaternion and its negative are the same rotation, so the sign is dropped.
                    // 0.9999 lets the first and last key differ by about 1.6 degrees, too little
                    // to show as a jump when the clip starts over.
                    EXPECT_GT(std::fabs(glm::dot(t.rotations.front(), t.rotations.back())), 0.9999f) << t.part << " loops seamlessly";
                }
            }
        }
        // A missing event gives -1, so the checks for a time of at least 0 also prove that the
        // event is there. A missing OnHide fails too, as -1 is not later than OnDeath.
        auto time = [&](const char* clip, const char* method) {
            for (const ClipEvent& e : m.FindClip(clip)->events)
                if (e.method == method) return e.time;
            return -1.0f;
        };
        EXPECT_GE(time("Death", "OnDeath"), 0.0f);
        EXPECT_GT(time("Death", "OnHide"), time("Death", "OnDeath"));
        EXPECT_GE(time("Attack", "OnAttack"), 0.0f);
    }
}

TEST(AnimalModels, PosesStayOnTheGroundAndDeathLaysTheBodyDown) {
    for (const ModelDesc& m : AllAnimals()) {
        SCOPED_TRACE(m.name);
        glm::vec3 lo, hi, restLo, restHi;
        m.Bounds(restLo, restHi);
        for (const char* name : {"Idle", "Walk", "Run", "Attack", "Lunge"}) {
            const AnimClip* c = m.FindClip(name);
            // Samples the clip at each eighth of its length. A length of 0 would never leave this
            // loop; the clip test checks that lengths are positive.
            for (float t = 0.0f; t <= c->length; t += c->length / 8.0f) {
                // Bounds is taken over the posed parts here, not the rest pose. For an animal 2 m
                // tall the lowest point may lie between 0.5 m under the ground and 0.4 m above it.
                m.Bounds(m.Pose(c, t), lo, hi);
                // No foot sinks far into the ground or floats far above it.
                EXPECT_GT(lo.y, -0.25f * restHi.y) << name << " at " << t;
                EXPECT_LT(lo.y, 0.2f * restHi.y) << name << " at " << t;
            }
        }
        const AnimClip* death = m.FindClip("Death");
        // The last moment of the clip is the pose the body is left in, so that is the one that has
        // to lie low: under 1.7 m for an animal that stands 2 m tall.
        m.Bounds(m.Pose(death, death->length), lo, hi);
        EXPECT_LT(hi.y, restHi.y * 0.85f) << "lies lower than it stands";
        EXPECT_GT(lo.y, -0.25f * restHi.y) << "rests on the ground, not under it";
    }
}

TEST(AnimalModels, UnknownSpeciesFallsBackToDeer) {
    // 42 is not the index of a species. The equal hashes show that the result is the whole deer
    // and not a partly filled model.
    ModelHash a, b;
    a.Model(AnimalModels::Build(42));
    b.Model(AnimalModels::Build(AnimalKind::Deer));
    EXPECT_EQ(a.Value(), b.Value());
}

}  // namespace
}  // namespace qm
