// The pack store: advert packs counted in the profile, energy bought for cash, the one-time
// offers greyed out once granted.

#include <filesystem>

#include <engine/prefs/SqlitePrefStore.h>
#include <engine/ui/Button.h>
#include <game/data/Pack.h>
#include <game/menus/StoreUI.h>

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

// Checks what a tap on a store item does to the profile, the item's price text and the message
// shown. OpenStore puts one item per pack on the hub's Store screen, and the tests then tap real
// buttons, with scripted videos and recorded dialogs standing in for the services behind the
// controller. Advert packs count one video per tap and grant at their price, while energy packs
// take cash at once. The restart test does without the hub and runs two worlds after each other on
// one preference file.
class StoreTest : public MenuFixture {
protected:
    // The hub with the store on its Store screen: one priced item per pack ID.
    void OpenStore() {
        // The items and the dialog recorder are put in place between Build and Open, so the store
        // has its full list when its screen is first shown.
        Build(4);
        Transform& t = ScreenRoot(ScreenType::Store)->transform();
        store = t.gameObject().AddComponent<StoreUI>();
        // Items are added in the order of the pack IDs, because Item() uses the PackType value as
        // the index into the list.
        for (int id = 0; id < kPackTypeCount; ++id) {
            GameObject* o = AddObject("Pack" + std::to_string(id), t);
            o->AddComponent<Image>();
            o->AddComponent<Button>();
            auto* item = o->AddComponent<StoreItem>();
            item->price = AddText("Price", o->transform());
            item->reward = AddText("Reward", o->transform());
            store->items.emplace_back(item);
        }
        // Messages are recorded in a list instead of opening a box, so taps can follow each other
        // without closing anything.
        dialogs = MakeStandIn<RecordingDialogs>("Dialogs");
        controller->dialogs = dialogs;
        Open(4);
        hub->SetScreen(ScreenType::Store);
        engine.RunFrames(2);
    }
    StoreItem& Item(PackType type) { return *store->items[static_cast<std::size_t>(type)]; }
    std::string Price(PackType type) { return Item(type).price->text(); }
    void Tap(PackType type) { Item(type).GetComponent<Button>()->Click(); }
    // Gives an empty text when no message was shown, so a missing message fails a comparison
    // instead of reading past an empty list.
    std::string LastMessage() { return dialogs->shown.empty() ? "" : dialogs->shown.back().msg; }

    StoreUI* store = nullptr;
    RecordingDialogs* dialogs = nullptr;
};

TEST_F(StoreTest, AnAdvertPackCountsItsVideosThenGrantsAndStartsAgain) {
    OpenStore();
    // Read from the profile, so the checks measure the change and do not depend on the starting
    // amount.
    const int cash = controller->Cash();
    EXPECT_EQ(Price(PackType::Cash_3), "0/3");
    EXPECT_EQ(Item(PackType::Cash_3).reward->text(), "2,500");
    EXPECT_EQ(Item(PackType::Cash_3).gameObject().name(), "Cash Case");

    Tap(PackType::Cash_3);
    EXPECT_EQ(videos->placements.back(), "Cash_3");
    // One of three videos is counted, which leaves 2.
    EXPECT_EQ(LastMessage(), "You just need to watch 2 more Ads to get Cash Pack");
    EXPECT_EQ(dialogs->shown.back().title, "Congratulation !");
    EXPECT_EQ(dialogs->shown.back().button, "CLAIM");
    EXPECT_EQ(Price(PackType::Cash_3), "1/3");
    Tap(PackType::Cash_3);
    // Two videos out of three must not pay anything yet.
    EXPECT_EQ(controller->Cash(), cash);
    // The third video reaches the price: the reward is paid once and the counter returns to 0, so
    // the pack can be earned again.
    Tap(PackType::Cash_3);
    EXPECT_EQ(controller->Cash(), cash + 2500);
    EXPECT_EQ(hub->cashText->text(), Controller::GetArrangeAmount(std::to_string(cash + 2500)));
    EXPECT_EQ(LastMessage(), "You have successfully purchased Cash Pack");
    EXPECT_EQ(Price(PackType::Cash_3), "0/3");
    EXPECT_EQ(controller->GetAdCounter(PackType::Cash_3), 0);

    // A declined video changes nothing.
    const std::size_t messages = dialogs->shown.size();
    videos->pays = false;
    Tap(PackType::Gold_2);
    // Counter, price text and number of messages are all compared, since a refused video must
    // leave no trace in any of them.
    EXPECT_EQ(controller->GetAdCounter(PackType::Gold_2), 0);
    EXPECT_EQ(Price(PackType::Gold_2), "0/2");
    EXPECT_EQ(dialogs->shown.size(), messages);
}

