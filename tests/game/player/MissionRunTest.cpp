// A whole mission scene in the engine loop, played by scripted virtual input and pointer
// drags on the HUD's touch area.
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UISystem.h>
#include <game/scenes/GamePlayScene.h>
#include <game/scenes/LevelRecord.h>

#include "RigFixture.h"

namespace qm::test {

class MissionRunTest : public RigFixture {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        ui = engine.FindSystem<UISystem>();
        LevelRecord L;
        L.Title = "T";
        L.Description = "D";
        L.playerPosition = {3.f, 0.f, -40.f};
        L.playerYaw = 30.f;
        AnimalRecord a;
        a.position = {0.f, 0.f, 0.f};
        a.start = {5.f, 0.f, 0.f};
        a.escape = {{0.f, 0.f, 20.f}};
        L.animals = {a};
        modes = {{L}};
        GamePlayScene::Parts parts;
        parts.hud = false;
        parts.extra = [this](Scene& s, GameController::Services& services) {
            // The HUD's touch area over the whole screen, and the recording HUD.
            GameObject* c = s.Create("HUDCanvas");
            Canvas::AddTo(*c);
            RectTransform* area = RectTransform::Create("TouchArea", c->GetComponent<RectTransform>());
            area->Place({0, 0}, {1280, 720}, {640, 360});
            area->gameObject().AddComponent<Image>()->SetAlpha(0.f);
            area->gameObject().AddComponent<UITouch>();
            services.gameUI = hud = s.Create("HUD")->AddComponent<ScopeHud>();
        };
        engine.scenes().Register("GamePlay", [this, parts](Scene& s) { GamePlayScene::Build(s, modes, parts); });
        engine.scenes().LoadScene("GamePlay");
        gc = GameController::Instance();
        pc = dynamic_cast<playercontroller*>(gc->playerController.get());
        ASSERT_NE(pc, nullptr);
        rig = &pc->gameObject();
        gun = rig->GetComponentInChildren<genericShooter>(true);
        resolver = SwapInFakeResolver(*gun);
        engine.RunFrames(1);
        // The intro waits for its play button; press it.
        if (!gc->IsGameStart()) gc->OnStartGame();
        engine.RunFrames(1);
        gun = rig->GetComponentInChildren<genericShooter>(true);
        sel = rig->GetComponent<weaponselector>();
        yaw = rig->GetComponent<playerrotate>();
        pitch = gun->recoilCamera->GetComponent<camerarotate>();
    }

    void Drag(glm::vec2 from, glm::vec2 to, int steps) {
        ui->PointerDown(-1, from);
        engine.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            ui->PointerMove(-1, from + (to - from) * (float(i) / float(steps)));
            engine.RunFrames(1);
        }
        ui->PointerUp(-1, to);
        engine.RunFrames(2);
    }
    float Near(const glm::vec3& p) const { return glm::distance(gun->transform().localPosition(), p); }

    UISystem* ui = nullptr;
    std::vector<std::vector<LevelRecord>> modes;
};

// No pixel of a drag is lost: not the ones before the drag threshold, not the lift's, and
// the scene under the finger moves as far as the finger from the hip.
TEST_F(MissionRunTest, EveryPixelOfADragTurnsTheViewOneToOne) {
    Run(1.5f);
    Camera* view = gc->mainCamera.get();
    ASSERT_NE(view, nullptr);
    const float perPixel = UITouch::DegreesPerPixel(65.f);
    // A point straight ahead, under the middle of the screen.
    const glm::vec3 ahead = view->transform().position() + view->transform().forward() * 40.f;
    const glm::vec2 mid(640.f, 360.f);
    ui->PointerDown(-1, mid);
    engine.RunFrames(1);
    for (const glm::vec2 at : {mid + glm::vec2(4, 0), mid + glm::vec2(8, 0), mid + glm::vec2(30, 0), mid + glm::vec2(60, 0)}) {
        ui->PointerMove(-1, at); // the first two stay under the drag threshold
        engine.RunFrames(1);
    }
    ui->PointerUp(-1, mid + glm::vec2(72, 0)); // lifted 12 px past the last move
    engine.RunFrames(1);
    EXPECT_NEAR(yaw->rotationX(), 72.f * perPixel, 1e-3f);
    EXPECT_FALSE(UITouch::isTouch);
    Run(1.f); // the rig settles on its new heading
    const glm::vec3 seen = view->WorldToScreenPoint(ahead);
    EXPECT_NEAR(mid.x - seen.x, 72.f, 72.f * 0.03f) << "the scene moves with the finger's distance";
    EXPECT_NEAR(seen.y, mid.y, 3.f);
}

