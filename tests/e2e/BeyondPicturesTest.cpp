// Pictures for looking at, in a real window: the settings screen with the controller's focus
// frame on it, the thermal view with its markers in each palette, the left-handed HUD, the
// pause panel with the focus and the result screen's replay offer, at 1280x720, 960x720 and
// 2400x1080. Runs only when QM_BEYOND_SHOTS names a folder and a display is there
// (scripts/with-display).

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/Button.h>
#include <engine/ui/InputFeed.h>
#include <engine/ui/UIFocus.h>
#include <game/menus/UIScreenHandler.h>
#include <game/mission/MissionReplay.h>

#include "PlayFixture.h"

namespace qm::test {
namespace {

class BeyondPictures : public GameWorld, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void Shots(int width, int height, const std::string& dir) {
        WindowDesc d;
        d.width = width;
        d.height = height;
        d.vsync = false;
        auto window = Window::Open(d);
        if (!window) return;
        auto renderer = std::make_unique<Renderer>(std::make_unique<gl::GLRenderDevice>(*window));
        engine.AddSystem(renderer.get());
        // The GL objects go before the window's context, and the renderer leaves the engine
        // on every way out.
        struct Leave {
            Engine& engine;
            Renderer* renderer;
            ~Leave() {
                engine.scenes().Shutdown();
                engine.RemoveSystem(renderer);
            }
        } leave{engine, renderer.get()};
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
        };
        auto shot = [&](const std::string& name, int frames) {
            run(frames);
            EXPECT_TRUE(renderer->SaveScreenshot(dir + "/" + name + "_" + size + ".png"));
        };
        auto tap = [&](const char* button) {
            Input::Get().Press(button);
            run(1);
            Input::Get().Release(button);
            run(1);
        };
        UIFocus* focus = UIFocus::Instance();
        ASSERT_NE(focus, nullptr);

        // The settings, walked down to the view colours by the d-pad.
        ASSERT_TRUE(GameScenes::OpenMenu(engine.scenes()));
        for (int i = 0; i < 900 && !UIScreenHandler::TakesInput(); ++i) run(1);
        ASSERT_TRUE(UIScreenHandler::TakesInput());
        UIScreenHandler* hub = UIScreenHandler::Instance();
        run(120);
        hub->OnSettingsButton();
        run(40);
        for (int i = 0; i < 8; ++i) {
            const Button* b = focus->focused();
            if (b && b->transform().parent() && b->transform().parent()->gameObject().name() == "Palette") break;
            tap(i == 0 ? "NavUp" : "NavDown");
        }
        shot("settings_focus", 20);
        hub->OnPaletteButton(true);
        hub->OnPaletteButton(true); // the longest name, blue-yellow
        hub->OnHandButton(true);
        shot("settings_changed", 10);
        controller->SetViewPalette(Controller::kPaletteDefault);
        controller->SetLeftHandedHud(false);

        // The thermal view on a head-shot level, scoped in close on a deer, in each palette.
        controller->SetZoomlvl(5);
        for (int p = 0; p < Controller::kPaletteCount; ++p) {
            controller->SetViewPalette(p);
            if (!Hunt(0, 9, true, run)) return;
            for (int i = 0; i < 4; ++i) tap("ZoomIn");
            shot("thermal_palette" + std::to_string(p), 90);
        }
        controller->SetViewPalette(Controller::kPaletteDefault);

        // The left-handed HUD from the hip, then paused with the focus on resume.
        controller->SetLeftHandedHud(true);
        if (!Hunt(0, 0, false, run)) return;
        shot("hud_lefthand", 30);
        tap("Pause");
        tap("NavDown");
        shot("pause_focus", 30);
        tap("Cancel");
        controller->SetLeftHandedHud(false);

        // The result screen of a won mission, with its offer to keep the replay.
        if (GameController* gc = GameController::Instance()) {
            gc->enemiesKilled = 1;
            gc->OnGameEnd(0, true);
            shot("result_replay", 240);
        }
    }

