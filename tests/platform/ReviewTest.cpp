/*
 * Walks SimulatedReviewService through its two steps: a request yields a ReviewInfo, and a launch
 * spends it. Prepare and Launch turn the callbacks into return values by pumping the main thread.
 * The tests check that an info works once and that a failure at either step shows nothing.
 */
#include <gtest/gtest.h>

#include <platform/review/SimulatedReviewService.h>

#include "PlatformTestUtil.h"

namespace qm {
namespace {

using test::PumpUntil;

// done is separate from info because a failed request also answers, with an empty info.
struct Prepared {
    bool done = false;
    std::optional<ReviewInfo> info;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

Prepared Prepare(ReviewService& review) {
    Prepared p;
    review.RequestReviewFlow([&](std::optional<ReviewInfo> info, ReviewErrorCode e) {
        EXPECT_TRUE(MainThread::IsMainThread());
        p = {true, info, e};
    });
    EXPECT_TRUE(PumpUntil([&] { return p.done; }));
    return p;
}

ReviewErrorCode Launch(ReviewService& review, ReviewInfo info) {
    std::optional<ReviewErrorCode> got;
    review.LaunchReviewFlow(info, [&](ReviewErrorCode e) { got = e; });
    EXPECT_TRUE(PumpUntil([&] { return got.has_value(); }));
    return got.value_or(ReviewErrorCode::ErrorLaunchingFlow);
}

TEST(ReviewTest, APreparedRequestShowsTheReviewOnce) {
    SimulatedReviewService review({0.005});
    const Prepared p = Prepare(review);
    ASSERT_TRUE(p.info);
    EXPECT_EQ(p.error, ReviewErrorCode::NoError);
    EXPECT_EQ(Launch(review, *p.info), ReviewErrorCode::NoError);
    EXPECT_EQ(review.ShownCount(), 1);
    // A request is good for one launch only.
    EXPECT_EQ(Launch(review, *p.info), ReviewErrorCode::ErrorLaunchingFlow);
    // An info that did not come from Prepare is refused as well.
    EXPECT_EQ(Launch(review, ReviewInfo{999}), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(review.ShownCount(), 1);
    MainThread::Drain();
}

TEST(ReviewTest, FailuresAreReportedAndShowNothing) {
    SimulatedReviewService review({0.005, ReviewErrorCode::ErrorRequestingFlow});
    const Prepared failed = Prepare(review);
    EXPECT_FALSE(failed.info);
    EXPECT_EQ(failed.error, ReviewErrorCode::ErrorRequestingFlow);

    // Settings can change between requests on the same service; clearing the request error lets
    // the launch step fail alone.
    review.Settings().requestError = ReviewErrorCode::NoError;
    review.Settings().launchError = ReviewErrorCode::PlayStoreNotFound;
    const Prepared p = Prepare(review);
    ASSERT_TRUE(p.info);
    EXPECT_EQ(Launch(review, *p.info), ReviewErrorCode::PlayStoreNotFound);
    EXPECT_EQ(review.ShownCount(), 0);
    MainThread::Drain();
}

} // namespace
} // namespace qm
