// Pictures of one decisive shot per shot style in a real window, for looking at: the intro,
// the player's view, the release, the flight, the impact and the slow motion. Runs only when
// QM_CAMERA_SHOTS names a folder (under scripts/with-display); otherwise it is skipped.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Scene.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/MeshBuilder.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/UISystem.h>
#include <engine/physics/BoxCollider.h>
#include <game/animals/AI.h>
#include <game/animals/BodyComponent.h>
#include <game/cameras/ActionCamera.h>
#include <game/cameras/BulletTravel.h>
#include <game/cameras/StartCamera.h>
#include <game/sfx/ScreenFader.h>
#include <game/mission/GameController.h>
#include <game/mission/LevelManager.h>
#include <game/scenes/GamePlayCameras.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

// Tips the boxy deer over on its side over 0.8 s of game time once it is dead (slowly, in the
// slow motion).
struct Faller : Component {
    // The stage builder sets both references after AddComponent, so Update tests them before use.
    Ref<AI> ai;
    Ref<GameObject> model;
    float fallen = 0;
    void Update() override {
        // Nothing moves while the animal lives, and once fallen reaches 1 the pose is final and
        // Update returns early.
        if (!ai || ai->IsAlive || fallen >= 1.f || !model) return;
        // At normal speed a 1/30 s frame adds about 0.042, so the fall takes 24 frames; a lower
        // time scale adds less per frame. The clamp keeps the last step from tipping past 85
        // degrees.
        fallen = std::min(1.f, fallen + Time::deltaTime() / 0.8f);
        // Squaring makes the fall gather speed: half way through, the tilt is only 85 * 0.25 =
        // 21.25 degrees.
        model->transform().SetLocalEulerAngles({0.f, 0.f, 85.f * fallen * fallen});
    }
};

// The size goes into the mesh and not into the transform's scale, so children of a box would not
// be stretched. The position is local to the parent.
GameObject* Box(Scene& s, const std::string& name, Transform* parent, glm::vec3 pos, glm::vec3 size, Color c) {
    GameObject* o = s.Create(name, parent);
    o->transform().SetLocalPosition(pos);
    o->AddComponent<MeshRenderer>(MeshBuilder::Box(size), Material::Create("Standard", c));
    return o;
}

