// The drawn ad overlay: its layout builds and binds, it takes both networks' full-screen
// adverts, a player's taps on its buttons close, leave or finish them, and its parts fit
// on a wide, a plain and a squarish screen.

#include <engine/render/Screen.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UISystem.h>
#include <game/ads/AdOverlay.h>
#include <game/mission/MsgController.h>
#include <game/scenes/AdOverlayScreen.h>
#include <game/scenes/AdServiceStatus.h>

#include "game/ads/AdsFixture.h"

namespace qm::test {
namespace {

// Puts the drawn overlay on top of the shared advert fixture, so that a test drives the real
// buttons and reads the outcome from the controller, the ad manager or the overlay's own parts.
class AdOverlayScreenTest : public AdsFixture {
protected:
    AdOverlayScreenTest() {
        // Short adverts keep the tests quick, and the waits below depend on these lengths: 2.1 s
        // outlasts an interstitial, and 1.0 s leaves a rewarded video of 3 s unfinished.
        for (AdNetworkSettings* n : {&mediation().Settings(), &direct().Settings()}) {
            n->interstitialSeconds = 2;
            n->rewardedSeconds = 3;
        }
        std::string error;
        // The overlay exists before the ads start. A fatal assertion cannot be used in a
        // constructor, so a layout that fails to build is recorded here and the fixture carries on
        // with a null overlay.
        overlay = AdOverlayScreen::Create(&error);
        EXPECT_NE(overlay, nullptr) << error;
        StartAds(false);
    }

    // An empty reference or an object without a rectangle gives null, which Tap reports as a
    // failure.
    static RectTransform* Part(const Ref<GameObject>& o) { return o.get() ? o->GetComponent<RectTransform>() : nullptr; }
    // Passes over an element whose name matches while it or a parent is hidden, so a hidden
    // panel's button cannot be tapped by mistake. Null means that no such element is on display.
    static RectTransform* Find(GameObject& root, const std::string& name) {
        for (RectTransform* rt : root.GetComponentsInChildren<RectTransform>(true))
            if (rt->gameObject().name() == name && rt->gameObject().activeInHierarchy()) return rt;
        return nullptr;
    }
    // Taps the middle of a shown element as a finger would.
    void Tap(RectTransform* rt) {
        // This ends Tap alone: the calling test goes on, and its later expectations fail in turn.
        ASSERT_NE(rt, nullptr);
        const Rect r = rt->screenRect();
        // For a rectangle at x 100 and 60 wide this gives x 130.
        const glm::vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        // Press and release use the same pointer and the same point, with a frame after each so
        // that the UI handles them as two events. A tap therefore also moves the game clock on by
        // 2/60 s.
        UISystem::Current()->PointerDown(0, at);
        Frame(1.0 / 60.0);
        UISystem::Current()->PointerUp(0, at);
        Frame(1.0 / 60.0);
    }

    AdOverlay* overlay = nullptr;
};

// Follows one interstitial from presentation to closing, after checking that both networks share
// the overlay and that a second Create returns the existing one.
TEST_F(AdOverlayScreenTest, ItPresentsBothNetworksAdvertsAndTheXClosesAnInterstitialOnceItsTimeIsUp) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(mediation().Presenter(), overlay);
    EXPECT_EQ(direct().Presenter(), overlay);
    EXPECT_EQ(AdOverlayScreen::Create(), overlay) << "one overlay";
    // The advert has to cover the canvases whose sorting order is 100 or less.
    EXPECT_GT(overlay->gameObject().GetComponent<Canvas>()->sortingOrder, 100);
    WaitForLoads();

