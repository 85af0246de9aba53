// The menu hub's navigation and wallet: screen switches, the back table, the banner rule, the
// opening sequence, the bars and the back key.

#include <engine/input/Input.h>
#include <engine/render/Camera.h>

#include "game/menus/MenuFixture.h"

namespace qm::test {
namespace {

// Drives the menu hub through its button handlers, SetScreen and the back key, steps frames at
// sixty a second, and reads back what a player would see or hear: active objects, alphas, bar
// fills, texts and the level of the clip on the sound source. Tests that need their own sounds,
// tabs or a look at the opening itself call Build first and change the hub while its canvas is
// still inactive; the others call Open straight away and start from a settled home screen. Screen
// changes and fades take frames, so a check right after a call sees only what happens at once.
class ScreenHandlerTest : public MenuFixture {};

TEST_F(ScreenHandlerTest, OpeningShowsHomeWithRankBarAndNoBack) {
    Open();
    EXPECT_EQ(hub->currentScreen, ScreenType::Main);
    // No screen came before home, and Exit stands for that until the first real switch.
    EXPECT_EQ(hub->prevScreen, ScreenType::Exit);
    EXPECT_EQ(UIScreenHandler::Instance(), hub);
    EXPECT_FALSE(hub->blocker->activeSelf());
    EXPECT_TRUE(hub->Rank->activeSelf());
    EXPECT_FALSE(hub->backBtn->activeSelf());
    EXPECT_TRUE(hub->topBar->activeSelf());
    EXPECT_TRUE(ScreenRoot(ScreenType::Main)->activeSelf());
    EXPECT_EQ(hub->cashText->text(), "100");
    EXPECT_EQ(hub->goldText->text(), "500");
    // Only the selected level's animal shows (level 0 of mode 0 is a deer).
    for (std::size_t i = 0; i < hub->Animals.size(); ++i) EXPECT_EQ(hub->Animals[i]->activeSelf(), i == 0) << i;
    // The whole list is compared, so an opening that reported home twice would fail here.
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"Screen_Main"});
}

TEST_F(ScreenHandlerTest, SwitchingToTheCurrentScreenDoesNothing) {
    Build();
    UIScreenHandler::Screen& main = hub->Screens[0];
    // The clip goes in before the opening, and its level of 0.33 is what identifies it later in
    // Heard.
    main.activeSound = LevelClip(0.33f);
    Open();
    // Silences whatever the opening left playing, so a level above 0 further down can only come
    // from the call under test.
    sound->soundSource->Stop();
    const auto events = DesignEvents();
    hub->SetScreen(ScreenType::Main);
    EXPECT_EQ(DesignEvents(), events);
    EXPECT_FLOAT_EQ(Heard(*sound->soundSource), 0.f);
    // A switch that had gone through would have recorded Main as the previous screen.
    EXPECT_EQ(hub->prevScreen, ScreenType::Exit);

    // Leaving and coming back shows that the silence above came from the repeated screen and not
    // from a clip that was never wired up.
    hub->SetScreen(ScreenType::Mode);
    hub->SetScreen(ScreenType::Main);
    EXPECT_FLOAT_EQ(Heard(*sound->soundSource), 0.33f); // a real switch plays it
    EXPECT_EQ(DesignEvents().back(), "Screen_Main");
}

TEST_F(ScreenHandlerTest, SwitchFadesTheOldScreenOutInAThirdOfASecond) {
    Open();
    hub->SetScreen(ScreenType::Settings);
    auto* oldGroup = ScreenRoot(ScreenType::Main)->GetComponent<CanvasGroup>();
    auto* newGroup = ScreenRoot(ScreenType::Settings)->GetComponent<CanvasGroup>();
    EXPECT_TRUE(ScreenRoot(ScreenType::Settings)->activeSelf());
    // The fade lasts 20 frames, so 10 frames put both groups near 0.5; the tolerance of 0.06 is a
    // little over one frame's step of 0.05.
    engine.RunFrames(10); // 1/6 s: half way
    EXPECT_NEAR(oldGroup->alpha(), 0.5f, 0.06f);
    EXPECT_NEAR(newGroup->alpha(), 0.5f, 0.06f);
    // That makes 22 frames, two past the end of the fade, when the old root is switched off and
    // not merely transparent.
    engine.RunFrames(12);
    EXPECT_FALSE(ScreenRoot(ScreenType::Main)->activeSelf());
    EXPECT_FLOAT_EQ(newGroup->alpha(), 1.f);
    EXPECT_TRUE(hub->backBtn->activeSelf());
    EXPECT_FALSE(hub->Rank->activeSelf());
    EXPECT_EQ(hub->currentObject.get(), ScreenRoot(ScreenType::Settings));
}

