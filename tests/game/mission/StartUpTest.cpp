// Start-up: the first run's quality by memory, the privacy gate's two answers, and the small
// scene utilities.
#include <memory>
#include <string>
#include <vector>

#include <engine/core/Log.h>
#include <engine/render/NullRenderDevice.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/Renderer.h>
#include <engine/ui/Text.h>
#include <game/mission/LoadScene.h>
#include <game/mission/MsgController.h>
#include <game/mission/PrivacyPolicy.h>
#include <game/mission/SceneSwitch_Marrowby.h>
#include <game/mission/StartUp.h>
#include <game/mission/TestScene.h>

#include "SceneFlowFixture.h"

namespace qm::test {
namespace {

// Each call to MakeGate sets up another start over the same controller, so whatever an earlier
// start stored is what the next one finds. That is how the tests play a first run and a later one.
class StartUpFlow : public SceneFlowFixture {
protected:
    /// The start-up scene's pieces as the game wires them: the gate and start-up on one
    /// object, start-up disabled, the loading screen disabled on an inactive panel.
    struct Gate {
        // These point at objects the scene owns; a Gate keeps nothing alive.
        PrivacyPolicy* gate = nullptr;
        StartUp* start = nullptr;
        GameObject* panel = nullptr;
        Loading* loading = nullptr;
    };
    Gate MakeGate() {
        Gate g;
        Scene& s = *engine.scenes().LoadScene("Forest");
        g.loading = Screen(s, "MainMenu", "Forest", false, false);
        GameObject* o = s.Create("StartUp");
        g.panel = s.Create("Consent");
        g.panel->SetActive(false);
        g.gate = o->AddComponent<PrivacyPolicy>();
        g.gate->panel = Ref<GameObject>(g.panel);
        g.start = o->AddComponent<StartUp>();
        g.start->loading = Ref<Loading>(g.loading);
        // Start-up has to be off before the first frame, because the gate is what turns it on: at
        // once when consent is stored, otherwise when the player answers.
        g.start->SetEnabled(false);
        // This frame lets the gate look at the stored answer, so on return the panel is either
        // showing or start-up is already enabled.
        engine.RunFrames(1);
        return g;
    }
    // Goes through the platform, so MakePlatform has to come first.
    void Memory(int mb) { platform->memory().SetOverride(mb); }
};

TEST_F(StartUpFlow, AFirstRunPicksTheQualityByMemory) {
    // A higher number is a lower quality. Each limit belongs to the better side: 4000 MB already
    // gives 1 and 6000 MB gives 0.
    EXPECT_EQ(StartUp::QualityForMemory(3999), 2);
    EXPECT_EQ(StartUp::QualityForMemory(4000), 1);
    EXPECT_EQ(StartUp::QualityForMemory(5999), 1);
    EXPECT_EQ(StartUp::QualityForMemory(6000), 0);
    EXPECT_EQ(StartUp::QualityForMemory(0), 2) << "an unknown size is taken as a small device";

    MakePlatform();
    Memory(3999);
    controller->SetPPAccepted("Yes");
    Gate g = MakeGate();
    // Sending by name checks the link the animation depends on: renaming OnLoading would still
    // compile but would leave the loading screen off.
    g.start->gameObject().SendMessage("OnLoading"); // the scene's animation calls it by name
    EXPECT_EQ(controller->Quality(), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "and applied";
    EXPECT_TRUE(g.loading->enabled());
    EXPECT_TRUE(g.loading->gameObject().activeSelf());
}

// A backend that draws on the CPU, as Mesa's llvmpipe reports itself.
struct SoftwareDevice : NullRenderDevice {
    // Reports a real backend, so that the device passes for one that draws, only slowly.
    bool isNull() const override { return false; }
    bool isSoftware() const override { return true; }
};

TEST_F(StartUpFlow, AFirstRunOnASoftwareRendererStartsLowWhateverTheMemory) {
    EXPECT_EQ(StartUp::FirstRunQuality(16000, true), 2);
    EXPECT_EQ(StartUp::FirstRunQuality(16000, false), 0);
    EXPECT_EQ(StartUp::FirstRunQuality(5000, false), 1);

    MakePlatform();
    // By memory alone this would give 0, so the 2 expected below can only come from the software
    // renderer.
    Memory(16000);
    controller->SetPPAccepted("Yes");
    // The renderer has to be current before start-up picks a quality, and it stays so to the end
    // of the test because it lives in this scope.
    Renderer renderer(std::make_unique<SoftwareDevice>());
    ASSERT_EQ(Renderer::Current(), &renderer);
    Gate g = MakeGate();
    g.start->OnLoading();
    EXPECT_EQ(controller->Quality(), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);

    // The player's later choice stands: only a first run picks.
    controller->SetLevel(2);
    // The software renderer is still current, so a fresh pick would give 2 again; finding 0
    // afterwards shows that none was made.
    controller->SetQuality(0);
    Gate later = MakeGate();
    later.start->OnLoading();
    EXPECT_EQ(controller->Quality(), 0);
}

TEST_F(StartUpFlow, ALaterStartKeepsTheStoredQuality) {
    MakePlatform();
    // 3000 MB would pick 2, so the stored 0 survives only if start-up leaves the quality alone.
    Memory(3000);
    controller->SetPPAccepted("Yes");
    controller->SetLevel(3);
    controller->SetQuality(0);
    Gate g = MakeGate();
    g.start->OnLoading();
    EXPECT_EQ(controller->Quality(), 0);
    EXPECT_TRUE(g.start->HasContinued());
}

TEST_F(StartUpFlow, AcceptRecordsConsentAndLetsStartUpGoOn) {
    MakePlatform();
    Gate g = MakeGate();
    EXPECT_TRUE(g.panel->activeSelf()) << "a first run asks";
    EXPECT_EQ(controller->PPAccepted(), "") << "nothing recorded by asking";
    g.start->OnLoading(); // the animation ended before the player answered
    // The call reached start-up while it was disabled. It is remembered rather than lost, and
    // nothing loads until the player has answered.
    EXPECT_FALSE(g.start->HasContinued());
    EXPECT_FALSE(g.loading->enabled());

    g.gate->PP();
    // Reading the policy is only a request to open its address.
    ASSERT_EQ(platform->urls().Requests().size(), 1u);
    EXPECT_EQ(platform->urls().Requests()[0].url, platform->settings().privacyPolicyAddress);

    g.gate->PrivacyPolicyAccepted();
    EXPECT_EQ(controller->PPAccepted(), "Yes");
    EXPECT_FALSE(g.panel->activeSelf());
    EXPECT_TRUE(g.start->enabled());
    // No frame runs between the answer and this check, so enabling start-up carries out the
    // remembered call at once.
    EXPECT_TRUE(g.start->HasContinued()) << "the waiting call runs once start-up is enabled";
    EXPECT_TRUE(g.loading->enabled());
}

TEST_F(StartUpFlow, RejectGoesOnWithNothingRecordedAndTheNextStartAsksAgain) {
    MakePlatform();
    Gate g = MakeGate();
    g.gate->Rejected();
    EXPECT_EQ(controller->PPAccepted(), "");
    EXPECT_FALSE(controller->HasConsent());
    EXPECT_FALSE(g.panel->activeSelf());
    // The order is the reverse of the accept test: the answer comes first and the animation ends
    // afterwards. Start-up goes on either way, and a rejection holds nothing back.
    g.start->OnLoading();
    EXPECT_TRUE(g.loading->enabled());

    // The rejection left nothing stored, so this start looks like a first one to the gate.
    Gate again = MakeGate();
    EXPECT_TRUE(again.panel->activeSelf());
    again.gate->PrivacyPolicyAccepted();

    Gate accepted = MakeGate();
    EXPECT_FALSE(accepted.panel->activeSelf()) << "never asked again once accepted";
    EXPECT_TRUE(accepted.start->enabled());
    // Nobody answered in this run; the stored consent counts as the answer.
    EXPECT_TRUE(accepted.gate->IsAnswered());
}

TEST_F(StartUpFlow, SceneUtilitiesLoadByNameAndRefuseUnknownNames) {
    LogCapture log;
    Scene& s = *engine.scenes().LoadScene("Forest");
    auto* loader = s.Create("Loader")->AddComponent<LoadScene>();
    // The result tells whether a scene of that name exists to be loaded. A refusal leaves the
    // current scene in place.
    EXPECT_FALSE(loader->LoadMyScene("Swamp"));
    EXPECT_TRUE(log.Contains("LoadScene: there is no scene 'Swamp'"));
    engine.RunFrames(3);
    EXPECT_TRUE(Loaded("Forest"));
    EXPECT_TRUE(loader->LoadMyScene("Plain"));
    EXPECT_TRUE(log.Contains("Scene (Plain) Loaded"));
    engine.RunFrames(3);
    EXPECT_TRUE(Loaded("Plain"));
    EXPECT_FALSE(Loaded("Forest"));

    // The loader went away with Forest, so the switch is put into the scene that took its place.
    auto* sw = engine.scenes().GetSceneByName("Plain")->Create("Switch")->AddComponent<SceneSwitch_Marrowby>();
    // Both fields are set before the next frame, so the wait and the target are in place when the
    // switch starts to run.
    sw->TimeDelay = 2;
    sw->SceneName = "Forest";
    // 1.9 s is just short of the delay and the next 0.2 s goes past it. The frames after that let
    // the load finish.
    engine.Run(1.9);
    EXPECT_FALSE(sw->HasSwitched());
    engine.Run(0.2);
    engine.RunFrames(3);
    EXPECT_TRUE(Loaded("Forest"));
    EXPECT_FALSE(Loaded("Plain"));

    engine.scenes().GetSceneByName("Forest")->Create("Test")->AddComponent<TestScene>();
    engine.RunFrames(4);
    EXPECT_TRUE(Loaded("MainMenu"));
    EXPECT_FALSE(Loaded("Forest"));
}

// A component so that the scene can own it, and an AdStatus so that MsgController can read it
// without knowing the real service.
struct FakeAds : Component, AdStatus {
    std::string status;
    std::string debugmsg() const override { return status; }
};

TEST_F(StartUpFlow, TheStatusTextFollowsTheAdServiceAndIsEmptyWithoutOne) {
    Scene& s = *engine.scenes().LoadScene("Forest");
    GameObject* o = s.Create("Msg");
    auto* text = o->AddComponent<Text>();
    auto* msg = o->AddComponent<MsgController>();
    msg->msg = Ref<Text>(text);
    engine.RunFrames(1);
    EXPECT_EQ(text->text(), "");
    auto* ads = s.Create("Ads")->AddComponent<FakeAds>();
    msg->adService = ads;
    ads->status = "Interstitial loaded";
    // Nothing tells the text about the new status; the controller reads it during the frame.
    engine.RunFrames(1);
    EXPECT_EQ(text->text(), "Interstitial loaded");
}

} // namespace
} // namespace qm::test
