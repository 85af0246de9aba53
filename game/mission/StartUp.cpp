/*
 * Continues start-up at most once, when OnLoading has been called and the component is enabled, in
 * either order. A call that comes while disabled is remembered in asked_ and replayed by OnEnable;
 * done_ turns later calls away.
 */
#include "StartUp.h"

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/render/Renderer.h>
#include <game/data/Controller.h>
#include <platform/Platform.h>
#include <platform/device/DeviceMemory.h>

#include "Loading.h"

namespace qm {

int StartUp::QualityForMemory(int mb) {
    // The limits belong to the better quality: 3999 gives 2, 4000 gives 1 and 6000 gives 0.
    if (mb < 4000) return 2;
    if (mb < 6000) return 1;
    return 0;
}

int StartUp::FirstRunQuality(int mb, bool softwareRenderer) { return softwareRenderer ? 2 : QualityForMemory(mb); }

void StartUp::Awake() { Bind("OnLoading", [this] { OnLoading(); }); }

void StartUp::OnEnable() {
    if (asked_) OnLoading();
}

void StartUp::OnLoading() {
    if (done_) return;
    asked_ = true;
    if (!enabled()) return;
    done_ = true;
    Controller* c = Controller::Instance();
    if (c && c->Level() == 0) {
        // Without a platform the memory counts as 0, which picks quality 2.
        const int mb = Platform::Exists() ? Platform::Current().memory().SystemMemorySize() : 0;
        const Renderer* r = Renderer::Current();
        const bool software = r && r->softwareRenderer();
        c->SetQuality(FirstRunQuality(mb, software));
        Log::Info("first run: " + std::to_string(mb) + " MB of memory" + (software ? ", a software renderer" : "") + ", quality " +
                  std::to_string(c->Quality()));
    }
    if (Loading* l = loading.get()) {
        if (!l->gameObject().activeSelf()) l->gameObject().SetActive(true);
        l->SetEnabled(true);
    } else {
        Log::Error("StartUp: no loading screen; the game cannot go on");
    }
    // Comes after SetQuality, so a first run applies the quality just picked.
    if (c) c->SetSettings();
}

} // namespace qm
