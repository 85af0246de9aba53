#pragma once
// The whole game in-process: the real boot, content, physics and navigation, headless, on a
// manual clock, played through virtual input. Helpers start a mission, press the intro's
// play, turn the rig onto an animal's hit zone and fire.

#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/physics/Collider.h>
#include <engine/physics/Physics.h>
#include <engine/render/Camera.h>
#include <game/animals/AI.h>
#include <game/animals/BodyComponent.h>
#include <game/cameras/ActionCamera.h>
#include <game/cameras/StartCamera.h>
#include <game/data/Controller.h>
#include <game/mission/GameController.h>
#include <game/data/GameLayers.h>
#include <game/mission/GameplayUI.h>
#include <game/player/ShotResolver.h>
#include <game/rewards/MissionEnd.h>
#include <game/player/camerarotate.h>
#include <game/player/genericShooter.h>
#include <game/player/playercontroller.h>
#include <game/player/playerrotate.h>
#include <game/scenes/GameBoot.h>
#include <game/scenes/GameScenes.h>

#include "game/GameWorld.h"

namespace qm::test {

class PlayFixture : public GameWorld {
protected:
    /// The fixed frame step, seconds (a long walk may take coarser frames).
    double step = 1.0 / 30.0;

    /// draw: add the null renderer (the frame's culling and sorting); a walk that only
    /// plays can leave it out and run several times faster.
    explicit PlayFixture(bool draw = true) {
        if (draw) GameBoot::AddHeadlessDevices(engine, 1280, 720);
        else engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
        const std::string profile = ProfileFolder();
        MakePlatform(profile);
        boot = std::make_unique<GameBoot>(engine, GameBoot::Folders{profile, QM_SOURCE_DIR "/content", QM_GENERATED_CONTENT_DIR "/sounds"});
    }
    ~PlayFixture() override {
        engine.scenes().Shutdown();
        boot.reset();
    }

