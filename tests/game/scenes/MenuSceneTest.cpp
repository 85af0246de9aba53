// The menu scene as the game builds it from its layout files: every screen found and bound,
// the opening reaches the home screen, and a broken layout refuses the scene by name.

#include <engine/core/Calendar.h>
#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Resources.h>
#include <game/menus/DialogBox.h>
#include <game/menus/UICard.h>
#include <game/menus/UIScreenHandler.h>
#include <game/scenes/MainMenuScene.h>

#include "game/GameWorld.h"
#include "game/StandIns.h"

namespace qm::test {
namespace {

using ScreenType = UIScreenHandler::ScreenType;

class MenuSceneTest : public GameWorld {
protected:
    MenuSceneTest() {
        MakePlatform();
        MakeController();
        controller->SetPPAccepted("Yes"); // analytics events need consent on record
        MakeLevelSoundPlayer();
        videos = MakeStandIn<ScriptedVideos>("Videos");
        controller->rewardedVideos = videos;
    }
    /// Clicks the button at a path below the menu canvas: each name is looked for anywhere
    /// below the one before ("Sound/Toggle").
    void Press(std::string_view path) {
        UIScreenHandler* hub = UIScreenHandler::Instance();
        ASSERT_NE(hub, nullptr);
        Transform* t = &hub->transform();
        for (std::size_t at = 0; t && at <= path.size();) {
            const std::size_t slash = std::min(path.find('/', at), path.size());
            t = t->FindDeep(path.substr(at, slash - at));
            at = slash + 1;
        }
        ASSERT_NE(t, nullptr) << path;
        Button* b = t->gameObject().GetComponent<Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Click();
    }
    ScriptedVideos* videos = nullptr;
    std::shared_ptr<AsyncOperation> Load() {
        engine.scenes().Register(MainMenuScene::kName, [](Scene& s) { MainMenuScene::Build(s, {}); });
        auto op = engine.scenes().LoadSceneAsync(MainMenuScene::kName, LoadSceneMode::Additive);
        for (int i = 0; i < 40 && !UIScreenHandler::TakesInput(); ++i) engine.Frame(1.0 / 60);
        return op;
    }
};

TEST_F(MenuSceneTest, EveryScreenIsBuiltAndTheHomeScreenOpens) {
    auto op = Load();
    ASSERT_TRUE(op->isDone());
    ASSERT_FALSE(op->failed()) << op->error();
    UIScreenHandler* hub = UIScreenHandler::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(UIScreenHandler::TakesInput());
    EXPECT_EQ(hub->currentScreen, ScreenType::Main);
    EXPECT_EQ(hub->Screens.size(), 13u);
    for (const auto& s : hub->Screens) EXPECT_TRUE(s._Object) << s.Name;
    EXPECT_EQ(hub->cashText->text(), "100");
    EXPECT_EQ(hub->xpsText->text(), "XPS :02/224");
    EXPECT_EQ(controller->dialogs.get(), static_cast<DialogService*>(hub->GetDialogBox.get()));
    EXPECT_EQ(hub->Modes.size(), 2u);
    EXPECT_EQ(hub->Animals.size(), static_cast<std::size_t>(kCardTypeCount));
    EXPECT_EQ(hub->btnImages.size(), 3u);
    EXPECT_EQ(hub->ViewContainer->transform().childCount(), 30u);
}

TEST_F(MenuSceneTest, ButtonsReachTheirScreens) {
    PlayerPrefs::SetInt("QuillmoorMode_0", 3);
    controller->SetSelectedLevel(3);
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    struct Step {
        const char* button;
        ScreenType after;
    };
    const Step steps[] = {
        {"Hunt", ScreenType::Mode},           {"Back", ScreenType::Main},         {"StoreTab", ScreenType::Store},
        {"WeaponsTab", ScreenType::WeaponStore}, {"HomeTab", ScreenType::Main},  {"TopBar/Settings", ScreenType::Settings},
        {"Links/Quit", ScreenType::Exit},     {"Exit/No", ScreenType::Main},      {"TopBar/Energy", ScreenType::Store},
        {"HomeTab", ScreenType::Main},        {"Hunt", ScreenType::Mode},         {"Mode0", ScreenType::Level},
        {"Card2", ScreenType::WeaponStore},
    };
    for (const Step& s : steps) {
        Press(s.button);
        EXPECT_EQ(hub->currentScreen, s.after) << s.button;
        engine.RunFrames(2);
    }
    EXPECT_EQ(controller->SelectedLevel(), 1); // the second card
    Press("Card6");                            // a locked card: nothing
    EXPECT_EQ(hub->currentScreen, ScreenType::WeaponStore);
}

TEST_F(MenuSceneTest, SettingsAndOfferButtons) {
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    Press("TopBar/Settings");
    Press("Quality/Toggle");
    EXPECT_EQ(hub->qualityText->text(), "MEDIUM");
    Press("Sound/Toggle");
    EXPECT_FALSE(controller->SoundEffect());
    // The look: its speed steps and fades at its ends, the inverted look toggles.
    EXPECT_EQ(hub->lookSpeedText->text(), "1x");
    EXPECT_EQ(hub->invertText->text(), "OFF");
    Press("LookSpeed/More");
    EXPECT_FLOAT_EQ(controller->LookSensitivity(), 1.25f);
    EXPECT_EQ(hub->lookSpeedText->text(), "1.25x");
    for (int i = 0; i < 5; ++i) Press("LookSpeed/Less");
    EXPECT_FLOAT_EQ(controller->LookSensitivity(), 0.25f);
    EXPECT_FALSE(hub->lookSlower->interactable());
    EXPECT_TRUE(hub->lookFaster->interactable());
    Press("Invert/Toggle");
    EXPECT_TRUE(controller->LookInvert());
    EXPECT_EQ(hub->invertText->text(), "ON");
    Press("Back");
    Press("Cash/Add");
    EXPECT_EQ(controller->Cash(), 1100);
    EXPECT_TRUE(hub->GetDialogBox->IsOpen());
    Press("Dialog/Panel/Close");
    EXPECT_FALSE(hub->GetDialogBox->IsOpen());
    Press("Damage/Pay");
    EXPECT_EQ(controller->Damagelvl(), 2);
    hub->AddGold(-250); // 50 left: zoom now asks for a video
    Press("Zoom/Video");
    EXPECT_EQ(controller->Zoomlvl(), 2);
    EXPECT_EQ(controller->Gold(), 50);
    Press("Hunt");
    Press("DinoLock/Unlock");
    EXPECT_EQ(controller->UnlockDinoMode(), 1);
    hub->NotEnoughCash->Show("NOT ENOUGH CASH !", "...", "Watch Video AD", {}, false);
    Press("NotEnoughCash/Panel/Button");
    EXPECT_EQ(controller->Cash(), 1600);
    EXPECT_EQ(videos->placements,
              (std::vector<std::string>{"OnFreeCash", "OnZoomUpgrade", "OnWatchVideoUnlockDinoMode", "NotEnoughCash"}));
    // Buttons of screens not shown do nothing.
    Press("Quality/Toggle");
    EXPECT_EQ(hub->qualityText->text(), "MEDIUM");
}

TEST_F(MenuSceneTest, DinosaurCardsShowTheScenesOwnPicture) {
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    hub->OnModeClick(1);
    auto* card = hub->ViewContainer->transform().GetChild(0)->gameObject().GetComponent<UICard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardIcon->sprite(), card->startIcon);
    EXPECT_FLOAT_EQ(card->CardIcon->rectTransform().sizeDelta().y, UICard::kDinosaurIconHeight);
    EXPECT_EQ(card->CardName->text(), controller->GetCard(CardType::Dinosaur).Name);
}

TEST_F(MenuSceneTest, TheDailyScreensOpenFromTheHomeCorners) {
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    const std::pair<const char*, ScreenType> corners[] = {{"Calendar/Button", ScreenType::DailyBonus},
                                                          {"Wheel/Button", ScreenType::SpinWheel},
                                                          {"Achievements/Button", ScreenType::Achievements},
                                                          {"Statistics/Button", ScreenType::Statistics}};
    for (const auto& [button, screen] : corners) {
        Press(button);
        EXPECT_EQ(hub->currentScreen, screen) << button;
        engine.RunFrames(30);
        Press("Back");
        EXPECT_EQ(hub->currentScreen, ScreenType::Main) << button;
        engine.RunFrames(30);
    }
    // The lists have a row per record of the game's content.
    for (const auto& s : hub->Screens) {
        if (s.Type != ScreenType::Achievements) continue;
        const Transform* rows = s._Object->transform().FindDeep("Rows");
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows->childCount(), controller->achievements().size());
    }
}

