// The hub's upgrades, rewarded-video offers, settings and links.

#include <platform/AppSettings.h>
#include <platform/device/QuitRequest.h>
#include <platform/device/UrlOpener.h>

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

// Calls the hub's button handlers as a tap would and checks the three places a change has to
// reach: the profile in the controller, the widgets, and the outside service such as the renderer,
// the sound player or the platform. The scripted videos pay by default, and a test turns `pays` or
// `answers` off to follow the other outcomes. The expected sums start from a new profile's 100
// cash and 500 gold. Where the hub reads a value as it opens, the test sets it before Open.
class OffersTest : public MenuFixture {
protected:
    // The price text's parent is the pay button, so its active flag tells whether paying is on
    // offer.
    bool PayShown(const Ref<Text>& price) { return price->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(OffersTest, UpgradePricesAndTheVideoAlternative) {
    struct Case {
        int damage, zoom, gold;
        const char* damagePrice;
        const char* zoomPrice;
        bool damageVideo, zoomVideo;
    };
    // Damage costs 200 times its level and zoom 150 times, so zoom level 4 costs 600. The video
    // takes the pay button's place while gold is below the price: 199 gold shows it for the 200
    // upgrade and exactly 200 does not. The last row has 500 gold, too little for 600 but enough
    // for 150.
    const Case cases[] = {
        {1, 4, 199, "200", "600", true, true},
        {1, 4, 200, "200", "600", false, true},
        {1, 4, 600, "200", "600", false, false},
        {3, 1, 500, "600", "150", true, false},
    };
    Open();
    for (const Case& c : cases) {
        controller->SetDamagelvl(c.damage);
        controller->SetZoomlvl(c.zoom);
        controller->SetGold(c.gold);
        // The controller's setters change the profile alone; this call makes the widgets follow.
        hub->SetDamageAndZoomUpgrade();
        EXPECT_EQ(hub->DamageReqCoins->text(), c.damagePrice);
        EXPECT_EQ(hub->ZoomReqCoins->text(), c.zoomPrice);
        EXPECT_EQ(hub->DamageNextLvl->text(), "LVL." + std::to_string(c.damage));
        EXPECT_EQ(hub->DamageWatchAd->activeSelf(), c.damageVideo) << c.gold;
        EXPECT_EQ(PayShown(hub->DamageReqCoins), !c.damageVideo) << c.gold;
        EXPECT_EQ(hub->ZoomWatchAd->activeSelf(), c.zoomVideo) << c.gold;
        EXPECT_EQ(PayShown(hub->ZoomReqCoins), !c.zoomVideo) << c.gold;
        // The bar shows the level as a part of 30, so level 4 fills about 0.13.
        EXPECT_FLOAT_EQ(hub->ZoomfillBar->fillAmount(), static_cast<float>(c.zoom) / 30.f);
    }
}

// Gold goes from 150 to 250 across the damage price of 200. AddGold has to refresh the buttons
// itself, as the test makes no other call.
TEST_F(OffersTest, GoldChangesSwapTheUpgradeButtons) {
    controller->SetGold(150);
    Open();
    EXPECT_TRUE(hub->DamageWatchAd->activeSelf());
    hub->AddGold(100);
    EXPECT_FALSE(hub->DamageWatchAd->activeSelf());
}

// Gold goes 500 - 200 = 300 for damage and 300 - 150 = 150 for zoom. The damage price shown moves
// on to 2 * 200 = 400 straight away.
TEST_F(OffersTest, PayingForAnUpgradeSpendsGoldAndPlaysTheBurst) {
    Open();
    hub->OnClickDamageUpgrade(false);
    EXPECT_EQ(controller->Gold(), 300);
    EXPECT_EQ(controller->Damagelvl(), 2);
    EXPECT_EQ(hub->DamageNextLvl->text(), "LVL.2");
    EXPECT_EQ(hub->DamageReqCoins->text(), "400");
    EXPECT_EQ(hub->goldText->text(), "300");
    EXPECT_TRUE(hub->UiPowerUpEffect->IsPlaying());
    hub->OnClickZoomUpgrade(false);
    EXPECT_EQ(controller->Gold(), 150);
    EXPECT_EQ(controller->Zoomlvl(), 2);
    // One second is enough for the burst to end, and it then switches its own object off.
    engine.RunFrames(60);
    EXPECT_FALSE(hub->UiPowerUpEffect->IsPlaying());
    EXPECT_FALSE(hub->UiPowerUpEffect->gameObject().activeSelf());
}

TEST_F(OffersTest, VideoUpgradesKeepTheGold) {
    Open();
    hub->OnClickDamageUpgrade(true);
    hub->OnClickZoomUpgrade(true);
    EXPECT_EQ(controller->Gold(), 500);
    EXPECT_EQ(controller->Damagelvl(), 2);
    EXPECT_EQ(controller->Zoomlvl(), 2);
    EXPECT_EQ(videos->placements, (std::vector<std::string>{"OnDamageUpgrade", "OnZoomUpgrade"}));
    // A video that ends without paying gives no upgrade, so damage stays at the level 2 reached
    // above.
    videos->pays = false;
    hub->OnClickDamageUpgrade(true);
    EXPECT_EQ(controller->Damagelvl(), 2);
}

TEST_F(OffersTest, FreeCashAndGold) {
    auto* dialogs = MakeStandIn<RecordingDialogs>("Dialogs");
    Open();
    // Replaced after Open, because Build points the controller at the fixture's own message box.
    controller->dialogs = dialogs;
    hub->OnFreeCash();
    hub->OnFreeGold();
    EXPECT_EQ(controller->Cash(), 1100);
    EXPECT_EQ(controller->Gold(), 1500);
    // The wallet text groups thousands with a comma, while the dialog's message below writes 1000
    // without one.
    EXPECT_EQ(hub->cashText->text(), "1,100");
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].title, "Congratulation !");
    EXPECT_EQ(dialogs->shown[0].msg, "You Got <color=\"green\">1000</color> Cash");
    EXPECT_EQ(dialogs->shown[0].button, "CLAIM");
    EXPECT_TRUE(dialogs->shown[0].coins);
    EXPECT_EQ(dialogs->shown[1].msg, "You Got <color=\"green\">1000</color> Gold");
    // Unpaid videos must change no balance and open no message; they leave only their Fail events.
    videos->pays = false;
    hub->OnFreeCash();
    hub->OnFreeGold();
    EXPECT_EQ(controller->Cash(), 1100);
    EXPECT_EQ(dialogs->shown.size(), 2u);
    // The names are looked up anywhere in the list, since events from the opening and from the
    // videos stand among them.
    const auto ev = DesignEvents();
    for (const char* name : {"Screen_FreeReward", "Video_FreeCash_Success", "Screen_FreeGoldeReward", "Video_FreeGold_Success",
                             "Video_FreeCash_Fail", "Video_FreeGold_Fail"})
        EXPECT_NE(std::find(ev.begin(), ev.end(), name), ev.end()) << name;
}