    ads.manager->ShowInterstitial();
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    // Adding the flags as 0 or 1 counts the visible creatives; two at once would be drawn together
    // in one card.
    int creativesShown = 0;
    for (const Ref<GameObject>& c : overlay->creatives) creativesShown += c->activeSelf();
    EXPECT_EQ(creativesShown, 1);
    EXPECT_EQ(overlay->formatLabel->text(), "Advertisement");
    EXPECT_TRUE(overlay->closeTimer->activeInHierarchy());
    // Goes past the 2 s set in the fixture, so the X is tapped after the close timer has run out.
    RunFor(2.1);
    Tap(Part(overlay->closeButton));
    EXPECT_EQ(overlay->Current(), nullptr);
    EXPECT_FALSE(overlay->fullScreen->activeSelf());
    // The count is waited for, as it need not have changed by the time the overlay closes.
    ASSERT_TRUE(RunUntil([&] { return controller->InterstitialAdsCount() == 1; }));
}

// Plays two videos in a row: the first is left early, the second is resumed and watched to the
// end. Both write to the same list of answers, so a late answer to the first would show up in the
// final comparison.
TEST_F(AdOverlayScreenTest, TappingTheXOfAVideoAsksAndLeavingPaysNothingWatchingToTheEndPays) {
    WaitForLoads();
    std::vector<bool> answers;
    // Stores the value as well as the fact of an answer: leaving early has to give no call at all,
    // not a call with false.
    auto ask = [&] { controller->RewardedVideo([&](bool paid) { answers.push_back(paid); }, "OnFreeCash"); };

    ask();
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    EXPECT_EQ(overlay->formatLabel->text(), "Rewarded video");
    RunFor(1.0);
    Tap(Part(overlay->closeButton));
    ASSERT_TRUE(overlay->confirmPanel->activeSelf());
    Tap(Find(overlay->gameObject(), "Leave"));
    // Leaves time for a delayed answer to arrive before the list is checked to be empty.
    RunFor(0.2);
    EXPECT_EQ(overlay->Current(), nullptr);
    EXPECT_TRUE(answers.empty());

    // The second request has to find a rewarded advert ready, so the test waits for one.
    ASSERT_TRUE(RunUntil([&] { return ads.manager->IsRewardedAdReady(); }));
    ask();
    ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
    RunFor(1.0);
    Tap(Part(overlay->closeButton));
    Tap(Find(overlay->gameObject(), "Resume"));
    EXPECT_FALSE(overlay->confirmPanel->activeSelf());
    // The time before the X and this wait add up to 3.1 s, which passes the 3 s length even if the
    // time spent on the question is not counted.
    RunFor(2.1);
    EXPECT_EQ(overlay->rewardText->text(), "Reward earned");
    Tap(Part(overlay->closeButton));
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    // Exactly one answer for two requests.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

// Shows two formats at three screen sizes, six adverts in all, and measures the rectangles that
// the layout really produced.
TEST_F(AdOverlayScreenTest, ItsPartsFitTheScreenAndKeepClearOfEachOther) {
    ASSERT_TRUE(RunUntil([&] { return ads.direct->AppOpenAd() != nullptr && ads.manager->IsRewardedAdReady(); }));
    // Allows half a pixel for rounding: on a screen 1280 wide, a right edge at 1280.5 still counts
    // as inside.
    const auto inside = [](const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    };
    struct Size {
        int w, h;
    };
    // The ratios are about 1.78, 1.33 and 2.22, so the card is tried with both spare width and
    // little width.
    for (const Size size : {Size{1280, 720}, Size{960, 720}, Size{2400, 1080}}) {
        Screen::SetSize(size.w, size.h);
        for (AdFormat format : {AdFormat::Rewarded, AdFormat::AppOpen}) {
            SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " " + AdFormatName(format));
            if (format == AdFormat::Rewarded) controller->RewardedVideo([](bool) {}, "OnFreeCash");
            else AdService::ShowAppOpenAd();
            ASSERT_TRUE(RunUntil([&] { return overlay->Current() != nullptr; }));
            // Gives the layout time to settle at the new size before anything is measured.
            RunFor(0.05);
            GameObject& full = *overlay->fullScreen;
            RectTransform* card = Find(full, "AdCard");
            ASSERT_NE(card, nullptr);
            const Rect cardRect = card->screenRect();
            EXPECT_TRUE(inside(cardRect, Rect(0, 0, static_cast<float>(size.w), static_cast<float>(size.h))));
            GameObject* creative = nullptr;
            for (const Ref<GameObject>& c : overlay->creatives)
                if (c->activeSelf()) creative = c.get();
            ASSERT_NE(creative, nullptr);

            std::vector<std::pair<std::string, Rect>> parts;
            // The parent check keeps out elements of the same name deeper in the tree. A name that
            // is absent or hidden is skipped here, and the count below limits how many may be.
            for (const char* name : {"Tag", "Format", "Close", "Continue", "Network"})
                if (RectTransform* rt = Find(full, name); rt && rt->transform().parent() == &card->transform())
                    parts.emplace_back(name, rt->screenRect());
            if (RectTransform* back = Find(full, "Back")) parts.emplace_back("RewardText", back->screenRect());
            for (const char* name : {"Picture", "Brand", "Headline", "Body", "Action"})
                if (RectTransform* rt = Find(*creative, name)) parts.emplace_back(name, rt->screenRect());
            // Eleven names are looked up, so at most two may be missing. Without this floor the
            // loops below would pass on an empty list.
            EXPECT_GE(parts.size(), 9u);
            for (std::size_t a = 0; a < parts.size(); ++a) {
                EXPECT_TRUE(inside(parts[a].second, cardRect)) << parts[a].first << " leaves the card";
                // Starting at a + 1 compares a pair once and never a part with itself; nine parts
                // make 36 pairs.
                for (std::size_t b = a + 1; b < parts.size(); ++b) {
                    const Rect& p = parts[a].second;
                    const Rect& q = parts[b].second;
                    // The comparisons are strict, so parts that merely touch do not overlap: one
                    // ending at x 100 beside one starting at x 100 passes.
                    const bool overlap = p.x < q.xMax() && q.x < p.xMax() && p.y < q.yMax() && q.y < p.yMax();
                    EXPECT_FALSE(overlap) << parts[a].first << " overlaps " << parts[b].first;
                }
            }
            // Thumb-sized: the way out is at least 7 mm on a 160-dpi screen.
            const Rect out = Part(format == AdFormat::AppOpen ? overlay->continueButton : overlay->closeButton)->screenRect();
            // 7 mm / 25.4 × 160 is about 44 pixels, and the shorter side has to reach it.
            EXPECT_GE(std::min(out.width, out.height), 44.f);

            if (format == AdFormat::Rewarded) {
                // A rewarded video that has just begun needs two steps, the X and then the
                // confirmation, while the app-open advert leaves through Continue.
                overlay->OnClose();
                overlay->OnConfirmClose();
            } else {
                overlay->OnContinue();
            }
            // Both adverts have to be loaded again before the next pass shows one of them.
            ASSERT_TRUE(RunUntil([&] { return ads.direct->AppOpenAd() != nullptr && ads.manager->IsRewardedAdReady(); }));
            RunFor(1.1); // the app-open advert's guard second
        }
    }
}

TEST_F(AdOverlayScreenTest, TheDebugLabelShowsTheAdServicesLastStatus) {
    // The component is added before its Instance is bound to the label below.
    ads.direct->gameObject().AddComponent<AdServiceStatus>();
    RectTransform* label = RectTransform::Create("Status", &overlay->transform());
    auto* msg = label->gameObject().AddComponent<MsgController>();
    msg->msg = Ref<Text>(label->gameObject().AddComponent<Text>());
    msg->adService = Ref<AdStatus>(AdServiceStatus::Instance());
    RunFor(0.05);
    EXPECT_EQ(msg->msg->text(), "Initialization complete.");
}

} // namespace
} // namespace qm::test
