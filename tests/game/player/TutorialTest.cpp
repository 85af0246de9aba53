// The first missions' lessons on the game's own HUD, over a stand-in rifle whose scope and
// crosshair the test sets, and a stand-in bullet camera.
#include <string>
#include <vector>

#include <engine/render/Camera.h>
#include <engine/ui/UIView.h>
#include <game/player/TutorialPart1.h>
#include <game/player/TutorialPart2.h>

#include "game/mission/HudFixture.h"
#include "game/mission/MissionFixture.h"

namespace qm::test {
namespace {

class Tutorial : public HudFixture {
protected:
    Tutorial() {
        MakePlatform();
        controller->SetPPAccepted("Yes"); // events need consent on record
    }

    /// The mission at stored level `level` (mode 0), with a rifle and a bullet camera the
    /// test drives.
    void Start(int level) {
        controller->SetLevel(level);
        GamePlayScene::Parts parts;
        parts.rig = parts.bulletCamera = false;
        parts.extra = [this](Scene& s, GameController::Services& services) {
            services.weaponSelector = rifle = s.Create("Rifle")->AddComponent<FakeSelector>();
            services.playerController = s.Create("Rig")->AddComponent<RigMarker>();
            services.mainCamera = s.Create("View")->AddComponent<Camera>();
            services.actionCamera = bullet = s.Create("BulletCamera")->AddComponent<FakeBulletCamera>();
        };
        Load(HudLevel(), parts);
        lesson = ui->GetComponentInChildren<GameplayTutorial>(true);
    }

    /// The tutorial events sent so far, without their "Tutorial" prefix.
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        for (const auto& e : platform->designEventsStandIn().Events())
            if (e.name.rfind("Tutorial", 0) == 0) out.push_back(e.name.substr(8));
        return out;
    }
    /// The HUD element at a layout path ("HUD/Fire", "Fire/Lesson").
    GameObject* Control(const char* path) { return UIView(ui->GetComponent<RectTransform>(), "hud").Object(path); }
    /// Which of the HUD's lesson controls show, as "Aim fire ..." in a fixed order.
    std::string Shown() {
        std::string out;
        for (const char* c : {"HUD/Aim", "HUD/Fire", "HUD/Pause", "HUD/Left", "HUD/Right", "HUD/Thermal", "HUD/TouchArea"}) {
            if (GameObject* o = Control(c); o && o->activeSelf()) out += (out.empty() ? "" : " ") + std::string(c + 4);
        }
        return out;
    }
    bool Lit(const char* effect) {
        GameObject* o = Control(effect);
        return o && o->activeSelf();
    }
    SliderDrag* Dial() { return slider; }

    FakeSelector* rifle = nullptr;
    FakeBulletCamera* bullet = nullptr;
    GameplayTutorial* lesson = nullptr;
};

TEST_F(Tutorial, OnlyTheFirstTwoMissionsCarryALessonAndPartOneWaitsForLevelOneOrLess) {
    struct Case {
        int storedLevel;
        bool partOne, partTwo;
    };
    for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}}) {
        SCOPED_TRACE(c.storedLevel);
        Start(c.storedLevel);
        EXPECT_EQ(dynamic_cast<TutorialPart1*>(lesson) != nullptr, c.partOne);
        EXPECT_EQ(dynamic_cast<TutorialPart2*>(lesson) != nullptr, c.partTwo);
        engine.scenes().UnloadSceneAsync("GamePlay");
        engine.RunFrames(3);
    }
}

TEST_F(Tutorial, PartOneDoesNothingAtLevelTwo) {
    Start(0);
    auto* one = dynamic_cast<TutorialPart1*>(lesson);
    ASSERT_NE(one, nullptr);
    // The same lesson in a mission played by a player already at level 2.
    controller->SetLevel(2);
    GameObject* again = GameObject::Create("Again", &ui->transform());
    again->SetActive(false);
    auto* late = again->AddComponent<TutorialPart1>();
    late->Aim = Control("HUD/Aim");
    late->fireButton = Control("HUD/Fire");
    late->startIndicator = Control("LessonBanner");
    one->gameObject().SetActive(false);
    Control("LessonBanner")->SetActive(false);
    const std::size_t events = Steps().size();
    again->SetActive(true);
    Run(5.f);
    EXPECT_EQ(late->step(), 0);
    EXPECT_EQ(Steps().size(), events);
    EXPECT_FALSE(Control("LessonBanner")->activeSelf());
    EXPECT_TRUE(Control("HUD/Fire")->activeSelf());
}