TEST_F(MenuSceneTest, ADueDailyRewardPopsUpAfterTheOpeningAndPaysIntoTheWallet) {
    Calendar::Set(std::chrono::system_clock::now());
    controller->SetLastRewardTime("2001-01-01T10:00:00Z");
    controller->SetLastReward(1); // 1000 cash
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    ASSERT_NE(hub->rewardClaim.get(), nullptr);
    EXPECT_TRUE(hub->rewardClaim->IsOpen());
    Press("DailyRewardClaim/Claim");
    EXPECT_EQ(controller->Cash(), 1100);
    engine.RunFrames(2);
    EXPECT_EQ(hub->cashText->text(), "1,100");
    Press("DailyRewardClaim/Claim"); // spent
    EXPECT_EQ(controller->Cash(), 1100);
    Press("DailyRewardClaim/Close");
    EXPECT_FALSE(hub->rewardClaim->IsOpen());
}

TEST_F(MenuSceneTest, NoDailyRewardOnTheFirstRun) {
    ASSERT_FALSE(Load()->failed());
    EXPECT_FALSE(UIScreenHandler::Instance()->rewardClaim->IsOpen());
    EXPECT_FALSE(controller->LastRewardTime().empty());
}

TEST_F(MenuSceneTest, ABrokenScreenRefusesTheMenuNamingIt) {
    LogCapture log;
    Resources::Override("ui/menu/mode", "<layout><use template=\"MenuScreen\" name=\"Mode\"><text style=\"Loud\"/></use></layout>");
    auto op = Load();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("ui/menu/mode.xml:1: unknown style 'Loud'"), std::string::npos) << op->error();
    EXPECT_EQ(UIScreenHandler::Instance(), nullptr);
    EXPECT_EQ(controller->dialogs.get(), nullptr);
}

} // namespace
} // namespace qm::test