// No answer means that the reward callback never runs, so a handler must not grant anything on the
// strength of having asked. The seven calls still leave seven placements, which proves that each
// one did ask.
TEST_F(OffersTest, AVideoThatNeverAnswersChangesNothing) {
    videos->answers = false;
    Open();
    // With no gold an upgrade that took payment instead of waiting for the video would show up
    // too.
    controller->SetGold(0);
    hub->OnFreeCash();
    hub->OnFreeGold();
    hub->OnClickDamageUpgrade(true);
    hub->OnClickZoomUpgrade(true);
    hub->OnWatchVideoUnlockNextLevel();
    hub->OnWatchVideoUnlockDinoMode(hub->DinoUnlock.get());
    hub->OnNotEnoughCashVideo();
    // Gives a delayed reward, if there were one, the time to arrive before the checks.
    engine.RunFrames(10);
    EXPECT_EQ(controller->Cash(), 100);
    EXPECT_EQ(controller->Gold(), 0);
    EXPECT_EQ(controller->Damagelvl(), 1);
    EXPECT_EQ(controller->Zoomlvl(), 1);
    EXPECT_EQ(controller->UnlockLevel(), 0);
    EXPECT_EQ(controller->Level(), 0);
    EXPECT_EQ(controller->UnlockDinoMode(), 0);
    EXPECT_TRUE(hub->DinoUnlock->activeSelf());
    EXPECT_EQ(videos->placements.size(), 7u);
}

