// SDL2 lives only in this file; the rest of the engine sees WindowEvent.
#include "Window.h"

#include <SDL.h>
#include "gl/GLApi.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include <engine/core/Log.h>

#include "Gamepads.h"
#include "Screen.h"
#include "detail/GamepadEvents.h"

namespace qm {
namespace {

bool g_videoStarted = false;

bool TryContext(SDL_Window* w, bool gles, SDL_GLContext& out) {
    // SDL reads these attributes when the context is created, so they are set first and set again
    // for each attempt: core 3.3 or ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    out = SDL_GL_CreateContext(w);
    return out != nullptr;
}

std::string KeyName(SDL_Keycode key) {
    std::string s = SDL_GetKeyName(key);
    // SDL's "Left Shift" becomes "left shift". The unsigned char parameter matters because names
    // can hold UTF-8 bytes above 127, and tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// SDL's drivers that draw where no one can see: picked only when nothing else works, unless
// SDL_VIDEODRIVER names them on purpose.
bool InvisibleDriver(const char* driver) {
    // No current driver counts as invisible, since nothing could show a window.
    if (!driver) return true;
    const std::string d = driver;
    if (d != "offscreen" && d != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With "offscreen" running and the variable unset the answer is true; with the variable set to
    // "offscreen" it is false, so a run that asks for it goes ahead.
    return !asked || d != asked;
}

// The window events that say whether the player is looking at the game.
std::optional<WindowEvent::Type> LifecycleOf(Uint8 event) {
    switch (event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: return WindowEvent::Type::FocusLost;
    case SDL_WINDOWEVENT_FOCUS_GAINED: return WindowEvent::Type::FocusGained;
    case SDL_WINDOWEVENT_MINIMIZED: return WindowEvent::Type::Minimized;
    case SDL_WINDOWEVENT_RESTORED: return WindowEvent::Type::Restored;
    // An empty result makes PollEvent pass over the event and go on to the next one.
    default: return std::nullopt;
    }
}

} // namespace

std::unique_ptr<Window> Window::Open(const WindowDesc& desc, WindowFailure* failure) {
    auto fail = [failure](WindowFailure why) -> std::unique_ptr<Window> {
        if (failure) *failure = why;
        return nullptr;
    };
    // Reset first, so a caller that reuses its variable does not see the reason from an earlier
    // call; fail overwrites it on the way out.
    if (failure) *failure = WindowFailure::None;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // a finger is not also a mouse
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Video and the GL library stay up for the rest of the run once started: unloading the
    // driver and loading it again per window costs time and hides the driver's own
    // allocations from leak checkers.
    if (!g_videoStarted) {
#if defined(__linux__) && !defined(__ANDROID__)
        // No X or Wayland display named and no driver asked for: nothing could show the window,
        // and trying only prints each driver's complaint.
        if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
            return fail(WindowFailure::NoDisplay);
#endif
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Window: cannot start SDL video: ") + SDL_GetError());
            return fail(WindowFailure::Other);
        }
        // A successful start does not prove there is a screen, so the driver SDL settled on is
        // checked too. Video is shut down again here, and because g_videoStarted is still false
        // the next Open makes a fresh attempt.
        if (InvisibleDriver(SDL_GetCurrentVideoDriver())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return fail(WindowFailure::NoDisplay);
        }
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            Log::Error(std::string("Window: no OpenGL library: ") + SDL_GetError());
            return fail(WindowFailure::Other);
        }
        // Set only once video, driver and GL library have all passed, so later windows skip the
        // whole block.
        g_videoStarted = true;
    }
    Gamepads::Start(); // a game without controller support still plays by touch and keys
    // The constructor is private, which rules out make_unique. From here on, an early return
    // destroys whatever the object already holds.
    std::unique_ptr<Window> win(new Window());
    // The framebuffer format is fixed along with the window, so these attributes must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // High DPI lets the framebuffer have more pixels than the window has points, which is why
    // sizes are read back through drawableSize and PollEvent scales mouse positions.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__)
    const bool phone = true, esOnly = true;
#elif defined(__EMSCRIPTEN__)
    // WebGL 2 is OpenGL ES 3.0; the page's style sizes the canvas and SDL follows it.
    const bool phone = false, esOnly = true;
#else
    const bool phone = false, esOnly = false;
#endif
    if (desc.resizable && !phone) flags |= SDL_WINDOW_RESIZABLE;
    if (desc.fullscreen || phone) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* w = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(64, desc.width), std::max(64, desc.height), flags);
    if (!w) {
        Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return fail(WindowFailure::Other);
    }
    // Stored at once so that ~Window closes the window if no context can be made below.
    win->window_ = w;
    SDL_GLContext ctx = nullptr;
    bool gles = esOnly || desc.gles;
    // Desktop falls back from core 3.3 to ES 3.0. When ES was the first choice there is no second
    // attempt, as it would only repeat the same request.
    if (!TryContext(w, gles, ctx) && !gles) {
        gles = true;
        TryContext(w, gles, ctx);
    }
    if (!ctx) {
        Log::Error(std::string("Window: no OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError());
        return fail(WindowFailure::Other);
    }
    win->context_ = ctx;
    win->gles_ = gles;
    SDL_GL_MakeCurrent(w, ctx);
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
    const auto size = win->drawableSize();
    Screen::SetSize(size.x, size.y);
    // Taken from the final flags rather than desc.fullscreen, because a phone is full screen
    // whatever the caller asked for.
    Screen::SetFullScreenFlag((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
    Log::Info("Window: " + std::to_string(size.x) + "x" + std::to_string(size.y) + ", " + win->glVersion());
    return win;
}

Window::~Window() {
    // The context goes before the window it was created for. Either may be null when Open gave up
    // halfway. SDL video itself keeps running for the next window.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
}

std::string Window::glVersion() const {
    // glGetString answers for the current context and gives null without one, which must not reach
    // std::string.
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "unknown GL";
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), title.c_str()); }

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
    // Never below 1x1, so callers can divide by the size even if SDL reports 0.
    return {std::max(1, w), std::max(1, h)};
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

// Maps SDL's arbitrary finger ids to small pointer ids. A known finger keeps its slot; a new one
// takes the lowest free slot, but only when claim is set, and otherwise the result is -2, clear of
// the mouse's -1. With fingers A and B in slots 0 and 1, lifting A and touching with C gives C
// slot 0 while B stays 1.
int Window::FingerSlot(long long fingerId, bool claim) {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (fingerUsed_[i] && fingers_[i] == fingerId) return static_cast<int>(i);
    }
    if (!claim) return -2;
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingerUsed_[i]) {
            fingers_[i] = fingerId;
            fingerUsed_[i] = true;
            return static_cast<int>(i);
        }
    }
    fingers_.push_back(fingerId);
    fingerUsed_.push_back(true);
    return static_cast<int>(fingers_.size() - 1);
}

