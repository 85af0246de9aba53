// The menu scene as the game builds it from its layout files: every screen found and bound,
// the opening reaches the home screen, the level screen shows its animal, and a broken layout
// refuses the scene by name.

#include <engine/core/Calendar.h>
#include <cctype>

#include <engine/anim/Animator.h>
#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <engine/render/Camera.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <game/data/Resources.h>
#include <game/menus/DialogBox.h>
#include <game/menus/UICard.h>
#include <game/menus/UIScreenHandler.h>
#include <game/rewards/UICharacters.h>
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
            // Without a further slash, find gives npos and min cuts it to the path's length, so
            // the last name runs to the end. For "Sound/Toggle", at goes 0, 6, 13: the first pass
            // looks for "Sound", the second for "Toggle", and 13 is past the size of 12, which
            // ends the loop.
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
    // Tests call this themselves instead of the constructor, so that preferences, reward times and
    // layout overrides are in place before the menu is built. The operation is returned so that a
    // test can read its outcome and error.
    std::shared_ptr<AsyncOperation> Load() {
        engine.scenes().Register(MainMenuScene::kName, [](Scene& s) { MainMenuScene::Build(s, {}); });
        auto op = engine.scenes().LoadSceneAsync(MainMenuScene::kName, LoadSceneMode::Additive);
        // Stops as soon as the opening lets input through. The limit of 40 frames, about two
        // thirds of a second, keeps a refused scene from holding the test forever.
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
    // The count above would also hold with unbound entries, so each screen's object is checked
    // too, and the name in the message tells which one is missing.
    for (const auto& s : hub->Screens) EXPECT_TRUE(s._Object) << s.Name;
    EXPECT_EQ(hub->cashText->text(), "100");
    EXPECT_EQ(hub->xpsText->text(), "XPS :02/224");
    // The cast brings the dialog box to the base type the controller holds, so the two pointers
    // can be compared as the same object.
    EXPECT_EQ(controller->dialogs.get(), static_cast<DialogService*>(hub->GetDialogBox.get()));
    EXPECT_EQ(hub->Modes.size(), 2u);
    EXPECT_EQ(hub->Animals.size(), static_cast<std::size_t>(kCardTypeCount));
    EXPECT_EQ(hub->btnImages.size(), 3u);
    EXPECT_EQ(hub->ViewContainer->transform().childCount(), 30u);
}

