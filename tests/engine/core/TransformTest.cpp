/*
 * Checks axis conventions, Euler angles, parenting and sibling order of transforms. Each test
 * creates objects in an empty scene, changes local or world values and reads the world pose back.
 * A world pose depends on all the parents above it and is cached, so several tests read a value,
 * change an ancestor and read again.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>

using namespace qm;

namespace {

// Compares each component on its own. Angles are checked with a wider eps of 1e-2, as they go
// through a quaternion and back.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.scenes().Register("T", [](Scene&) {});
        scene = engine.scenes().LoadScene("T");
    }
};

} // namespace

TEST_F(TransformTest, AxesFollowTheConventions) {
    Transform& t = scene->Create("t")->transform();
    ExpectNear(t.forward(), {0, 0, 1});
    t.SetEulerAngles({0, 90, 0}); // positive yaw turns right
    ExpectNear(t.forward(), {1, 0, 0});
    t.SetEulerAngles({30, 0, 0}); // positive pitch looks down
    EXPECT_LT(t.forward().y, 0.f);
    // Straight up is an edge case: the view direction is parallel to the world's up axis, which
    // then cannot settle the roll.
    t.LookAt({0, 10, 0});
    ExpectNear(t.forward(), {0, 1, 0});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    Transform& t = scene->Create("t")->transform();
    // 350 has to come back as 350, not as -10, and a pitch of 80 is close to 90, where yaw and
    // roll stop being distinct.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 100, 0), glm::vec3(0, 270, 45), glm::vec3(80, 10, 5)}) {
        t.SetLocalEulerAngles(e);
        ExpectNear(t.localEulerAngles(), e, 1e-2f);
    }
    EXPECT_FLOAT_EQ(WrapAngle(270.f), -90.f);
    // The range excludes -180 and includes 180, so each direction has just one value.
    EXPECT_FLOAT_EQ(WrapAngle(-180.f), 180.f);
}

TEST_F(TransformTest, ParentingKeepsOrResetsTheWorldPoseAndChildrenFollow) {
    GameObject* parent = scene->Create("parent");
    GameObject* child = scene->Create("child");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetPosition({0, 0, 5});

    // With true the world pose stays and the local one is worked out anew, so the child does not
    // jump.
    child->transform().SetParent(&parent->transform(), true);
    ExpectNear(child->transform().position(), {0, 0, 5});

    const auto before = child->transform().worldVersion();
    parent->transform().SetPosition({20, 0, 0});
    EXPECT_NE(child->transform().worldVersion(), before) << "children see their parent move";
    // The parent moved by 10 along x and the child follows by the same amount, from 0 to 10.
    ExpectNear(child->transform().position(), {10, 0, 5});

    GameObject* other = scene->Create("other");
    other->transform().SetLocalPosition({1, 0, 0});
    // With false the local values stay, so the object moves in the world to fit its new parent.
    other->transform().SetParent(&parent->transform(), false);
    ExpectNear(other->transform().localPosition(), {1, 0, 0});
    ExpectNear(other->transform().position(), {20, 0, -1}); // yawed 90: local +X is world -Z
}

// The world rotation is cached with the world matrix: every change above or here must reach it.
TEST_F(TransformTest, CachedWorldRotationFollowsEveryChangeAbove) {
    Transform& a = scene->Create("a")->transform();
    Transform& b = scene->Create("b", &a)->transform();
    Transform& c = scene->Create("c", &b)->transform();
    b.SetLocalEulerAngles({0, 30, 0});
    // This read also fills the caches along the chain; without it the next step could not show a
    // stale value.
    ExpectNear(c.forward(), EulerToQuat({0, 30, 0}) * glm::vec3(0, 0, 1));
    a.SetLocalEulerAngles({0, 60, 0}); // the grandparent turns after the child's rotation was read
    // The yaws add up along the chain: 60 from the grandparent and 30 from the parent make 90,
    // which faces +X.
    ExpectNear(c.forward(), {1, 0, 0});
    ExpectNear(c.eulerAngles(), {0, 90, 0}, 1e-2f);
    // The quaternion takes w first, so this is the identity, with no rotation in the world.
    c.SetRotation(glm::quat(1, 0, 0, 0)); // set in world space, read back through the cache
    ExpectNear(c.forward(), {0, 0, 1});
    // The parents still turn by 90, so a world yaw of 0 needs a local yaw of -90, read back as
    // 270.
    ExpectNear(c.localEulerAngles(), {0, 270, 0}, 1e-2f);
    Transform& d = scene->Create("d")->transform();
    d.SetLocalEulerAngles({0, 180, 0});
    c.SetParent(&d, false); // moved under another parent
    // The local yaw of 270 is kept under a parent turned by 180: 450 is the same as 90, so it
    // faces +X.
    ExpectNear(c.forward(), {1, 0, 0});
    c.SetParent(nullptr, true);
    ExpectNear(c.forward(), {1, 0, 0});
}

TEST_F(TransformTest, SiblingOrderAndCyclesRefused) {
    GameObject* root = scene->Create("root");
    GameObject* a = scene->Create("a", &root->transform());
    GameObject* b = scene->Create("b", &root->transform());
    GameObject* c = scene->Create("c", &root->transform());
    // The children go from a, b, c to b, c, a; moving c to index 0 then gives c, b, a.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(0), &b->transform());
    EXPECT_EQ(root->transform().GetChild(2), &a->transform());
    c->transform().SetSiblingIndex(0);
    EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
    root->transform().SetParent(&a->transform()); // would make a cycle
    // The call is refused and the root keeps its old state, having no parent.
    EXPECT_EQ(root->transform().parent(), nullptr);
}
