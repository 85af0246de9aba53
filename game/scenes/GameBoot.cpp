/*
 * Brings a run up in dependency order: engine systems, scene registration, then the sound player,
 * fader, controller, focus frame and ads. Input, lifecycle, interface and controller are created
 * only when missing, so ones set up earlier stay in use. A failed scene registration is kept in
 * ok_ and does not stop the rest, so callers check ok() afterwards. Headless devices and drawn
 * adverts are separate calls.
 */
#include "GameBoot.h"

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/AppLifecycle.h>
#include <engine/core/Engine.h>
#include <engine/core/SceneManager.h>
#include <engine/input/Input.h>
#include <engine/render/NullRenderDevice.h>
#include <engine/render/Renderer.h>
#include <engine/core/Log.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIFocus.h>
#include <engine/ui/UISystem.h>
#include <game/ads/AdServices.h>
#include <game/ads/AdService.h>
#include <game/ads/AdsManager.h>
#include <game/data/Controller.h>
#include <game/sfx/ScreenFader.h>
#include <game/sfx/SoundBank.h>
#include <game/sfx/SoundController.h>

#include "AdOverlayScreen.h"
#include "AdServiceStatus.h"
#include "AnimalPrefabs.h"
#include "GameScenes.h"
#include "MapScene.h"
#include "ScreenLayouts.h"

namespace qm {

GameBoot::GameBoot(Engine& engine, const Folders& folders) {
    if (!Input::Exists()) engine.Own<Input>();
    if (!AppLifecycle::Current()) engine.Own<AppLifecycle>();
    if (!engine.FindSystem<UISystem>()) engine.Own<UISystem>();
    // Plain joining: profile "p" gives "p/cache/navmesh", while an empty profile gives
    // "/cache/navmesh" at the file system's root.
    MapScene::SetCacheFolder(folders.profile + "/cache/navmesh");
    ok_ = GameScenes::Register(engine.scenes(), folders.content);

    // The sound player first, so the controller's settings reach it.
    const SoundBank bank = SoundBank::Load(folders.sounds);
    SoundController* sound = SoundController::Create(bank);
    AnimalPrefabs::SetSounds(bank);
    ScreenFader::Create(true);
    Controller* c = Controller::Instance();
    if (!c) c = Controller::Create();
    // Assigned even to a controller that already existed, and before SetSettings, which would
    // otherwise run without this player.
    c->sound = sound;
    c->SetSettings();

    // The controller's focus over every screen, framed in the game's own look.
    if (UIFocus* focus = UIFocus::Create(); focus && focus->frame() && focus->frame()->transform().childCount() == 0) {
        // Reached only while the frame has no children, so a frame that already has its look does
        // not get a second one.
        std::string why;
        if (auto look = ScreenLayouts::Load("focus", why)) look->BuildInto(*focus->frame());
        else Log::Warning("the focus frame has no look: " + why);
    }
    // The ad back-ends after the controller: they write their placements through it.
    const AdServices ads = AdServices::Create();
    c->rewardedVideos = ads.manager;
    // The direct service may be null, and the component check keeps a repeated boot from adding a
    // second status.
    if (ads.direct && !ads.direct->GetComponent<AdServiceStatus>()) ads.direct->gameObject().AddComponent<AdServiceStatus>();
}

GameBoot::~GameBoot() = default;

bool GameBoot::DrawAds() { return AdOverlayScreen::Create() != nullptr; }

Renderer* GameBoot::AddHeadlessDevices(Engine& engine, int width, int height) {
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    // The engine owns the renderer; the returned pointer is only borrowed and must not be deleted.
    return engine.Own<Renderer>(std::make_unique<NullRenderDevice>(width, height));
}

} // namespace qm
