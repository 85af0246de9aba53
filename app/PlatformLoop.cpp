#include "PlatformLoop.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <game/cameras/StartCamera.h>
#include <game/mission/GameController.h>
#include <game/mission/PrivacyPolicy.h>
#include <game/scenes/GameBoot.h>
#include <game/scenes/MainMenuScene.h>
#include <engine/core/GameObject.h>
#include <engine/audio/SdlAudioDevice.h>
#include <engine/core/AppLifecycle.h>
#include <engine/core/Engine.h>
#include <engine/core/Log.h>
#include <engine/input/Input.h>
#include <engine/render/Renderer.h>
#include <engine/render/Window.h>
#include <engine/render/gl/GLRenderDevice.h>
#include <engine/ui/UISystem.h>
#include <platform/Platform.h>
#include <platform/device/QuitRequest.h>

#include "KeyBindings.h"
#include "MainLoop.h"

namespace qm::app {
namespace {

// Taken before main runs, so the figure counts the whole start of the process.
const auto g_processStart = std::chrono::steady_clock::now();

void PressKey(const std::string& key, bool down) {
    if (!Input::Exists()) return;
    for (const std::string_view button : KeyBindings::ButtonsFor(key)) {
        if (down) Input::Get().Press(button);
        else Input::Get().Release(button);
    }
}

// Hands one window event to input; returns false on quit.
bool Dispatch(const WindowEvent& e) {
    switch (e.type) {
    case WindowEvent::Type::Quit:
        return false;
    case WindowEvent::Type::KeyDown:
        if (!e.repeat) PressKey(e.key, true);
        break;
    case WindowEvent::Type::KeyUp:
        PressKey(e.key, false);
        break;
    case WindowEvent::Type::PointerDown:
    case WindowEvent::Type::PointerUp: {
        const bool down = e.type == WindowEvent::Type::PointerDown;
        if (e.pointerId == -1 && e.button != 0) {
            if (e.button == 1) PressKey("mouse right", down); // the right button aims
            break;                                            // only the left button is a finger
        }
        if (UISystem* ui = UISystem::Current()) {
            if (down) ui->PointerDown(e.pointerId, e.position);
            else ui->PointerUp(e.pointerId, e.position);
        }
        break;
    }
    case WindowEvent::Type::PointerMove:
        if (UISystem* ui = UISystem::Current()) ui->PointerMove(e.pointerId, e.position);
        break;
    case WindowEvent::Type::Wheel:
        if (UISystem* ui = UISystem::Current()) ui->Scroll(e.position, e.amount);
        break;
    case WindowEvent::Type::FocusLost:
    case WindowEvent::Type::FocusGained:
        if (AppLifecycle* app = AppLifecycle::Current()) app->SetFocused(e.type == WindowEvent::Type::FocusGained);
        break;
    case WindowEvent::Type::Minimized:
    case WindowEvent::Type::Restored:
        if (AppLifecycle* app = AppLifecycle::Current()) app->SetMinimized(e.type == WindowEvent::Type::Minimized);
        break;
    default:
        break;
    }
    return true;
}

// True once the game asked the device to quit; code receives the exit code asked for.
bool QuitAsked(int& code) {
    if (!Platform::Exists() || !Platform::Current().quit().IsQuitRequested()) return false;
    code = Platform::Current().quit().ExitCode();
    Log::Info("quit requested");
    return true;
}

// Scripted runs: presses the intro's play once the mission is up, then holds the aim.
void AutoPlay(const Options& opt) {
    if (!opt.play) return;
    GameController* gc = GameController::Instance();
    if (!gc) return;
    static bool pressed = false;
    if (!gc->IsGameStart()) {
        if (auto* intro = GameObject::FindObjectOfType<StartCamera>(); intro && !pressed) {
            intro->OnPlay();
            pressed = true;
        }
        return;
    }
    if (opt.aim && Input::Exists() && !Input::GetButton("Aim")) Input::Get().Press("Aim");
}

// Scripted runs: answers the privacy gate's panel as asked once it shows.
void AutoConsent(const Options& opt) {
    if (opt.consent.empty()) return;
    PrivacyPolicy* gate = GameObject::FindObjectOfType<PrivacyPolicy>();
    const GameObject* panel = gate ? gate->panel.get() : nullptr;
    if (!panel || !panel->activeInHierarchy() || gate->IsAnswered()) return;
    if (opt.consent == "accept") gate->PrivacyPolicyAccepted();
    else gate->Rejected();
}

void BeforeFrame(const Options& opt) {
    AutoConsent(opt);
    AutoPlay(opt);
}

// With --exit-when menu: true at the first frame on which the main menu takes input.
bool MenuReached(const Options& opt, int frame) {
    if (!opt.exitWhenMenu || !MainMenuScene::TakesInput()) return false;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - g_processStart).count();
    char line[96];
    std::snprintf(line, sizeof line, "main menu takes input at frame %d, %.3f s after the process started", frame, wall);
    Log::Info(line);
    return true;
}

int Finish(Renderer& renderer, const Options& opt) {
    if (opt.screenshot.empty()) return 0;
    if (!renderer.SaveScreenshot(opt.screenshot)) return 3;
    Log::Info("screenshot written to " + opt.screenshot);
    return 0;
}

int RunHeadless(Engine& engine, const Options& opt) {
    Renderer* renderer = GameBoot::AddHeadlessDevices(engine, opt.width, opt.height);
    const int frames = opt.frames >= 0 ? opt.frames : 60 * 60 * 10; // never hang a headless run
    for (int i = 0; i < frames; ++i) {
        BeforeFrame(opt);
        engine.Frame(1.0 / 60.0);
        if (int code = 0; QuitAsked(code)) return code;
        if (MenuReached(opt, i)) return Finish(*renderer, opt);
    }
    return Finish(*renderer, opt);
}

int RunWindowed(Engine& engine, const Options& opt) {
    WindowDesc desc;
    desc.width = opt.width;
    desc.height = opt.height;
    WindowFailure failure = WindowFailure::None;
    auto window = Window::Open(desc, &failure);
    if (!window) {
        if (failure == WindowFailure::NoDisplay) {
            Log::Error("no display to open the game's window on. Run it with --headless (no window), or "
                       "under a virtual display: xvfb-run -a ./run");
        }
        return 4;
    }
    std::unique_ptr<AudioDevice> sound = SdlAudioDevice::Open();
    if (!sound) sound = std::make_unique<NullAudioDevice>();
    engine.Own<AudioSystem>(std::move(sound));
    auto device = std::make_unique<gl::GLRenderDevice>(*window);
    if (!device->ok()) return 4;
    // Not owned by the engine: the GL objects must go before the window's context.
    auto renderer = std::make_unique<Renderer>(std::move(device));
    renderer->SetAdaptiveScale(true); // a weak GPU draws the 3D view smaller, never the interface
    engine.AddSystem(renderer.get());

    auto last = std::chrono::steady_clock::now();
    int code = 0;
    int frame = 0;
    RunMainLoop([&] {
        if (opt.frames >= 0 && frame >= opt.frames) return false;
        bool running = true;
        WindowEvent e;
        while (window->PollEvent(e)) running = Dispatch(e) && running;
        if (!running) return false;
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        BeforeFrame(opt);
        engine.Frame(dt);
        const bool menu = MenuReached(opt, frame);
        if (menu || (opt.frames >= 0 && frame == opt.frames - 1)) code = Finish(*renderer, opt); // before the swap
        window->SwapBuffers();
        ++frame;
        return !menu && !QuitAsked(code);
    });
    engine.RemoveSystem(renderer.get());
    return code;
}

} // namespace

int RunPlatformLoop(Engine& engine, const Options& opt) {
    return opt.headless ? RunHeadless(engine, opt) : RunWindowed(engine, opt);
}

} // namespace qm::app
