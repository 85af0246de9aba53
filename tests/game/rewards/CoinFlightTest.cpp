// The coin flight: when it calls back, what each landing does, where the coins go, and a
// newer flight taking over from one still in the air.

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <game/rewards/CashCollectionControll.h>
#include <game/rewards/SaveCoinStartingPos.h>
#include <platform/device/Vibrator.h>

#include "game/GameWorld.h"

namespace qm::test {
namespace {

// Sets up what a flight needs: a counter whose icon is the target, and a group of hidden coins.
// Build runs once per test, because starts grows with each coin and is matched to Coins() by
// index.
class CoinFlight : public GameWorld {
protected:
    CashCollectionControll* Build(int coins) {
        MakePlatform();
        GameObject* canvas = GameObject::Create("Canvas");
        Canvas::AddTo(*canvas);
        auto* root = canvas->GetComponent<RectTransform>();
        counter = RectTransform::Create("Counter", root);
        counter->Place({1.f, 1.f}, {300, 90}, {-200, -60});
        target = RectTransform::Create("Icon", counter);
        target->Place({0.f, 0.5f}, {80, 80}, {40, 0});
        RectTransform* flight = RectTransform::Create("Coins", root);
        flight->Place({0.5f, 0.5f}, {10, 10}, {-300, -100});
        auto* c = flight->gameObject().AddComponent<CashCollectionControll>();
        c->TargetPosition = target;
        for (int i = 0; i < coins; ++i) {
            RectTransform* coin = RectTransform::Create("Coin", flight);
            // Each coin gets a spot of its own, such as (60, 10) for coin 4, so one put back in
            // another's place fails the comparison with starts.
            coin->Place({0.5f, 0.5f}, {60, 60}, {15.f * static_cast<float>(i), 10.f * static_cast<float>(i % 3)});
            coin->gameObject().AddComponent<Image>();
            coin->transform().SetLocalScale(glm::vec3(0.6f));
            coin->gameObject().SetActive(false);
            starts.push_back(coin->anchoredPosition());
        }
        // Emptied last, so the history a test reads holds only what came after the building.
        platform->vibrator().Clear();
        return c;
    }
    int Landed(CashCollectionControll& c) const { return c.index2; }

    RectTransform* counter = nullptr;
    RectTransform* target = nullptr;
    std::vector<glm::vec2> starts;
};

TEST_F(CoinFlight, TenCoinsCallBackAtTheNinthAndTenthLanding) {
    CashCollectionControll* c = Build(10);
    std::vector<int> calls; // coins landed at each call
    // The count is read inside the callback, so 9 and 10 also show that a landing is counted
    // before its call is made.
    c->NextCashFloat([&] { calls.push_back(Landed(*c)); });
    for (SaveCoinStartingPos* coin : c->Coins()) EXPECT_TRUE(coin->gameObject().activeSelf());
    // The first coin closes on the counter's icon all the way to its landing.
    auto gap = [&](SaveCoinStartingPos* coin) {
        // Coin and icon hang under different parents, so their anchored positions can't be
        // compared; the centres of their screen rectangles can.
        return glm::length(coin->GetComponent<RectTransform>()->screenRect().center() - target->screenRect().center());
    };
    SaveCoinStartingPos* first = c->Coins().front();
    engine.RunFrames(1);
    const float initial = gap(first);
    float nearest = initial;
    // The limit of 240 frames turns a flight that never ends into a failed check below instead of
    // a hang.
    for (int i = 0; i < 240 && c->IsFlying(); ++i) {
        engine.RunFrames(1);
        if (first->gameObject().activeSelf()) nearest = std::min(nearest, gap(first));
    }
    engine.RunFrames(3); // the counter's last pulse settles
    EXPECT_FALSE(c->IsFlying());
    EXPECT_EQ(calls, (std::vector<int>{9, 10}));
    EXPECT_LT(nearest, initial * 0.1f);
    // Every landing buzzes 10 ms; the coins are back where they burst, hidden, for the next flight.
    const auto& buzz = platform->vibrator().History();
    ASSERT_EQ(buzz.size(), 10u);
    for (const Vibration& v : buzz) EXPECT_EQ(v.pattern, std::vector<std::int64_t>{10});
    const std::vector<SaveCoinStartingPos*> coins = c->Coins();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        EXPECT_FALSE(coins[i]->gameObject().activeSelf());
        EXPECT_EQ(coins[i]->GetComponent<RectTransform>()->anchoredPosition(), starts[i]);
    }
    EXPECT_EQ(counter->transform().localScale(), glm::vec3(1.f));
}

TEST_F(CoinFlight, OneCoinCallsBackOnceAndNoCoinsAtOnce) {
    CashCollectionControll* one = Build(1);
    int calls = 0;
    one->NextCashFloat([&] { ++calls; });
    engine.Run(3.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(platform->vibrator().History().size(), 1u);

    GameObject* bare = GameObject::Create("Bare");
    auto* none = bare->AddComponent<CashCollectionControll>();
    int noneCalls = 0;
    // No frame runs before the check: with nothing to land, the callback has to come from within
    // the call itself.
    none->NextCashFloat([&] { ++noneCalls; });
    EXPECT_EQ(noneCalls, 1);
}

TEST_F(CoinFlight, ANewerFlightReplacesTheCallback) {
    CashCollectionControll* c = Build(10);
    int first = 0, second = 0;
    c->NextCashFloat([&] { ++first; });
    engine.Run(0.9); // coins on their way
    ASSERT_TRUE(c->IsFlying());
    // The second flight starts in mid-air. The first callback must stay silent from then on, and
    // index2 must start over: it ends at 10, so landings of the first flight are not added to it.
    c->NextCashFloat([&] { ++second; });
    engine.Run(3.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(c->index2, 10);
    const std::vector<SaveCoinStartingPos*> coins = c->Coins();
    // Coins caught in the air still return to the places they were built at, not to where the
    // second flight found them.
    for (std::size_t i = 0; i < coins.size(); ++i) EXPECT_EQ(coins[i]->GetComponent<RectTransform>()->anchoredPosition(), starts[i]);
}

TEST_F(CoinFlight, FlightTakesUnderTwoSeconds) {
    CashCollectionControll* c = Build(10);
    // An empty callback is accepted. The two checks put the end of the flight between 1.2 and 1.8
    // seconds.
    c->NextCashFloat({});
    engine.Run(1.2);
    EXPECT_TRUE(c->IsFlying());
    engine.Run(0.6);
    EXPECT_FALSE(c->IsFlying());
}

} // namespace
} // namespace qm::test
