// Controllers through SDL's virtual joystick: plugged in, pressed, moved and pulled out, with
// and without a window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <engine/render/Gamepads.h>
#include <engine/render/Window.h>

namespace qm {
namespace {

// Takes pending controller events, in order, until the queue is empty, without needing a window.
std::vector<WindowEvent> DrainPads() {
    std::vector<WindowEvent> out;
    WindowEvent e;
    while (Gamepads::PollEvent(e)) out.push_back(e);
    return out;
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Gamepads::Start()) GTEST_SKIP() << "no controller support";
        // Drops events already waiting, so that the first one a test sees comes from its own
        // virtual controller.
        DrainPads();
    }
    void TearDown() override {
        // gtest runs TearDown even after a skip in SetUp or a failed ASSERT, so both steps check
        // what is really there. The handle is closed before its device is detached, and both come
        // before Stop.
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        Gamepads::Stop();
    }
    /// Plugs in a virtual controller with every standard button and axis.
    void Plug() {
        // The axis and button counts are SDL's own totals, so any standard axis or button constant
        // is a valid index on this device.
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index); // the handle that sets its buttons and axes
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
    }
    void Unplug() {
        SDL_JoystickClose(joystick);
        // Cleared so that TearDown does not close or detach a second time.
        joystick = nullptr;
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, APluggedControllerReportsButtonsAndAxesByNameAndLeaves) {
    Plug();
    auto got = DrainPads();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, WindowEvent::Type::PadAdded);
    const int id = got[0].pad;
    EXPECT_EQ(Gamepads::Count(), 1);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // Polling between the press and the release matters: the virtual joystick holds only its
    // current state, so a press undone before the next poll would leave no change to report.
    got = DrainPads();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 0);
    // Added to the first batch so that find can see the press and the release together. The
    // pointers find returns point into got and are good only until it is assigned again after
    // Unplug.
    for (const auto& e : DrainPads()) got.push_back(e);

    auto find = [&](WindowEvent::Type t, const std::string& key) -> const WindowEvent* {
        for (const auto& e : got) {
            if (e.type == t && e.key == key) return &e;
        }
        return nullptr;
    };
    ASSERT_NE(find(WindowEvent::Type::PadButtonDown, "a"), nullptr);
    EXPECT_EQ(find(WindowEvent::Type::PadButtonDown, "a")->pad, id);
    EXPECT_NE(find(WindowEvent::Type::PadButtonDown, "dpleft"), nullptr);
    EXPECT_NE(find(WindowEvent::Type::PadButtonUp, "a"), nullptr);
    const WindowEvent* stick = find(WindowEvent::Type::PadAxis, "rightx");
    ASSERT_NE(stick, nullptr);
    // The axis runs from -32768 to 32767, so the two ends need different handling: dividing both
    // by 32767 would give about -1.00003 here, which this check would reject.
    EXPECT_FLOAT_EQ(stick->value, -1.f);
    const WindowEvent* trigger = find(WindowEvent::Type::PadAxis, "righttrigger");
    ASSERT_NE(trigger, nullptr);
    EXPECT_FLOAT_EQ(trigger->value, 1.f);

    Unplug(); // SDL lets go of what was held first
    got = DrainPads();
    ASSERT_FALSE(got.empty());
    // The last event is checked, not the first, because releases for the held button and axes may
    // come before the removal.
    EXPECT_EQ(got.back().type, WindowEvent::Type::PadRemoved);
    EXPECT_EQ(got.back().pad, id);
    EXPECT_EQ(Gamepads::Count(), 0);
}

TEST_F(GamepadTest, TheWindowReportsControllersPluggedInWhileItIsOpen) {
    WindowDesc d;
    d.width = 320;
    d.height = 200;
    d.hidden = true;
    auto w = Window::Open(d);
    if (!w) GTEST_SKIP() << "no display";
    WindowEvent e;
    // Clears what opening the window produced, so that the controller's arrival can be the first
    // type recorded.
    while (w->PollEvent(e)) {
    }
    Plug();
    std::vector<WindowEvent::Type> types;
    auto drain = [&] {
        while (w->PollEvent(e)) {
            // A desktop can send pointer and resize events at any time; left in, they could take
            // the place of types[0].
            if (e.type != WindowEvent::Type::PointerMove && e.type != WindowEvent::Type::Resized) types.push_back(e.type);
        }
    };
    drain();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    drain();
    ASSERT_GE(types.size(), 2u);
    EXPECT_EQ(types[0], WindowEvent::Type::PadAdded);
    EXPECT_NE(std::find(types.begin(), types.end(), WindowEvent::Type::PadButtonDown), types.end());
}

} // namespace
} // namespace qm