TEST_F(MenuSceneTest, ButtonsReachTheirScreens) {
    // Progress for mode 0 has to be stored before Load. With 3 here the second card is open and
    // the sixth is still locked, which the end of this test depends on.
    PlayerPrefs::SetInt("QuillmoorMode_0", 3);
    controller->SetSelectedLevel(3);
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    struct Step {
        const char* button;
        ScreenType after;
    };
    // The steps form one walk: each button is pressed on the screen the step before it opened, so
    // the order matters. Store, for example, is reached once by its tab and once by the energy
    // button, with Main in between.
    const Step steps[] = {
        {"Hunt", ScreenType::Mode},           {"Back", ScreenType::Main},         {"StoreTab", ScreenType::Store},
        {"WeaponsTab", ScreenType::WeaponStore}, {"HomeTab", ScreenType::Main},  {"TopBar/Settings", ScreenType::Settings},
        {"Links/Quit", ScreenType::Exit},     {"Exit/No", ScreenType::Main},      {"TopBar/Energy", ScreenType::Store},
        {"HomeTab", ScreenType::Main},        {"Hunt", ScreenType::Mode},         {"Mode0", ScreenType::Level},
        {"Card2", ScreenType::WeaponStore},
    };
    for (const Step& s : steps) {
        Press(s.button);
        // Read before any frame runs, so the hub must change its current screen within the click
        // itself.
        EXPECT_EQ(hub->currentScreen, s.after) << s.button;
        engine.RunFrames(2);
    }
    // Card names count from one and levels from zero: Card2 replaces the selected level 3 with 1.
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
    // One press of More went from 1 to 1.25, a step of 0.25. Four presses of Less give 1, 0.75,
    // 0.5 and 0.25; the fifth must stay at 0.25 and not reach zero.
    for (int i = 0; i < 5; ++i) Press("LookSpeed/Less");
    EXPECT_FLOAT_EQ(controller->LookSensitivity(), 0.25f);
    EXPECT_FALSE(hub->lookSlower->interactable());
    EXPECT_TRUE(hub->lookFaster->interactable());
    Press("Invert/Toggle");
    EXPECT_TRUE(controller->LookInvert());
    EXPECT_EQ(hub->invertText->text(), "ON");
    Press("Back");
    Press("Cash/Add");
    // The wallet starts at 100, and the free cash offer adds 1000.
    EXPECT_EQ(controller->Cash(), 1100);
    EXPECT_TRUE(hub->GetDialogBox->IsOpen());
    Press("Dialog/Panel/Close");
    EXPECT_FALSE(hub->GetDialogBox->IsOpen());
    Press("Damage/Pay");
    EXPECT_EQ(controller->Damagelvl(), 2);
    hub->AddGold(-250); // 50 left: zoom now asks for a video
    Press("Zoom/Video");
    EXPECT_EQ(controller->Zoomlvl(), 2);
    // The gold is unchanged from the 50 left above, so the zoom level was paid for by the video
    // alone.
    EXPECT_EQ(controller->Gold(), 50);
    // The dinosaur lock is on the mode screen, which must be showing for its button to work.
    Press("Hunt");
    Press("DinoLock/Unlock");
    EXPECT_EQ(controller->UnlockDinoMode(), 1);
    hub->NotEnoughCash->Show("NOT ENOUGH CASH !", "...", "Watch Video AD", {}, false);
    Press("NotEnoughCash/Panel/Button");
    // 500 more than the 1100 checked after the free cash.
    EXPECT_EQ(controller->Cash(), 1600);
    // Comparing the whole list checks order and number as well: four videos, and none for the
    // damage upgrade, which was paid for.
    EXPECT_EQ(videos->placements,
              (std::vector<std::string>{"OnFreeCash", "OnZoomUpgrade", "OnWatchVideoUnlockDinoMode", "NotEnoughCash"}));
    // Buttons of screens not shown do nothing.
    Press("Quality/Toggle");
    EXPECT_EQ(hub->qualityText->text(), "MEDIUM");
}

TEST_F(MenuSceneTest, DinosaurCardsShowTheScenesOwnPicture) {
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    // Mode 1 is the dinosaur mode. Its level cards are filled by this call, so the first card can
    // be read straight afterwards.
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
        // Frames run after each opening and each return, so the next press does not come in the
        // middle of a screen change.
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
        // Compared with the controller's own list and not a fixed number, so adding an achievement
        // needs no change here.
        EXPECT_EQ(rows->childCount(), controller->achievements().size());
    }
}

TEST_F(MenuSceneTest, ADueDailyRewardPopsUpAfterTheOpeningAndPaysIntoTheWallet) {
    Calendar::Set(std::chrono::system_clock::now());
    // A last reward this far back makes the next one due. Both reward values must be set before
    // Load, since the claim window opens as part of the menu's opening.
    controller->SetLastRewardTime("2001-01-01T10:00:00Z");
    controller->SetLastReward(1); // 1000 cash
    ASSERT_FALSE(Load()->failed());
    UIScreenHandler* hub = UIScreenHandler::Instance();
    ASSERT_NE(hub->rewardClaim.get(), nullptr);
    EXPECT_TRUE(hub->rewardClaim->IsOpen());
    Press("DailyRewardClaim/Claim");
    // 100 at the start plus the 1000 of this reward. The wallet changes with the click, while the
    // text on the screen is read two frames later.
    EXPECT_EQ(controller->Cash(), 1100);
    engine.RunFrames(2);
    EXPECT_EQ(hub->cashText->text(), "1,100");
    Press("DailyRewardClaim/Claim"); // spent
    // A second claim must not pay again: the total stays 1100 although the window is still open.
    EXPECT_EQ(controller->Cash(), 1100);
    Press("DailyRewardClaim/Close");
    EXPECT_FALSE(hub->rewardClaim->IsOpen());
}

