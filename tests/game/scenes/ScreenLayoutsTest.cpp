// The game's screens as layout files: every file of content/ui reads with the theme and
// builds; the mission's HUD, intro and result panel find every element they bind; a broken
// layout stops the screen, and the mission scene, with the file, the line and the unknown
// name.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/Button.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/cameras/StartCamera.h>
#include <game/data/Resources.h>
#include <game/mission/GameController.h>
#include <game/mission/GameplayUI.h>
#include <game/mission/GameplayUIButton.h>
#include <game/mission/Timer.h>
#include <engine/render/Screen.h>
#include <engine/ui/RectTransform.h>
#include <game/player/SliderDrag.h>
#include <game/rewards/MissionEnd.h>
#include <game/rewards/UICharacters.h>
#include <game/scenes/GamePlayCameras.h>
#include <game/scenes/GamePlayHud.h>
#include <game/scenes/GamePlayScene.h>
#include <game/scenes/ScreenLayouts.h>

#include "game/GameWorld.h"
#include "game/mission/HudFixture.h"

namespace qm::test {
namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ScreenLayoutsTest : public GameWorld {
protected:
    ScreenLayoutsTest() { MakeController(); }

    /// Loads the mission scene with one level, a deer ahead of the player; the load's result.
    std::shared_ptr<AsyncOperation> LoadMission() {
        levels_ = {{HudLevel()}};
        engine.scenes().Register("GamePlay", [this](Scene& s) { GamePlayScene::Build(s, levels_); });
        auto op = engine.scenes().LoadSceneAsync("GamePlay");
        for (int i = 0; i < 10 && !op->isDone(); ++i) engine.Frame(1.0 / 60);
        engine.RunFrames(2);
        return op;
    }

    std::vector<std::vector<LevelRecord>> levels_;
};

TEST_F(ScreenLayoutsTest, EveryScreenOfTheGameReadsAndBuilds) {
    engine.scenes().Register("Screens", [](Scene&) {});
    Scene* scene = engine.scenes().LoadScene("Screens");
    int screens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QM_SOURCE_DIR "/content/ui")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() != ".xml" || stem == "theme") continue;
        std::string error;
        auto layout = ScreenLayouts::Load(stem, error);
        ASSERT_TRUE(layout) << error;
        UIView view = layout->BuildCanvas(*scene);
        EXPECT_TRUE(view.ok()) << view.error();
        ++screens;
    }
    EXPECT_GE(screens, 4); // the HUD, the intro, the result panel, the interface demo
}

