#include "PlatformLoop.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <game/ads/AdService.h>
#include <game/ads/AdsManager.h>
#include <game/cameras/StartCamera.h>
#include <game/data/Controller.h>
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

#include <engine/ui/InputFeed.h>
#include <engine/ui/RectTransform.h>
#include <engine/render/Gamepads.h>
#include <game/mission/MissionReplay.h>

#include "InputRouter.h"
#include "MainLoop.h"

namespace qm::app {
namespace {

// Taken before main runs, so the figure counts the whole start of the process.
const auto g_processStart = std::chrono::steady_clock::now();

// Hands one window event on; returns false on quit.
bool Dispatch(InputRouter& router, const WindowEvent& e) {
    if (router.Route(e)) return true;
    switch (e.type) {
    case WindowEvent::Type::Quit:
        return false;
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
    InputFeed* feed = InputFeed::Current();
    if (!gc->IsGameStart()) {
        auto* intro = GameObject::FindObjectOfType<StartCamera>();
        if (!intro || pressed) return;
        // A tap on the intro's play button, as a player's: a recording of the run has it.
        const GameObject* panel = intro->panel.get();
        const Transform* play = panel ? panel->transform().FindDeep("Play") : nullptr;
        const auto* rect = play ? play->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect || !feed || !play->gameObject().activeInHierarchy()) return;
        const Rect r = rect->screenRect();
        const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        feed->PointerDown(0, centre);
        feed->PointerUp(0, centre);
        pressed = true;
        return;
    }
    if (opt.aim && feed && !Input::GetButton("Aim")) feed->Press("Aim");
}

// True for runs that end in the main menu: the game's own start and --scene mainmenu.
bool EndsInMenu(const Options& opt) {
    if (opt.mission) return false;
    std::string name = opt.scene;
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name.empty() || name == "startup" || name == "mainmenu";
}

// Scripted screenshots: asks once for the advert named by --show-ad as soon as it is loaded
// (banners: the screens ask for theirs, the run only draws them). Over the menu a full-screen
// advert waits until the menu takes input, as a player's tap would: asked for during the
// loading screen's long frames, a video would have counted itself down unseen.
void AutoAd(const Options& opt) {
    static bool asked = false;
    AdsManager* ads = AdsManager::Instance();
    if (opt.showAd.empty() || asked || !ads) return;
    const std::string& kind = opt.showAd;
    const bool fullScreen = kind == "interstitial" || kind == "rewarded" || kind == "appopen";
    if (fullScreen && EndsInMenu(opt) && !MainMenuScene::TakesInput()) return;
    if (kind == "interstitial" && ads->IsInterstitialReady()) ads->ShowInterstitial();
    else if (kind == "rewarded" && ads->IsRewardedAdReady()) Controller::Instance()->RewardedVideo([](bool) {}, "Screenshot");
    else if (kind == "appopen" && AdService::Instance() && AdService::Instance()->AppOpenAd()) AdService::ShowAppOpenAd();
    else if (kind == "banner") {} // the screens ask for their banners themselves
    else if (kind == "rect" && AdService::Instance()) AdService::ShowRecBanner();
    else return;
    asked = true;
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
    AutoAd(opt);
}

// With --replay: true once the replay has played its tape; code receives 0 when the mission
// went as recorded, 5 when it did not.
bool ReplayFinished(const Options& opt, int& code) {
    const MissionReplay* replay = MissionReplay::Current();
    if (opt.replay.empty() || !replay || !replay->replayDone()) return false;
    code = replay->replayMatched() ? 0 : 5;
    return true;
}

// The step of the next frame: a replay's own, else the given one.
double Step(double fallback) {
    const InputFeed* feed = InputFeed::Current();
    return feed ? feed->NextStep(fallback) : fallback;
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
        engine.Frame(Step(1.0 / 60.0));
        if (int code = 0; QuitAsked(code) || ReplayFinished(opt, code)) return code;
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
    InputFeed* feed = InputFeed::Current();
    if (!feed) return 4;
    InputRouter router(*feed);
    RunMainLoop([&] {
        if (opt.frames >= 0 && frame >= opt.frames) return false;
        bool running = true;
        WindowEvent e;
        while (window->PollEvent(e)) running = Dispatch(router, e) && running;
        if (!running) return false;
        const auto now = std::chrono::steady_clock::now();
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        BeforeFrame(opt);
        engine.Frame(Step(dt));
        if (ReplayFinished(opt, code)) return false;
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
