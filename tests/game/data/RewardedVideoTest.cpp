#include "DataFixture.h"
#include "game/StandIns.h"

#include <stdexcept>

#include <engine/core/Log.h>
#include <engine/core/Random.h>
#include <platform/analytics/AnalyticsEvent.h>

namespace qm::test {
namespace {

// The controller's side of a rewarded video: the stored callback, the placement, the paid
// video's experience bonus and the video events.
class RewardedVideo : public DataFixture {
protected:
    RewardedVideo() {
        controller->SetPPAccepted("Yes"); // analytics only with the player's consent
        platform_ = &MakePlatform();
        // A rank high enough that no bonus overflows into the next one.
        controller->SetRank(40);
    }
    std::vector<std::string> VideoEvents() const {
        std::vector<std::string> names;
        // Searching from position 0 backwards leaves only one place to match, so this is a prefix
        // test.
        for (const AnalyticsEvent& e : platform_->designEventsStandIn().Events())
            if (e.name.rfind("Video_", 0) == 0) names.push_back(e.name);
        return names;
    }
    StandInPlatform* platform_ = nullptr;
};

TEST_F(RewardedVideo, APaidVideoCallsBackWithTrueAndAddsThirtyToSixtyFourExperience) {
    auto* videos = MakeStandIn<ScriptedVideos>("Ads");
    controller->rewardedVideos = videos;
    // Both start outside 30 to 64, so the first bonus replaces them.
    int minBonus = 1000, maxBonus = -1;
    for (int i = 0; i < 400; ++i) {
        // Fixed seeds 0 to 399 make the rolls repeatable, with enough of them to reach both ends
        // of the range.
        Random::InitState(static_cast<std::uint64_t>(i));
        controller->SetXps(100);
        std::vector<bool> answers;
        controller->RewardedVideo(
            [&](bool paid) {
                answers.push_back(paid);
                controller->SetXps(controller->Xps() + 10); // the caller's own reward
            },
            "OnFreeCash");
        ASSERT_EQ(answers, std::vector<bool>{true});
        // 100 to start plus the callback's 10 makes 110; a total of 140 would mean a bonus of 30.
        const int bonus = controller->Xps() - 110;
        ASSERT_GE(bonus, 30);
        ASSERT_LE(bonus, 64);
        minBonus = std::min(minBonus, bonus);
        maxBonus = std::max(maxBonus, bonus);
    }
    EXPECT_EQ(minBonus, 30);
    EXPECT_EQ(maxBonus, 64);
    EXPECT_EQ(controller->RewardedAdPlacement(), "OnFreeCash");
    EXPECT_EQ(VideoEvents(), std::vector<std::string>(400, "Video_Completed"));
}

TEST_F(RewardedVideo, AnUnpaidOutcomePassesFalseAndAddsNothing) {
    std::vector<bool> answers;
    controller->RewardedVideo([&](bool paid) { answers.push_back(paid); }, "OnFreeGold");
    // Read after the request, so the comparison covers ActionVideo alone.
    const int xps = controller->Xps();
    controller->ActionVideo(false);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(controller->Xps(), xps);
    EXPECT_EQ(VideoEvents(), std::vector<std::string>{"Video_Failed"});
}

TEST_F(RewardedVideo, WithoutAServiceTheCallbackIsKeptAndNothingElseHappens) {
    // A marker value: a request that got as far as setting the placement would have replaced it.
    controller->SetRewardedAdPlacement("default");
    bool called = false;
    controller->RewardedVideo([&](bool) { called = true; }, "OnFreeCash");
    EXPECT_FALSE(called);
    EXPECT_TRUE(static_cast<bool>(controller->customActionVideo));
    EXPECT_EQ(controller->RewardedAdPlacement(), "default");
    EXPECT_TRUE(VideoEvents().empty());
}

TEST_F(RewardedVideo, TheLastRequestsCallbackIsTheOneCalledAndItStays) {
    int first = 0, second = 0;
    controller->RewardedVideo([&](bool) { ++first; }, "A");
    controller->RewardedVideo([&](bool) { ++second; }, "B");
    controller->ActionVideo(true);
    controller->ActionVideo(true);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST_F(RewardedVideo, AFailingCallbackIsLoggedAndTheBonusStillPaid) {
    LogCapture log;
    controller->SetXps(100);
    controller->RewardedVideo([](bool) { throw std::runtime_error("menu gone"); }, "OnFreeCash");
    EXPECT_NO_THROW(controller->ActionVideo(true));
    EXPECT_TRUE(log.Contains("menu gone"));
    // The lowest bonus on the starting 100; the callback threw before adding anything.
    EXPECT_GE(controller->Xps(), 130);
    EXPECT_EQ(VideoEvents(), std::vector<std::string>{"Video_Completed"});
}

} // namespace
} // namespace qm::test
