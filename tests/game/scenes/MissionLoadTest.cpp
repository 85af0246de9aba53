// Starting a mission the way the game binary does: ground map as the single scene, the
// mission on top; every level of every mode loads and places its animals.

#include <memory>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <game/data/Controller.h>
#include <game/data/Resources.h>
#include <game/mission/GameController.h>
#include <game/mission/MissionAnimal.h>
#include <game/scenes/GameScenes.h>
#include <game/scenes/HuntingGround.h>
#include <game/scenes/LevelFile.h>
#include <game/scenes/TerrainDetail.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

// Starts missions through GameScenes, runs engine frames, then compares what stands in the scenes
// with the catalogue and level records. Register has to succeed before StartMission, and the
// frames run after each start give the load time to finish. Results are read from the Controller
// and GameController singletons and from scenes looked up by name. The failing cases swap a
// resource's text before Register and then read the captured log.
class MissionLoad : public GameWorld {};

TEST_F(MissionLoad, FirstLevelRunsSixHundredFrames) {
    ASSERT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
    ASSERT_TRUE(GameScenes::StartMission(engine.scenes(), 0, 0));
    // At 60 frames a second this is ten seconds, so the mission has to keep running well after its
    // load as well as start.
    engine.RunFrames(600);

    Controller* c = Controller::Instance();
    ASSERT_NE(c, nullptr);
    // The environment's name serves twice: it is the name of the loaded scene and of the root
    // object inside it that carries HuntingGround.
    const std::string ground = c->data.Environments[0].Name;
    Scene* map = engine.scenes().GetSceneByName(ground);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(engine.scenes().GetSceneByName("GamePlay"), nullptr);
    GameObject* root = map->FindRoot(ground);
    ASSERT_NE(root, nullptr);
    auto* hg = root->GetComponent<HuntingGround>();
    ASSERT_NE(hg, nullptr);
    EXPECT_EQ(hg->ID, 0);
    EXPECT_FALSE(hg->firingPositions.empty());
    EXPECT_EQ(hg->species, c->GetEnvironmentCards(0));

    GameController* gc = GameController::Instance();
    ASSERT_TRUE(gc->currentLevel);
    // Object names count from 1 while StartMission counts from 0, so level index 0 appears as
    // "Level_1".
    EXPECT_EQ(gc->currentLevel->gameObject().name(), "Level_1");
    EXPECT_EQ(gc->enemies, 1);
    EXPECT_TRUE(gc->currentLevel->focusTarget);
    EXPECT_EQ(gc->currentLevel->focusTarget->name(), "Deer");
    // the player of level 1 stands on one of the ground's firing positions
    const glm::vec3 stand = gc->currentLevel->playerPosition->transform().position();
    bool onStand = false;
    // One match is enough, since onStand stays true once set. The 0.01 tolerance allows for float
    // rounding in the world positions.
    for (const auto& fp : hg->firingPositions) onStand = onStand || glm::length(fp->transform().position() - stand) < 0.01f;
    EXPECT_TRUE(onStand);
}

TEST_F(MissionLoad, EveryLevelOfEveryModePlacesItsAnimals) {
    ASSERT_TRUE(GameScenes::Register(engine.scenes(), QM_SOURCE_DIR "/content"));
    // The loops below need the catalogue's modes before any mission has been started, so the
    // controller is created here.
    Controller* c = Controller::Create();
    ASSERT_TRUE(c->HasCatalogue());
    for (int m = 0; m < static_cast<int>(c->data.Modes.size()); ++m) {
        auto levels = LevelFile::Read(m);
        ASSERT_TRUE(levels);
        for (int l = 0; l < static_cast<int>(levels->size()); ++l) {
            // Missions follow one another in the same engine with no clean-up between them, so
            // each start also has to replace what the last one left.
            ASSERT_TRUE(GameScenes::StartMission(engine.scenes(), m, l));
            engine.RunFrames(8);
            const LevelRecord& L = (*levels)[static_cast<std::size_t>(l)];
            const std::string ground = c->data.Environments[static_cast<std::size_t>(L.Ground)].Name;
            EXPECT_NE(engine.scenes().GetSceneByName(ground), nullptr) << m << ":" << l;
            // Fetched again after every start, so that the checks do not use a pointer from the
            // previous mission.
            GameController* gc = GameController::Instance();
            ASSERT_TRUE(gc->currentLevel) << m << ":" << l;
            EXPECT_EQ(gc->currentLevel->Title, L.Title);
            int required = 0, extra = 0;
            for (const AnimalRecord& a : L.animals) {
                // The && binds tighter than the ?:, so each record adds 1 or 0. A target, an extra
                // target and a bystander give required 1 and extra 1, while the child count below
                // expects all 3.
                required += a.IsTarget && !a.IsExtraEnemy ? 1 : 0;
                extra += a.IsTarget && a.IsExtraEnemy ? 1 : 0;
            }
            EXPECT_EQ(gc->enemies, required) << m << ":" << l;
            EXPECT_EQ(gc->extraEnemies, extra) << m << ":" << l;
            EXPECT_EQ(gc->currentLevel->GetComponentsInChildren<MissionAnimal>().size(), L.animals.size());
            // The terrain spends its detail around this level's stand.
            const TerrainDetail* terrain = GameObject::FindObjectOfType<TerrainDetail>();
            ASSERT_NE(terrain, nullptr);
            EXPECT_LT(glm::length(terrain->focus() - gc->currentLevel->playerPosition->transform().position()), 0.01f)
                << m << ":" << l;
        }
    }
    // Stored selections far outside the lists still land on a level.
    ASSERT_TRUE(GameScenes::StartMission(engine.scenes(), -3, -61));
    engine.RunFrames(8);
    // Out-of-range values are not clamped to zero: mode -3 is stored as 1 and level -61 as 29.
    EXPECT_EQ(c->SelectedMode, 1);
    EXPECT_EQ(c->SelectedLevel(), 29);
}

TEST_F(MissionLoad, ABrokenCatalogueStopsStartUpNamingTheFault) {
    // This text is well-formed and has a card and a weapon, so the empty mode list is what the
    // message has to name. It must be in place before Register reads the catalogue.
    Resources::Override("GameFile", "<Data><Cards><Card><Name>Deer</Name></Card></Cards>"
                                    "<Weapons><Weapon><Name>Hawk</Name></Weapon></Weapons><Modes/></Data>");
    LogCapture log;
    EXPECT_FALSE(GameScenes::Register(engine.scenes(), ""));
    EXPECT_TRUE(log.Contains("the catalogue has no mode")) << log.Lines().size();
    // Starting anyway is refused for the same reason, and the log repeats it after its own prefix.
    EXPECT_FALSE(GameScenes::StartMission(engine.scenes(), 0, 0));
    EXPECT_TRUE(log.Contains("cannot start the mission: the catalogue has no mode"));
    EXPECT_FALSE(engine.scenes().IsRegistered("GamePlay"));
}

TEST_F(MissionLoad, MissingLevelDataStopsStartUp) {
    // The unclosed tag breaks only this level file; the catalogue is left alone, so the error has
    // to carry the level file's name.
    Resources::Override("levels/mode1", "<Levels>");
    LogCapture log;
    EXPECT_FALSE(GameScenes::Register(engine.scenes(), ""));
    EXPECT_TRUE(log.Contains("levels/mode1: malformed XML"));
}

} // namespace
} // namespace qm::test
