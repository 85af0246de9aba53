#include "GameBoot.h"

#include <engine/audio/AudioSystem.h>
#include <engine/audio/NullAudioDevice.h>
#include <engine/core/Engine.h>
#include <engine/core/SceneManager.h>
#include <engine/input/Input.h>
#include <engine/render/NullRenderDevice.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/Renderer.h>
#include <engine/ui/UISystem.h>
#include <game/animals/AnimalPrefabs.h>
#include <game/data/Controller.h>
#include <game/menus/ScreenFader.h>
#include <game/menus/SoundBank.h>
#include <game/menus/SoundController.h>
#include <game/mission/ResultPanel.h>
#include <platform/Platform.h>

#include "GameScenes.h"
#include "MapScene.h"

namespace qm {

GameBoot::GameBoot(Engine& engine, const Folders& folders) : platform_(std::make_unique<Platform>(folders.profile)) {
    if (!Input::Exists()) engine.Own<Input>();
    if (!engine.FindSystem<UISystem>()) engine.Own<UISystem>();
    MapScene::SetCacheFolder(folders.profile + "/cache/navmesh");
    ok_ = GameScenes::Register(engine.scenes(), folders.content);

    platform_->Attach(engine);
    // The sound player first, so the controller's settings reach it.
    const SoundBank bank = SoundBank::Load(folders.sounds);
    SoundController::Create(bank);
    AnimalPrefabs::SetSounds(bank);
    ScreenFader::Create(true);
    Controller* c = Controller::Instance();
    if (!c) c = Controller::Create();
    Controller::Hooks().setQuality = [](int level) { QualitySettings::SetQualityLevel(level); };
    c->SetSettings();

    SceneManager& scenes = engine.scenes();
    ResultPanel::Loader() = [&scenes](int mode, int level) { return GameScenes::StartMission(scenes, mode, level); };
}

GameBoot::~GameBoot() {
    ResultPanel::Loader() = nullptr;
    Controller::Hooks().setQuality = nullptr;
}

Renderer* GameBoot::AddHeadlessDevices(Engine& engine, int width, int height) {
    engine.Own<AudioSystem>(std::make_unique<NullAudioDevice>());
    return engine.Own<Renderer>(std::make_unique<NullRenderDevice>(width, height));
}

} // namespace qm
