/*
 * Turns model descriptions into live scene objects and checks the result against the description
 * it came from. Parts become a transform hierarchy, hit zones become colliders on child objects,
 * and markers become child objects too. Later tests use those objects as the game would: raycasts
 * by layer, a second instance sharing cached assets, an animator driven by parameters, and a clip
 * player moving the rifle. Tests that need time to pass step the fixture's engine, while the
 * raycasts are made without running a frame.
 */
#include <gtest/gtest.h>

#include <engine/anim/Animation.h>
#include <engine/anim/AnimationClip.h>
#include <engine/anim/Animator.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Transform.h>
#include <engine/physics/BoxCollider.h>
#include <engine/physics/CapsuleCollider.h>
#include <engine/physics/Physics.h>
#include <engine/physics/RaycastHit.h>
#include <engine/render/MeshRenderer.h>

#include "game/data/GameLayers.h"
#include "game/models/AnimalModels.h"
#include "game/models/ModelFactory.h"
#include "game/models/RifleModels.h"

namespace qm {
namespace {

// The test framework builds a new fixture for each test, so each one starts with its own engine
// and no objects left from the test before.
struct Factory : ::testing::Test {
    Engine engine;
};

TEST_F(Factory, AnimalPartsZonesAndMarkers) {
    for (int kind = 0; kind < AnimalModels::kCount; ++kind) {
        const ModelDesc deer = AnimalModels::Build(kind);
        GameObject* root = ModelFactory::Instantiate(deer, nullptr);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Root");
        size_t triangles = 0;
        for (size_t i = 0; i < deer.parts.size(); ++i) {
            const std::string path = ModelFactory::PathOf(deer, static_cast<int>(i));
            // Part 0 is the root itself, and Find searches below the transform it is called on, so
            // the root is taken directly.
            Transform* t = i == 0 ? &root->transform() : root->transform().Find(path);
            ASSERT_NE(t, nullptr) << deer.name << " " << path;
            EXPECT_EQ(t->gameObject().name(), deer.parts[i].name);
            // A part without a renderer adds nothing here; the total is compared with the
            // description's pieces after the loop, so a piece dropped while meshes are built shows
            // up as a shortfall.
            if (auto* r = t->gameObject().GetComponent<MeshRenderer>()) triangles += r->mesh()->triangleCount();
            for (const HitZone& z : deer.parts[i].zones) {
                Transform* zt = nullptr;
                // Zones must be direct children of their part, which is what makes them move with
                // it.
                for (size_t c = 0; c < t->childCount(); ++c)
                    if (t->GetChild(c)->gameObject().name() == z.name) zt = t->GetChild(c);
                ASSERT_NE(zt, nullptr) << deer.name << " zone " << z.name;
                // Lung zones sit on a layer of their own so a ray can look for them alone; zones
                // of other kinds share the animal layer.
                EXPECT_EQ(zt->gameObject().layer(), z.kind == ZoneKind::Lungs ? GameLayers::Lungs : GameLayers::Animal);
                EXPECT_NE(zt->gameObject().GetComponent<Collider>(), nullptr);
            }
        }
        // Every visible piece ends up in a mesh (marker visuals are counted apart).
        size_t expected = 0;
        for (const ModelPart& p : deer.parts)
            for (const MeshPiece& piece : p.pieces) expected += piece.TriangleCount();
        EXPECT_EQ(triangles, expected) << deer.name;
        for (const char* name : {"Brain", "Lung"}) {
            // These markers are inactive, so the lookup has to reach inactive objects as well.
            Transform* m = root->transform().FindDeep(name);
            ASSERT_NE(m, nullptr) << deer.name << " " << name;
            EXPECT_FALSE(m->gameObject().activeSelf());
            EXPECT_EQ(m->gameObject().layer(), GameLayers::Marker);
        }
        ASSERT_NE(root->transform().FindDeep("HealthBar"), nullptr);
        EXPECT_TRUE(root->transform().FindDeep("HealthBar")->gameObject().activeSelf());
    }
}

TEST_F(Factory, ZonesAreHitOnTheirLayersAndFollowTheirPart) {
    const ModelDesc deer = AnimalModels::Build(AnimalKind::Deer);
    GameObject* root = ModelFactory::Instantiate(deer, nullptr);
    root->transform().SetPosition({10, 0, 0});
    // The root is only moved, so the marker's position in the model plus the root's position is
    // its place in the world.
    const glm::vec3 lung = glm::vec3(10, 0, 0) + deer.MarkerPosition("Lung");
    RaycastHit hit;
    // The ray starts 20 units to one side and runs for 40, so it passes right through the lung
    // point. The same ray is cast twice, and only the layer mask decides which zone it reports.
    ASSERT_TRUE(Physics::Raycast(lung + glm::vec3(-20, 0, 0), {1, 0, 0}, hit, 40.f, GameLayers::Bit(GameLayers::Lungs)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Lungs");
    ASSERT_TRUE(Physics::Raycast(lung + glm::vec3(-20, 0, 0), {1, 0, 0}, hit, 40.f, GameLayers::Bit(GameLayers::Animal)));
    EXPECT_EQ(hit.collider->gameObject().layer(), GameLayers::Animal);
    // The head zone moves with the head part.
    Transform* head = root->transform().FindDeep("Head");
    const glm::vec3 headPos = head->position();
    // Casts down from 5 above the head's first position to 5 below it. Other animal zones may lie
    // in that column, so hits are counted by name.
    auto headHits = [&] {
        int n = 0;
        for (const RaycastHit& h : Physics::RaycastAll(headPos + glm::vec3(0, 5, 0), {0, -1, 0}, 10.f, GameLayers::Bit(GameLayers::Animal)))
            n += h.collider->gameObject().name() == "Head";
        return n;
    };
    EXPECT_EQ(headHits(), 1);
    // No frame runs between the move and the next cast, so the query itself must see the
    // collider's new position.
    head->SetPosition(headPos + glm::vec3(0, 0, 30));
    EXPECT_EQ(headHits(), 0);
}

TEST_F(Factory, HerdSharesMeshes) {
    // The cache outlives a single test; without clearing it, entries from earlier tests would make
    // the count of 1 below wrong.
    ModelFactory::ClearCache();
    const ModelDesc bear = AnimalModels::Build(AnimalKind::Bear);
    GameObject* a = ModelFactory::Instantiate(bear, nullptr);
    GameObject* b = ModelFactory::Instantiate(bear, nullptr);
    EXPECT_EQ(ModelFactory::CacheSize(), 1u);
    auto* ra = a->transform().FindDeep("Body")->gameObject().GetComponent<MeshRenderer>();
    auto* rb = b->transform().FindDeep("Body")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_EQ(ra->mesh(), rb->mesh());
    EXPECT_EQ(ra->material(), rb->material());
}

TEST_F(Factory, ClipsKeepTheirEventsAndDriveTheParts) {
    const ModelDesc deer = AnimalModels::Build(AnimalKind::Deer);
    auto assets = ModelFactory::Assets(deer);
    for (const AnimClip& c : deer.clips) {
        // Stops here if the clip is absent, because at() on the next line would throw.
        ASSERT_TRUE(assets->clips.count(c.name)) << c.name;
        const AnimationClip& clip = *assets->clips.at(c.name);
        EXPECT_NEAR(clip.length(), c.length, 1e-4f);
        EXPECT_EQ(clip.loop(), c.loop);
        // Must hold before the loop, which indexes both event lists with the same counter.
        ASSERT_EQ(clip.events().size(), c.events.size()) << c.name;
        for (size_t e = 0; e < c.events.size(); ++e) {
            EXPECT_EQ(clip.events()[e].functionName, c.events[e].method);
            EXPECT_FLOAT_EQ(clip.events()[e].time, c.events[e].time);
        }
    }
    const auto& death = *assets->clips.at("Death");
    ASSERT_EQ(death.events().size(), 2u);
    EXPECT_EQ(death.events()[0].functionName, "OnDeath");

    // The controller runs the state graph by the agreed parameters, and Death fires OnDeath.
    GameObject* root = ModelFactory::Instantiate(deer, nullptr);
    Animator* anim = ModelFactory::AddAnimator(*root, deer);
    int deaths = 0;
    // Stands in for game code that reacts to the event. It counts through a pointer to the test's
    // local variable, so the total can be read after the frames have run.
    struct Listener : Component {
        int* n;
        explicit Listener(int* c) : n(c) {}
        void Awake() override { Bind("OnDeath", [this] { ++*n; }); }
    };
    root->AddComponent<Listener>(&deaths);
    engine.Run(0.2);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // State 1 leaves Idle and Speed picks the gait: 1 gives Walk, 2 gives Run. Setting State back
    // to 0 returns to Idle whatever the speed. Each step gets time for its transition to finish.
    anim->SetInteger("State", 1);
    anim->SetFloat("Speed", 1.f);
    engine.Run(0.5);
    EXPECT_TRUE(anim->IsInState("Walk"));
    anim->SetFloat("Speed", 2.f);
    engine.Run(0.5);
    EXPECT_TRUE(anim->IsInState("Run"));
    anim->SetInteger("State", 0);
    engine.Run(0.5);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // End is fired from Idle, and Death then has to interrupt Lunge.
    anim->SetTrigger("End");
    engine.Run(0.2);
    EXPECT_TRUE(anim->IsInState("Lunge"));
    anim->SetTrigger("Death");
    engine.Run(2.0);
    EXPECT_TRUE(anim->IsInState("Death"));
    // Exactly one: the event must not fire again during the two seconds spent in Death.
    EXPECT_EQ(deaths, 1);
    // Lying on its side: the body's up axis is far from world up.
    const glm::vec3 up = root->transform().FindDeep("Body")->rotation() * glm::vec3(0, 1, 0);
    // The y of a rotated unit up vector is the cosine of its tilt, so below 0.7 means tipped by
    // more than about 45 degrees.
    EXPECT_LT(up.y, 0.7f);
}

TEST_F(Factory, RiflePartSetsAndClipPlayer) {
    const ModelDesc rifle = RifleModels::Sniper();
    // The last value picks part set 2, which the loop below expects to be the only active set.
    GameObject* gun = ModelFactory::Instantiate(rifle, nullptr, ModelOptions{true, true, true, GameLayers::Weapon, 2});
    EXPECT_EQ(gun->name(), "Sniper");
    EXPECT_EQ(gun->layer(), GameLayers::Weapon);
    for (size_t i = 0; i < rifle.parts.size(); ++i) {
        // A negative set marks a part that belongs to no variant, so it is not switched and not
        // checked here.
        if (rifle.parts[i].partSet < 0) continue;
        Transform* t = gun->transform().Find(ModelFactory::PathOf(rifle, static_cast<int>(i)));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->gameObject().activeSelf(), rifle.parts[i].partSet == 2) << rifle.parts[i].name;
    }
    ASSERT_NE(gun->transform().FindDeep("Eject"), nullptr);
    Animation* anim = ModelFactory::AddAnimation(*gun, rifle);
    for (const char* clip : {"Fire", "Bolt", "Reload", "Ready", "PutAway"}) EXPECT_NE(anim->GetClip(clip), nullptr) << clip;
    const glm::vec3 rest = gun->transform().localPosition();
    const glm::quat restRot = gun->transform().localRotation();
    EXPECT_TRUE(anim->Play("Fire"));
    engine.Run(0.1);
    // Either a shift or a turn counts as movement. The absolute value is needed because q and -q
    // are the same rotation; a dot product under 0.99999 means a turn of about half a degree or
    // more.
    const bool moved = glm::length(gun->transform().localPosition() - rest) > 1e-4f ||
                       std::abs(glm::dot(gun->transform().localRotation(), restRot)) < 0.99999f;
    EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace qm
