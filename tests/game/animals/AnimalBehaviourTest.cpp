/*
 * Runs animals through real engine frames, 60 to the second, on a small navigation mesh: walking,
 * fleeing, charging, freezing for the bullet camera, dying, tilting to a slope and drawing the
 * health bar. A test sets an animal's fields, runs a frame or two so that it starts, then raises
 * an alert or a move event on the mission controller. Results are read from the animator's
 * parameters, the agent and the controller's end flags. Animals placed at z = 30 stand beyond the
 * mesh, which ends at 20, and have no agent.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include <engine/nav/NavMesh.h>
#include <engine/render/Camera.h>
#include <engine/render/GUI.h>
#include <engine/render/Screen.h>
#include <engine/render/SpriteBatch.h>
#include <engine/nav/NavMeshGeometry.h>
#include <engine/nav/Navigation.h>
#include <game/animals/GroundSet.h>

#include "AnimalFixture.h"

namespace qm::test {
namespace {

constexpr int kFire = 1, kDeath = 3, kTargetDeath = 4;

// A 40 m square plane around the origin with a block in its middle.
class Behaviour : public AnimalFixture {
protected:
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // does not allow.
    Behaviour() {
        NavMeshGeometry g;
        // Both triangles are wound so that their normals point up: for the first, (0,0,40) x
        // (40,0,0) gives +y.
        g.Append({{-20, 0, -20}, {-20, 0, 20}, {20, 0, -20}, {20, 0, 20}}, {0, 1, 2, 2, 1, 3});
        // The block lies across the straight line from (-8,0,0) to (8,0,0), so a walk between them
        // has to bend; the line at z = 10 stays clear.
        g.AppendBox({0, 1, 0}, {4, 4, 4});
        EXPECT_TRUE(Navigation::Get().navMesh().Build(g, NavMeshBuildSettings{}));
    }
    GameObject* Point(glm::vec3 p) {
        GameObject* o = GameObject::Create("Point");
        o->transform().SetPosition(p);
        return o;
    }
    int State(AI* a) { return a->anim->GetInteger("State"); }
    // The product is cut to whole frames: 0.4 s gives 24.
    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.f)); }
};

TEST_F(Behaviour, AWalkArrivesAroundTheObstacleButNeverAtAPointOffTheMesh) {
    Animal* onMesh = MakeAnimal({-8, 0, 0}, nullptr, true);
    onMesh->startTarget = Point({8, 0, 0});
    Animal* offMesh = MakeAnimal({-8, 0, 10}, nullptr, true);
    // The mesh ends at x = 20, so this point can only be approached by a partial path.
    offMesh->startTarget = Point({40, 0, 10});
    engine.RunFrames(2);
    ASSERT_TRUE(onMesh->agent->isOnNavMesh());
    EXPECT_EQ(State(onMesh), 1);
    Run(30.f);
    EXPECT_LT(glm::distance(onMesh->transform().position(), glm::vec3(8, 0, 0)), 0.5f);
    EXPECT_EQ(State(onMesh), 0) << "arrived and stands";
    EXPECT_TRUE(onMesh->agent->isStopped());
    EXPECT_FALSE(offMesh->IsReached()) << "a partial path is no arrival";
    EXPECT_EQ(State(offMesh), 1) << "still on its way";
    EXPECT_GT(offMesh->transform().position().x, 15.f) << "it went as far as the mesh goes";
}

TEST_F(Behaviour, AnAnimalWaitingForTheStartWalksOnlyOnGameStart) {
    Animal* a = MakeAnimal({-8, 0, 10}, nullptr, true);
    a->startTarget = Point({8, 0, 10});
    a->OnMove = OnTraget::GameStart;
    engine.RunFrames(2);
    EXPECT_EQ(State(a), 0);
    // The wrong event comes first to show that the animal tells the two apart. No frame runs
    // between a raise and its check, so the reaction has to be immediate.
    gc->OnMove.Raise(static_cast<int>(OnTraget::GamePlay));
    EXPECT_EQ(State(a), 0);
    gc->OnMove.Raise(static_cast<int>(OnTraget::GameStart));
    EXPECT_EQ(State(a), 1);
    EXPECT_FLOAT_EQ(a->agent->speed(), a->WalkSpeed);
    // A walk sets the animator's Speed to 1; the charge further down sets it to 2.
    EXPECT_FLOAT_EQ(a->anim->GetFloat("Speed"), 1.f);
}

TEST_F(Behaviour, AnAnimalReactsOnceAndOnlyToItsOwnAlertKind) {
    Animal* a = MakeAnimal({0, 0, 30});
    // Not being a target keeps the end of its flight from losing the mission, which the last check
    // relies on.
    a->IsTarget = false;
    a->onAlert = EnemyAlert::OnHit;
    a->escapeTraget = {Ref<GameObject>(Point({0, 0, 40}))};
    Animal* deaf = MakeAnimal({10, 0, 30});
    deaf->onAlert = EnemyAlert::No;
    engine.RunFrames(1);
    // OnHit is the kind left out of this list, since it is the one the first animal listens for.
    for (int kind : {0, kFire, kDeath, kTargetDeath}) gc->OnAlert(static_cast<EnemyAlert>(kind));
    EXPECT_FALSE(a->IsAlert);
    EXPECT_FALSE(deaf->IsAlert);
    // 7 serves as a marker. A flight resets State to 0, so a vanished marker means that one ran,
    // and a marker that stays after the second alert means that none did.
    a->anim->SetInteger("State", 7);
    gc->OnAlert(EnemyAlert::OnHit);
    EXPECT_TRUE(a->IsAlert);
    Run(1.f);
    EXPECT_EQ(State(a), 0) << "the flight ran";
    a->anim->SetInteger("State", 7);
    gc->OnAlert(EnemyAlert::OnHit);
    Run(1.f);
    EXPECT_EQ(State(a), 7) << "a second alert starts no second reaction";
    EXPECT_FALSE(gc->IsGameEnd());
}

TEST_F(Behaviour, ATargetWithNoEscapePathLosesAtOnceUnlessTheBulletCameraPlays) {
    Animal* a = MakeAnimal({0, 0, 30});
    a->onAlert = EnemyAlert::OnFire;
    Animal* b = MakeAnimal({5, 0, 30});
    // Listening for another kind keeps this animal out of the first alert, so the second alert
    // tests a fresh reaction with the bullet camera off.
    b->onAlert = EnemyAlert::OnHit;
    engine.RunFrames(1);
    bulletCamera->playing = true;
    gc->OnAlert(EnemyAlert::OnFire);
    EXPECT_TRUE(a->IsAlert);
    EXPECT_FALSE(gc->IsGameEnd());
    bulletCamera->playing = false;
    gc->OnAlert(EnemyAlert::OnHit);
    EXPECT_TRUE(gc->IsGameEnd()) << "lost the moment its alert is raised";
    EXPECT_FALSE(gc->IsGameWin);
}

TEST_F(Behaviour, AFlightEndsWithoutALossWhileTheBulletCameraPlays) {
    struct Case {
        bool frozen, playing, lost;
    };
    for (Case c : {Case{true, true, false}, Case{false, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.frozen) + std::to_string(c.playing));
        Engine fresh; // each case its own mission controller: the first end request counts
        GameController* g = GameObject::Create("GameController")->AddComponent<GameController>();
        // The recording camera is shared by all cases, which is why playing is reset at the end of
        // each.
        g->actionCamera = bulletCamera;
        NavMeshGeometry geo;
        geo.Append({{-20, 0, -20}, {-20, 0, 20}, {20, 0, -20}, {20, 0, 20}}, {0, 1, 2, 2, 1, 3});
        ASSERT_TRUE(Navigation::Get().navMesh().Build(geo, NavMeshBuildSettings{}));
        Zones z;
        Animal* a = MakeAnimal({-10, 0, -10}, &z, true);
        a->onAlert = EnemyAlert::OnFire;
        // The nearer point is 10 m from the start, so the flight is still under way after the 30
        // frames (half a second) below.
        a->escapeTraget = {Ref<GameObject>(Point({-10, 0, 0})), Ref<GameObject>(Point({10, 0, 0}))};
        fresh.RunFrames(2);
        g->OnAlert(EnemyAlert::OnFire);
        fresh.RunFrames(30);
        ASSERT_FALSE(g->IsGameEnd());
        bulletCamera->playing = c.playing;
        // Freezing ends every wait of the animal, so the flight finishes early. That must not be
        // taken for an escape that loses the mission.
        if (c.frozen) z.body->ActionCam(true);
        // 1800 frames, or 30 seconds, leave time for the flight to finish in the cases that are
        // not frozen.
        fresh.RunFrames(60 * 30);
        EXPECT_EQ(g->IsGameEnd(), c.lost);
        EXPECT_FALSE(g->IsGameWin);
        bulletCamera->playing = false;
    }
}

TEST_F(Behaviour, AChargeEndsWithTheLungeAndThePlayersDeath) {
    GameObject* rig = GameObject::Create("Rig");
    rig->transform().SetPosition({12, 0, 0});
    // Plays the player's body: its death itself asks for the lost mission, and the counter shows
    // whether the charge killed more than once.
    struct FallingRig : MissionRig {
        int deaths = 0;
        void OnDeath() override {
            ++deaths;
            GameController::Instance()->OnGameEnd(0.75f, false);
        }
    };
    auto* body = rig->AddComponent<FallingRig>();
    gc->playerController = body;
    Animal* a = MakeAnimal({-12, 0, 5}, nullptr, true);
    a->IsAttackPlayer = true;
    a->AttackDistance = 3;
    a->onAlert = EnemyAlert::OnFire;
    engine.RunFrames(2);
    gc->OnAlert(EnemyAlert::OnFire);
    EXPECT_TRUE(a->UpdatingPosition);
    EXPECT_FLOAT_EQ(a->agent->speed(), a->RunSpeed);
    EXPECT_FLOAT_EQ(a->anim->GetFloat("Speed"), 2.f);
    // Steps one frame at a time, for at most 3600 frames or a minute, to stop on the very frame
    // the lunge begins. The slowed speeds below are then read before the lunge can end.
    for (int i = 0; i < 60 * 60 && !a->IsAttacking; ++i) engine.RunFrames(1);
    ASSERT_TRUE(a->IsAttacking);
    EXPECT_EQ(hud->cancelAims, 1);
    EXPECT_FLOAT_EQ(a->anim->speed(), 0.1f);
    // The lunge runs in slow motion: the animation at a tenth of its speed, the agent at a seventh
    // of the run speed.
    EXPECT_FLOAT_EQ(a->agent->speed(), a->RunSpeed / 7.f);
    EXPECT_FALSE(gc->IsGameEnd());
    Run(60.f);
    EXPECT_TRUE(gc->IsGameEnd());
    EXPECT_FALSE(gc->IsGameWin);
    EXPECT_LT(glm::distance(a->transform().position(), rig->transform().position()), 3.f);
    EXPECT_EQ(body->deaths, 1) << "the charge kills the player";

    // Killed during the lunge, the animal plays its death at full speed.
    a->Damage(500, {}, BodyPart::Main);
    EXPECT_FLOAT_EQ(a->anim->speed(), 1.f);
    EXPECT_FALSE(a->agent->enabled());
}

TEST_F(Behaviour, AnAnimalKilledWhileFrozenStaysDownWhenLetGo) {
    Zones z;
    Animal* a = MakeAnimal({-8, 0, 10}, &z, true);
    a->startTarget = Point({8, 0, 10});
    engine.RunFrames(2);
    // Freezing one zone freezes the whole animal, its agent and animator included.
    z.head->ActionCam(true);
    EXPECT_FALSE(a->agent->enabled());
    EXPECT_FALSE(a->anim->enabled());
    EXPECT_TRUE(a->IsReached()) << "a frozen animal ends every wait";
    EXPECT_FLOAT_EQ(a->Distance(), 0.f);
    // A head hit counts double, so 60 takes 120 from a health of 100 and kills.
    z.head->Damage(60, {}); // the bullet arrives
    z.head->ActionCam(false);
    EXPECT_TRUE(a->anim->enabled()) << "the death plays";
    EXPECT_FALSE(a->agent->enabled()) << "a corpse does not walk on";
    const glm::vec3 at = a->transform().position();
    Run(2.f);
    // Two seconds later the corpse may have moved by less than a millimetre.
    EXPECT_LT(glm::distance(a->transform().position(), at), 1e-3f);
}

TEST_F(Behaviour, TheDeathEffectShowsAndTheAnimalHidesSevenSecondsLater) {
    Animal* a = MakeAnimal({0, 0, 30});
    GameObject* fx = GameObject::Create("Blood", &a->transform());
    fx->SetActive(false);
    a->deathEffect = fx;
    engine.RunFrames(1);
    a->Damage(200, {}, BodyPart::Main);
    // The message goes to the model, the animal's first child, because that is where the AIEvents
    // component sits.
    a->transform().GetChild(0)->gameObject().SendMessage("OnDeath"); // the death clip's event on the model
    EXPECT_TRUE(fx->activeSelf());
    // The two runs bracket the seven seconds: 408 frames reach 6.8 s, and 24 more reach 7.2 s.
    Run(6.8f);
    EXPECT_TRUE(a->gameObject().activeSelf());
    Run(0.4f);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(Behaviour, TheModelTiltsToTheSlopeWithinItsLimit) {
    GameObject* slope = GameObject::Create("Slope");
    slope->transform().SetPosition({50, 0, 0});
    slope->transform().SetEulerAngles({0, 0, 20});
    slope->AddComponent<BoxCollider>(glm::vec3(10, 0.2f, 10));
    Animal* free = MakeAnimal({50, 0.1f, 0});
    // This limit is the only setting in which the two animals differ; the other keeps the default.
    free->MaxGroudSlopLimit = 1;
    Animal* held = MakeAnimal({50, 0.1f, 3});
    GameObject* marker = GameObject::Create("Marker");
    marker->transform().SetPosition({50, 0.1f, -3});
    auto* gs = marker->AddComponent<GroundSet>();
    gs->MaxNormalAngle = 1;
    engine.RunFrames(120);
    // The angle between the object's up axis and the world's: on a 20 degree slope the dot product
    // is about 0.94, and its arc cosine gives back 20.
    auto tilt = [](const Transform& t) { return glm::degrees(std::acos(glm::dot(t.up(), glm::vec3(0, 1, 0)))); };
    EXPECT_NEAR(tilt(free->Model->transform()), 20.f, 1.f) << "set at start from the first probe";
    EXPECT_NEAR(tilt(held->Model->transform()), 0.f, 0.5f) << "the default limit 0 keeps it level";
    EXPECT_NEAR(tilt(marker->transform()), 20.f, 1.f);
}

TEST_F(Behaviour, TheHealthBarFillStaysWithinItsBack) {
    Animal* a = MakeAnimal({0, 0, 30});
    a->NameSize = {15, 15};
    a->NameOffset = {2, -3};
    engine.RunFrames(1);
    const Rect back = a->BackBarRect({100, 50}, 600);
    EXPECT_FLOAT_EQ(back.x, 102.f);
    // The height is measured from the bottom and the bar from the top: 600 - 50 = 550, and the
    // offset of -3 makes 547.
    EXPECT_FLOAT_EQ(back.y, 547.f);
    // The width is the bar's 15 times the share of health left, so 50 of 100 gives 7.5. Health
    // below zero, as after an overkill, must give 0 and not a negative width.
    for (auto [value, width] : {std::pair{100.f, 15.f}, {50.f, 7.5f}, {20.f, 3.f}, {0.f, 0.f}, {-30.f, 0.f}}) {
        a->Value = value;
        const Rect fill = a->FillBarRect({100, 50}, 600);
        EXPECT_FLOAT_EQ(fill.width, width) << value;
        EXPECT_FLOAT_EQ(fill.x, back.x);
        EXPECT_FLOAT_EQ(fill.height, back.height);
    }
}

// The bar over a hurt animal is drawn through the hunter's view only: not while the bullet
// camera flies (the player's camera is off then and another one draws), nor when the
// player's camera is off for any other reason.
TEST_F(Behaviour, TheHealthBarShowsOnlyThroughTheHuntersView) {
    Animal* a = MakeAnimal({0, 0, 30});
    GameObject* eye = GameObject::Create("MainCamera");
    eye->SetTag("MainCamera");
    auto* view = eye->AddComponent<Camera>();
    gc->mainCamera = Ref<Camera>(view);
    GameObject::Create("BulletRider")->AddComponent<Camera>(); // another camera looking at it
    engine.RunFrames(1);
    // The bar belongs to a hurt animal, so the health is lowered first.
    a->Value = a->MaxValue * 0.5f;
    // Opens a fresh GUI pass for each call, so the count returned covers this one OnGUI alone.
    auto draws = [&] {
        SpriteBatch batch;
        GUI::BeginPass(&batch, Screen::height());
        a->OnGUI();
        return GUI::EndPass();
    };
    EXPECT_EQ(draws(), 2) << "back and fill";
    bulletCamera->playing = true;
    EXPECT_EQ(draws(), 0) << "over the bullet's flight";
    bulletCamera->playing = false;
    view->SetEnabled(false);
    EXPECT_EQ(draws(), 0) << "with the hunter's view off";
}

} // namespace
} // namespace qm::test