TEST_F(ScreenHandlerTest, QuickReturnKeepsTheScreenShown) {
    // A screen left and entered again within its fade must not end hidden by the old fade.
    Open();
    hub->SetScreen(ScreenType::Mode);
    // Five frames are a quarter of the fade, so Main's fade-out is still running when Main is
    // entered again.
    engine.RunFrames(5);
    hub->SetScreen(ScreenType::Main);
    Settle();
    EXPECT_TRUE(ScreenRoot(ScreenType::Main)->activeSelf());
    EXPECT_FLOAT_EQ(ScreenRoot(ScreenType::Main)->GetComponent<CanvasGroup>()->alpha(), 1.f);
    EXPECT_FALSE(ScreenRoot(ScreenType::Mode)->activeSelf());
}

TEST_F(ScreenHandlerTest, BackTable) {
    struct Case {
        ScreenType from, before, to;
    };
    // Rows with an unusual previous screen tell a fixed target from a remembered one: WeaponStore
    // after Level still goes to Main, while Store and Loading follow the screen before them. The
    // raw value 4 shows the fallback to Main.
    const Case cases[] = {
        {ScreenType::Main, ScreenType::Exit, ScreenType::Exit},
        {ScreenType::Exit, ScreenType::Main, ScreenType::Main},
        {ScreenType::Mode, ScreenType::Main, ScreenType::Main},
        {ScreenType::Weapon, ScreenType::Main, ScreenType::Main},
        {ScreenType::Settings, ScreenType::Main, ScreenType::Main},
        {ScreenType::WeaponStore, ScreenType::Level, ScreenType::Main},
        {ScreenType::Level, ScreenType::Mode, ScreenType::Mode},
        {ScreenType::Store, ScreenType::WeaponStore, ScreenType::WeaponStore},
        {ScreenType::Store, ScreenType::Level, ScreenType::Level},
        {ScreenType::Loading, ScreenType::WeaponStore, ScreenType::WeaponStore},
        {static_cast<ScreenType>(4), ScreenType::Level, ScreenType::Main},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIScreenHandler::BackTarget(c.from, c.before), c.to)
            << UIScreenHandler::ScreenTypeName(c.from) << " after " << UIScreenHandler::ScreenTypeName(c.before);

    // Through the button: Store goes back to the screen it was opened from.
    Open();
    // Builds the chain Main, WeaponStore, Store, so that Store has WeaponStore as its previous
    // screen.
    hub->OnWeaponButton();
    hub->OnStoreButton();
    hub->OnBackButton();
    EXPECT_EQ(hub->currentScreen, ScreenType::WeaponStore);
    // The previous screen is now Store, yet WeaponStore leads to Main; following the previous
    // screen here would bounce between the two for ever.
    hub->OnBackButton();
    EXPECT_EQ(hub->currentScreen, ScreenType::Main);
    // Clears the clicks of the earlier presses, so the level heard belongs to the last one.
    sound->soundSource->Stop();
    hub->OnBackButton();
    EXPECT_EQ(hub->currentScreen, ScreenType::Exit);
    EXPECT_FLOAT_EQ(Heard(*sound->soundSource), 0.3f); // click 2
}

TEST_F(ScreenHandlerTest, BannerOnlyOnHomeLoadingAndInventory) {
    // Going through the whole list also checks the screens that must stay without a banner.
    for (ScreenType t : kAll) {
        const bool expected = t == ScreenType::Main || t == ScreenType::Loading || t == ScreenType::WeaponStore;
        EXPECT_EQ(UIScreenHandler::BannerShownOn(t), expected) << UIScreenHandler::ScreenTypeName(t);
    }
}

TEST_F(ScreenHandlerTest, EveryScreenSendsItsNameAsDesignEvent) {
    Open();
    hub->OnWeaponButton();
    hub->OnStoreButton();
    hub->OnSettingsButton();
    hub->OnLevelButton();
    hub->OnExitButton();
    // Pressed on the quit confirmation, this returns to home, which is why the list ends with a
    // second Screen_Main.
    hub->OnPlayButton();
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Screen_Main", "Screen_WeaponStore", "Screen_Store", "Screen_Settings",
                                                         "Screen_Level", "Screen_Exit", "Screen_Main"}));
    // Level, Exit and Play were pressed after Settings and leave the placement as Settings set it.
    EXPECT_EQ(controller->InterstitialAdPlacement(), "SettingsButton");
}

