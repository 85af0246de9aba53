#include "game/mission/HudFixture.h"

#include <engine/render/Camera.h>
#include <game/data/GameLayers.h>
#include <game/player/CameraEffect.h>

namespace qm::test {
namespace {

class Thermal : public HudFixture {};

TEST_F(Thermal, RepeatedSwitchingLeavesOneOutlineMaskAndOneOutline) {
    Load();
    BoxAnimal deer;
    for (int i = 0; i < 25; ++i) {
        gc->SetThermal(true);
        gc->SetThermal(true); // repeated calls with the same value too
        gc->SetThermal(false);
    }
    EXPECT_EQ(deer.Count(deer.vision->outlineMask()), 1);
    EXPECT_EQ(deer.Count(deer.vision->outline()), 1);
    EXPECT_EQ(deer.Count(deer.vision->nightVision()), 0);
    gc->SetThermal(true);
    EXPECT_EQ(deer.Count(deer.vision->nightVision()), 1);
    EXPECT_EQ(deer.Count(deer.vision->outline()), 0);
    EXPECT_EQ(deer.Count(deer.vision->outlineMask()), 0);
    EXPECT_EQ(deer.body->materials().size(), 2u); // its own look under the heat pass
}

TEST_F(Thermal, OtherAnimalsGlowNeutralAndCarryNoOutline) {
    Load();
    BoxAnimal other(false);
    gc->SetThermal(true);
    EXPECT_EQ(other.Count(other.vision->normal()), 1);
    EXPECT_FALSE(other.vision->brain->activeSelf());
    EXPECT_FALSE(other.vision->lungs->activeSelf());
    gc->SetThermal(false);
    EXPECT_EQ(other.body->materials().size(), 1u);
}

TEST_F(Thermal, ADeadAnimalKeepsItsLook) {
    Load();
    BoxAnimal deer;
    gc->SetThermal(false);
    const auto before = deer.body->materials();
    deer.ai->IsAlive = false;
    gc->SetThermal(true);
    EXPECT_EQ(deer.body->materials(), before);
    EXPECT_FALSE(deer.vision->brain->activeSelf());
    EXPECT_FALSE(deer.vision->lungs->activeSelf());
}

TEST_F(Thermal, MarkersFollowTheHeadQuota) {
    Load();
    BoxAnimal deer;
    ASSERT_EQ(deer.vision->brain->layer(), GameLayers::Marker);
    gc->headShot = 1;
    gc->SetThermal(true);
    EXPECT_TRUE(deer.vision->brain->activeSelf());
    EXPECT_FALSE(deer.vision->lungs->activeSelf());
    gc->headShotKilled = 1;
    gc->SetThermal(true);
    EXPECT_FALSE(deer.vision->brain->activeSelf());
    EXPECT_TRUE(deer.vision->lungs->activeSelf());
    gc->SetThermal(false);
    EXPECT_FALSE(deer.vision->lungs->activeSelf());
}

TEST_F(Thermal, BulletCameraLeavesThePlainLook) {
    GamePlayScene::Parts parts;
    parts.bulletCamera = false;
    FakeBulletCamera* bullet = nullptr;
    parts.extra = [&bullet](Scene& s, GameController::Services& services) {
        services.actionCamera = bullet = s.Create("BulletCamera")->AddComponent<FakeBulletCamera>();
    };
    Load(HudLevel(), parts);
    BoxAnimal deer;
    gc->SetThermal(true);
    bullet->playing = true;
    gc->SetThermal(false);
    EXPECT_EQ(deer.body->materials().size(), 1u);
}

TEST_F(Thermal, TheViewTintsFadesAndTradesLayers) {
    Load();
    auto* effect = GameObject::FindObjectOfType<CameraEffect>();
    ASSERT_NE(effect, nullptr);
    Camera* main = effect->mainCamera.get();
    const std::uint32_t normal = main->cullingMask;
    EXPECT_EQ(normal & GameLayers::Bit(GameLayers::Marker), 0u);
    gc->SetThermal(true);
    EXPECT_TRUE(effect->nightCamera->gameObject().activeSelf());
    EXPECT_EQ(main->cullingMask, effect->ThermalMask());
    Run(0.5f);
    EXPECT_NEAR(effect->nightMaterial->color().a, effect->materialAlpha, 1e-4f);
    main->SetFieldOfView(9.f); // the rifle then eases it toward the scope's view
    engine.RunFrames(1);
    EXPECT_NE(main->fieldOfView(), 60.f);
    EXPECT_FLOAT_EQ(effect->nightCamera->fieldOfView(), main->fieldOfView());
    gc->SetThermal(false);
    EXPECT_EQ(main->cullingMask, normal);
    EXPECT_FALSE(effect->nightCamera->gameObject().activeSelf());
    Run(0.5f);
    EXPECT_NEAR(effect->nightMaterial->color().a, 0.f, 1e-4f);
}

} // namespace
} // namespace qm::test