    /// Starts a mission, plays it and turns the view onto its first target's head; aim raises
    /// the scope.
    template <typename Run> bool Hunt(int mode, int level, bool aim, Run& run) {
        Input::Get().Reset();
        Ref<GameController> previous(GameObject::FindObjectOfType<GameController>());
        EXPECT_TRUE(GameScenes::StartMission(engine.scenes(), mode, level));
        GameController* gc = nullptr;
        for (int i = 0; i < 900; ++i) {
            run(1);
            gc = GameObject::FindObjectOfType<GameController>();
            if (!previous.get() && gc && gc->startCamera && gc->currentLevel) break;
            gc = nullptr;
        }
        EXPECT_NE(gc, nullptr);
        if (!gc) return false;
        run(30);
        dynamic_cast<StartCamera*>(gc->startCamera.get())->OnPlay();
        for (int i = 0; i < 300 && !gc->IsGameStart(); ++i) run(1);
        run(60);
        auto* rig = dynamic_cast<playercontroller*>(gc->playerController.get());
        auto* gun = rig ? rig->GetComponentInChildren<genericShooter>(false) : nullptr;
        EXPECT_TRUE(rig && gun && !gc->enemyObjs.empty());
        if (!rig || !gun || gc->enemyObjs.empty()) return false;
        auto headOf = [](AI& a) {
            glm::vec3 p = a.transform().position() + glm::vec3(0.f, 1.f, 0.f);
            for (BodyComponent* z : a.GetComponentsInChildren<BodyComponent>(true)) {
                if (z->currentPart == BodyPart::Head) p = z->transform().position();
            }
            return p;
        };
        // The first target in plain sight (a rock may hide one), else the first.
        AI* deer = gc->enemyObjs.front()->GetComponentInChildren<AI>(true);
        for (const auto& enemy : gc->enemyObjs) {
            AI* a = enemy ? enemy->GetComponentInChildren<AI>(true) : nullptr;
            if (!a) continue;
            const glm::vec3 from = gun->rayfirer->transform().position(), to = headOf(*a);
            RaycastHit hit;
            if (Physics::Raycast(from, glm::normalize(to - from), hit, glm::length(to - from) + 1.f) && hit.transform &&
                hit.transform->IsChildOf(&enemy->transform())) {
                deer = a;
                break;
            }
        }
        for (int i = 0; i < 6 && deer; ++i) {
            const glm::vec3 p = headOf(*deer);
            Transform& muzzle = gun->rayfirer->transform();
            const glm::vec3 f = muzzle.forward(), dir = glm::normalize(p - muzzle.position());
            const glm::vec3 f3 = glm::normalize(glm::vec3(f.x, 0, f.z)), d3 = glm::normalize(glm::vec3(dir.x, 0, dir.z));
            const float yaw = std::atan2(glm::cross(f3, d3).y, glm::dot(f3, d3));
            rig->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * rig->transform().rotation());
            Transform& pivot = gun->recoilCamera->transform();
            const glm::vec3 f2 = muzzle.forward();
            const float pitch = std::asin(std::clamp(dir.y, -1.f, 1.f)) - std::asin(std::clamp(f2.y, -1.f, 1.f));
            pivot.SetRotation(glm::angleAxis(pitch, glm::normalize(glm::cross(f2, glm::vec3(0, 1, 0)))) * pivot.rotation());
            if (auto* y = rig->GetComponent<playerrotate>()) y->UpdateOrignalRotation();
            if (auto* c = pivot.gameObject().GetComponent<camerarotate>()) c->SetOrignalRotation(0);
            run(1);
        }
        if (aim) {
            Input::Get().Press("Aim");
            run(30);
            gc->SetThermal(true); // the heat view with its weak-spot marker
        }
        return true;
    }
};

TEST_P(BeyondPictures, FocusPalettesAndTheLeftHandedHud) {
    const char* folder = std::getenv("QM_BEYOND_SHOTS");
    if (!folder) GTEST_SKIP() << "QM_BEYOND_SHOTS not set";
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    auto* feed = engine.Own<InputFeed>();
    engine.Own<MissionReplay>(*feed, std::string(folder) + "/replays");
    const std::string profile = QM_BINARY_DIR "/test-profiles/pictures";
    MakePlatform(profile);
    GameBoot boot(engine, {profile, QM_SOURCE_DIR "/content", QM_GENERATED_CONTENT_DIR "/sounds"});
    ASSERT_TRUE(boot.ok());
    controller = Controller::Instance();
    Shots(GetParam().first, GetParam().second, folder);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BeyondPictures, ::testing::Values(std::pair{1280, 720}, std::pair{960, 720}, std::pair{2400, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });

} // namespace
} // namespace qm::test