TEST_F(ScreenHandlerTest, ExperienceTextAndBar) {
    Open(); // Xps 2 at Rank 1 on a first run
    // The earned amount is padded to two digits, so 2 reads as 02.
    EXPECT_EQ(hub->xpsText->text(), "XPS :02/224");
    EXPECT_EQ(hub->rankText->text(), "1");
    // The bar is compared only after a second, when its fill has come to rest at 2/224, about
    // 0.009.
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(hub->xpsProgress->fillAmount(), 2.f / 224.f);
}

TEST_F(ScreenHandlerTest, EnergyRisesAtHalfABarASecondAndFallsAtOnce) {
    Build();
    // The canvas is activated directly because the rise has to be watched from its first frame.
    canvas->SetActive(true); // the opening fills the bar from 0 toward 0.9
    engine.RunFrames(60);    // one second: half a bar
    EXPECT_NEAR(hub->energyProgress->fillAmount(), 0.5f, 0.01f);
    engine.RunFrames(54);    // 1.8 s: there
    EXPECT_FLOAT_EQ(hub->energyProgress->fillAmount(), 0.9f);

    hub->UseEnergy();
    EXPECT_FLOAT_EQ(hub->energyProgress->fillAmount(), 0.8f); // at once
    EXPECT_EQ(controller->Energy(), 8);
    engine.RunFrames(10); // the bar's holder pulses
    EXPECT_GT(hub->energyProgress->transform().parent()->localScale().x, 1.05f);
    // Thirty frames after the spend the pulse is over, and the scale must be back at exactly 1 or
    // repeated spending would leave the holder enlarged.
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(hub->energyProgress->transform().parent()->localScale().x, 1.f);
}

TEST_F(ScreenHandlerTest, SpendingDuringARiseEndsAtTheNewValue) {
    Build();
    canvas->SetActive(true);
    engine.RunFrames(30); // rising toward 0.9, at 0.25
    hub->UseEnergy();
    // The rest of the rise from 0.25 to 0.9 would take 1.3 s; 200 frames are over 3 s, so a rise
    // left running would have pulled the bar back up to 0.9 by now.
    engine.RunFrames(200);
    EXPECT_FLOAT_EQ(hub->energyProgress->fillAmount(), 0.8f);
}

TEST_F(ScreenHandlerTest, WalletAddsRefreshTheirPart) {
    Open();
    // Starts from 100 cash and 500 gold; the sum of 1334 also brings in the thousands separator.
    hub->AddCash(1234);
    hub->AddGold(-100);
    // Takes all nine units, so both the stored energy and the bar reach exactly 0.
    hub->AddEnergy(-9);
    EXPECT_EQ(hub->cashText->text(), "1,334");
    EXPECT_EQ(hub->goldText->text(), "400");
    EXPECT_EQ(controller->Energy(), 0);
    EXPECT_FLOAT_EQ(hub->energyProgress->fillAmount(), 0.f);
    hub->UpdateEeconomy(9); // unknown parts do nothing
}

TEST_F(ScreenHandlerTest, BackKeyClosesABoxFirstAndDoesNothingWhileLoading) {
    Open();
    hub->SetScreen(ScreenType::Settings);
    controller->ShowDialog("T", "M", "CLAIM");
    Input::Get().Press("Back");
    // The key is held for one frame so that the hub's update sees the press.
    engine.RunFrames(1);
    Input::Get().Release("Back");
    engine.RunFrames(30);
    EXPECT_FALSE(dialog->gameObject().activeSelf());
    // One press is used up by the box and must not also leave Settings.
    EXPECT_EQ(hub->currentScreen, ScreenType::Settings);

    // With the box gone, the same key now reaches the back table: Settings leads to Main.
    Input::Get().Press("Back");
    engine.RunFrames(1);
    Input::Get().Release("Back");
    engine.RunFrames(1);
    EXPECT_EQ(hub->currentScreen, ScreenType::Main);

    hub->OnLoadingButton();
    // Loading appears only after the 12-frame block, so 20 frames are enough to get there.
    engine.RunFrames(20);
    // Stops the test if Loading was not reached, since the last check would then prove nothing
    // about the key.
    ASSERT_EQ(hub->currentScreen, ScreenType::Loading);
    Input::Get().Press("Back");
    engine.RunFrames(2);
    EXPECT_EQ(hub->currentScreen, ScreenType::Loading);
}