TEST_F(ScreenLayoutsTest, TheMissionBindsEveryElementItNeeds) {
    ASSERT_FALSE(LoadMission()->failed());
    GameplayUI* ui = GameplayUI::Instance();
    ASSERT_NE(ui, nullptr);
    std::vector<ScreenName> panels;
    for (const auto& s : ui->Screens) {
        EXPECT_TRUE(s.Object);
        panels.push_back(s.Name);
    }
    EXPECT_EQ(panels, (std::vector<ScreenName>{ScreenName::HUD, ScreenName::Start, ScreenName::Action, ScreenName::Paused,
                                                ScreenName::End, ScreenName::Loading}));
    ASSERT_EQ(ui->scopes.size(), 1u);
    for (bool bound : {bool(ui->zoomButton), bool(ui->unzoomButton), bool(ui->aimButton), bool(ui->enemyName),
                       bool(ui->enemyDistance), bool(ui->hitShotObject), bool(ui->hitShot), bool(ui->LevelNo),
                       bool(ui->thermalSelector), bool(ui->NoInternetPanel), bool(ui->missionTitle),
                       bool(ui->missionDescription), bool(ui->missionKillCount), bool(ui->ammoText), bool(ui->hipCrosshair)})
        EXPECT_TRUE(bound);
    EXPECT_EQ(ui->LevelNo->text(), "LEVEL  1");

    // The countdown pops up where the layout puts it and settles at its place.
    GameController* gc = GameController::Instance();
    auto* timer = dynamic_cast<Timer*>(gc->timer.get());
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->myRect && timer->time);
    EXPECT_EQ(timer->startPosition, glm::vec2(0, -400));
    EXPECT_EQ(timer->targetPosition, glm::vec2(220, -90));
    auto* slider = dynamic_cast<SliderDrag*>(gc->slider.get());
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->rotater && slider->zoomX);

    // The intro's texts and the result panel's.
    auto* intro = GameObject::FindObjectOfType<StartCamera>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->title && intro->message && intro->cashReward && intro->goldReward && intro->nightVisionHint && intro->panel);
    auto* result = ui->GetComponentInChildren<MissionEnd>(true);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->transform().IsChildOf(&ui->Screens[4].Object->transform()));
    for (bool bound : {bool(result->winObject), bool(result->loseObject), bool(result->LuckBar), bool(result->rankObject),
                       bool(result->progressionObj), bool(result->rateUsPopUpPanel), bool(result->LevelCompleteAd),
                       bool(result->Home), bool(result->Restart), bool(result->PlayAgain), bool(result->SkipButton),
                       bool(result->Reward2X), bool(result->NoThanks), bool(result->progressionContinBtn),
                       bool(result->progressionClaimBtn), bool(result->progressionNoThanksBtn), bool(result->description),
                       bool(result->huntReward), bool(result->bonusReward), bool(result->lungReward), bool(result->rank),
                       bool(result->CoinsTxt), bool(result->RewardCoins), bool(result->NextAnimalText),
                       bool(result->progressionPercentage), bool(result->huntRewardEffect), bool(result->bonusRewardEffect),
                       bool(result->lungRewardEffect), bool(result->flare), bool(result->progressionBackAnima),
                       bool(result->progressionFrontAnima), bool(result->progressionFillBar), bool(result->Neddle),
                       bool(result->NeddleTransforms), bool(result->cashCollectionControll)})
        EXPECT_TRUE(bound);
    EXPECT_EQ(result->progressionParticles.size(), 6u);
    EXPECT_EQ(result->ProgressionRenders.size(), 8u); // a rifle picture for every stage
    EXPECT_EQ(result->loseObject->transform().GetChild(0)->childCount(), 4u); // the defeat messages
    UICharacters* viewer = UICharacters::Instance();
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(viewer->models.size(), 1u); // the one species this mission hunts
    EXPECT_EQ(static_cast<int>(viewer->models[0].Type), Controller::Instance()->getCurrentLevel().Card);
    EXPECT_TRUE(viewer->window && viewer->viewCamera && viewer->windowCover);

    // Play: the game panel shows. The thumbs press their virtual buttons; the aim lights its
    // first child.
    gc->OnStartGame();
    engine.RunFrames(1);
    std::vector<std::string> pressed;
    for (GameplayUIButton* b : GameObject::FindObjectsOfType<GameplayUIButton>()) {
        pressed.push_back(b->buttonName);
        EXPECT_EQ(b->highlightChild, b->buttonName == "Aim");
    }
    std::sort(pressed.begin(), pressed.end());
    EXPECT_EQ(pressed, (std::vector<std::string>{"Aim", "Fire1", "Left", "Reload", "Right", "Thermal"}));
    EXPECT_EQ(ui->aimButton->transform().GetChild(0)->gameObject().name(), "Highlight");

    // The layout's buttons call the HUD: pause, then resume.
    GameObject* pause = nullptr;
    for (Button* b : GameObject::FindObjectsOfType<Button>()) {
        if (b->gameObject().name() == "Pause") pause = &b->gameObject();
    }
    ASSERT_NE(pause, nullptr);
    pause->GetComponent<Button>()->Click();
    EXPECT_EQ(ui->current, ScreenName::Paused);
    for (Button* b : GameObject::FindObjectsOfType<Button>()) {
        if (b->gameObject().name() == "Resume") b->Click();
    }
    EXPECT_EQ(ui->current, ScreenName::HUD);
}

