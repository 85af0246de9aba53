// How the mission scene hands its controller the services it uses: a mission without one of
// the optional services still plays to its end, a builder that leaves out a required one is
// refused while the scene is built, and the decisive bullet leaves from the rifle's muzzle.

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <engine/render/Camera.h>
#include <game/animals/AI.h>
#include <game/animals/BodyComponent.h>
#include <game/cameras/ActionCamera.h>
#include <game/cameras/BulletTravel.h>
#include <game/mission/GameplayUI.h>
#include <game/player/genericShooter.h>
#include <game/player/raycastfire.h>
#include <game/scenes/GamePlayScene.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"
#include "game/mission/HudFixture.h"
#include "game/mission/MissionFixture.h"

namespace qm::test {
namespace {

class Wiring : public GameWorld {
protected:
    Wiring() { MakeController(); }

    /// Builds the mission scene of one deer 40 m ahead with these parts; the load's result.
    std::shared_ptr<AsyncOperation> Build(GamePlayScene::Parts parts) {
        levels = {{HudLevel()}};
        engine.scenes().Register("GamePlay", [this, parts](Scene& s) { GamePlayScene::Build(s, levels, parts); });
        auto op = engine.scenes().LoadSceneAsync("GamePlay");
        for (int i = 0; i < 10 && !op->isDone(); ++i) engine.Frame(1.0 / 60);
        engine.RunFrames(2);
        gc = GameController::Instance();
        return op;
    }
    /// The deer's body zone and the rifle's shot ray.
    BodyComponent* DeerZone() const {
        for (BodyComponent* z : GameObject::FindObjectsOfType<BodyComponent>()) {
            if (z->currentPart == BodyPart::Main) return z;
        }
        return nullptr;
    }
    /// A shot from the rifle's ray onto zone, as the ray builds it.
    static Shot ShotAt(const raycastfire& firer, const BodyComponent& zone) {
        Shot shot;
        shot.damage = 1000.f;
        shot.point = zone.transform().position();
        shot.distance = glm::distance(firer.transform().position(), shot.point);
        shot.muzzle = firer.muzzlePoint;
        return shot;
    }

    std::vector<std::vector<LevelRecord>> levels;
    GameController* gc = nullptr;
};

TEST_F(Wiring, AMissionWithoutAnOptionalServiceStillPlaysToItsEnd) {
    struct Case {
        const char* name;
        bool hud, bulletCamera, sound;
    };
    // Without the sound player first: once made, it lasts for the rest of the run.
    for (Case c : {Case{"no sound player", true, true, false}, Case{"no HUD", false, true, true}, Case{"no bullet camera", true, false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.sound && !SoundController::Instance()) MakeLevelSoundPlayer();
        GamePlayScene::Parts parts;
        parts.hud = c.hud;
        parts.bulletCamera = c.bulletCamera;
        ASSERT_FALSE(Build(parts)->failed());
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(static_cast<bool>(gc->gameUI), c.hud);
        EXPECT_EQ(static_cast<bool>(gc->actionCamera), c.bulletCamera);
        gc->OnStartGame();
        engine.RunFrames(90); // the rifle comes up
        auto* firer = GameObject::FindObjectOfType<raycastfire>();
        BodyComponent* zone = DeerZone();
        ASSERT_TRUE(firer && zone);
        const bool landedNow = firer->HitZone(*zone, ShotAt(*firer, *zone));
        EXPECT_EQ(landedNow, !c.bulletCamera) << "the decisive shot flies only with a bullet camera";
        for (int i = 0; i < 60 * 20 && !(gc->IsGameEnd() && !gc->playerController->gameObject().activeSelf()); ++i) {
            engine.Frame(1.0 / 60);
        }
        EXPECT_TRUE(gc->IsGameEnd());
        EXPECT_TRUE(gc->IsGameWin);
        EXPECT_EQ(gc->enemiesKilled, 1);
        EXPECT_FALSE(gc->playerController->gameObject().activeSelf()) << "the mission reached its end panel step";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
        if (c.hud) {
            EXPECT_EQ(GameplayUI::Instance()->current, ScreenName::End);
        }
    }
}

TEST_F(Wiring, ABuilderThatLeavesOutARequiredServiceIsRefusedNamingIt) {
    struct Case {
        int given; // how many of the required services the builder hands over, in order
        const char* missing;
    };
    for (Case c : {Case{0, "weaponSelector"}, Case{1, "playerController"}, Case{2, "mainCamera"}}) {
        LogCapture log;
        GamePlayScene::Parts parts;
        parts.rig = false;
        parts.extra = [c](Scene& s, GameController::Services& services) {
            if (c.given >= 1) services.weaponSelector = s.Create("Selector")->AddComponent<FakeSelector>();
            if (c.given >= 2) services.playerController = s.Create("Rig")->AddComponent<RigMarker>();
        };
        auto op = Build(parts);
        ASSERT_TRUE(op->isDone());
        EXPECT_TRUE(op->failed()) << c.missing;
        EXPECT_EQ(op->error(), std::string("the mission has no ") + c.missing);
        EXPECT_TRUE(log.Contains(std::string("scene 'GamePlay' not built: the mission has no ") + c.missing));
        EXPECT_EQ(engine.scenes().GetSceneByName("GamePlay"), nullptr) << "nothing of it was loaded";
        EXPECT_EQ(GameController::Instance(), nullptr);
    }
}

TEST_F(Wiring, TheDecisiveBulletLeavesFromTheRiflesMuzzle) {
    ASSERT_FALSE(Build({})->failed());
    gc->OnStartGame();
    engine.RunFrames(90);
    auto* firer = GameObject::FindObjectOfType<raycastfire>();
    auto* gun = GameObject::FindObjectOfType<genericShooter>();
    BodyComponent* zone = DeerZone();
    ASSERT_TRUE(firer && gun && zone);
    ASSERT_TRUE(gun->actionCameraStart);
    EXPECT_EQ(firer->muzzlePoint.get(), gun->actionCameraStart.get()) << "the rifle hands its muzzle to its shot ray";

    const glm::vec3 muzzle = gun->actionCameraStart->transform().position();
    const glm::vec3 eye = gc->mainCamera->transform().position();
    ASSERT_GT(glm::distance(muzzle, eye), 0.3f) << "the muzzle is not the eye";
    EXPECT_FALSE(firer->HitZone(*zone, ShotAt(*firer, *zone)));
    auto* action = ActionCamera::Instance();
    ASSERT_NE(action, nullptr);
    engine.Frame(1.0 / 60); // the bullet is released
    ASSERT_TRUE(action->currentBullet);
    const glm::vec3 first = action->currentBullet->transform().position();
    EXPECT_LT(glm::distance(first, muzzle), 0.01f);
}

} // namespace
} // namespace qm::test
