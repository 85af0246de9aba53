// The main menu with a controller: the d-pad walks the focus frame over the buttons, A taps
// the focused one, B goes back, all through the same routing as a player's pad.
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIFocus.h>
#include <game/menus/UIScreenHandler.h>

#include "PadPlayFixture.h"

namespace qm::test {
namespace {

class PadMenu : public PadPlayFixture {
protected:
    /// The focused button's name and its parent's: "Palette/Toggle".
    static std::string Focused() {
        const qm::Button* b = UIFocus::Instance() ? UIFocus::Instance()->focused() : nullptr;
        if (!b) return {};
        const Transform* parent = b->transform().parent();
        return (parent ? parent->gameObject().name() + "/" : std::string()) + b->gameObject().name();
    }
    /// Presses a d-pad direction until the focus stops moving or rests on want.
    bool Walk(SDL_GameControllerButton dir, const std::string& want, int most = 12) {
        for (int i = 0; i < most; ++i) {
            if (Focused() == want) return true;
            const std::string before = Focused();
            Tap(dir);
            if (Focused() == before) break;
        }
        return Focused() == want;
    }
};

TEST_F(PadMenu, TheDpadAndAVisitTheSettingsAndBComesBack) {
    ASSERT_TRUE(GameScenes::OpenMenu(engine.scenes()));
    ASSERT_TRUE(PadRunUntil([] { return UIScreenHandler::TakesInput(); }, 30.0));
    UIScreenHandler* hub = UIScreenHandler::Instance();
    ASSERT_NE(hub, nullptr);
    PadRun(1.0);
    UIFocus* focus = UIFocus::Instance();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->shown()) << "no frame until the pad is used";

    // Up to the top bar, then right to the corner's settings button.
    Tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(focus->shown());
    EXPECT_TRUE(focus->frame()->gameObject().activeInHierarchy());
    Walk(SDL_CONTROLLER_BUTTON_DPAD_UP, "TopBar/Settings");
    ASSERT_TRUE(Walk(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "TopBar/Settings")) << "the walk ended on " << Focused();
    Tap(SDL_CONTROLLER_BUTTON_A);
    PadRun(0.6);
    ASSERT_EQ(hub->currentScreen, UIScreenHandler::ScreenType::Settings);

    // Down the rows to the view colours; A steps the palette.
    ASSERT_TRUE(Walk(SDL_CONTROLLER_BUTTON_DPAD_UP, "Palette/Toggle") || Walk(SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Palette/Toggle"))
        << "the walk ended on " << Focused();
    Tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Controller::Instance()->ViewPalette(), Controller::kPaletteRedGreen);
    EXPECT_EQ(hub->paletteText->text(), "RED-GREEN");

    // B leaves the settings for the home screen.
    Tap(SDL_CONTROLLER_BUTTON_B);
    PadRun(0.6);
    EXPECT_EQ(hub->currentScreen, UIScreenHandler::ScreenType::Main);

    // A finger takes over: the frame goes.
    feed->PointerDown(0, {10, 10});
    PadStep();
    feed->PointerUp(0, {10, 10});
    PadStep();
    EXPECT_FALSE(focus->shown());
}

} // namespace
} // namespace qm::test
