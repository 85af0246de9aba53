#pragma once
// The whole game played with a controller: SDL's virtual controller is plugged in, its
// events go through the app's input router and the input feed, as a player's do, and every
// mission is recorded by the replay service. The hunter steers the look stick toward a zone
// and pulls the triggers; nothing touches the rig's pose directly, so the recording holds the
// whole run.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include <app/InputRouter.h>
#include <engine/render/Gamepads.h>
#include <engine/ui/InputFeed.h>
#include <engine/ui/RectTransform.h>
#include <game/mission/MissionReplay.h>

#include "PlayFixture.h"

namespace qm::test {

class PadPlayFixture : public PlayFixture {
protected:
    PadPlayFixture() {
        feed = engine.Own<InputFeed>();
        replay = engine.Own<MissionReplay>(*feed, ProfileFolder() + "/replays");
        router = std::make_unique<app::InputRouter>(*feed);
    }
    void SetUp() override {
        if (!Gamepads::Start()) GTEST_SKIP() << "no controller support";
        PlugIn();
        ASSERT_EQ(router->pads(), 1);
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        Gamepads::Stop();
    }

    /// Hands the controller's pending events to the router.
    void Pump() {
        WindowEvent e;
        while (Gamepads::PollEvent(e)) router->Route(e);
    }
    /// One frame with the controller's events of this moment.
    void PadStep() {
        Pump();
        Step();
    }
    void PadRun(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / step); ++i) PadStep();
    }
    template <typename F> bool PadRunUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / step) && !done(); ++i) PadStep();
        return done();
    }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0); }
    /// A press and a release over two frames.
    void Tap(SDL_GameControllerButton b) {
        Button(b, true);
        PadStep();
        Button(b, false);
        PadStep();
    }
    /// -1..1 (triggers 0..1).
    void Axis(SDL_GameControllerAxis a, float v) {
        // A trigger's whole travel is the raw axis's whole range: at rest it reads -32768.
        const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        const float raw = trigger ? -32768.f + std::clamp(v, 0.f, 1.f) * 65535.f : std::clamp(v, -1.f, 1.f) * 32767.f;
        SDL_JoystickSetVirtualAxis(pad, a, static_cast<Sint16>(raw));
    }
    /// Plugs the virtual controller in, triggers at rest.
    void PlugIn() {
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index); // the handle that sets its buttons and axes
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.f);
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f);
        Pump();
    }

    /// Presses A on the intro: the play button is the one button there, so A taps it.
    void PlayWithA() {
        Tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(PadRunUntil([this] { return gc->IsGameStart(); }, 5.0));
        PadRun(1.5);
        rig = dynamic_cast<playercontroller*>(gc->playerController.get());
        ASSERT_NE(rig, nullptr);
        gun = rig->GetComponentInChildren<genericShooter>(false);
        ASSERT_NE(gun, nullptr);
    }

    /// Yaw and pitch from the shot ray to p, degrees (positive: turn left / look up).
    glm::vec2 AimOffset(const glm::vec3& p) {
        const glm::vec3 f = Muzzle().forward();
        const glm::vec3 d = glm::normalize(p - Muzzle().position());
        const glm::vec3 f3 = glm::normalize(glm::vec3(f.x, 0, f.z)), d3 = glm::normalize(glm::vec3(d.x, 0, d.z));
        const float yaw = std::atan2(glm::cross(f3, d3).y, glm::dot(f3, d3));
        const float pitch = std::asin(std::clamp(d.y, -1.f, 1.f)) - std::asin(std::clamp(f.y, -1.f, 1.f));
        return glm::degrees(glm::vec2(yaw, pitch));
    }
    /// The stick deflection that turns the view by rate degrees a second.
    static float Deflection(float rate, float fastest) {
        const float a = std::sqrt(std::clamp(std::fabs(rate) / fastest, 0.f, 1.f));
        return a == 0.f ? 0.f : std::copysign(UITouch::kStickDeadZone + (1.f - UITouch::kStickDeadZone) * a, rate);
    }
    /// Steers the look stick onto p (a point that may move) until the ray has stayed within
    /// tolerance degrees of it for a few frames. The stick keeps tracking after it returns.
    template <typename F> bool SteerOnto(F point, float tolerance, double seconds) {
        const bool scoped = Input::GetButton("Aim");
        const float fastest = UITouch::kStickDegreesPerSecond * (scoped ? 2.f / 6.f : 1.f);
        int steady = 0;
        for (int i = 0; i < static_cast<int>(seconds / step); ++i) {
            const glm::vec2 off = AimOffset(point());
            steady = std::fabs(off.x) < tolerance && std::fabs(off.y) < tolerance ? steady + 1 : 0;
            if (steady >= 3) return true;
            // A walking animal drifts: what the error keeps adding up to leads the stick.
            drift_ = glm::clamp(drift_ + off * static_cast<float>(step) * 2.f, glm::vec2(-4.f), glm::vec2(4.f));
            const glm::vec2 rate = off * 6.f + drift_;
            // The stick pushed right turns right (the ray's yaw falls); pushed up it looks up,
            // which the controller reports as negative.
            Axis(SDL_CONTROLLER_AXIS_RIGHTX, -Deflection(rate.x, fastest));
            Axis(SDL_CONTROLLER_AXIS_RIGHTY, -Deflection(rate.y, fastest));
            PadStep();
        }
        return false;
    }
    /// Lets go of the look stick.
    void StickStill() {
        Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.f);
        Axis(SDL_CONTROLLER_AXIS_RIGHTY, 0.f);
        drift_ = glm::vec2(0.f);
    }
    void RaiseScopeByTrigger() {
        Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.f);
        PadRun(1.2);
    }
    void PullTrigger() {
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
        PadStep();
        Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.f);
        PadStep();
    }
    /// Waits for the rifle, steers onto the zone with a clear line and fires. False when no
    /// clear shot came within seconds.
    bool PadShot(AI& animal, BodyPart part, double seconds = 30.0) {
        BodyComponent* z = Zone(animal, part);
        if (!z) return false;
        if (gun->currentammo == 0) {
            Tap(SDL_CONTROLLER_BUTTON_A);
            PadRun(3.0);
        }
        PadRunUntil([this] { return !gun->isreloading(); }, 3.0);
        PadRun(0.55);
        int blocked = 0;
        for (int i = 0; i < static_cast<int>(seconds / 0.5); ++i) {
            // Within a few centimetres of the zone's centre, however far it is.
            const float reach = glm::degrees(std::atan(0.1f / std::max(1.f, glm::distance(Muzzle().position(), Centre(*z)))));
            const bool on = SteerOnto([z] { return Centre(*z); }, std::clamp(reach, 0.04f, 0.2f), 0.5);
            if (on && LineClear(animal, part)) {
                PullTrigger();
                StickStill();
                return true;
            }
            // Something stands in the way: a sidestep (X left, B right, turn about) clears it.
            if (on && ++blocked % 3 == 0) {
                StickStill();
                const auto side = (blocked / 3) % 2 ? SDL_CONTROLLER_BUTTON_X : SDL_CONTROLLER_BUTTON_B;
                Button(side, true);
                PadRun(0.6);
                Button(side, false);
                PadRun(0.5);
            }
        }
        StickStill();
        return false;
    }
    /// Shoots at part until the animal dies or the bullet camera takes the shot. The rifle's
    /// spread stays as the game has it (a replay must meet the same), so shots may miss.
    void PadHuntDown(AI& animal, BodyPart part, int maxShots = 24) {
        for (int shots = 0; animal.IsAlive && !ActionCamera::Playing() && !gc->IsGameEnd() && shots < maxShots; ++shots) {
            ASSERT_TRUE(PadShot(animal, part)) << animal.Name << ": no clear shot";
            PadStep();
        }
    }

    /// Plays a saved replay in a fresh game process; its exit code, with its log in output.
    int PlayInFreshGame(const std::string& file, std::string& output) {
        const std::string profile = ProfileFolder() + "/replay-run";
        std::filesystem::remove_all(profile);
        const std::string cmd = std::string(QM_APP_PATH) + " --headless --replay '" + file + "' --profile-dir '" + profile + "' 2>&1";
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) output += buf;
        const int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    InputFeed* feed = nullptr;
    MissionReplay* replay = nullptr;
    std::unique_ptr<app::InputRouter> router;
    int index = -1;
    SDL_Joystick* pad = nullptr;

private:
    glm::vec2 drift_{0.f};
};

} // namespace qm::test