TEST_F(Tutorial, PartOneLightsAimThenFireAndGivesTheHudBackAfterTheFirstShot) {
    Start(0);
    ASSERT_NE(dynamic_cast<TutorialPart1*>(lesson), nullptr);
    Run(0.5f);
    EXPECT_EQ(Steps(), std::vector<std::string>{"0_Intro"});
    EXPECT_TRUE(Control("LessonBanner")->activeSelf());
    Run(1.f);
    EXPECT_EQ(Shown(), "Aim");
    EXPECT_TRUE(Lit("Aim/Lesson"));
    EXPECT_FALSE(Lit("Fire/Lesson"));

    rifle->aim = true;
    Run(0.6f);
    EXPECT_EQ(Shown(), "Fire");
    EXPECT_TRUE(Lit("Fire/Lesson"));
    EXPECT_FALSE(Lit("Aim/Lesson"));
    Run(3.f);
    EXPECT_EQ(Shown(), "Fire") << "the fire button stays lit until a shot";

    gc->OnAlert(EnemyAlert::OnFire);
    Run(0.6f);
    EXPECT_EQ(Shown(), "Aim Fire Pause Left Right Thermal TouchArea");
    EXPECT_FALSE(Lit("Fire/Lesson"));
    EXPECT_TRUE(Control("LessonBanner")->activeSelf()) << "the banner is never hidden";
    EXPECT_EQ(Steps(), (std::vector<std::string>{"0_Intro", "0_AIM", "0_Fire"}));
}

TEST_F(Tutorial, PartTwoRunsEachStepOnceInOrderAndLoweringTheScopeDoesNotGoBack) {
    Start(1);
    ASSERT_NE(dynamic_cast<TutorialPart2*>(lesson), nullptr);
    Run(1.2f);
    EXPECT_EQ(lesson->highlighted(), "Aim");
    EXPECT_FALSE(Dial()->enabled()) << "the dial is locked until its step";

    rifle->aim = true;
    Run(0.6f);
    EXPECT_EQ(lesson->highlighted(), "InfraredButton");
    EXPECT_EQ(Shown(), "Thermal");
    EXPECT_TRUE(Lit("Thermal/Lesson"));
    rifle->aim = false; // the scope comes down: the lesson waits for heat view, not the scope
    Run(2.f);
    EXPECT_EQ(lesson->step(), 4);

    gc->isThermal = true;
    Run(0.6f);
    EXPECT_EQ(lesson->highlighted(), "ZoomSlider");
    EXPECT_TRUE(Dial()->enabled());
    EXPECT_TRUE(Lit("ZoomSlider/Lesson"));
    gc->zoomValue = 24.5f; // still wider than 24 degrees
    Run(2.f);
    EXPECT_EQ(lesson->step(), 5);

    gc->zoomValue = 20.f;
    Run(0.6f);
    EXPECT_EQ(lesson->step(), 6);
    Run(3.f);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"1_Intro", "1_AIM", "1_Infrared", "1_ZOOM"}));
}

TEST_F(Tutorial, PartTwoLastStepFollowsTheCrosshairUntilTheBulletCameraThenGivesEverythingBack) {
    Start(1);
    rifle->aim = true;
    gc->isThermal = true;
    gc->zoomValue = 10.f;
    Run(2.f);
    ASSERT_EQ(lesson->step(), 6);
    // The light alternates as the crosshair finds and loses the animal; the dial stays free
    // only while the drag area is lit.
    for (bool onAnimal : {false, true, false, true}) {
        rifle->enemy = onAnimal;
        Run(0.6f);
        EXPECT_EQ(lesson->highlighted(), onAnimal ? "fireButton" : "touch");
        EXPECT_EQ(Shown(), onAnimal ? "Fire" : "TouchArea");
        EXPECT_EQ(Lit("Fire/Lesson"), onAnimal);
        EXPECT_EQ(Lit("DragLesson"), !onAnimal);
        EXPECT_EQ(Dial()->enabled(), !onAnimal);
    }
    EXPECT_FALSE(lesson->restored());

    bullet->playing = true;
    Run(0.6f);
    EXPECT_EQ(Steps().back(), "1_Fire");
    EXPECT_TRUE(lesson->restored());
    EXPECT_EQ(Shown(), "Aim Fire Pause Left Right Thermal TouchArea");
    EXPECT_TRUE(Dial()->enabled());
    for (const char* glow : {"Aim/Lesson", "Fire/Lesson", "Thermal/Lesson", "ZoomSlider/Lesson", "DragLesson"}) EXPECT_FALSE(Lit(glow)) << glow;
}

TEST_F(Tutorial, AKillWithoutTheBulletCameraLeavesPartTwoAtItsLastStep) {
    Start(1);
    rifle->aim = rifle->enemy = true;
    gc->isThermal = true;
    gc->zoomValue = 10.f;
    Run(2.f);
    ASSERT_EQ(lesson->step(), 6);
    gc->OnAlert(EnemyAlert::OnDeath); // a kill that ends nothing and starts no bullet camera
    Run(3.f);
    EXPECT_EQ(lesson->step(), 6);
    EXPECT_EQ(lesson->highlighted(), "fireButton");
    EXPECT_NE(Steps().back(), "1_Fire");

    // The mission ends another way (a close kill): the lesson stays at its step, but the HUD
    // comes back.
    gc->OnGameEnd(0.f, true);
    Run(0.6f);
    EXPECT_EQ(lesson->step(), 6);
    EXPECT_TRUE(lesson->restored());
    EXPECT_NE(Steps().back(), "1_Fire");
}

} // namespace
} // namespace qm::test
