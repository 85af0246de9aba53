// The rate-us pop-up on the review stand-in: stars, submit, not now, and the store page when
// the review cannot be shown.

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <engine/ui/SpriteFactory.h>
#include <platform/device/UrlOpener.h>

#include "game/rewards/ResultFixture.h"

namespace qm::test {
namespace {

// Drives the rate-us pop-up without playing up to it: a won mission is built, the panel is
// switched on by hand, and the tests click stars and submit. Open has to come first in each test,
// because it creates the platform, the screen and the star sprites. Review answers arrive from
// another thread, so they are awaited with Wait and then read from the review service's counts or
// the URL opener's requests.
class RateUs : public ResultFixture {
protected:
    void Open(ReviewErrorCode prepare = ReviewErrorCode::NoError, ReviewErrorCode launch = ReviewErrorCode::NoError) {
        PlatformSettings s;
        s.review.latencySeconds = 0.001;
        s.review.requestError = prepare;
        s.review.launchError = launch;
        // The settings are filled in first because the platform is built from them; the mission
        // and its pop-up follow, so they find it in place.
        MakePlatform(s);
        EndMission(true, 1);
        rateUs->StarGoldenSprite = SpriteFactory::Icon(IconShape::Star);
        rateUs->StarbasicSprite = SpriteFactory::Circle();
        screen->SetActive(true);
        end->rateUsPopUpPanel->SetActive(true);
        engine.RunFrames(1);
    }
    /// Frames in real time (the stand-in answers from its thread) until done() or 3 s.
    bool Wait(const std::function<bool()>& done) {
        // Real time bounds the wait, as a fixed number of frames could run out before the other
        // thread answers. done() is asked before each frame and once more at the end, so it should
        // do no more than read state.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < until) {
            engine.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    SimulatedReviewService& review() { return platform->reviewStandIn(); }
    bool SubmitLive() const { return rateUs->SubmitBtnTXT->transform().parent()->gameObject().GetComponent<Button>()->interactable(); }
};

TEST_F(RateUs, ThreeStarsRateWithoutAReviewAndFiveLaunchIt) {
    Open();
    EXPECT_FALSE(SubmitLive());
    ASSERT_TRUE(Wait([&] { return rateUs->_playReviewInfo.has_value(); })); // prepared on opening
    // Stars count from zero: 2 is the third star, so indexes 0 to 2 turn golden while 3 and 4 stay
    // basic.
    rateUs->OnClickStar(2);
    EXPECT_TRUE(SubmitLive());
    EXPECT_EQ(rateUs->SubmitBtnTXT->color(), Color(0.f, 1.f, 0.f, 1.f));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rateUs->stars[i]->sprite(), i <= 2 ? rateUs->StarGoldenSprite : rateUs->StarbasicSprite);
    rateUs->Submit();
    EXPECT_EQ(controller->IsGameRated(), 1);
    EXPECT_FALSE(end->rateUsPopUpPanel->activeSelf());
    EXPECT_EQ(hud->screens.back(), ScreenName::Loading); // the result screen went home
    // A review started by mistake needs time to show up: 20 ms is far above the 1 ms latency, and
    // the frames after it let an answer be handled before the count is read.
    engine.RunFrames(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine.RunFrames(5);
    EXPECT_EQ(review().ShownCount(), 0);
}

TEST_F(RateUs, FiveStarsColourEveryStarAndShowTheReview) {
    Open();
    ASSERT_TRUE(Wait([&] { return rateUs->_playReviewInfo.has_value(); }));
    rateUs->OnClickStar(4);
    for (const Ref<Image>& star : rateUs->stars) EXPECT_EQ(star->sprite(), rateUs->StarGoldenSprite);
    rateUs->Submit();
    EXPECT_FALSE(rateUs->_playReviewInfo.has_value()); // a request is good for one launch
    EXPECT_EQ(controller->IsGameRated(), 1);
    // The review finishes even though the pop-up (and the whole screen) has gone.
    GameObject::Destroy(screen);
    // The condition reads the platform alone, since rateUs points into the destroyed screen by
    // now.
    ASSERT_TRUE(Wait([&] { return review().ShownCount() == 1; }));
    EXPECT_TRUE(platform->urls().Requests().empty());
}

TEST_F(RateUs, NotNowLeavesTheGameUnrated) {
    Open();
    rateUs->OnClickNotNow();
    EXPECT_EQ(controller->IsGameRated(), 0);
    EXPECT_FALSE(end->rateUsPopUpPanel->activeSelf());
    EXPECT_EQ(hud->screens.back(), ScreenName::Loading);
}

TEST_F(RateUs, AFailedLaunchOpensTheStorePage) {
    Open(ReviewErrorCode::NoError, ReviewErrorCode::ErrorLaunchingFlow);
    ASSERT_TRUE(Wait([&] { return rateUs->_playReviewInfo.has_value(); }));
    // Index 3 is four stars, which leads to the review just as five does.
    rateUs->OnClickStar(3);
    rateUs->Submit();
    ASSERT_TRUE(Wait([&] { return !platform->urls().Requests().empty(); }));
    EXPECT_EQ(platform->urls().Requests().front().url, platform->settings().StorePage());
    EXPECT_EQ(review().ShownCount(), 0);
}

TEST_F(RateUs, WithoutAPreparedRequestTheReviewPreparesAgain) {
    Open(ReviewErrorCode::ErrorRequestingFlow);
    ASSERT_TRUE(Wait([&] { return !rateUs->IsPreparing(); }));
    EXPECT_FALSE(rateUs->_playReviewInfo.has_value()); // a failed preparation keeps nothing
    // Changed once the first attempt is over; earlier, that attempt might succeed and leave
    // nothing to prepare again.
    review().Settings().requestError = ReviewErrorCode::NoError;
    rateUs->OnClickStar(4);
    rateUs->Submit();
    ASSERT_TRUE(Wait([&] { return review().ShownCount() == 1; }));
    // One, not two: the failed first attempt is not counted.
    EXPECT_EQ(review().PreparedCount(), 1);
}

TEST_F(RateUs, PreparingFailingTwiceOpensTheStorePage) {
    Open(ReviewErrorCode::ErrorRequestingFlow);
    // No wait for the first preparation here, and the error stays set, so a new attempt on submit
    // fails as well.
    rateUs->OnClickStar(4);
    rateUs->Submit();
    ASSERT_TRUE(Wait([&] { return !platform->urls().Requests().empty(); }));
    EXPECT_EQ(platform->urls().Requests().front().url, platform->settings().StorePage());
    EXPECT_EQ(review().ShownCount(), 0);
}

} // namespace
} // namespace qm::test
