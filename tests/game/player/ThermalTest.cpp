/*
 * Switches the thermal view on and off through the game controller and checks what it does to
 * animals and cameras. On an animal the switch changes the material list of the body and the
 * active state of the brain and lung markers. On the view it changes the main camera's culling
 * mask, the night camera and a tint that fades. The last test covers the colour palettes, which
 * animals read when they are made.
 */
#include "game/mission/HudFixture.h"

#include <engine/render/Camera.h>
#include <game/data/GameLayers.h>
#include <game/player/CameraEffect.h>
#include <game/player/ViewPalette.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/Mesh.h>

#include <cmath>

namespace qm::test {
namespace {

class Thermal : public HudFixture {};

// Switching on puts a heat pass over the animal's own material; switching off replaces it with the
// mask and the outline. Counting materials after 25 rounds, with a doubled call in each, would
// show any that pile up.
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
    // Back to the single material of its own look, where a target animal would also carry the mask
    // and the outline.
    EXPECT_EQ(other.body->materials().size(), 1u);
}

TEST_F(Thermal, ADeadAnimalKeepsItsLook) {
    Load();
    BoxAnimal deer;
    // Gives the living animal its outlined look first, so the comparison shows that death stops
    // the later switch from replacing it.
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
    // One head shot is wanted and none is made, so the brain is marked. Once headShotKilled
    // reaches 1 the quota is met and the lungs take over.
    gc->headShot = 1;
    gc->SetThermal(true);
    EXPECT_TRUE(deer.vision->brain->activeSelf());
    EXPECT_FALSE(deer.vision->lungs->activeSelf());
    gc->headShotKilled = 1;
    // Calling with the same value again is not a plain no-op: it reads the quota anew and swaps
    // the markers.
    gc->SetThermal(true);
    EXPECT_FALSE(deer.vision->brain->activeSelf());
    EXPECT_TRUE(deer.vision->lungs->activeSelf());
    gc->SetThermal(false);
    EXPECT_FALSE(deer.vision->lungs->activeSelf());
}

TEST_F(Thermal, BulletCameraLeavesThePlainLook) {
    GamePlayScene::Parts parts;
    // Leaves out the scene's own bullet camera, so that the switchable one added below is what the
    // controller gets. The lambda runs during Load and fills in the pointer.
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
    // Without the bullet camera playing, this switch would have added the mask and the outline.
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
    // The mask changes at once, while the tint needs the following half second to fade in.
    EXPECT_EQ(main->cullingMask, effect->ThermalMask());
    Run(0.5f);
    EXPECT_NEAR(effect->nightMaterial->color().a, effect->materialAlpha, 1e-4f);
    main->SetFieldOfView(9.f); // the rifle then eases it toward the scope's view
    engine.RunFrames(1);
    // Makes sure the view has really left its usual 60, as two cameras both resting there would
    // agree without one following the other.
    EXPECT_NE(main->fieldOfView(), 60.f);
    EXPECT_FLOAT_EQ(effect->nightCamera->fieldOfView(), main->fieldOfView());
    gc->SetThermal(false);
    EXPECT_EQ(main->cullingMask, normal);
    // The night camera goes off immediately, though its tint is still fading out.
    EXPECT_FALSE(effect->nightCamera->gameObject().activeSelf());
    Run(0.5f);
    EXPECT_NEAR(effect->nightMaterial->color().a, 0.f, 1e-4f);
}


TEST_F(Thermal, EachPaletteColoursTheLooksAndTheMarkersDifferInShape) {
    // The profile's palette, as the settings screen stores it; an unknown one reads as the default.
    controller->SetViewPalette(7);
    EXPECT_EQ(controller->ViewPalette(), Controller::kPaletteDefault);
    Load();
    for (int p = 0; p < Controller::kPaletteCount; ++p) {
        controller->SetViewPalette(p);
        EXPECT_EQ(controller->ViewPalette(), p);
        const ViewPalette& palette = ViewPalette::Get(p);
        BoxAnimal deer; // an animal takes its looks from the palette as it is made
        EXPECT_EQ(deer.vision->nightVision()->color(), palette.targetCool) << palette.name;
        EXPECT_EQ(deer.vision->normal()->color(), palette.otherCool) << palette.name;
        auto* brain = deer.vision->brain->GetComponent<MeshRenderer>();
        auto* lungs = deer.vision->lungs->GetComponent<MeshRenderer>();
        ASSERT_TRUE(brain && lungs);
        EXPECT_EQ(brain->materials()[0]->color(), palette.brain);
        EXPECT_EQ(lungs->materials()[0]->color(), palette.lungs);
        // A diamond of eight faces against a ball: the two read apart without their colours.
        EXPECT_EQ(brain->mesh()->triangleCount(), 8u);
        EXPECT_GT(lungs->mesh()->triangleCount(), 8u);
    }
    // Each colour-blind palette keeps the brain and lung markers far apart in lightness too.
    for (int p : {Controller::kPaletteRedGreen, Controller::kPaletteBlueYellow}) {
        const ViewPalette& v = ViewPalette::Get(p);
        // Weights red, green and blue by how bright they look, so two hues of equal lightness
        // would fail even if their colours differ.
        auto luma = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
        EXPECT_GT(std::fabs(luma(v.brain) - luma(v.lungs)), 0.25f) << v.name;
    }
}

} // namespace
} // namespace qm::test
