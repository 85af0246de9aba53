/*
 * Runs a loading screen as two sequences. Run checks the scene name, the services and the map,
 * moves the screen onto a carrier object that outlives scene changes, queues the loads and starts
 * Display. Display eases the bar toward the mean progress until the listed loads are done, then
 * fades the carrier and later destroys it. Covering answers from a list shared by all screens,
 * which CarryOver fills.
 */
#include "Loading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>

#include "SceneHandler.h"

namespace qm {

namespace {

// Screens that were carried over their loads; entries leave when Covering is asked, not when a
// screen finishes.
std::vector<Ref<Loading>>& Carried() {
    static std::vector<Ref<Loading>> carried;
    return carried;
}

} // namespace

bool Loading::Covering() {
    auto& carried = Carried();
    // Drops screens that are gone as well as those done, so a destroyed screen cannot count as
    // covering for ever.
    std::erase_if(carried, [](const Ref<Loading>& l) { return !l || l->LoadsDone(); });
    return !carried.empty();
}

float Loading::Ease(float f, float target, float frameTime) {
    const float left = 1.f - f;
    // Dividing by the part left gives an even pace toward a target of 1: from 0.5 with a 0.1 s
    // frame, k is 0.05 / 0.5 = 0.1 and the bar reaches 0.55, half the frame time further. A full
    // bar has nothing left, so k is 1 instead of a division by zero.
    const float k = left <= 0.f ? 1.f : std::clamp(frameTime * 0.5f / left, 0.f, 1.f);
    return std::max(f, f + (target - f) * k);
}

std::string Loading::FormatPercent(float fill) {
    char text[16];
    // The width of 5 counts the point, so 7.5 is padded to "07.50", while a full bar gives the
    // longer "100.00".
    std::snprintf(text, sizeof text, "%05.2f", static_cast<double>(std::clamp(fill, 0.f, 1.f)) * 100.0);
    return text;
}

float Loading::TargetFraction() const {
    float sum = 0.f;
    int n = 0;
    auto add = [&](const std::shared_ptr<AsyncOperation>& op) {
        if (!op) return;
        // A finished load counts as 1 whatever its progress says; with another at 0.5 the mean is
        // 0.75.
        sum += op->isDone() ? 1.f : std::clamp(op->progress(), 0.f, 1.f);
        ++n;
    };
    add(mapLoad_);
    for (const auto& op : sceneToLoad) add(op);
    return n == 0 ? 1.f : sum / static_cast<float>(n);
}

void Loading::OnEnable() {
    if (started_) return;
    started_ = true;
    StartSequence(Run());
}

Sequence Loading::Run() {
    co_await Wait(startDelay);
    if (target == "MainMenu") {
        if (SoundController* s = SoundController::Instance()) s->PlayMusic(0);
    }
    SceneManager& scenes = SceneManager::Get();
    SceneHandler* handler = SceneHandler::Instance();
    Controller* c = Controller::Instance();
    // Checked before anything is loaded or unloaded, so bad data leaves the player where they are.
    if (!scenes.IsRegistered(target)) {
        Log::Error("Loading: there is no scene '" + target + "'; the loaded scenes stay");
        co_return;
    }
    if (!handler || !c) {
        Log::Error(std::string("Loading: no ") + (handler ? "controller" : "scene handler") + "; the loaded scenes stay");
        co_return;
    }
    const int map = c->selectedEnvironment();
    if (!handler->CanLoad(map)) {
        handler->LoadMap(map); // logs which map is missing and changes nothing
        co_return;
    }
    // Must come before the loads: a single-mode map load removes this scene, and the screen with
    // its running sequence would go too.
    CarryOver();
    mapLoad_ = handler->LoadMap(map);
    // No map load here means the map stays, so nothing else would remove the old interface scene.
    if (!mapLoad_ && !current.empty() && scenes.GetSceneByName(current)) {
        if (auto unload = scenes.UnloadSceneAsync(current)) sceneToLoad.push_back(std::move(unload));
    }
    if (auto load = scenes.LoadSceneAsync(target, LoadSceneMode::Additive)) sceneToLoad.push_back(std::move(load));
    ShowProgress();
    if (SplashEvent) c->TutorialEvent("Splash");
    else c->DesignEvent("Loading_" + target);
}

Sequence Loading::Display() {
    const bool watching = mapLoad_ || !sceneToLoad.empty();
    for (std::size_t i = 0; i < sceneToLoad.size(); ++i) {
        // The loop goes by index and holds its own pointer, so it stays valid if the public list
        // grows during a wait.
        const std::shared_ptr<AsyncOperation> op = sceneToLoad[i];
        if (!op) continue;
        while (!op->isDone()) {
            const Image* bar = Progress.get();
            Show(Ease(bar ? bar->fillAmount() : 0.f, TargetFraction(), Time::deltaTime()));
            co_await NextFrame();
        }
    }
    if (watching) {
        // Easing can lag behind the loads, so the bar is set to its final place before the screen
        // fades.
        Show(TargetFraction());
        loadsDone_ = true;
        Release();
    }
    co_await Wait(kLinger);
    finished_ = true;
    // The screen is the carrier's child and goes with it. There is no carrier when ShowProgress
    // was called without CarryOver.
    if (GameObject* carrier = carrier_.get()) GameObject::Destroy(carrier);
}

void Loading::Show(float fill) {
    if (Image* bar = Progress.get()) bar->SetFillAmount(fill);
    if (Text* t = Percentage.get()) t->SetText(FormatPercent(fill));
}

void Loading::CarryOver() {
    GameObject& screen = gameObject();
    // The same scaling as the canvas the screen was made for.
    const Canvas* home = GetComponentInParent<Canvas>();
    GameObject* carrier = GameObject::Create("LoadingScreen");
    GameObject::DontDestroyOnLoad(carrier);
    Canvas* canvas = Canvas::AddTo(*carrier);
    if (home) {
        canvas->referenceResolution = home->referenceResolution;
        canvas->matchWidthOrHeight = home->matchWidthOrHeight;
    }
    canvas->sortingOrder = kCarriedSortingOrder;
    carrier->AddComponent<CanvasGroup>();
    screen.transform().SetParent(&carrier->transform(), false);
    // A screen that was still fading in when it left its scene shows fully.
    if (CanvasGroup* g = screen.GetComponent<CanvasGroup>()) g->SetAlpha(1.f);
    carrier_ = Ref<GameObject>(carrier);
    Carried().emplace_back(this);
}

void Loading::Release() {
    GameObject* carrier = carrier_.get();
    if (!carrier) return;
    CanvasGroup* group = carrier->GetComponent<CanvasGroup>();
    if (!group) return;
    // The scene beneath takes the fingers at once; the screen fades on real time.
    group->blocksRaycasts = false;
    group->interactable = false;
    Ref<CanvasGroup> fading(group);
    struct Fade {
        // A static function taking the Ref by value keeps its own copy in the sequence; a lambda's
        // captures would be gone after the first wait.
        static Sequence Run(Ref<CanvasGroup> g) {
            for (float t = 0.f; t < kFadeSeconds;) {
                co_await NextFrame();
                t += Time::unscaledDeltaTime();
                // After 0.1 s of the 0.25 s the alpha is 0.6.
                if (CanvasGroup* cg = g.get()) cg->SetAlpha(1.f - std::min(1.f, t / kFadeSeconds));
            }
        }
    };
    StartSequence(Fade::Run(fading));
}

} // namespace qm
