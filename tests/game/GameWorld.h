#pragma once
// The world every game test starts from: an engine with input and the interface, an empty
// in-memory profile, the game's content folder and nothing else of the game. The controller
// and the stand-in platform come when a test asks for them. When the test ends every static
// the game keeps is back where a fresh run of the game starts, so no test leaks into another.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/Calendar.h>
#include <engine/core/Engine.h>
#include <engine/core/Time.h>
#include <engine/input/Input.h>
#include <engine/prefs/MemoryPrefStore.h>
#include <engine/prefs/PrefStore.h>
#include <engine/render/QualitySettings.h>
#include <engine/render/Screen.h>
#include <engine/ui/UISystem.h>
#include <game/ads/AdService.h>
#include <game/data/Controller.h>
#include <game/data/GlobalConstant.h>
#include <game/data/Resources.h>
#include <game/mission/GameController.h>
#include <game/player/UITouch.h>
#include <platform/StandInPlatform.h>

namespace qm::test {

class GameWorld : public ::testing::Test {
protected:
    GameWorld() {
        ResetStatics();
        PlayerPrefs::Install(std::make_shared<MemoryPrefStore>());
        engine.Own<Input>();
        engine.Own<UISystem>();
    }
    ~GameWorld() override {
        engine.scenes().Shutdown(); // every object goes while the profile and platform are still there
        platform.reset();
        ResetStatics();
        PlayerPrefs::Install(nullptr);
    }

    /// The lasting controller, reading the catalogue text given (the game's own when none).
    Controller& MakeController(std::optional<std::string> catalogue = std::nullopt) {
        if (catalogue) Resources::Override("GameFile", std::move(*catalogue));
        controller = Controller::Create();
        return *controller;
    }
    /// The stand-in platform; analytics files go to folder (memory only when empty).
    StandInPlatform& MakePlatform(PlatformSettings settings, std::string folder = {}) {
        platform = std::make_unique<StandInPlatform>(std::move(folder), std::move(settings));
        platform->Attach(engine);
        return *platform;
    }
    /// The same with the default settings.
    StandInPlatform& MakePlatform(std::string folder = {}) {
        platform = std::make_unique<StandInPlatform>(std::move(folder));
        platform->Attach(engine);
        return *platform;
    }

    /// Puts back every static of the game and the engine that a run changes.
    static void ResetStatics() {
        Time::SetTimeScale(1.f);
        Screen::SetSize(1280, 720);
        Screen::SetKeepAwake(false);
        QualitySettings::SetQualityLevel(0);
        Calendar::Reset();
        GameController::thermal.Clear();
        UITouch::isTouch = false;
        UITouch::touchValue = {0.f, 0.f};
        GlobalConstant::ResetDefaults();
        AdService::ResetStatics();
        Resources::ClearOverrides();
        Resources::SetRoot(QM_SOURCE_DIR "/content");
    }

    Engine engine;
    std::unique_ptr<StandInPlatform> platform;
    Controller* controller = nullptr;
};

} // namespace qm::test