TEST_F(StoreTest, EachGrantAndItsMessage) {
    struct Case {
        PackType type;
        const char* done;
    };
    const Case cases[] = {
        {PackType::Gold_1, "You have successfully purchased Gold Pack"},
        {PackType::RemoveAds, "You will not be disturbed with Ads now"},
        {PackType::UnlockAllLevel, "You have successfully Unlocked All Levels"},
        {PackType::UnlockAllGuns, "You have successfully Unlocked All Guns"},
        {PackType::UnlockEveryThings, "You have successfully Unlocked Everything"},
    };
    OpenStore();
    const int gold = controller->Gold();
    for (const Case& c : cases) {
        // Puts the counter one video short, so a single tap grants; a pack of five starts at 4.
        controller->SetAdCounter(c.type, static_cast<int>(Item(c.type).Bound()->Price) - 1);
        Tap(c.type);
        EXPECT_EQ(LastMessage(), c.done) << PackTypeName(static_cast<int>(c.type));
        EXPECT_EQ(controller->GetAdCounter(c.type), 0);
    }
    // Only the gold pack adds gold, even though the unlock packs ran after it.
    EXPECT_EQ(controller->Gold(), gold + 100);
    EXPECT_TRUE(controller->IsRemoveAds());
    // These states are read after all five grants, so they show the combined result and not which
    // pack caused it.
    EXPECT_TRUE(controller->data.Cards.back().IsUnlocked());
    EXPECT_TRUE(controller->data.Weapons[7].IsPurchased());
    EXPECT_EQ(controller->Progression(), 7);
    // The one-time offers (positions 12 and 14 of the list) are inert now.
    EXPECT_FALSE(Item(PackType::RemoveAds).GetComponent<Button>()->interactable());
    EXPECT_FALSE(Item(PackType::UnlockAllGuns).GetComponent<Button>()->interactable());
    // This offer was granted too, yet it stays open to taps.
    EXPECT_TRUE(Item(PackType::UnlockAllLevel).GetComponent<Button>()->interactable());
}

TEST_F(StoreTest, EnergyIsBoughtWithCashOnlyWhenItSuffices) {
    OpenStore();
    controller->SetEnergy(2);
    EXPECT_EQ(Price(PackType::Energy_4), "1,600");
    // One short of the price of 900: the tap must change neither energy nor cash.
    controller->SetCash(899);
    Tap(PackType::Energy_3); // 900 for 5
    EXPECT_EQ(controller->Energy(), 2);
    EXPECT_EQ(controller->Cash(), 899);
    // Exactly the price is enough, leaving 0 cash and 2 + 5 = 7 energy.
    controller->SetCash(900);
    Tap(PackType::Energy_3);
    EXPECT_EQ(controller->Energy(), 7);
    EXPECT_EQ(controller->Cash(), 0);
    // Neither the refused nor the successful purchase shows a message or plays a video.
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_TRUE(videos->placements.empty());
}

TEST(StoreRestartTest, TheVideoCountSurvivesARestart) {
    const std::string file = ::testing::TempDir() + "store-restart.db";
    // A file left by an aborted run would make the first count start above 0.
    std::filesystem::remove(file);
    // Run 0 finds no videos and counts one; run 1 must find that one, so the expected count equals
    // the run number.
    for (int run = 0; run < 2; ++run) {
        // The fixture is created by hand, once per pass, so that its destructor ends one session
        // before the next begins. The using line makes MakeController callable from outside the
        // fixture.
        struct Run : GameWorld {
            using GameWorld::MakeController;
            // A test fixture is abstract without a body; this one is never run as a test.
            void TestBody() override {}
        } world;
        // Installed before the controller is made, so the profile is backed by the file from the
        // start.
        PlayerPrefs::Install(std::make_shared<SqlitePrefStore>(file));
        Controller& c = world.MakeController();
        auto* v = MakeStandIn<ScriptedVideos>("Videos");
        c.rewardedVideos = v;
        EXPECT_EQ(c.GetAdCounter(PackType::Cash_4), run);
        GameObject* o = GameObject::Create("Pack");
        o->AddComponent<Button>();
        auto* item = o->AddComponent<StoreItem>();
        item->price = o->AddComponent<Text>();
        // Position 3 is Cash_4, at five videos; the item is bound directly, with no store around
        // it and no reward text.
        item->Show(3, "5", 5000);
        EXPECT_EQ(item->price->text(), std::to_string(run) + "/5");
        item->OnBuy();
        PlayerPrefs::Save(); // the world's end closes the store, as quitting the game does
    }
    // By now the second world is gone and its store closed, so the file can be deleted.
    std::filesystem::remove(file);
}

} // namespace
} // namespace qm::test