// Unlocks index 1 from index 0, and the message counts from 1, so it says 2. The new level is also
// selected, which moves the selector to card 1 and the offer to card 2.
TEST_F(OffersTest, NextLevelUnlockFromTheFirstLevelNamesLevelTwo) {
    Open();
    // Chooses the mode and opens its level screen first, since the unlock applies to the mode and
    // level selected at the time.
    hub->OnModeClick(0);
    hub->OnWatchVideoUnlockNextLevel();
    EXPECT_EQ(controller->UnlockLevel(), 1);
    EXPECT_EQ(controller->SelectedLevel(), 1);
    EXPECT_EQ(hub->currentScreen, ScreenType::Level);
    EXPECT_TRUE(dialog->gameObject().activeSelf());
    EXPECT_EQ(dialog->Msg->text(), "Level Number <color=\"green\">2</color> Is Unlocked");
    EXPECT_EQ(dialog->ButtonTitle->text(), "CONTINUE");
    // The cards rebuilt: card 1 is now the selected one and the offer moved to card 2.
    EXPECT_TRUE(cards[1]->selector->activeSelf());
    EXPECT_FALSE(cards[1]->locked->activeSelf());
    EXPECT_EQ(offer->transform().parent(), &cards[2]->transform());
    // The offer's own event, then the controller's for the paid video.
    const auto events = DesignEvents();
    // Guards the index size - 2 below, which would wrap round on a shorter list.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "Video_LevelUnlock_Success");
    EXPECT_EQ(events.back(), "Video_Completed");
}

TEST_F(OffersTest, DinosaurModeUnlock) {
    Open();
    // The handler gets the lock object itself and hides it once the video has paid.
    hub->OnWatchVideoUnlockDinoMode(hub->DinoUnlock.get());
    EXPECT_EQ(controller->UnlockDinoMode(), 1);
    EXPECT_FALSE(hub->DinoUnlock->activeSelf());
    EXPECT_EQ(dialog->Msg->text(), "Dinosaur Mode Is Unlocked");
    EXPECT_EQ(videos->placements.back(), "OnWatchVideoUnlockDinoMode");
}

TEST_F(OffersTest, DinosaurLockStaysOffOnceUnlocked) {
    // Stored before Open, because the lock's state is taken from the profile while the hub opens.
    controller->SetUnlockDinoMode(1);
    Open();
    EXPECT_FALSE(hub->DinoUnlock->activeSelf());
}

// A new profile's 100 cash plus 500 gives 600.
TEST_F(OffersTest, LowCashVideoPaysTheFiveHundredItPromises) {
    Open();
    hub->OnNotEnoughCashVideo();
    EXPECT_EQ(controller->Cash(), 600);
    EXPECT_EQ(videos->placements.back(), "NotEnoughCash");
}

// The level runs 0, 1, 2 and back to 0, with HIGH stored as 0. The label, the profile and
// QualitySettings have to agree after each press.
TEST_F(OffersTest, QualityCyclesAndReachesTheRenderer) {
    Open();
    struct Step {
        const char* label;
        Color color;
    };
    EXPECT_EQ(hub->qualityText->text(), "HIGH");
    const Step steps[] = {{"MEDIUM", Color::blue()}, {"LOW", Color::green()}, {"HIGH", Color::black()}};
    int level = 0;
    for (const Step& s : steps) {
        hub->OnQualityButton(true);
        level = (level + 1) % 3;
        EXPECT_EQ(hub->qualityText->text(), s.label);
        EXPECT_EQ(hub->qualityText->color(), s.color);
        EXPECT_EQ(controller->Quality(), level);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level);
    }
    // With false the level is not advanced: it was 0 after three presses and is still 0.
    hub->OnQualityButton(false);
    EXPECT_EQ(controller->Quality(), 0);
}

// A step goes to the next listed speed in its direction, even from a value between two entries:
// 1.1 goes up to 1.25 or down to 1. At the ends it stays put, and step 0 changes nothing.
TEST_F(OffersTest, LookSpeedStepsThroughItsListHeldAtTheEnds) {
    struct Case {
        float stored;
        int step;
        float after;
        const char* label;
    };
    const Case cases[] = {
        {1.f, 1, 1.25f, "1.25x"},  {1.f, -1, 0.75f, "0.75x"}, {4.f, 1, 4.f, "4x"},     {0.25f, -1, 0.25f, "0.25x"},
        {1.1f, 1, 1.25f, "1.25x"}, {1.1f, -1, 1.f, "1x"},     {3.9f, 1, 4.f, "4x"},    {0.3f, -1, 0.25f, "0.25x"},
        {2.f, 0, 2.f, "2x"},       {9.f, -1, 3.f, "3x"}, // an out-of-range store reads as 4x
    };
    Open();
    for (const Case& k : cases) {
        controller->SetLookSensitivity(k.stored);
        hub->OnLookSpeedButton(k.step);
        EXPECT_FLOAT_EQ(controller->LookSensitivity(), k.after) << k.stored << " " << k.step;
        EXPECT_EQ(UIScreenHandler::LookSpeedLabel(controller->LookSensitivity()), k.label) << k.stored << " " << k.step;
    }
    // Walking up from the slowest passes every listed speed once.
    controller->SetLookSensitivity(0.25f);
    std::vector<float> walked{controller->LookSensitivity()};
    // Twelve presses reach at most 13 speeds, counting the starting one, so a longer list would
    // need more. Presses past the top repeat the last value, and the test for a change keeps those
    // out of `walked`.
    for (int i = 0; i < 12; ++i) {
        hub->OnLookSpeedButton(1);
        if (controller->LookSensitivity() != walked.back()) walked.push_back(controller->LookSensitivity());
    }
    EXPECT_EQ(walked, std::vector<float>(std::begin(UIScreenHandler::kLookSpeeds), std::end(UIScreenHandler::kLookSpeeds)));
}

