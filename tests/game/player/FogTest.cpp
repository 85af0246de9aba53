/*
 * Moves a camera across the height of a fog effect and checks that the control component switches
 * the effect on below it and off above it. The global render settings are what the two exchange:
 * the effect overwrites them while active, and the scene's own fog must come back afterwards.
 */
#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/RenderSettings.h>
#include <game/player/FogControl.h>
#include <game/player/UnderWaterFog.h>

namespace qm::test {
namespace {

TEST(HeightFog, ComesBelowItsHeightAndGoesAboveGivingTheSceneFogBack) {
    // Render settings are global, so they are reset here and again at the end to keep this test
    // and others apart.
    RenderSettings::Reset();
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogColor = Color(0.8f, 0.8f, 0.8f, 1.f);
    Engine engine;
    engine.scenes().Register("F", [](Scene&) {});
    Scene* s = engine.scenes().LoadScene("F");
    GameObject* o = s->Create("View");
    o->transform().SetPosition({0.f, 5.f, 0.f});
    o->AddComponent<Camera>();
    auto* fog = o->AddComponent<UnderWaterFog>();
    fog->height = 0.f;
    // Starts disabled with the camera at 5, above the fog height of 0, so the first frames must
    // leave the scene's linear fog alone.
    fog->SetEnabled(false);
    o->AddComponent<FogControl>();
    engine.RunFrames(2);
    EXPECT_FALSE(fog->enabled());
    EXPECT_EQ(fog->fogColor.a, 0.f);
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);

    o->transform().SetPosition({0.f, -1.f, 0.f});
    engine.RunFrames(1);
    EXPECT_TRUE(fog->enabled());
    EXPECT_FLOAT_EQ(fog->fogColor.a, 1.f); // a full rate changes at once
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(RenderSettings::fogDensity, fog->heightDensity);

    // Back above the height: two frames are allowed for the fog to fade and the effect to switch
    // off. The red value of 0.8 shows that the scene's colour returns along with its mode.
    o->transform().SetPosition({0.f, 3.f, 0.f});
    engine.RunFrames(2);
    EXPECT_FALSE(fog->enabled());
    EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::fogColor.r, 0.8f);
    RenderSettings::Reset();
}

} // namespace
} // namespace qm::test