TEST_F(MenuSceneTest, NoDailyRewardOnTheFirstRun) {
    ASSERT_FALSE(Load()->failed());
    EXPECT_FALSE(UIScreenHandler::Instance()->rewardClaim->IsOpen());
    // Nothing was stored before loading, so the menu itself must have recorded a time, from which
    // later rewards can be counted.
    EXPECT_FALSE(controller->LastRewardTime().empty());
}

// The level screen's animal: the viewer of the built menu, what it shows and the showcase's
// words. Level 3 (the fourth card) is the selected one; the sixth card is a locked level.
class MenuViewerTest : public MenuSceneTest {
protected:
    // The base constructor has already made the controller, so it can be used here, and both
    // values are in place before OpenLevels loads the menu.
    MenuViewerTest() {
        PlayerPrefs::SetInt("QuillmoorMode_0", 3);
        controller->SetSelectedLevel(3);
    }
    // Loads the menu and opens a mode's level screen by calling the hub directly, without going
    // through the mode screen. It sets hub and viewer, which the other helpers read, so it comes
    // first unless a test sets them itself.
    void OpenLevels(int mode) {
        ASSERT_FALSE(Load()->failed());
        hub = UIScreenHandler::Instance();
        viewer = UICharacters::Instance();
        ASSERT_NE(viewer, nullptr);
        hub->OnModeClick(mode);
        engine.RunFrames(2);
    }
    int Species(int mode, int level) const { return controller->getCurrentLevel(mode, level).Card; }
    // Gives -1 when no animal is current, so a comparison with a species fails cleanly instead of
    // reading a null pointer.
    int Shown() const { return viewer->current() ? static_cast<int>(viewer->current()->Type) : -1; }
    // Asks for activeInHierarchy, so a mesh that is switched on below a hidden parent does not
    // count as shown.
    bool OnStage() const { return viewer->group->activeInHierarchy() && viewer->shownMesh() && viewer->shownMesh()->activeInHierarchy(); }
    // The path is followed from the Showcase object. A missing plate reads as "?", which makes the
    // comparison fail with a readable value.
    std::string Plate(const char* path) const {
        Transform* t = hub->transform().FindDeep("Showcase")->Find(path);
        return t ? t->gameObject().GetComponent<Text>()->text() : "?";
    }
    UIScreenHandler* hub = nullptr;
    UICharacters* viewer = nullptr;
};

TEST_F(MenuViewerTest, TheLevelScreenShowsTheSelectedAnimalWhichAttacksAndLeavingHidesIt) {
    OpenLevels(0);
    // If levels 3 and 5 shared a species, a swap between their animals could not be told from no
    // change at all.
    ASSERT_NE(Species(0, 3), Species(0, 5)) << "the fixture wants two species";
    EXPECT_EQ(Shown(), Species(0, 3));
    EXPECT_TRUE(OnStage()) << "already on the first opening";
    // The plate counts from one, so the selected level 3 reads as 4.
    EXPECT_EQ(Plate("Window/LevelPlate/Number"), "LEVEL 4");
    EXPECT_EQ(Plate("NamePlate/Ground"), controller->Environments()[static_cast<std::size_t>(controller->getCurrentLevel(0, 3).MapID)].Name);
    EXPECT_FALSE(viewer->windowCover->activeSelf()) << "the cover lifts off the window";
    EXPECT_TRUE(viewer->viewCamera->enabled());
    auto* animator = viewer->shownMesh()->GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The animal starts idle and must have gone over to its attack after 2.2 seconds.
    engine.Run(2.2);
    EXPECT_TRUE(animator->IsInState("Attack"));

    Press("Back"); // to the modes
    // The animal goes at once with the press; its camera is checked only after the frames below,
    // when the window has gone too.
    EXPECT_FALSE(viewer->group->activeSelf());
    engine.RunFrames(30);
    EXPECT_FALSE(viewer->viewCamera->enabled()) << "its window is gone with the screen";
    Press("Mode0"); // the second opening
    EXPECT_TRUE(OnStage());
    Press("Card2"); // an open card: on to the rifles, the animal goes
    EXPECT_EQ(hub->currentScreen, ScreenType::WeaponStore);
    EXPECT_FALSE(viewer->group->activeSelf());
}