TEST_F(ScreenHandlerTest, HandOverBlocksForAFifthOfASecondThenShowsLoading) {
    Open();
    hub->OnLoadingButton();
    EXPECT_TRUE(hub->blocker->activeSelf());
    // After 0.1 s, half of the block, the hub must still be on home.
    engine.RunFrames(6);
    EXPECT_EQ(hub->currentScreen, ScreenType::Main);
    // Sixteen frames in all, past the 12 of the block: the blocker is lifted by the same hand-over
    // that shows Loading.
    engine.RunFrames(10);
    EXPECT_EQ(hub->currentScreen, ScreenType::Loading);
    EXPECT_FALSE(hub->blocker->activeSelf());
    EXPECT_FALSE(hub->topBar->activeSelf());
}

TEST_F(ScreenHandlerTest, TabBarTakesTheSelectedSprites) {
    Build();
    // The textures are identical, so the name is what tells the sprites apart in the checks.
    auto sprite = [](const char* name) {
        auto s = Sprite::Create(Texture::Solid(2, 2, Color::white()));
        s->name = name;
        return s;
    };
    // The three lists run in parallel: entry i of each belongs to tab i. Tab 1 is home and tab 2
    // the store.
    for (int i = 0; i < 3; ++i) {
        hub->btnImages.emplace_back(AddObject("Tab" + std::to_string(i), canvas->transform())->AddComponent<Image>());
        hub->selectedSprites.push_back(sprite("on"));
        hub->notSelectedSprites.push_back(sprite("off"));
    }
    Open();
    hub->OnStoreButton();
    EXPECT_EQ(hub->btnImages[0]->sprite()->name, "off");
    EXPECT_EQ(hub->btnImages[1]->sprite()->name, "off");
    EXPECT_EQ(hub->btnImages[2]->sprite()->name, "on");
    hub->OnBackButton(); // home again: its tab lights
    EXPECT_EQ(hub->btnImages[1]->sprite()->name, "on");
}

TEST_F(ScreenHandlerTest, RemoveAdsOfferShowsItsProgressUntilAdsAreRemoved) {
    // Set before the opening, so the offer's text has the stored count from the start.
    controller->SetAdCounter(PackType::RemoveAds, 2);
    Open();
    EXPECT_EQ(hub->RemoveAdsVideosText[0]->text(), "2/5");
    EXPECT_TRUE(hub->RemoveAdsBtns[0]->activeSelf());
    controller->SetIsRemoveAds(true);
    // The offer is looked at after a screen switch, not straight after the flag is set.
    hub->OnSettingsButton();
    EXPECT_FALSE(hub->RemoveAdsBtns[0]->activeSelf());
}

TEST_F(ScreenHandlerTest, ElementSoundPlaysOnTweenStart) {
    Build();
    // Entry 1 belongs to the Mode screen, which has to be current for this clip to be chosen.
    hub->Screens[1].elementSound = LevelClip(0.44f);
    Open();
    hub->SetScreen(ScreenType::Mode);
    // Removes any sound of the switch itself, leaving only what the message starts.
    sound->soundSource->Stop();
    // The message is sent by hand in place of a tween, so no animation has to run.
    canvas->SendMessage("TweenStart");
    EXPECT_FLOAT_EQ(Heard(*sound->soundSource), 0.44f);
}

TEST_F(ScreenHandlerTest, WorldPointsOnTheCanvasFromItsCentre) {
    Open();
    GameObject* eye = GameObject::Create("Eye");
    auto* cam = eye->AddComponent<Camera>();
    hub->worldCamera = cam;
    const qm::Rect area = hub->myCanvas->canvasRect();
    // The camera is unmoved and looks along +z, so this point lies in the middle of the view and
    // maps to (0, 0), not to half the canvas size as it would with a corner origin.
    const glm::vec2 ahead = hub->GetCanvasPositoin(0.f, 0.f, 10.f);
    EXPECT_NEAR(ahead.x, 0.f, 0.5f);
    EXPECT_NEAR(ahead.y, 0.f, 0.5f);
    // A point on the right edge of the view lands half the canvas to the right.
    const glm::vec3 edge = cam->ScreenToWorldPoint({1280.f, 360.f, 10.f});
    // x = 1280 is the right border of a 1280 by 720 view and y = 360 its mid height, so only the
    // horizontal offset is expected.
    EXPECT_NEAR(hub->GetCanvasPositoin(edge.x, edge.y, edge.z).x, area.width * 0.5f, 1.f);
}

} // namespace
} // namespace qm::test
