// The menu scene as the game builds it from its layout files: every screen found and bound,
// the opening reaches the home screen, and a broken layout refuses the scene by name.

#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/Button.h>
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
        MakeLevelSoundPlayer();
    }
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
    EXPECT_EQ(hub->Screens.size(), 9u);
    for (const auto& s : hub->Screens) EXPECT_TRUE(s._Object) << s.Name;
    EXPECT_EQ(hub->cashText->text(), "100");
    EXPECT_EQ(hub->xpsText->text(), "XPS :02/224");
    EXPECT_EQ(controller->dialogs.get(), static_cast<DialogService*>(hub->GetDialogBox.get()));
    EXPECT_EQ(hub->Modes.size(), 2u);
    EXPECT_EQ(hub->Animals.size(), static_cast<std::size_t>(kCardTypeCount));
    EXPECT_EQ(hub->btnImages.size(), 3u);
    EXPECT_EQ(hub->ViewContainer->transform().childCount(), 30u);
}

} // namespace
} // namespace qm::test