TEST_F(MenuViewerTest, ALockedCardSwapsTheAnimalAndLeavesTheSelectionAlone) {
    OpenLevels(0);
    Press("Card6");
    EXPECT_EQ(hub->currentScreen, ScreenType::Level);
    EXPECT_EQ(controller->SelectedLevel(), 3);
    // The sixth card is level 5: the viewer shows that level's animal while the controller keeps
    // level 3 selected.
    EXPECT_EQ(Shown(), Species(0, 5));
    EXPECT_TRUE(OnStage());
    EXPECT_EQ(Plate("Window/LevelPlate/Number"), "LEVEL 6");
    std::string name = controller->GetCard(static_cast<CardType>(Species(0, 5))).Name;
    // The plate shows the name in capitals. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(Plate("NamePlate/Animal"), name);
    Press("Back");
    engine.RunFrames(30);
    EXPECT_EQ(hub->currentScreen, ScreenType::Mode);
    Press("Mode0"); // opening again shows the selected level's animal
    EXPECT_EQ(hub->currentScreen, ScreenType::Level);
    EXPECT_EQ(Shown(), Species(0, 3));
    EXPECT_EQ(Plate("Window/LevelPlate/Number"), "LEVEL 4");
}

TEST_F(MenuViewerTest, TheDinosaurModeShowsTheDinosaur) {
    // Stored before the menu is built, so that it comes up with the mode already unlocked.
    controller->SetUnlockDinoMode(1);
    OpenLevels(1);
    EXPECT_EQ(Shown(), static_cast<int>(CardType::Dinosaur));
    EXPECT_TRUE(OnStage());
    EXPECT_EQ(viewer->shownMesh()->name(), CardTypeName(static_cast<int>(CardType::Dinosaur)));
}

TEST_F(MenuViewerTest, AMissingModelLeavesTheWindowCoveredAndIsLogged) {
    // OpenLevels is not used here, because the model has to be removed between loading the menu
    // and opening the level screen.
    ASSERT_FALSE(Load()->failed());
    hub = UIScreenHandler::Instance();
    viewer = UICharacters::Instance();
    for (auto& m : viewer->models)
        if (static_cast<int>(m.Type) == Species(0, 3)) GameObject::Destroy(m.model.get());
    // Lets the destruction take effect before the level screen asks for the model.
    engine.RunFrames(1);
    LogCapture log;
    hub->OnModeClick(0);
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains("no model to show for species " + std::to_string(Species(0, 3))));
    EXPECT_FALSE(viewer->group->activeSelf());
    EXPECT_TRUE(viewer->windowCover->activeSelf()) << "the animal's picture shows instead";
    EXPECT_EQ(hub->currentScreen, ScreenType::Level);
    // Longer than the 2.2 seconds after which an animal is seen attacking, so the attack comes due
    // with no model there.
    engine.Run(2.5); // the attack finds nobody
    Press("Card6"); // another species still shows
    EXPECT_TRUE(OnStage());
}

TEST_F(MenuSceneTest, ABrokenScreenRefusesTheMenuNamingIt) {
    LogCapture log;
    Resources::Override("ui/menu/mode", "<layout><use template=\"MenuScreen\" name=\"Mode\"><text style=\"Loud\"/></use></layout>");
    auto op = Load();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("ui/menu/mode.xml:1: unknown style 'Loud'"), std::string::npos) << op->error();
    // A refused scene leaves nothing half built behind: no hub can be reached, and the controller
    // holds no dialog service.
    EXPECT_EQ(UIScreenHandler::Instance(), nullptr);
    EXPECT_EQ(controller->dialogs.get(), nullptr);
}

} // namespace
} // namespace qm::test