TEST_F(GameWorld, ShotSequenceOneDecisiveShotPerStyle) {
    const char* dir = std::getenv("QM_CAMERA_SHOTS");
    if (!dir) GTEST_SKIP() << "set QM_CAMERA_SHOTS to a folder to take the pictures";
    WindowDesc d;
    d.width = 960;
    d.height = 540;
    d.hidden = true;
    d.vsync = false;
    auto window = Window::Open(d);
    // A machine without a display skips the test instead of failing it.
    if (!window) GTEST_SKIP() << "no display";
    auto device = std::make_unique<gl::GLRenderDevice>(*window);
    // Checked here because the next step moves the device into the renderer and leaves this
    // pointer empty.
    ASSERT_TRUE(device->ok());
    auto renderer = std::make_unique<Renderer>(std::move(device));

    // Each style gets a new Engine and stage, while the window and renderer are shared by all
    // three passes.
    for (int style = 0; style < 3; ++style) {
        Engine stage;
        // The engine gets a plain pointer here, since the unique_ptr outside the loop keeps
        // ownership.
        stage.AddSystem(renderer.get());
        stage.Own<UISystem>();
        // These settings are static and outlive the Engine, so each pass starts from the defaults
        // before it sets its fog.
        RenderSettings::Reset();
        RenderSettings::fog = true;
        RenderSettings::fogColor = Color(0.72f, 0.8f, 0.86f);
        RenderSettings::fogStartDistance = 30.f;
        RenderSettings::fogEndDistance = 160.f;
        BodyComponent* zone = nullptr;
        AI* ai = nullptr;
        GameObject* deer = nullptr;
        Camera* view = nullptr;
        // The builder captures by reference and fills the four pointers above; everything after
        // LoadScene depends on them.
        stage.scenes().Register("Stage", [&](Scene& s) {
            GameObject* sun = s.Create("Sun");
            sun->AddComponent<Light>();
            sun->transform().SetEulerAngles({50.f, -30.f, 0.f});
            // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0, where the
            // deer stands.
            Box(s, "Ground", nullptr, {0.f, -0.05f, 40.f}, {200.f, 0.1f, 200.f}, Color(0.33f, 0.45f, 0.22f));
            for (int i = 0; i < 24; ++i) {
                // Trees alternate left and right, 4 to 10.8 from the middle, which leaves the line
                // of fire open. For i = 3, x is 4 + 1.7 * 3 = 9.1 and z is 15.3.
                const float x = (i % 2 ? 1.f : -1.f) * (4.f + 1.7f * static_cast<float>(i % 5));
                const float z = 6.f + 3.1f * static_cast<float>(i);
                Box(s, "Trunk", nullptr, {x, 2.f, z}, {0.35f, 4.f, 0.35f}, Color(0.36f, 0.25f, 0.16f));
                Box(s, "Crown", nullptr, {x, 4.6f, z}, {2.2f, 2.4f, 2.2f}, Color(0.16f, 0.34f, 0.14f));
            }
            deer = s.Create("Deer");
            deer->transform().SetPosition({0.f, 0.f, 38.f});
            // The quarter turn lays the body's long z axis across the view, so the deer stands
            // broadside to the player.
            deer->transform().SetEulerAngles({0.f, 90.f, 0.f});
            const Color fur(0.55f, 0.36f, 0.2f);
            // The visible parts hang under a child object, so Faller can tip them over without
            // turning the deer's own transform.
            GameObject* model = s.Create("Model", &deer->transform());
            Transform& m = model->transform();
            GameObject* body = Box(s, "Body", &m, {0.f, 1.1f, 0.f}, {0.5f, 0.9f, 1.4f}, fur);
            Box(s, "Neck", &m, {0.f, 1.6f, 0.6f}, {0.22f, 0.6f, 0.22f}, fur);
            Box(s, "Head", &m, {0.f, 1.95f, 0.78f}, {0.26f, 0.28f, 0.45f}, fur);
            for (float lx : {-0.17f, 0.17f})
                for (float lz : {-0.55f, 0.55f}) Box(s, "Leg", &m, {lx, 0.35f, lz}, {0.12f, 0.7f, 0.12f}, fur);
            // Same size as the body mesh, so the surface that can be hit matches the one in the
            // pictures.
            body->AddComponent<BoxCollider>(glm::vec3(0.5f, 0.9f, 1.4f));
            zone = body->AddComponent<BodyComponent>();
            ai = deer->AddComponent<AI>();
            // The loop index becomes the animal's ActionID, which is the one thing in the stage
            // that differs between passes.
            ai->ActionID = style;
            ai->Model = Ref<GameObject>(model);
            auto* faller = deer->AddComponent<Faller>();
            faller->ai = ai;
            faller->model = Ref<GameObject>(model);

            GameObject* eye = s.Create("PlayerView");
            eye->transform().SetPosition({0.4f, 1.7f, 0.f});
            eye->transform().LookAt({0.f, 1.2f, 38.f});
            view = eye->AddComponent<Camera>();
            view->SetFieldOfView(30.f);
            view->SetEnabled(false); // on once play is pressed
            GameObject* muzzle = s.Create("Muzzle", &eye->transform());
            muzzle->transform().SetLocalPosition({0.12f, -0.1f, 0.6f});

            auto* gc = s.Create("GameController")->AddComponent<GameController>();
            auto* level = s.Create("Level")->AddComponent<LevelManager>();
            level->Title = "FIRST BLOOD";
            level->Description = "A young stag grazes at the forest edge. Take it down with one clean shot.";
            level->CashReward = 250;
            level->LevelXp = 60;
            gc->currentLevel = level;
            const GamePlayCameras::Parts cams = GamePlayCameras::Build(s);
            gc->startCamera = cams.intro;
            gc->actionCamera = cams.actionCamera;
        });
        stage.scenes().LoadScene("Stage");
        ScreenFader::Create();
        GameController* gc = GameController::Instance();
        // With a single enemy the one kill is enough to end the level, which the check at the end
        // relies on.
        gc->enemies = 1;
        ActionCamera* action = ActionCamera::Instance();
        ASSERT_NE(action, nullptr);
        action->BulletStartPoint = Ref<GameObject>(GameObject::Find("Muzzle"));
        action->MainCamera = view;
        stage.RunFrames(1);
        auto* start = GameObject::FindObjectOfType<StartCamera>();
        ASSERT_NE(start, nullptr);
        start->Set(deer);

        const std::string prefix = std::string(dir) + "/style" + std::to_string(style) + "_";
        // A failed save is reported with its name, but the remaining pictures are still taken.
        auto shot = [&](const std::string& name) { EXPECT_TRUE(renderer->SaveScreenshot(prefix + name + ".png")) << name; };
        auto run = [&](float seconds) {
            // Steps are fixed at 1/30 s whatever the real clock does, so 0.5 s is about 15 frames.
            // The seconds are counted before any time scale, so slow motion does not lengthen a
            // run.
            for (float t = 0.f; t < seconds; t += 1.f / 30) stage.Frame(1.0 / 30);
        };
        // The intro and the plain view are pictured in the first pass only; the other styles begin
        // with the release.
        if (style == 0) {
            run(4.f);
            shot("0_intro");
        }
        start->OnPlay();
        run(0.5f);
        view->SetEnabled(true);
        run(1.f);
        if (style == 0) shot("1_view");

        // The body centre is at (0, 1.1, 38), so the aim is (0.1, 1.25, 37.75). After the quarter
        // turn the body is 0.5 deep along z, which puts -0.25 exactly on its near face.
        const glm::vec3 aim = zone->transform().position() + glm::vec3(0.1f, 0.15f, -0.25f); // on the flank facing the player
        Shot decisive;
        decisive.damage = 100.f;
        decisive.point = aim;
        action->Arm(*zone, decisive);
        run(0.2f);
        shot("2_release");
        run(1.6f);
        shot("3_flight");
        // The flight time depends on the style, so this waits for the death itself, for at most
        // 600 frames or 20 s.
        for (int i = 0; i < 600 && ai->IsAlive; ++i) stage.Frame(1.0 / 30);
        ASSERT_FALSE(ai->IsAlive);
        // One more frame is drawn after the death is seen, and that is the impact picture.
        stage.Frame(1.0 / 30);
        shot("4_impact");
        run(0.3f);
        shot("5_slowmotion");
        run(1.2f);
        shot("6_after");
        run(3.f);
        shot("7_end");
        EXPECT_TRUE(gc->IsGameEnd());
        // The time scale is static too: if the slow motion had not ended, it would carry over into
        // the next pass.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
        // The renderer outlives this stage, so it is taken out before the Engine is destroyed at
        // the end of the pass.
        stage.RemoveSystem(renderer.get());
    }
    // The device inside the renderer was built on the window, so it has to go first.
    renderer.reset();
    window.reset();
}

} // namespace
} // namespace qm::test
