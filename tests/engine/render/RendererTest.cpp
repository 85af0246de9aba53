// The frame pass without pixels: what each camera drew, in which order.
#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <algorithm>

#include <engine/render/AdaptiveRenderScale.h>
#include <engine/render/Camera.h>
#include <engine/render/GUI.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/Light.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/NullRenderDevice.h>
#include <engine/render/ParticleSystem.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/Renderer.h>

namespace qm {
namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = engine.Own<Renderer>(std::make_unique<NullRenderDevice>(640, 360));
        renderer->SetDetailedStats(true); // the names drawn and the shadow pass, read below
        engine.scenes().Register("Test", [](Scene&) {});
        scene = engine.scenes().LoadScene("Test");
    }
    GameObject* Box(const std::string& name, glm::vec3 pos, int layer = 0) {
        auto* o = scene->Create(name);
        o->transform().SetPosition(pos);
        o->SetLayer(layer);
        o->AddComponent<MeshRenderer>(MeshBuilder::Box(), Material::Create());
        return o;
    }
    Camera* Cam(const std::string& name, float depth, std::uint32_t mask = 0xFFFFFFFFu) {
        auto* o = scene->Create(name);
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        c->cullingMask = mask;
        return c;
    }

    Engine engine;
    Renderer* renderer = nullptr;
    Scene* scene = nullptr;
};

TEST_F(RendererTest, CamerasDrawInDepthOrderWhateverTheirCreationOrder) {
    Cam("Top", 5);
    Cam("Bottom", -1);
    Cam("Middle", 2);
    engine.RunFrames(1);
    const auto& cams = renderer->stats().cameras;
    ASSERT_EQ(cams.size(), 3u);
    EXPECT_EQ(cams[0].camera, "Bottom");
    EXPECT_EQ(cams[1].camera, "Middle");
    EXPECT_EQ(cams[2].camera, "Top");
}

TEST_F(RendererTest, CullingMaskSkipsExcludedLayersAndDisabledCamerasDrawNothing) {
    Box("World", {0, 0, 5}, 0);
    Box("Weapon", {0, 0, 5}, 8);
    Cam("WorldCam", 0, ~(1u << 8));
    Cam("WeaponCam", 1, 1u << 8);
    Camera* off = Cam("Off", 2);
    off->SetEnabled(false);
    engine.RunFrames(1);
    const auto& s = renderer->stats();
    ASSERT_EQ(s.cameras.size(), 2u);
    EXPECT_EQ(s.Find("WorldCam")->objects, std::vector<std::string>{"World"});
    EXPECT_EQ(s.Find("WeaponCam")->objects, std::vector<std::string>{"Weapon"});
    EXPECT_EQ(s.Find("Off"), nullptr);
}

TEST_F(RendererTest, EachMaterialIsOneDrawAndObjectsOutOfViewAreCulled) {
    auto* o = Box("Outlined", {0, 0, 5});
    auto* r = o->GetComponent<MeshRenderer>();
    auto outline = Material::Create("Outline");
    outline->SetFloat("_OutlineWidth", 0.05f);
    r->AddMaterial(outline);
    r->AddMaterial(nullptr); // skipped
    Box("Behind", {0, 0, -5});
    Box("Hidden", {0, 0, 5})->SetActive(false);
    Cam("Main", 0);
    engine.RunFrames(1);
    const CameraPass* p = renderer->stats().Find("Main");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objects, std::vector<std::string>{"Outlined"});
    EXPECT_EQ(p->drawCalls, 2);
    EXPECT_EQ(p->culled, 1);
    EXPECT_EQ(p->triangles, 24u);
}

