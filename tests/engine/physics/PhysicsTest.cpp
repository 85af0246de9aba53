#include <gtest/gtest.h>

#include <cmath>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/CharacterController.h>
#include <engine/physics/HeightfieldCollider.h>
#include <engine/physics/MeshCollider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/PhysicsWorld.h>
#include <engine/physics/Rigidbody.h>
#include <engine/physics/SphereCollider.h>

using namespace qm;

namespace {

constexpr glm::vec3 kDown{0, -1, 0};

struct World : ::testing::Test {
    Engine engine;
    GameObject* ground = nullptr;

    World() {
        ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(glm::vec3(100, 1, 100));
    }

    template <typename C, typename... A> C* Make(const char* name, glm::vec3 at, int layer, A&&... args) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        return o->AddComponent<C>(std::forward<A>(args)...);
    }
};

// A closed unit cube around the origin, faces pointing out.
MeshCollider* Cube(GameObject* o) {
    std::vector<glm::vec3> v;
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    std::vector<int> quads = {0, 2, 3, 1, 4, 5, 7, 6, 0, 1, 5, 4, 2, 6, 7, 3, 0, 4, 6, 2, 1, 3, 7, 5};
    std::vector<int> idx;
    for (std::size_t q = 0; q < quads.size(); q += 4) {
        int a = quads[q], b = quads[q + 1], c = quads[q + 2], d = quads[q + 3];
        idx.insert(idx.end(), {a, b, c, a, c, d}); // cross(b - a, c - a) faces out
    }
    auto* mc = o->AddComponent<MeshCollider>(v, idx);
    return mc;
}

struct Log_ : Component {
    std::vector<std::string> events;
    void OnTriggerEnter(Component& other) override { events.push_back("enter " + other.gameObject().name()); }
    void OnTriggerExit(Component& other) override { events.push_back("exit " + other.gameObject().name()); }
};

} // namespace

TEST_F(World, LayerMaskDecidesWhatARaySees) {
    Make<BoxCollider>("Near", {0, 1, 5}, 3);
    Make<BoxCollider>("Far", {0, 1, 10}, 8);
    struct Case { std::uint32_t mask; const char* expected; };
    const Case cases[] = {
        {Physics::AllLayers, "Near"}, {1u << 3, "Near"}, {1u << 8, "Far"}, {~(1u << 3), "Far"}, {1u << 4, nullptr}, {1u, nullptr},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 50.f, c.mask);
        EXPECT_EQ(got, c.expected != nullptr) << c.mask;
        if (got && c.expected) {
            EXPECT_EQ(hit.transform->gameObject().name(), c.expected);
        }
    }
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.4f)); // too short for Near (face at 4.5)
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}));         // no direction
}

TEST_F(World, HitReportsPointNormalDistanceAndCollider) {
    auto* box = Make<BoxCollider>("Box", {0, 1, 5}, 0, glm::vec3(2, 2, 2));
    box->transform().SetEulerAngles({0, 90, 0}); // square box: same faces
    auto* ball = Make<SphereCollider>("Ball", {5, 1, 0}, 0, 0.5f);
    auto* pill = Make<CapsuleCollider>("Pill", {-5, 1, 0}, 0, 0.25f, 2.f, 1);
    struct Case { glm::vec3 dir; Collider* c; float dist; glm::vec3 normal; };
    const Case cases[] = {
        {{0, 0, 1}, box, 4.f, {0, 0, -1}},
        {{1, 0, 0}, ball, 4.5f, {-1, 0, 0}},
        {{-1, 0, 0}, pill, 4.75f, {1, 0, 0}},
        {kDown, ground->GetComponent<Collider>(), 1.f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, c.dir * 3.f, hit)) << c.c->gameObject().name();
        EXPECT_EQ(hit.collider, c.c);
        EXPECT_EQ(hit.transform, &c.c->transform());
        EXPECT_NEAR(hit.distance, c.dist, 1e-4f);
        EXPECT_NEAR(glm::length(hit.point - (glm::vec3(0, 1, 0) + c.dir * c.dist)), 0.f, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.f, 1e-4f);
    }
    // A ray onto the capsule's top cap meets the sphere part.
    RaycastHit top;
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, kDown, top));
    EXPECT_NEAR(top.distance, 3.f, 1e-4f);
}