    /// A profile folder of this test's own: shards run side by side in separate processes.
    static std::string ProfileFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "e2e";
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '.') ch = '_';
        }
        return QM_BINARY_DIR "/test-profiles/e2e/" + name;
    }

    /// Game seconds of frames at the fixed step.
    void Run(double seconds) {
        const int n = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < n; ++i) Step();
    }
    void Step() {
        engine.Frame(step);
        if (ActionCamera::Playing()) bulletCameraSeen = true;
        minTimeScale = std::min(minTimeScale, Time::timeScale());
    }
    /// Runs until done() or seconds pass; returns done().
    template <typename F> bool RunUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / step) && !done(); ++i) Step();
        return done();
    }

    /// The live mission controller, never a made one.
    static GameController* Gc() { return GameObject::FindObjectOfType<GameController>(); }

    /// Loads mode:level the way the game does and waits for the intro.
    void Start(int mode, int level) {
        bulletCameraSeen = false;
        minTimeScale = 1.f;
        ASSERT_TRUE(boot->ok());
        Ref<GameController> previous(Gc());
        ASSERT_TRUE(GameScenes::StartMission(engine.scenes(), mode, level));
        // The last mission's controller lives on until its scene is unloaded.
        const std::string name = "Level_" + std::to_string(Controller::Instance()->SelectedLevel() + 1);
        ASSERT_TRUE(RunUntil([&] {
            GameController* g = Gc();
            return !previous.get() && g && g->currentLevel && g->startCamera && g->currentLevel->gameObject().name() == name;
        }, 10.0)) << "mission " << mode << ":" << level << " did not load";
        Run(0.2);
        gc = Gc();
    }
    /// Presses the intro's play and runs to the first frame of the game phase.
    void PressPlay() {
        auto* intro = dynamic_cast<StartCamera*>(gc->startCamera.get());
        ASSERT_NE(intro, nullptr);
        intro->OnPlay();
        ASSERT_TRUE(RunUntil([this] { return gc->IsGameStart(); }, 5.0));
    }
    /// Presses the intro's play and waits for the game phase and the raised rifle.
    void Play() {
        PressPlay();
        if (HasFatalFailure()) return;
        Run(1.5);
        rig = dynamic_cast<playercontroller*>(gc->playerController.get());
        ASSERT_NE(rig, nullptr);
        gun = rig->GetComponentInChildren<genericShooter>(false);
        ASSERT_NE(gun, nullptr);
        // A scripted hunter with a steady hand: no spread, so a shot goes where it is aimed.
        gun->spreadAim = gun->spreadNormal = 0.f;
    }

    /// The required targets placed.
    std::vector<AI*> Targets() const {
        std::vector<AI*> out;
        for (const auto& o : gc->enemyObjs) {
            if (GameObject* g = o.get()) {
                if (AI* ai = g->GetComponentInChildren<AI>(true)) out.push_back(ai);
            }
        }
        return out;
    }
    /// Every animal of the level.
    std::vector<AI*> Animals() const { return gc->currentLevel->GetComponentsInChildren<AI>(true); }

    static BodyComponent* Zone(AI& animal, BodyPart part) {
        for (BodyComponent* z : animal.GetComponentsInChildren<BodyComponent>(true)) {
            if (z->currentPart == part) return z;
        }
        return nullptr;
    }
    /// The centre of a zone's collider.
    static glm::vec3 Centre(const BodyComponent& zone) {
        if (auto* c = zone.GetComponent<Collider>()) return zone.transform().TransformPoint(c->center());
        return zone.transform().position();
    }

    Transform& Muzzle() { return gun->rayfirer->transform(); }
    Transform& Pivot() { return gun->recoilCamera->transform(); }

    /// Turns the rig (yaw) and the pitch pivot so the shot ray points at p; the look
    /// components take the new pose as their rest pose.
    void AimAt(const glm::vec3& p) {
        AimAt([p] { return p; });
    }
    /// As AimAt, following a moving point.
    template <typename F> void AimAt(F point) {
        glm::vec3 last = point();
        for (int i = 0; i < 6; ++i) {
            const glm::vec3 now = point();
            const glm::vec3 p = now + (now - last); // one frame ahead: the shot leaves next frame
            last = now;
            const glm::vec3 f = Muzzle().forward();
            const glm::vec3 d = glm::normalize(p - Muzzle().position());
            glm::vec2 ff(f.x, f.z), dd(d.x, d.z);
            ff = glm::normalize(ff);
            dd = glm::normalize(dd);
            // turning +yaw about +Y carries the flat forward toward the flat direction
            const glm::vec3 f3(ff.x, 0, ff.y), d3(dd.x, 0, dd.y);
            const float yaw = std::atan2(glm::cross(f3, d3).y, glm::dot(f3, d3));
            rig->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)) * rig->transform().rotation());
            const glm::vec3 f2 = Muzzle().forward();
            const float pitch = std::asin(std::clamp(d.y, -1.f, 1.f)) - std::asin(std::clamp(f2.y, -1.f, 1.f));
            // v' = v cos a + (k x v) sin a: with k = f x up the forward rises by a
            const glm::vec3 axis = glm::normalize(glm::cross(f2, glm::vec3(0, 1, 0)));
            const glm::quat q = glm::angleAxis(pitch, axis);
            Pivot().SetRotation(q * Pivot().rotation());
            if (auto* y = rig->GetComponent<playerrotate>()) y->UpdateOrignalRotation();
            if (auto* c = Pivot().gameObject().GetComponent<camerarotate>()) c->SetOrignalRotation(0);
            Step();
        }
    }
    /// The angle between the shot ray and the direction to p, degrees.
    float AimError(const glm::vec3& p) {
        const glm::vec3 d = glm::normalize(p - Muzzle().position());
        return glm::degrees(std::acos(std::clamp(glm::dot(d, Muzzle().forward()), -1.f, 1.f)));
    }
    /// Raises the scope and waits for the aim pose.
    void RaiseScope() {
        Input::Get().Press("Aim");
        Run(1.2);
    }
    /// One shot: the trigger for one frame, then released.
    void Fire() {
        Input::Get().Press("Fire1");
        Step();
        Input::Get().Release("Fire1");
        Step();
    }
    /// Whether the shot ray from the muzzle meets a zone of animal first; for a head shot, the
    /// head itself (the neck or the flank of a fleeing animal in front of it waits).
    bool LineClear(AI& animal, BodyPart part) {
        RaycastHit hit;
        if (!Physics::Raycast(Muzzle().position(), Muzzle().forward(), hit, gun->range, GameLayers::ShotMask)) return false;
        auto* z = hit.transform ? hit.transform->gameObject().GetComponent<BodyComponent>() : nullptr;
        return z && z->health.get() == &animal && (part != BodyPart::Head || z->currentPart == BodyPart::Head);
    }
    /// Waits for the rifle (bolt, reload when the clip is empty), follows the zone until the
    /// line of fire is clear and fires. False when no clear shot came within seconds.
    bool TakeShot(AI& animal, BodyPart part, double seconds = 30.0) {
        BodyComponent* z = Zone(animal, part);
        if (!z) return false;
        if (gun->currentammo == 0) {
            Input::Get().Press("Reload");
            Step();
            Input::Get().Release("Reload");
            Run(3.0);
        }
        RunUntil([this] { return !gun->isreloading(); }, 3.0);
        Run(0.55); // the fire rate
        for (int i = 0; i < static_cast<int>(seconds / 0.2); ++i) {
            AimAt([z] { return Centre(*z); });
            if (LineClear(animal, part)) {
                Fire();
                return true;
            }
        }
        return false;
    }
    /// Waits for the end panel of the mission.
    bool WaitEnd(double seconds) {
        return RunUntil([this] {
            auto* ui = dynamic_cast<GameplayUI*>(gc->gameUI.get());
            return gc->IsGameEnd() && ui && ui->current == ScreenName::End;
        }, seconds);
    }

    std::unique_ptr<GameBoot> boot;
    GameController* gc = nullptr;
    playercontroller* rig = nullptr;
    genericShooter* gun = nullptr;
    bool bulletCameraSeen = false;
    float minTimeScale = 1.f;
};

} // namespace qm::test