bool Window::PollEvent(WindowEvent& out) {
    SDL_Event e;
    auto* w = static_cast<SDL_Window*>(window_);
    // Equal values mean SDL is out of step: awake wanted while the screen saver is enabled, or not
    // wanted while it is disabled. SDL is called only then, not on every poll.
    if (Screen::keepAwake() == static_cast<bool>(SDL_IsScreenSaverEnabled())) {
        if (Screen::keepAwake()) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }
    // Events the engine has no use for break out of the switch and the loop tries the next, so
    // false means the queue is drained. On false, out holds nothing meaningful.
    while (SDL_PollEvent(&e)) {
        // Cleared for each event so that no field survives from one that was skipped.
        out = WindowEvent{};
        int ww = 1, wh = 1;
        SDL_GetWindowSize(w, &ww, &wh);
        const glm::ivec2 px = drawableSize();
        const float sx = float(px.x) / float(std::max(1, ww)), sy = float(px.y) / float(std::max(1, wh));
        // Mouse positions come in window points from the top left. With a 720-point window and
        // 1440 pixels, sy is 2, so y = 100 becomes 1440 - 200 = 1240 from the bottom.
        auto mouseAt = [&](int x, int y) { return glm::vec2(x * sx, float(px.y) - y * sy); };
        // Finger positions come as fractions of the window, so they scale by the pixel size
        // directly: y = 0.25 of 1440 pixels gives 1080 from the bottom.
        auto fingerAt = [&](float x, float y) { return glm::vec2(x * px.x, (1.f - y) * px.y); };
        switch (e.type) {
        case SDL_QUIT:
            out.type = WindowEvent::Type::Quit;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.type = WindowEvent::Type::Resized;
                out.amount = glm::vec2(px);
                // Screen is updated before the event is returned, so code handling Resized already
                // reads the new size.
                Screen::SetSize(px.x, px.y);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                out.type = WindowEvent::Type::Quit;
                return true;
            }
            if (auto t = LifecycleOf(e.window.event)) {
                out.type = *t;
                return true;
            }
            break;
        case SDL_APP_DIDENTERBACKGROUND: // a phone's app switcher
            out.type = WindowEvent::Type::Minimized;
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            out.type = WindowEvent::Type::Restored;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes from touches are dropped, as the same finger already
            // arrives through the finger events and would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
            out.pointerId = -1;
            // SDL numbers middle 2 and right 3, while the engine uses 1 for right and 2 for
            // middle.
            out.button = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0;
            out.position = mouseAt(e.button.x, e.button.y);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.type = WindowEvent::Type::PointerMove;
            out.pointerId = -1;
            out.position = mouseAt(e.motion.x, e.motion.y);
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            out.type = WindowEvent::Type::Wheel;
            // A flipped wheel (natural scrolling) reports reversed signs; multiplying by -1 makes
            // up positive again.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            out.amount = glm::vec2(float(e.wheel.x), float(e.wheel.y)) * flip;
            int mx = 0, my = 0;
            // The position is where the mouse is now, asked from SDL in window points like the
            // other mouse events.
            SDL_GetMouseState(&mx, &my);
            out.position = mouseAt(mx, my);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const bool down = e.type == SDL_FINGERDOWN;
            // Only a touch going down may claim a slot; motion and lifting must find the one
            // already held.
            const int slot = FingerSlot(static_cast<long long>(e.tfinger.fingerId), down);
            if (slot < 0) break; // motion of a finger we never saw go down
            out.type = down ? WindowEvent::Type::PointerDown
                            : e.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp : WindowEvent::Type::PointerMove;
            out.pointerId = slot;
            out.position = fingerAt(e.tfinger.x, e.tfinger.y);
            // Freed after the lookup, so the PointerUp still carries the finger's own id and the
            // next touch can reuse it.
            if (e.type == SDL_FINGERUP) fingerUsed_[slot] = false;
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            // A controller event that yields nothing for the engine is passed over like any other.
            if (detail::TranslatePadEvent(e, out)) return true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
            // The name comes from the keycode, which follows the keyboard layout, not from the
            // key's physical place.
            out.key = KeyName(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace qm