TEST_F(World, RayStartingInsideASolidIgnoresItAndFindsWhatIsBeyond) {
    auto* body = Make<BoxCollider>("Body", {0, 0.5f, 0}, 0, glm::vec3(1, 1, 2));
    Make<SphereCollider>("Head", {0, 1.2f, 0}, 0, 0.5f);
    Make<CapsuleCollider>("Leg", {0, 0.6f, 0}, 0, 0.2f, 1.2f, 1);
    GameObject* rock = GameObject::Create("Rock");
    rock->transform().SetPosition({0, 0.5f, 6});
    Cube(rock);
    // The ground probe of an animal starts inside its own body.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.75f, 0}, kDown, hit, 2.f));
    EXPECT_EQ(hit.transform->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.distance, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);
    // From inside the body forward: out through its face, on to the rock's front face.
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 20.f));
    EXPECT_EQ(hit.transform->gameObject().name(), "Rock");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
    // From inside the closed mesh: its back faces let the ray out.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 6}, {0, 0, 1}, hit, 20.f));
    EXPECT_EQ(body->ClosestPoint({0, 0.5f, 0.2f}), glm::vec3(0, 0.5f, 0.2f));
}

TEST_F(World, CollidersFollowTheirObjects) {
    GameObject* parent = GameObject::Create("Herd");
    GameObject* deer = GameObject::Create("Deer", &parent->transform());
    auto* box = deer->AddComponent<BoxCollider>();
    deer->transform().SetLocalPosition({0, 1, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    parent->transform().SetPosition({0, 0, 3}); // the parent moves, the child's collider follows
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
    parent->transform().SetLocalScale({1, 1, 3}); // and scales
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 3 * 5 + 3 - 1.5f, 1e-3f);
    parent->transform().SetLocalScale({1, 1, 1});
    box->SetSize({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);
    // Disabled, inactive and destroyed colliders are not hit.
    std::uint32_t notGround = ~1u;
    deer->SetLayer(4);
    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50.f, notGround));
    box->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50.f, notGround));
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50.f, notGround));
    parent->SetActive(true);
    GameObject::Destroy(parent);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 50.f, notGround));
}

TEST_F(World, RaycastAllIsNearestFirstAndTriggersFollowTheOption) {
    Make<BoxCollider>("A", {0, 1, 9}, 0);
    Make<BoxCollider>("B", {0, 1, 3}, 0);
    auto* zone = Make<BoxCollider>("Zone", {0, 1, 6}, 0);
    zone->SetIsTrigger(true);
    auto all = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 20.f);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].transform->gameObject().name(), "B");
    EXPECT_EQ(all[1].transform->gameObject().name(), "Zone");
    EXPECT_EQ(all[2].transform->gameObject().name(), "A");
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 20.f, Physics::AllLayers, QueryTriggerInteraction::Ignore).size(), 2u);
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 20.f).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 20.f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(), 3u);
}