TEST_F(RendererTest, ShadowCastersAreTheOptedInRenderersNearTheMainCameraAtShadowQualities) {
    auto* sunObj = scene->Create("Sun");
    sunObj->transform().SetEulerAngles({60, 20, 0});
    Light* sun = sunObj->AddComponent<Light>();
    auto* nearBox = Box("Near", {0, 0, 10})->GetComponent<MeshRenderer>();
    auto* alsoNear = Box("Near too", {2, 0, 12})->GetComponent<MeshRenderer>();
    alsoNear->SetMesh(nearBox->mesh());
    alsoNear->SetMaterial(nearBox->material());
    Box("Opted out", {-2, 0, 10})->GetComponent<MeshRenderer>()->castShadows = false;
    Box("Weapon", {0, 0, 3}, 8);           // on a layer the main camera does not draw
    Box("Beyond the distance", {0, 0, 400});
    Cam("Weapon camera", 5, 1u << 8);       // drawn later, and not the one shadows follow
    Cam("Main", 0, ~(1u << 8))->gameObject().SetTag("MainCamera");
    struct Case {
        int quality;
        LightShadows kind;
        int casters;
    };
    const Case cases[] = {{0, LightShadows::Soft, 2}, {1, LightShadows::Hard, 2}, {2, LightShadows::Soft, 0}, {0, LightShadows::None, 0}};
    for (const Case& c : cases) {
        QualitySettings::SetQualityLevel(c.quality);
        sun->shadows = c.kind;
        engine.RunFrames(1);
        EXPECT_EQ(renderer->stats().shadowCasters, c.casters) << "quality " << c.quality << " kind " << int(c.kind);
    }
    QualitySettings::SetQualityLevel(0);
    sun->shadows = LightShadows::Soft;
    engine.RunFrames(1);
    EXPECT_EQ(renderer->stats().shadowBatches, 1) << "equal mesh and material cast in one call";
}

// A low sun from the left: only casters whose shadows can fall into the view are drawn.
TEST_F(RendererTest, ShadowCastersOutsideTheViewCastOnlyWhenTheirShadowsReachIt) {
    auto* sunObj = scene->Create("Sun");
    sunObj->transform().SetEulerAngles({10, 90, 0}); // travelling toward +X, a little down
    sunObj->AddComponent<Light>()->shadows = LightShadows::Soft;
    Cam("Main", 0)->gameObject().SetTag("MainCamera");
    Box("In view", {0, 0, 10});
    Box("Left of the view, its shadow thrown into it", {-30, 0, 10});
    Box("Right of the view, its shadow thrown away", {30, 0, 10});
    Box("Behind the camera", {0, 0, -20});
    engine.RunFrames(1);
    EXPECT_EQ(renderer->stats().shadowCasters, 2);
    EXPECT_EQ(renderer->stats().cameras[0].culled, 3); // the view itself sees one of them
}

TEST_F(RendererTest, ViewportRectAndQualityScaleApply) {
    auto* c = Cam("Half", 0);
    c->rect = {0.5f, 0, 0.5f, 1};
    engine.RunFrames(1);
    EXPECT_EQ(renderer->stats().cameras[0].viewport, Rect(320, 0, 320, 360));
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_LT(QualitySettings::resolutionScale(), 1.f);
    EXPECT_FALSE(QualitySettings::shadows());
    QualitySettings::SetQualityLevel(0);
}

// Frame times feed the adaptive scale: a table of runs and where each must end.
TEST(AdaptiveRenderScaleTest, FallsOnLongFramesNeverBelowHalfAndRecoversWithRoom) {
    struct Run {
        float frameMs;
        int frames;
        float lowest, highest; // of the scale at the end of the run
    };
    const Run runs[] = {
        {10.f, 120, 1.f, 1.f},   // room at full resolution: nothing to do
        {500.f, 30, 1.f, 1.f},   // a load's hitches are not a trend
        {30.f, 20, 0.85f, 0.95f}, // long frames: one step down once the trend shows
        {30.f, 600, 0.5f, 0.5f}, // and on down to half, never below
        {17.f, 200, 0.5f, 0.5f}, // on budget: not yet worth a try
        {8.f, 600, 1.f, 1.f},    // room: back up to full resolution
    };
    AdaptiveRenderScale a;
    for (const Run& r : runs) {
        float s = 0.f, lowest = 1.f;
        for (int i = 0; i < r.frames; ++i) {
            s = a.Update(r.frameMs / 1000.f);
            lowest = std::min(lowest, s);
        }
        EXPECT_GE(lowest, AdaptiveRenderScale::kMinScale);
        EXPECT_GE(s, r.lowest - 1e-4f) << r.frameMs << " ms";
        EXPECT_LE(s, r.highest + 1e-4f) << r.frameMs << " ms";
    }
}

