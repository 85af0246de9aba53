// A controller's scripted win and loss, recorded, saved into the profile and replayed by a
// fresh game process: every kill (time, zone, distance) and the result must come out as in
// the original run, and a tape that was tampered with must not.
#include <sys/wait.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include <engine/ui/Button.h>
#include <engine/ui/Text.h>

#include "PadPlayFixture.h"

namespace qm::test {
namespace {

class ReplayPlay : public PadPlayFixture {
protected:
    /// The finished mission's tape, kept by the result screen's "SAVE REPLAY"; its path. A
    /// second tap keeps no second copy.
    std::string SavedTape() {
        EXPECT_TRUE(PadRunUntil([this] { return replay->LastTape() != nullptr; }, 10.0)) << "no tape at the end panel";
        qm::Button* save = nullptr;
        for (qm::Button* b : GameObject::FindObjectsOfType<qm::Button>()) {
            if (b->gameObject().name() == "SaveReplay") save = b;
        }
        EXPECT_NE(save, nullptr) << "the result screen offers no replay to save";
        if (!save) return {};
        const std::string folder = ProfileFolder() + "/replays";
        auto files = [&folder] {
            std::vector<std::string> out;
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path().string());
            return out;
        };
        const auto before = files(); // a profile folder kept from an earlier run may hold some
        for (int i = 0; i < 2; ++i) {
            save->Click();
            PadRun(0.2);
        }
        std::vector<std::string> saved;
        for (const std::string& f : files()) {
            if (std::find(before.begin(), before.end(), f) == before.end()) saved.push_back(f);
        }
        EXPECT_EQ(saved.size(), 1u);
        const Text* label = nullptr;
        for (Text* t : save->GetComponentsInChildren<Text>(true)) {
            if (t->gameObject().name() == "Label") label = t;
        }
        EXPECT_TRUE(label && label->text() == "REPLAY SAVED");
        EXPECT_FALSE(save->interactable());
        return saved.empty() ? std::string() : saved.front();
    }
    void ExpectRecordedKillsAreTheMissions(const InputTape& tape) {
        const auto kills = MissionReplay::KillsOf(tape);
        ASSERT_EQ(kills.size(), gc->kills.size());
        for (std::size_t i = 0; i < kills.size(); ++i) {
            EXPECT_EQ(kills[i].part, gc->kills[i].part);
            EXPECT_FLOAT_EQ(kills[i].time, gc->kills[i].time);
            EXPECT_FLOAT_EQ(kills[i].distance, gc->kills[i].distance);
        }
    }
};

TEST_F(ReplayPlay, AControllerWinReplaysShotForShotInAFreshGame) {
    Start(0, 0);
    PlayWithA();
    if (HasFatalFailure()) return;
    RaiseScopeByTrigger();
    EXPECT_TRUE(gun->IsAim) << "the left trigger raised the scope";
    auto targets = Targets();
    ASSERT_EQ(targets.size(), 1u);
    PadHuntDown(*targets[0], BodyPart::Lungs);
    if (HasFatalFailure()) return;
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.f);
    ASSERT_TRUE(WaitEnd(30.0));
    ASSERT_TRUE(gc->IsGameWin);
    ASSERT_EQ(gc->kills.size(), 1u);
    EXPECT_EQ(gc->kills[0].part, BodyPart::Lungs);
    EXPECT_GT(gc->kills[0].distance, 5.f);

    const std::string path = SavedTape();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(ProfileFolder() + "/replays"));
    std::string error;
    const auto tape = InputTape::Load(path, error);
    ASSERT_TRUE(tape) << error;
    EXPECT_EQ(tape->Info("result"), "won");
    ExpectRecordedKillsAreTheMissions(*tape);

    std::string log;
    EXPECT_EQ(PlayInFreshGame(path, log), 0) << log;
    EXPECT_NE(log.find("replay matches the recording: won, 1 kill"), std::string::npos) << log;

    // The same tape with the trigger pulls taken out is a different hunt.
    InputTape tampered = *tape;
    for (InputFrame& f : tampered.frames) {
        std::erase_if(f.events, [](const InputEvent& e) { return e.name == "Fire1"; });
    }
    const std::string other = ProfileFolder() + "/replays/tampered.qmreplay";
    ASSERT_TRUE(tampered.Save(other, error)) << error;
    log.clear();
    EXPECT_EQ(PlayInFreshGame(other, log), 5) << log;
    EXPECT_NE(log.find("replay differs from the recording: kill 1"), std::string::npos) << log;
}

TEST_F(ReplayPlay, AControllerLossWithAKillReplaysTheSame) {
    // Two deer and a head-shot quota: the one that needs no head shot falls first, and the
    // other runs for good when it does.
    Start(0, 9);
    PlayWithA();
    if (HasFatalFailure()) return;
    ASSERT_EQ(gc->headShot, 1);
    RaiseScopeByTrigger();
    auto targets = Targets();
    ASSERT_EQ(targets.size(), 2u);
    PadHuntDown(*targets[1], BodyPart::Lungs);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(targets[1]->IsAlive);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.f);
    ASSERT_TRUE(PadRunUntil([this] { return gc->IsGameEnd(); }, 120.0)) << "the mission never ended";
    ASSERT_TRUE(WaitEnd(10.0));
    ASSERT_FALSE(gc->IsGameWin);
    ASSERT_EQ(gc->kills.size(), 1u);

    const std::string path = SavedTape();
    ASSERT_FALSE(path.empty());
    std::string error;
    const auto tape = InputTape::Load(path, error);
    ASSERT_TRUE(tape) << error;
    EXPECT_EQ(tape->Info("result"), "lost");
    ExpectRecordedKillsAreTheMissions(*tape);
    std::string log;
    EXPECT_EQ(PlayInFreshGame(path, log), 0) << log;
    EXPECT_NE(log.find("replay matches the recording: lost, 1 kill"), std::string::npos) << log;
}

TEST_F(ReplayPlay, PullingTheControllerOutMidMissionLetsGoAndPauses) {
    Start(0, 0);
    PlayWithA();
    if (HasFatalFailure()) return;
    RaiseScopeByTrigger();
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.f);
    PadRun(0.2);
    ASSERT_TRUE(Input::GetButton("Aim"));
    ASSERT_GT(Input::GetAxis("Look X"), 0.9f);
    SDL_JoystickClose(pad);
    pad = nullptr;
    SDL_JoystickDetachVirtual(index);
    index = -1;
    PadRun(0.2);
    EXPECT_EQ(router->pads(), 0);
    EXPECT_FALSE(Input::GetButton("Aim")) << "the scope came down with the pad";
    EXPECT_FLOAT_EQ(Input::GetAxis("Look X"), 0.f);
    auto* ui = dynamic_cast<GameplayUI*>(gc->gameUI.get());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->current, ScreenName::Paused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);

    // Plugged back in, Start resumes the hunt.
    PlugIn();
    PadStep();
    EXPECT_EQ(router->pads(), 1);
    Tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(ui->current, ScreenName::HUD);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

} // namespace
} // namespace qm::test