TEST_F(ScreenLayoutsTest, ALeftHandedHudMirrorsTheThumbControlsAcrossTheScreen) {
    // Where each control sits, right-handed and then left-handed, on a wide phone and a
    // squarer one.
    const char* controls[] = {"Fire", "Aim", "Reload", "Ammo", "ZoomSlider", "Left", "Right", "Thermal", "MissionCard"};
    for (glm::ivec2 size : {glm::ivec2(2400, 1080), glm::ivec2(960, 720)}) {
        Screen::SetSize(size.x, size.y);
        std::map<std::string, Rect> right, left;
        for (bool leftHanded : {false, true}) {
            controller->SetLeftHandedHud(leftHanded);
            ASSERT_FALSE(LoadMission()->failed());
            GameController::Instance()->OnStartGame();
            engine.RunFrames(2);
            for (const char* name : controls) {
                RectTransform* r = nullptr;
                // The zoom dial shows only through the scope: hidden ones count too.
                for (RectTransform* t : GameObject::FindObjectsOfType<RectTransform>(true)) {
                    // The thumb controls sit in the HUD's safe-area panel.
                    const Transform* parent = t->transform().parent();
                    if (t->gameObject().name() == name && parent && parent->gameObject().name() == "Edges") r = t;
                }
                ASSERT_NE(r, nullptr) << name;
                (leftHanded ? left : right)[name] = r->screenRect();
            }
        }
        for (const char* name : controls) {
            // The mirror image: the same size and height, the other side of the middle; the
            // sidestep pair mirrors as a pair, so the left step stays the left one.
            const std::string from = name == std::string("Left") ? "Right" : name == std::string("Right") ? "Left" : name;
            const Rect& a = right[from];
            const Rect& b = left[name];
            EXPECT_NEAR(b.width, a.width, 0.5f) << name;
            EXPECT_NEAR(b.y, a.y, 0.5f) << name;
            EXPECT_NEAR(b.x, size.x - (a.x + a.width), 0.5f) << name << " at " << size.x << "x" << size.y;
        }
        EXPECT_LT(left["Fire"].x + left["Fire"].width, size.x * 0.5f) << "fire under the left thumb";
        EXPECT_GT(left["Left"].x, size.x * 0.5f) << "the sidesteps under the right thumb";
        EXPECT_LT(left["Left"].x, left["Right"].x) << "the left step left of the right step";
    }
}

TEST_F(ScreenLayoutsTest, ABrokenLayoutStopsTheScreenWithFileLineAndName) {
    engine.scenes().Register("Bare", [](Scene&) {});
    Scene* scene = engine.scenes().LoadScene("Bare");

    Resources::Override("ui/hud", "<layout>\n  <rect name=\"HUD\">\n    <image sprite=\"Rng(256)\"/>\n  </rect>\n</layout>");
    std::string error;
    EXPECT_EQ(BuildGamePlayHud(*scene, &error), nullptr);
    EXPECT_EQ(error, "ui/hud.xml:3: unknown sprite 'Rng'");

    // A layout without an element the HUD binds: the HUD is not made at all.
    std::string hud = FileText(QM_SOURCE_DIR "/content/ui/hud.xml");
    const auto fire = hud.find("name=\"Fire\"");
    ASSERT_NE(fire, std::string::npos);
    hud.replace(fire, 11, "name=\"Trigger\"");
    Resources::Override("ui/hud", hud);
    error.clear();
    EXPECT_EQ(BuildGamePlayHud(*scene, &error), nullptr);
    EXPECT_EQ(error, "ui/hud.xml: no element 'Fire' under 'HUD' (looking for 'HUD/Fire')");
    engine.RunFrames(1);
    EXPECT_EQ(scene->FindRoot("HUDCanvas"), nullptr);
    Resources::Override("ui/hud", std::nullopt);

    Resources::Override("ui/intro", "<layout>\n  <text name=\"Title\" font=\"Comic\"/>\n</layout>");
    error.clear();
    const GamePlayCameras::Parts cameras = GamePlayCameras::Build(*scene, true, &error);
    EXPECT_EQ(cameras.intro, nullptr);
    EXPECT_EQ(cameras.actionCamera, nullptr);
    EXPECT_EQ(error, "ui/intro.xml:2: unknown font 'Comic'");

    // A theme the screens cannot use stops every screen.
    Resources::Override("ui/theme", "<theme>\n  <color name=\"Ink\" value=\"ink\"/>\n</theme>");
    error.clear();
    EXPECT_FALSE(ScreenLayouts::Load("result", error));
    EXPECT_EQ(error, "ui/theme.xml:2: unknown colour 'ink'");
}

TEST_F(ScreenLayoutsTest, ABrokenScreenFailsTheMissionSceneNamingIt) {
    Resources::Override("ui/result", "<layout>\n  <text name=\"Kills\" style=\"Loud\"/>\n</layout>");
    auto op = LoadMission();
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(op->error(), "ui/result.xml:2: unknown style 'Loud'");
    EXPECT_EQ(engine.scenes().GetSceneByName("GamePlay"), nullptr);
}

} // namespace
} // namespace qm::test