TEST_F(World, TriggersReportEnterAndExitToBothSides) {
    auto* ladder = Make<BoxCollider>("Ladder", {0, 1, 0}, 0, glm::vec3(2, 2, 2));
    ladder->SetIsTrigger(true);
    auto* ladderLog = ladder->gameObject().AddComponent<Log_>();
    auto* player = Make<CharacterController>("Player", {0, 1, 5}, 0);
    auto* playerLog = player->gameObject().AddComponent<Log_>();
    Make<BoxCollider>("Rock", {0.5f, 1, 0}, 0); // still: never reported
    engine.RunFrames(5);
    EXPECT_TRUE(ladderLog->events.empty());
    player->transform().SetPosition({0, 1, 1});
    engine.RunFrames(5);
    EXPECT_EQ(ladderLog->events, std::vector<std::string>{"enter Player"});
    EXPECT_EQ(playerLog->events, std::vector<std::string>{"enter Ladder"});
    player->transform().SetPosition({0, 1, 8});
    engine.RunFrames(5);
    EXPECT_EQ(ladderLog->events, (std::vector<std::string>{"enter Player", "exit Player"}));
    player->transform().SetPosition({0, 1, 0});
    engine.RunFrames(3);
    ladder->SetEnabled(false); // a switched-off trigger lets go
    engine.RunFrames(3);
    EXPECT_EQ(playerLog->events.back(), "exit Ladder");
    EXPECT_EQ(playerLog->events.size(), 4u);
    // A falling body passing through a trigger reports too.
    auto* zone = Make<BoxCollider>("Zone", {20, 2, 0}, 0, glm::vec3(4, 1, 4));
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject().AddComponent<Log_>();
    Make<SphereCollider>("Stone", {20, 6, 0}, 0, 0.3f)->gameObject().AddComponent<Rigidbody>();
    engine.Run(2.0);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Stone", "exit Stone"}));
}

TEST_F(World, RigidBodiesFallRestAndArePushed) {
    auto* crate = Make<BoxCollider>("Crate", {0, 3, 0}, 0);
    auto* rb = crate->gameObject().AddComponent<Rigidbody>();
    rb->SetMass(10.f);
    engine.Run(3.0);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(rb->velocity()), 0.1f);
    // Pushed at a point off its centre it moves and turns.
    auto* ball = Make<SphereCollider>("Ball", {10, 5, 0}, 0);
    auto* b2 = ball->gameObject().AddComponent<Rigidbody>();
    b2->SetUseGravity(false);
    b2->AddForceAtPosition({0, 0, 5}, {10, 5.5f, 0}, ForceMode::Impulse);
    EXPECT_NEAR(b2->velocity().z, 5.f, 1e-3f);
    EXPECT_GT(glm::length(b2->angularVelocity()), 1.f);
    engine.Run(1.0);
    EXPECT_GT(ball->transform().position().z, 4.f);
    EXPECT_NEAR(ball->transform().position().y, 5.f, 1e-3f);
    // A kinematic body stays where its transform puts it.
    auto* k = Make<BoxCollider>("Lift", {-10, 4, 0}, 0)->gameObject().AddComponent<Rigidbody>();
    k->SetIsKinematic(true);
    k->AddForce({0, 1000, 0});
    engine.Run(0.5);
    EXPECT_NEAR(k->transform().position().y, 4.f, 1e-5f);
    k->transform().SetPosition({-10, 6, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 10, 0}, kDown, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
    EXPECT_EQ(hit.rigidbody(), k);
}