// Behind a vsync a frame never looks shorter than the budget: a step up is tried after a long
// run on budget, and a try that runs long waits twice as long before the next.
TEST(AdaptiveRenderScaleTest, OnAVsyncStepsUpAreTriedAndBackedOff) {
    AdaptiveRenderScale a;
    for (int i = 0; i < 600; ++i) a.Update(0.030f);
    ASSERT_FLOAT_EQ(a.scale(), 0.5f);
    auto firstRise = [&](float ms, int limit) {
        for (int i = 1; i <= limit; ++i) {
            const float before = a.scale();
            if (a.Update(ms / 1000.f) > before) return i;
        }
        return -1;
    };
    const int first = firstRise(1000.f / 60.f, 2000);
    ASSERT_GT(first, 0);
    EXPECT_FLOAT_EQ(a.scale(), 0.6f);
    for (int i = 0; i < 60; ++i) a.Update(0.030f); // the higher scale runs long: back down
    EXPECT_FLOAT_EQ(a.scale(), 0.5f);
    const int second = firstRise(1000.f / 60.f, 4000);
    EXPECT_GE(second, 2 * first - 30);
}

TEST_F(RendererTest, AdaptiveScaleLowersTheSceneButLeavesTheQualityLevelAlone) {
    Cam("Main", 0);
    renderer->SetAdaptiveScale(true);
    for (int i = 0; i < 300; ++i) engine.Frame(0.05);
    EXPECT_FLOAT_EQ(renderer->stats().resolutionScale, AdaptiveRenderScale::kMinScale);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    for (int i = 0; i < 600; ++i) engine.Frame(0.005);
    EXPECT_FLOAT_EQ(renderer->stats().resolutionScale, 1.f);
    // The quality's own scale stays the ceiling; off, the quality's scale is back.
    QualitySettings::SetQualityLevel(2);
    engine.Frame(0.005);
    EXPECT_FLOAT_EQ(renderer->stats().resolutionScale, QualitySettings::resolutionScale());
    for (int i = 0; i < 300; ++i) engine.Frame(0.05);
    renderer->SetAdaptiveScale(false);
    engine.Frame(0.05);
    EXPECT_FLOAT_EQ(renderer->stats().resolutionScale, QualitySettings::resolutionScale());
    QualitySettings::SetQualityLevel(0);
    EXPECT_FALSE(renderer->softwareRenderer()); // the null backend
}

class GuiDrawer : public Component {
public:
    void OnGUI() override { GUI::DrawTexture({10, 10, 50, 20}, nullptr, Color::red()); }
};

TEST_F(RendererTest, OnGUIDrawsEveryFrameAndOutsideThePassIsIgnored) {
    scene->Create("Gui")->AddComponent<GuiDrawer>();
    GUI::DrawTexture({0, 0, 10, 10}, nullptr); // no pass open: ignored
    engine.RunFrames(1);
    EXPECT_EQ(renderer->stats().guiDraws, 1);
    EXPECT_EQ(renderer->stats().spriteCommands, 1);
}

TEST(ParticleSystemTest, BurstLivesItsLifetimeThenStopsPlaying) {
    Engine engine;
    engine.scenes().Register("P", [](Scene&) {});
    Scene* s = engine.scenes().LoadScene("P");
    auto* ps = s->Create("Sparks")->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->burstCount = 30;
    ps->startLifetime = 0.5f;
    ps->gravityModifier = 1;
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    ps->Stop();
    EXPECT_EQ(ps->particleCount(), 30);
    EXPECT_TRUE(ps->isPlaying()); // still alive
    engine.RunFrames(10);
    EXPECT_EQ(ps->mesh().triangleCount(), 60u);
    engine.RunFrames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

} // namespace
} // namespace qm