TEST_F(OffersTest, TheViewColoursAndTheHudHandCycleAndAreKept) {
    Open();
    // Stops here if either label is missing, as the lines below use both without a check.
    ASSERT_TRUE(hub->paletteText && hub->handText);
    EXPECT_EQ(hub->paletteText->text(), "STANDARD");
    EXPECT_EQ(hub->handText->text(), "RIGHT");
    for (const char* name : {"RED-GREEN", "BLUE-YELLOW", "STANDARD"}) {
        hub->OnPaletteButton(true);
        EXPECT_EQ(hub->paletteText->text(), name);
    }
    // A fourth press leaves the palette away from its default, so the later re-read can't pass by
    // falling back to STANDARD.
    hub->OnPaletteButton(true);
    EXPECT_EQ(controller->ViewPalette(), Controller::kPaletteRedGreen);
    hub->OnHandButton(true);
    EXPECT_TRUE(controller->LeftHandedHud());
    EXPECT_EQ(hub->handText->text(), "LEFT");
    hub->OnSettingStart(); // the screen opened again reads the profile
    EXPECT_EQ(hub->paletteText->text(), "RED-GREEN");
    EXPECT_EQ(hub->handText->text(), "LEFT");
}

// Sound mutes soundSource and music mutes finalActionSource. Each button changes the stored
// setting, the label and its colour, and the player at once.
TEST_F(OffersTest, SoundAndMusicToggleTheirLabelAndThePlayer) {
    Open();
    EXPECT_EQ(hub->soundText->text(), "ON");
    EXPECT_EQ(hub->soundText->color(), Color::black());
    hub->OnSoundButton(true);
    EXPECT_FALSE(controller->SoundEffect());
    EXPECT_EQ(hub->soundText->text(), "OFF");
    EXPECT_EQ(hub->soundText->color(), Color::red());
    EXPECT_TRUE(sound->soundSource->mute);
    hub->OnMusicButton(true);
    EXPECT_FALSE(controller->Music());
    EXPECT_EQ(hub->musicText->text(), "OFF");
    EXPECT_TRUE(sound->finalActionSource->mute);
    hub->OnMusicButton(true);
    EXPECT_EQ(hub->musicText->text(), "ON");
    EXPECT_FALSE(sound->finalActionSource->mute);
}

TEST_F(OffersTest, LinksOpenTheAddressesOfTheSettings) {
    Open();
    hub->OnRateUsClick();
    hub->OnMoreGamesButton();
    hub->OnPrivacyPolicyButton();
    // The expected addresses are read from the platform's settings, so the test holds whatever
    // values they have.
    const AppSettings& s = platform->settings();
    const auto& asked = platform->urls().Requests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].url, s.StorePage());
    EXPECT_EQ(asked[1].url, s.makerPageAddress);
    EXPECT_EQ(asked[2].url, s.privacyPolicyAddress);
    const auto ev = DesignEvents();
    // The opening has already recorded events of its own, so only the last three are compared, in
    // the order of the clicks.
    EXPECT_EQ(std::vector<std::string>(ev.end() - 3, ev.end()),
              (std::vector<std::string>{"Screen_RateUs", "Screen_MoreGames", "Screen_Privacy"}));
}

// The exit button merely opens the Exit screen; the quit is requested by the yes button, with exit
// code 0.
TEST_F(OffersTest, ExitYesQuits) {
    Open();
    hub->OnExitButton();
    EXPECT_EQ(hub->currentScreen, ScreenType::Exit);
    EXPECT_FALSE(platform->quit().IsQuitRequested());
    hub->OnExitButtonYes();
    EXPECT_TRUE(platform->quit().IsQuitRequested());
    EXPECT_EQ(platform->quit().ExitCode(), 0);
}

} // namespace
} // namespace qm::test