TEST_F(MissionRunTest, ScriptedPlayAimsFiresReloadsAndSidesteps) {
    // The rig stands where the level puts it and the game starts.
    EXPECT_NEAR(glm::distance(rig->transform().position(), glm::vec3(3.f, 0.f, -40.f)), 0.f, 1e-3f);
    ASSERT_TRUE(gc->IsGameStart());
    Run(1.5f);
    ASSERT_TRUE(gun->gameObject().activeInHierarchy()) << "the selector raised the rifle";
    EXPECT_EQ(sel->shownAmmo(), gun->clipSize);
    EXPECT_LT(Near(gun->normalposition), 1e-3f);

    // Drag right and up: the rig turns right, the view looks up, by every pixel of the drag.
    const float perPixel = UITouch::DegreesPerPixel(65.f);
    const float pitch0 = pitch->rotationY;
    Drag({400, 300}, {450, 320}, 10);
    EXPECT_NEAR(yaw->rotationX(), 50.f * perPixel, 1e-3f);
    EXPECT_NEAR(pitch->rotationY - pitch0, 20.f * perPixel, 0.1f) << "the idle sway adds a little";
    Run(1.f);
    EXPECT_FALSE(UITouch::isTouch);

    // Aim: the rifle comes to the aim pose and the scope overlay comes up.
    In().Press("Aim");
    Run(1.f);
    EXPECT_LT(Near(gun->aimposition), 1e-3f);
    EXPECT_TRUE(gc->IsAim());
    ASSERT_FALSE(hud->calls.empty());
    EXPECT_TRUE(hud->calls.back().second);

    // Fire: one round leaves the clip, the display follows, the look-once starts.
    const int clip = gun->currentammo;
    Tap("Fire1");
    EXPECT_EQ(resolver->shots, 1);
    EXPECT_EQ(sel->shownAmmo(), clip - 1);
    EXPECT_EQ(engine.sequences().CountOf(pc), 1u);
    Run(2.f);
    In().Release("Aim");
    Run(1.f);
    EXPECT_LT(Near(gun->normalposition), 1e-3f);
    EXPECT_FALSE(gc->IsAim());

    // Reload: the clip is topped up and the display follows.
    const int reserve = gun->ammo;
    Tap("Reload");
    In().Release("Reload");
    Run(3.f);
    EXPECT_EQ(gun->currentammo, gun->clipSize);
    EXPECT_EQ(gun->ammo, reserve - 1);
    EXPECT_EQ(sel->shownAmmo(), gun->clipSize);

    // Sidestep right: the rifle lowers while the rig moves, and cannot fire.
    const glm::vec3 before = rig->transform().position();
    In().Press("Right");
    Run(0.5f);
    EXPECT_TRUE(pc->running);
    EXPECT_LT(Near(gun->runposition), Near(gun->normalposition));
    Tap("Fire1");
    EXPECT_EQ(resolver->shots, 1);
    In().Release("Fire1");
    In().Release("Right");
    Run(1.5f);
    EXPECT_FALSE(pc->running);
    EXPECT_GT(glm::distance(rig->transform().position(), before), 1.f);
    EXPECT_LT(Near(gun->normalposition), 1e-3f);
}

} // namespace qm::test