TEST_F(World, ABodyCarriesTheCollidersOfItsChildren) {
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform().SetPosition({0, 4, 0});
    auto* rb = barrel->AddComponent<Rigidbody>();
    GameObject* hull = GameObject::Create("Hull", &barrel->transform());
    hull->AddComponent<CapsuleCollider>(0.4f, 1.2f, 1);
    GameObject* lid = GameObject::Create("Lid", &barrel->transform());
    lid->transform().SetLocalPosition({0, 0.7f, 0});
    auto* lidBox = lid->AddComponent<BoxCollider>(glm::vec3(0.6f, 0.1f, 0.6f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.collider, lidBox);
    EXPECT_EQ(hit.rigidbody(), rb); // a child's collider belongs to the body above it
    engine.Run(3.0);
    // It fell as one and rests on its hull's lower cap.
    EXPECT_NEAR(barrel->transform().position().y, 0.6f, 0.05f);
    EXPECT_NEAR(lid->transform().position().y, 1.3f, 0.05f);
    // Moving a part against the body reshapes the body: with the lid hung below the hull the
    // barrel is lifted onto it.
    lid->transform().SetLocalPosition({0, -1.f, 0});
    engine.Run(2.0);
    EXPECT_NEAR(barrel->transform().position().y, 1.05f, 0.05f);
    lid->transform().SetLocalPosition({2, 0, 0});
    ASSERT_TRUE(Physics::Raycast({barrel->transform().position().x + 2, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.collider, lidBox);
    // Dropping the body leaves the parts as plain colliders.
    GameObject::Destroy(rb);
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(Physics::Raycast({barrel->transform().position().x + 2, 10, 0}, kDown, hit));
    EXPECT_EQ(hit.collider, lidBox);
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

// An idle clip scales an animal's body bone a little every frame: the colliders below it
// must follow in Bullet (the broadphase, contacts) without being rebuilt.
TEST_F(World, ScaledBonesResizeTheirCollidersWithoutRebuilds) {
    GameObject* deer = GameObject::Create("Deer");
    GameObject* body = GameObject::Create("Body", &deer->transform());
    body->transform().SetLocalPosition({0, 1, 5});
    GameObject* chest = GameObject::Create("Chest", &body->transform());
    chest->AddComponent<SphereCollider>(0.5f);
    GameObject* neck = GameObject::Create("Neck", &body->transform());
    neck->transform().SetLocalPosition({0, 0, 2});
    neck->AddComponent<CapsuleCollider>(0.2f, 1.f, 2);
    GameObject* hip = GameObject::Create("Hip", &body->transform());
    hip->transform().SetLocalPosition({0, 0, -2});
    hip->AddComponent<BoxCollider>(glm::vec3(0.4f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    PhysicsWorld& world = PhysicsWorld::Get();
    const std::size_t rebuilds = world.rebuildCount(), bodies = world.bodyCount();
    for (int i = 0; i < 60; ++i) { // breathing
        const float k = 1.f + 0.025f * std::sin(float(i) * 0.3f);
        body->transform().SetLocalScale({1.02f * k, k, 1.f});
        ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit));
    }
    EXPECT_EQ(world.rebuildCount(), rebuilds);
    EXPECT_EQ(world.bodyCount(), bodies);
    // Grown threefold, each shape is found where only its new size reaches: the broadphase
    // sees Bullet's shapes, so a shape left at its old size is missed.
    body->transform().SetLocalScale(glm::vec3(3.f));
    ASSERT_TRUE(Physics::Raycast({0, 2.2f, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform, &chest->transform());
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 5 + 6}, kDown, hit)); // the neck, 6 m out and 0.6 m thick
    EXPECT_EQ(hit.transform, &neck->transform());
    EXPECT_NEAR(hit.point.y, 1.f + std::sqrt(0.36f - 0.25f), 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 5 - 6}, kDown, hit)); // the hip's box, now 1.2 m across
    EXPECT_EQ(hit.transform, &hip->transform());
    EXPECT_NEAR(hit.point.y, 1.6f, 1e-3f);
    EXPECT_EQ(world.rebuildCount(), rebuilds);
    // A capsule squeezed to a ball and back (a limb whose length crosses its width) is still
    // rescaled in place.
    for (float z : {0.1f, 1.f, 0.1f}) {
        neck->transform().SetLocalScale({1.f, 1.f, z});
        ASSERT_TRUE(Physics::Raycast({0.5f, 10, 5 + 6}, kDown, hit));
        EXPECT_EQ(hit.transform, &neck->transform());
    }
    EXPECT_EQ(world.rebuildCount(), rebuilds);
}

TEST_F(World, ABodyFollowsItsPartsScale) {
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform().SetPosition({0, 2, 0});
    barrel->AddComponent<Rigidbody>()->SetFreezeRotation(true);
    GameObject* hull = GameObject::Create("Hull", &barrel->transform());
    hull->AddComponent<CapsuleCollider>(0.4f, 1.2f, 1);
    engine.Run(2.0);
    ASSERT_NEAR(barrel->transform().position().y, 0.6f, 0.05f);
    const std::size_t rebuilds = PhysicsWorld::Get().rebuildCount();
    // The hull grows to twice its length: the barrel stands up on it.
    hull->transform().SetLocalScale({1, 2, 1});
    engine.Run(2.0);
    EXPECT_NEAR(barrel->transform().position().y, 1.2f, 0.05f);
    // The body's own scale reaches its parts too.
    barrel->transform().SetLocalScale({1, 0.5f, 1});
    engine.Run(2.0);
    EXPECT_NEAR(barrel->transform().position().y, 0.6f, 0.05f);
    EXPECT_EQ(PhysicsWorld::Get().rebuildCount(), rebuilds);
}

TEST_F(World, ClosestPointOnEachShape) {
    auto* box = Make<BoxCollider>("Box", {0, 5, 0}, 0, glm::vec3(2, 2, 2));
    auto* ball = Make<SphereCollider>("Ball", {10, 5, 0}, 0, 1.f);
    auto* pill = Make<CapsuleCollider>("Pill", {20, 5, 0}, 0, 0.5f, 3.f, 2);
    struct Case { Collider* c; glm::vec3 p; glm::vec3 expect; };
    const Case cases[] = {
        {box, {0, 9, 0}, {0, 6, 0}},       {box, {3, 7, 3}, {1, 6, 1}}, {box, {0.5f, 5, 0}, {0.5f, 5, 0}},
        {ball, {10, 5, 4}, {10, 5, 1}},    {ball, {10.2f, 5, 0}, {10.2f, 5, 0}},
        {pill, {20, 5, 9}, {20, 5, 1.5f}}, {pill, {22, 5, 0.5f}, {20.5f, 5, 0.5f}},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(glm::length(c.c->ClosestPoint(c.p) - c.expect), 0.f, 1e-4f) << c.c->gameObject().name();
    }
}

TEST_F(World, HeightfieldRaysAndSamplesAgree) {
    ground->SetActive(false);
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform().SetPosition({-10, 0, -10});
    auto* hf = terrain->AddComponent<HeightfieldCollider>();
    std::vector<float> h(21 * 21);
    for (int z = 0; z < 21; ++z)
        for (int x = 0; x < 21; ++x) h[static_cast<std::size_t>(z * 21 + x)] = std::sin(x * 0.5f) + 0.3f * z;
    hf->SetHeights(21, 21, h, {1.f, 1.f});
    for (glm::vec3 p : {glm::vec3(0.3f, 0, 0.7f), glm::vec3(-7.2f, 0, 4.9f), glm::vec3(9.5f, 0, -9.5f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(p + glm::vec3(0, 50, 0), kDown, hit, 100.f));
        EXPECT_NEAR(hit.point.y, hf->SampleHeight(p), 1e-3f);
        EXPECT_GT(hit.normal.y, 0.f);
        // From below the surface nothing is hit.
        EXPECT_FALSE(Physics::Raycast({p.x, hf->SampleHeight(p) - 0.1f, p.z}, {0, 1, 0}, 100.f));
    }
    // A long slanted ray across the terrain meets the first rise.
    RaycastHit slant;
    ASSERT_TRUE(Physics::Raycast({-9.9f, 8, -9.9f}, {1, -0.3f, 1}, slant, 200.f));
    EXPECT_NEAR(slant.point.y, hf->SampleHeight(slant.point), 2e-3f);
}

TEST_F(World, HeightfieldSplitsAlongEitherDiagonal) {
    ground->SetActive(false);
    GameObject* terrain = GameObject::Create("Terrain");
    auto* hf = terrain->AddComponent<HeightfieldCollider>();
    // One cell with only its far corner raised: the two splits disagree inside it.
    hf->SetHeights(2, 2, {0, 0, 0, 1}, {1.f, 1.f});
    const glm::vec3 p(0.6f, 0, 0.2f);
    struct Case { bool main; float height; };
    for (Case c : {Case{false, 0.f}, Case{true, 0.2f}}) {
        hf->SetSplitsAlongMainDiagonal(c.main);
        EXPECT_NEAR(hf->SampleHeight(p), c.height, 1e-5f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(p + glm::vec3(0, 5, 0), kDown, hit, 10.f));
        EXPECT_NEAR(hit.point.y, c.height, 1e-4f);
        std::vector<glm::vec3> v;
        std::vector<int> idx;
        hf->WorldTriangles(v, idx);
        ASSERT_EQ(idx.size(), 6u);
        for (int t = 0; t < 2; ++t) {
            glm::vec3 a = v[idx[t * 3]], b = v[idx[t * 3 + 1]], d = v[idx[t * 3 + 2]];
            EXPECT_GT(glm::cross(b - a, d - a).y, 0.f);
        }
    }
}

TEST_F(World, CharacterWalksGroundSlopesAndStopsAtWalls) {
    auto* cc = Make<CharacterController>("Player", {0, 3, 0}, 0);
    cc->SetCenter({0, 1, 0});
    // Falls onto the ground and stands on it.
    for (int i = 0; i < 120; ++i) {
        cc->SimpleMove({0, 0, 0});
        engine.Frame(1.0 / 60);
    }
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(cc->transform().position().y, 0.f, 0.03f);
    // A wall stops it; it keeps the gap of its skin.
    auto* wall = Make<BoxCollider>("Wall", {0, 1, 5}, 0, glm::vec3(10, 2, 1));
    for (int i = 0; i < 120; ++i) {
        cc->Move({0, -0.05f, 0.1f});
        engine.Frame(1.0 / 60);
    }
    EXPECT_NEAR(cc->transform().position().z, 4.f, 0.03f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
    EXPECT_TRUE(cc->isGrounded());
    // Sliding along the wall still moves sideways.
    float x = cc->transform().position().x;
    cc->Move({0.5f, -0.05f, 0.5f});
    EXPECT_NEAR(cc->transform().position().x, x + 0.5f, 0.02f);
    wall->gameObject().SetActive(false);
    // A ledge below the step offset is stepped onto; a higher one blocks.
    Make<BoxCollider>("Kerb", {0, 0.1f, 7}, 0, glm::vec3(4, 0.2f, 2));
    Make<BoxCollider>("Bank", {3, 0.3f, 7}, 0, glm::vec3(2, 0.6f, 2));
    cc->transform().SetPosition({0, 0, 4});
    for (int i = 0; i < 30; ++i) cc->Move({0, -0.05f, 0.1f});
    EXPECT_NEAR(cc->transform().position().y, 0.2f, 0.03f);
    EXPECT_TRUE(cc->isGrounded());
    cc->transform().SetPosition({3, 0, 4});
    for (int i = 0; i < 30; ++i) cc->Move({0, -0.05f, 0.1f});
    EXPECT_NEAR(cc->transform().position().y, 0.f, 0.03f);
    EXPECT_LT(cc->transform().position().z, 5.6f);
    // A gentle ramp is climbed, a steep one is not.
    auto ramp = [&](const char* n, float degrees, float z) {
        // 20 m long, its lower end resting on the ground.
        auto* r = Make<BoxCollider>(n, {0, 10.f * std::fabs(std::sin(glm::radians(degrees))), z}, 0, glm::vec3(4, 0.2f, 20));
        r->transform().SetEulerAngles({-degrees, 0, 0});
        return r;
    };
    ramp("Gentle", 20.f, 20.f);
    cc->transform().SetPosition({0, 0.2f, 8});
    for (int i = 0; i < 90; ++i) cc->Move({0, -0.1f, 0.1f});
    EXPECT_GT(cc->transform().position().y, 2.0f);
    EXPECT_TRUE(cc->isGrounded());
    ramp("Steep", 70.f, -20.f);
    cc->transform().SetPosition({0, 0.2f, -8});
    for (int i = 0; i < 90; ++i) cc->Move({0, -0.1f, -0.1f});
    EXPECT_LT(cc->transform().position().y, 0.6f);
    EXPECT_GT(cc->transform().position().z, -17.3f); // held at the foot (z -16.6)
}
