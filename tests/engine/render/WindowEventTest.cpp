// The window turns SDL's mouse, touch and key events into pointer and key events in engine
// terms: pixels from the bottom left, fingers numbered from 0 and reused.
#include <gtest/gtest.h>

#include <SDL.h>

#include <engine/render/Window.h>

namespace qm {
namespace {

// Empties the window's event queue in order, until PollEvent reports that nothing is left.
std::vector<WindowEvent> Drain(Window& w) {
    std::vector<WindowEvent> out;
    WindowEvent e;
    while (w.PollEvent(e)) out.push_back(e);
    return out;
}

TEST(WindowEventTest, MouseAndFingersBecomePointersFromTheBottomLeft) {
    WindowDesc d;
    d.width = 400;
    d.height = 200;
    d.hidden = true;
    auto w = Window::Open(d);
    if (!w) GTEST_SKIP() << "no display";
    // Opening a window can queue events of its own, which would upset the count below.
    Drain(*w);
    // The drawable can have more pixels than the 400 by 200 asked for, so the expected positions
    // are scaled from its real size.
    const glm::ivec2 px = w->drawableSize();

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20; // 20 from the top
    SDL_PushEvent(&e);
    e = {};
    // SDL gives finger positions as fractions from the top left, so 0.25 down becomes 0.75 of the
    // height from the bottom.
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 777;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    SDL_PushEvent(&e);
    e.tfinger.fingerId = 778;
    SDL_PushEvent(&e);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 777;
    SDL_PushEvent(&e);
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 779; // takes the freed slot 0
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);

    std::vector<WindowEvent> got;
    for (const auto& ev : Drain(*w)) {
        // Moves and resizes may arrive beside the pushed events; without them exactly the six
        // pushed ones remain.
        if (ev.type != WindowEvent::Type::PointerMove && ev.type != WindowEvent::Type::Resized) got.push_back(ev);
    }
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].type, WindowEvent::Type::PointerDown);
    // The mouse has id -1, which keeps it apart from fingers.
    EXPECT_EQ(got[0].pointerId, -1);
    const float sx = float(px.x) / 400.f;
    EXPECT_NEAR(got[0].position.x, 10 * sx, 0.5f);
    // With an unscaled drawable of 200 rows this is 200 - 20 = 180.
    EXPECT_NEAR(got[0].position.y, px.y - 20 * sx, 0.5f);
    EXPECT_EQ(got[1].pointerId, 0);
    EXPECT_NEAR(got[1].position.y, px.y * 0.75f, 0.5f);
    EXPECT_EQ(got[2].pointerId, 1);
    EXPECT_EQ(got[3].type, WindowEvent::Type::PointerUp);
    EXPECT_EQ(got[3].pointerId, 0);
    EXPECT_EQ(got[4].pointerId, 0);
    EXPECT_EQ(got[5].type, WindowEvent::Type::KeyDown);
    EXPECT_EQ(got[5].key, "space");
}

} // namespace
} // namespace qm
