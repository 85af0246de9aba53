/*
 * Registers a builder for the start-up scene, the menu, the mission scene and one map per hunting
 * ground, then opens the game through them. Register reads the catalogue and the level data once
 * and moves both into shared constant storage that the builder lambdas hold, so scenes built later
 * work from the same data. Starting a mission or opening the menu needs that registration and a
 * usable catalogue, which ReadyFor checks first. Both then go through OnSelectedMap, which brings
 * in the ground's map before the interface scene is laid over it.
 */
#include "GameScenes.h"

#include <memory>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <game/data/Controller.h>
#include <game/data/Resources.h>
#include <game/data/WrapIndex.h>

#include <game/mission/SceneHandler.h>

#include "GamePlayScene.h"
#include "LevelFile.h"
#include "MainMenuScene.h"
#include "MapScene.h"
#include "StartUpScene.h"

namespace qm {

namespace {

// Level data of every mode of the catalogue; nothing when a mode's file is unusable.
std::optional<std::vector<std::vector<LevelRecord>>> ReadModes(const Data& data, std::string& error) {
    std::vector<std::vector<LevelRecord>> modes;
    for (std::size_t m = 0; m < data.Modes.size(); ++m) {
        auto levels = LevelFile::Read(static_cast<int>(m), &error);
        if (!levels) return std::nullopt;
        // A file can parse well and hold no Level element; LevelFile reports that as success with
        // an empty list, so it is refused here.
        if (levels->empty()) {
            error = LevelFile::ResourceName(static_cast<int>(m)) + ": no levels";
            return std::nullopt;
        }
        // A count that differs from the catalogue is logged and tolerated: the levels found in the
        // file are the ones used.
        if (levels->size() != data.Modes[m].Levels.size())
            Log::Warning(LevelFile::ResourceName(static_cast<int>(m)) + ": " + std::to_string(levels->size()) +
                         " levels, the catalogue lists " + std::to_string(data.Modes[m].Levels.size()));
        modes.push_back(std::move(*levels));
    }
    return modes;
}

// The catalogue: the controller's when it exists, else read afresh.
std::optional<Data> Catalogue(std::string& error) {
    if (Controller* c = Controller::Instance()) {
        if (!c->HasCatalogue()) {
            error = c->CatalogueError();
            return std::nullopt;
        }
        // Returned by value, so Register can move its copy away without touching the controller's
        // catalogue.
        return c->data;
    }
    auto data = Controller::XmlDeserialize<Data>(&error);
    if (!data) return std::nullopt;
    // An empty text from Validate means the catalogue is usable, so error serves as both the
    // result and the message.
    error = Controller::Validate(*data);
    if (!error.empty()) return std::nullopt;
    return data;
}

// The controller (made when there is none) when its catalogue is usable and the scene is
// registered; else nothing, with a logged line saying what could not be done.
Controller* ReadyFor(SceneManager& scenes, const char* scene, const char* what) {
    Controller* c = Controller::Instance();
    if (!c) c = Controller::Create();
    if (!c->HasCatalogue()) {
        Log::Error(std::string("cannot ") + what + ": " + c->CatalogueError());
        return nullptr;
    }
    // Tested before the caller changes the selection, so a refused mission leaves the chosen mode
    // and level as they were.
    if (!scenes.IsRegistered(scene)) {
        Log::Error(std::string("cannot ") + what + ": the game scenes are not registered");
        return nullptr;
    }
    return c;
}

} // namespace

bool GameScenes::Register(SceneManager& scenes, const std::string& contentRoot) {
    // This has to come before the level files are read, because LevelFile finds them through
    // Resources. An empty contentRoot keeps the root already set.
    if (!contentRoot.empty()) Resources::SetRoot(contentRoot);
    std::string error;
    auto data = Catalogue(error);
    if (!data) {
        Log::Error("game scenes not registered: " + error);
        return false;
    }
    auto modes = ReadModes(*data, error);
    if (!modes) {
        Log::Error("game scenes not registered: " + error);
        return false;
    }
    // The lambdas capture the shared pointer by value, so the records outlive this call and are
    // not copied per scene.
    auto shared = std::make_shared<const std::vector<std::vector<LevelRecord>>>(std::move(*modes));
    scenes.Register(GamePlayScene::kName, [shared](Scene& s) { GamePlayScene::Build(s, *shared); });
    auto catalogue = std::make_shared<const Data>(std::move(*data));
    scenes.Register(StartUpScene::kName, [catalogue](Scene& s) { StartUpScene::Build(s, *catalogue); });
    scenes.Register(MainMenuScene::kName, [shared](Scene& s) { MainMenuScene::Build(s, *shared); });
    // The index g is handed to MapScene as the ground's id, which it compares with the Ground of
    // the level records. The order of Environments therefore has to match those ids.
    for (std::size_t g = 0; g < catalogue->Environments.size(); ++g) {
        scenes.Register(catalogue->Environments[g].Name,
                        [shared, catalogue, g](Scene& s) { MapScene::Build(s, static_cast<int>(g), *catalogue, *shared); });
    }
    return true;
}

bool GameScenes::StartMission(SceneManager& scenes, int mode, int level) {
    Controller* c = ReadyFor(scenes, GamePlayScene::kName, "start the mission");
    if (!c) return false;
    // The mode is set before the level because the level is wrapped into the current mode's own
    // number of levels.
    c->SelectedMode = static_cast<int>(WrapIndex(mode, c->data.Modes.size()));
    c->SetSelectedLevel(static_cast<int>(WrapIndex(level, c->getCurrentMode().Levels.size())));
    const std::string& ground = c->data.Environments[static_cast<std::size_t>(c->selectedEnvironment())].Name;
    Log::Info("mission " + std::to_string(c->SelectedMode) + ":" + std::to_string(c->SelectedLevel()) + " on " + ground);
    return OnSelectedMap(scenes, *c, GamePlayScene::kName);
}

bool GameScenes::StartGame(SceneManager& scenes) {
    if (!scenes.IsRegistered(StartUpScene::kName)) {
        Log::Error("cannot start the game: the game scenes are not registered");
        return false;
    }
    return scenes.LoadSceneAsync(StartUpScene::kName, LoadSceneMode::Single) != nullptr;
}

bool GameScenes::OpenMenu(SceneManager& scenes) {
    Controller* c = ReadyFor(scenes, MainMenuScene::kName, "open the menu");
    return c && OnSelectedMap(scenes, *c, MainMenuScene::kName);
}

SceneHandler& GameScenes::Handler(const Data& data) {
    // An existing handler is returned as it is and data is ignored, so its maps are those of the
    // catalogue it was made with.
    if (SceneHandler* h = SceneHandler::Instance()) return *h;
    std::vector<std::string> maps;
    for (const Environment& e : data.Environments) maps.push_back(e.Name);
    return *SceneHandler::Create(std::move(maps));
}

bool GameScenes::OnSelectedMap(SceneManager& scenes, Controller& c, const std::string& interfaceScene) {
    SceneHandler& handler = Handler(c.data);
    const int map = c.selectedEnvironment();
    // Asked first because a false from LoadMap further down is read differently: there it means
    // that the map is already in place.
    if (!handler.CanLoad(map)) {
        handler.LoadMap(map); // logs the missing map
        return false;
    }
    // When a map load does start, it replaces the loaded scenes and nothing needs unloading. Going
    // from the menu to a mission on the same ground takes this branch: MainMenu is unloaded, the
    // map stays and GamePlay is added.
    if (!handler.LoadMap(map)) {
        // The map stays: the interface scenes on it make way for the one asked for.
        for (const char* name : {MainMenuScene::kName, GamePlayScene::kName}) {
            if (scenes.GetSceneByName(name)) scenes.UnloadSceneAsync(name);
        }
    }
    return scenes.LoadSceneAsync(interfaceScene, LoadSceneMode::Additive) != nullptr;
}

} // namespace qm
