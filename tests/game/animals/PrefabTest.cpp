/*
 * Builds animal prefabs one at a time and inside a complete gameplay scene, then fires at what was
 * built to see where damage and hit marks land. The tests share the fixture's engine, whose
 * controller gc is the current one until a loaded scene brings its own. Shots follow a fixed
 * order: place the firer, run a frame, fire, and read the result straight after the call.
 */
#include <map>

#include <engine/core/Random.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/physics/Collider.h>
#include <game/animals/AIEvents.h>
#include <game/scenes/AnimalPrefabs.h>
#include <game/scenes/GamePlayScene.h>

#include "AnimalFixture.h"

namespace qm::test {
namespace {

using Prefabs = AnimalFixture;

TEST_F(Prefabs, EverySpeciesGetsItsValuesAndABodyPartOnEveryZone) {
    Scene& scene = *gc->gameObject().scene();
    for (int i = 0; i < kCardTypeCount; ++i) {
        const auto type = static_cast<CardType>(i);
        SCOPED_TRACE(CardTypeName(i));
        GameObject* o = AnimalPrefabs::Build(scene, type);
        auto* a = o->GetComponent<Animal>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->Name, CardTypeName(i));
        EXPECT_FLOAT_EQ(a->Value, AnimalPrefabs::ValuesOf(type).Value);
        EXPECT_NE(o->GetComponent<NavMeshAgent>(), nullptr);
        ASSERT_TRUE(a->Model);
        EXPECT_NE(a->Model->GetComponent<Animator>(), nullptr);
        EXPECT_NE(a->Model->GetComponent<AIEvents>(), nullptr);
        ASSERT_TRUE(a->positionReference);
        // A missing part reads as 0 from the map, so its check below fails with a count instead of
        // throwing.
        std::map<BodyPart, int> parts;
        for (BodyComponent* b : o->GetComponentsInChildren<BodyComponent>()) {
            parts[b->currentPart] += 1;
            const int layer = b->gameObject().layer();
            EXPECT_EQ(layer, b->currentPart == BodyPart::Lungs ? GameLayers::Lungs : GameLayers::Animal) << b->gameObject().name();
        }
        EXPECT_GE(parts[BodyPart::Head], 1);
        EXPECT_GE(parts[BodyPart::Main], 1);
        EXPECT_GE(parts[BodyPart::Leg], 2);
        EXPECT_EQ(parts[BodyPart::Lungs], 1);
        // Every zone collider is a scored zone.
        int zones = 0;
        for (Collider* c : o->GetComponentsInChildren<Collider>()) {
            const int layer = c->gameObject().layer();
            if (layer == GameLayers::Animal || layer == GameLayers::Lungs) {
                ++zones;
                EXPECT_NE(c->GetComponent<BodyComponent>(), nullptr) << c->gameObject().name();
            }
        }
        // Covers the opposite direction: a body part whose object has no collider on these layers
        // would leave the two sides unequal.
        EXPECT_EQ(zones, static_cast<int>(o->GetComponentsInChildren<BodyComponent>().size()));
    }
}

TEST_F(Prefabs, APlacedAnimalIsConfiguredByItsLevelAndScoresOnItsLungs) {
    LevelRecord L;
    L.Title = "T";
    L.playerPosition = {0, 0, -40};
    AnimalRecord deer;
    deer.type = 0;
    deer.AlertType = 2;
    deer.position = {0, 0, 0};
    deer.yaw = 90; // broadside to the player
    deer.start = {0, 0, 5};
    deer.escape = {{0, 0, 30}};
    L.animals = {deer, deer};
    // Both records start as copies; changing the second leaves the first as the sole target, so
    // mission->enemies is 1 although two animals are built.
    L.animals[1].position = {20, 0, 0};
    L.animals[1].IsTarget = false;
    std::vector<std::vector<LevelRecord>> modes{{L}};
    // The builder captures modes by reference, so modes has to be alive when LoadScene runs it.
    engine.scenes().Register("GamePlay", [&](Scene& s) { GamePlayScene::Build(s, modes); });
    engine.scenes().LoadScene("GamePlay");
    GameController* mission = GameController::Instance();
    ASSERT_NE(mission, gc);
    engine.RunFrames(2);
    auto animals = mission->currentLevel->GetComponentsInChildren<Animal>();
    ASSERT_EQ(animals.size(), 2u);
    Animal* a = animals[0];
    EXPECT_EQ(a->onAlert, EnemyAlert::OnHit);
    ASSERT_TRUE(a->startTarget);
    EXPECT_EQ(a->escapeTraget.size(), 1u);
    EXPECT_FLOAT_EQ(a->MaxValue, a->Value);
    EXPECT_EQ(mission->enemies, 1);

    Transform* lungs = a->transform().FindDeep("Lungs");
    ASSERT_NE(lungs, nullptr);
    GameObject* lungsZone = nullptr;
    for (BodyComponent* b : a->GetComponentsInChildren<BodyComponent>())
        if (b->currentPart == BodyPart::Lungs) lungsZone = &b->gameObject();
    ASSERT_NE(lungsZone, nullptr);
    glm::vec3 lo, hi;
    lungsZone->GetComponent<Collider>()->GetBounds(lo, hi);
    const glm::vec3 aim = (lo + hi) * 0.5f;
    raycastfire* f = MakeFirer(aim + glm::vec3(0, 0, -30));
    mission->enemies = 5; // not decisive
    mission->gameUI = hud; // the banner is watched on the stand-in
    engine.RunFrames(1);
    // Read after the frame and right before the shot, so the drop of 60 comes from this hit alone.
    const float before = a->Value;
    f->fire();
    EXPECT_FLOAT_EQ(a->Value, before - 60.f);
    ASSERT_EQ(hud->banners.size(), 1u);
    EXPECT_EQ(hud->banners[0], static_cast<int>(BodyPart::Lungs));
    EXPECT_TRUE(a->IsAlert) << "its alert kind was the hit";
}

TEST_F(Prefabs, TheShotSpreadsVerticallyOnly) {
    // A fixed seed makes the 40 ray directions the same on each run, so the spread check cannot
    // fail by chance.
    Random::InitState(7);
    GameObject* wall = GameObject::Create("Wall");
    wall->transform().SetPosition({0, 1, 10});
    // The wall is 0.2 thick around z = 10, so its near face is at 9.9. With inaccuracy 0.1 a ray
    // may rise or fall by 0.1 * 9.9 = 0.99, which keeps the marks between y 0.01 and 1.99.
    wall->AddComponent<BoxCollider>(glm::vec3(20, 20, 0.2f));
    raycastfire* f = MakeFirer({0, 1, 0});
    f->inaccuracy = 0.1f;
    f->projectilecount = 40;
    f->impactnormal = [](Scene& s) { return s.Create("Mark"); };
    engine.RunFrames(1);
    f->fire();
    // Marks become children of what they hit, so 40 children means one mark per projectile.
    ASSERT_EQ(wall->transform().childCount(), 40u);
    float lo = 1e9f, hi = -1e9f;
    for (Transform* m : wall->transform().children()) {
        EXPECT_NEAR(m->position().x, 0.f, 1e-3f);
        lo = std::min(lo, m->position().y);
        hi = std::max(hi, m->position().y);
    }
    EXPECT_GE(lo, 1.f - 0.1f * 9.9f - 1e-3f);
    EXPECT_LE(hi, 1.f + 0.1f * 9.9f + 1e-3f);
    EXPECT_GT(hi - lo, 0.5f) << "the rays spread";
}

} // namespace
} // namespace qm::test
