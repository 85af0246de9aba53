// Procedural meshes face outward (front faces survive back-face culling) and cameras map
// between world and screen consistently.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/Screen.h>

namespace qm {
namespace {

TEST(MeshBuilderTest, ConvexPrimitivesAreValidAndWoundOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // The expected extent along each axis. A radius of 0.5 gives a width of 1, and the
        // capsule's 3 is its full height with the caps included.
        glm::vec3 size;
    } cases[] = {
        {"box", MeshBuilder::Box({2, 1, 3}), {2, 1, 3}},
        {"sphere", MeshBuilder::Sphere(0.5f, 12, 8), {1, 1, 1}},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 2.f, 12), {1, 2, 1}},
        {"cone", MeshBuilder::Cone(0.5f, 1.f, 12), {1, 1, 1}},
        {"capsule", MeshBuilder::Capsule(0.5f, 3.f, 12, 8), {1, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        ASSERT_TRUE(m.IsValid());
        ASSERT_GT(m.triangleCount(), 0u);
        EXPECT_NEAR(m.bounds().size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(m.bounds().size().y, c.size.y, 1e-3f);
        EXPECT_NEAR(m.bounds().size().z, c.size.z, 1e-3f);
        int inward = 0;
        for (std::size_t i = 0; i < m.triangles.size(); i += 3) {
            const glm::vec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], d = m.vertices[m.triangles[i + 2]];
            // For a triangle a, b, d wound counter-clockwise as seen from outside, this normal
            // points outward. It is compared with the direction from the middle of the bounds to
            // the triangle's centre; a negative dot product means the face looks inward. That
            // holds only for convex shapes around their middle, so the heightfield is checked
            // separately.
            const glm::vec3 n = glm::cross(b - a, d - a);
            // A triangle without area, as can occur where a shape closes to a point, has no
            // direction to test.
            if (glm::length(n) < 1e-9f) continue;
            if (glm::dot(n, (a + b + d) / 3.f - m.bounds().center) < 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
    // 3 by 3 heights make 2 by 2 cells of two triangles each, hence 8. The only raised point is
    // the middle one, index 4, with height 2.
    auto grid = MeshBuilder::Heightfield({0, 0, 0, 0, 2, 0, 0, 0, 0}, 3, 3, 1.f);
    EXPECT_EQ(grid->triangleCount(), 8u);
    EXPECT_NEAR(grid->bounds().max().y, 2.f, 1e-4f);
    EXPECT_GT(grid->normals[4].y, 0.99f); // the peak's normal points up
    // A single row of points encloses no cell, so the mesh comes out empty.
    EXPECT_EQ(MeshBuilder::Heightfield({1, 2}, 1, 2, 1.f)->triangleCount(), 0u);

    Mesh broken;
    broken.vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 2 points past the two vertices, which IsValid must refuse.
    broken.triangles = {0, 1, 2};
    EXPECT_FALSE(broken.IsValid());
}

TEST(CameraTest, WorldAndScreenRoundTripAndFollowTheConventions) {
    Engine engine;
    engine.scenes().Register("C", [](Scene&) {});
    Scene* s = engine.scenes().LoadScene("C");
    // Fixes the screen size the projections depend on; its middle is (640, 360).
    Screen::SetSize(1280, 720);
    auto* o = s->Create("Cam");
    auto* cam = o->AddComponent<Camera>();
    o->transform().SetPosition({1, 2, -10});
    // Straight ahead lands in the middle; +X is to the right, +Y is up.
    const glm::vec3 mid = cam->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(mid.x, 640, 1e-2f);
    EXPECT_NEAR(mid.y, 360, 1e-2f);
    // The z of a screen point is its distance ahead of the camera: from -10 to 0 is 10. A point
    // behind gives a negative value.
    EXPECT_NEAR(mid.z, 10, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint({2, 2, 0}).x, 640);
    EXPECT_GT(cam->WorldToScreenPoint({1, 3, 0}).y, 360);
    EXPECT_LT(cam->WorldToScreenPoint({1, 2, -20}).z, 0); // behind

    o->transform().SetEulerAngles({10, 35, 0});
    const glm::vec3 p(4, 1, 7);
    const glm::vec3 sp = cam->WorldToScreenPoint(p);
    // sp still carries its depth in z, and that is what lets a screen point lead back to one
    // single world point.
    const glm::vec3 back = cam->ScreenToWorldPoint(sp);
    EXPECT_NEAR(glm::distance(back, p), 0.f, 1e-3f);
    const auto ray = cam->ScreenPointToRay({sp.x, sp.y});
    // The cross product of parallel vectors is zero, so this shows the ray through the pixel
    // points along the line to p. Unlike the step above, it uses no depth.
    EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(p - ray.origin))), 0.f, 1e-4f);
    // Far out of range on purpose: the setter is expected to limit the angle to 179 degrees, since
    // a perspective view cannot reach 180.
    cam->SetFieldOfView(500);
    EXPECT_EQ(cam->fieldOfView(), 179.f);
}

} // namespace
} // namespace qm
