#include "GameScenes.h"

#include <memory>
#include <vector>

#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>
#include <game/data/Controller.h>
#include <game/data/Resources.h>
#include <game/data/WrapIndex.h>

#include "GamePlayScene.h"
#include "LevelFile.h"
#include "MainMenuScene.h"
#include "MapScene.h"

namespace qm {

namespace {

// Level data of every mode of the catalogue; nothing when a mode's file is unusable.
std::optional<std::vector<std::vector<LevelRecord>>> ReadModes(const Data& data, std::string& error) {
    std::vector<std::vector<LevelRecord>> modes;
    for (std::size_t m = 0; m < data.Modes.size(); ++m) {
        auto levels = LevelFile::Read(static_cast<int>(m), &error);
        if (!levels) return std::nullopt;
        if (levels->empty()) {
            error = LevelFile::ResourceName(static_cast<int>(m)) + ": no levels";
            return std::nullopt;
        }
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
        return c->data;
    }
    auto data = Controller::XmlDeserialize<Data>(&error);
    if (!data) return std::nullopt;
    error = Controller::Validate(*data);
    if (!error.empty()) return std::nullopt;
    return data;
}

} // namespace

bool GameScenes::Register(SceneManager& scenes, const std::string& contentRoot) {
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
    auto shared = std::make_shared<const std::vector<std::vector<LevelRecord>>>(std::move(*modes));
    scenes.Register(GamePlayScene::kName, [shared](Scene& s) { GamePlayScene::Build(s, *shared); });
    scenes.Register(MainMenuScene::kName, [shared](Scene& s) { MainMenuScene::Build(s, *shared); });
    auto catalogue = std::make_shared<const Data>(std::move(*data));
    for (std::size_t g = 0; g < catalogue->Environments.size(); ++g) {
        scenes.Register(catalogue->Environments[g].Name,
                        [shared, catalogue, g](Scene& s) { MapScene::Build(s, static_cast<int>(g), *catalogue, *shared); });
    }
    return true;
}

namespace {

// The controller (made when missing) with a usable catalogue, and `scene` registered; nullptr,
// logged as "cannot <what>: ...", otherwise.
Controller* ReadyFor(SceneManager& scenes, const char* scene, const char* what) {
    Controller* c = Controller::Instance();
    if (!c) c = Controller::Create();
    if (!c->HasCatalogue()) {
        Log::Error(std::string("cannot ") + what + ": " + c->CatalogueError());
        return nullptr;
    }
    if (!scenes.IsRegistered(scene)) {
        Log::Error(std::string("cannot ") + what + ": the game scenes are not registered");
        return nullptr;
    }
    return c;
}

// The selected level's ground as the single scene, and `scene` on top of it.
bool LoadOverGround(SceneManager& scenes, const Controller& c, const char* scene) {
    const std::string& ground = c.data.Environments[WrapIndex(c.selectedEnvironment(), c.data.Environments.size())].Name;
    if (!scenes.LoadSceneAsync(ground, LoadSceneMode::Single)) return false;
    return scenes.LoadSceneAsync(scene, LoadSceneMode::Additive) != nullptr;
}

} // namespace

bool GameScenes::StartMenu(SceneManager& scenes) {
    Controller* c = ReadyFor(scenes, MainMenuScene::kName, "open the menu");
    return c && LoadOverGround(scenes, *c, MainMenuScene::kName);
}

bool GameScenes::StartMission(SceneManager& scenes, int mode, int level) {
    Controller* c = ReadyFor(scenes, GamePlayScene::kName, "start the mission");
    if (!c) return false;
    c->SelectedMode = static_cast<int>(WrapIndex(mode, c->data.Modes.size()));
    c->SetSelectedLevel(static_cast<int>(WrapIndex(level, c->getCurrentMode().Levels.size())));
    const std::string& ground = c->data.Environments[static_cast<std::size_t>(c->selectedEnvironment())].Name;
    Log::Info("mission " + std::to_string(c->SelectedMode) + ":" + std::to_string(c->SelectedLevel()) + " on " + ground);
    return LoadOverGround(scenes, *c, GamePlayScene::kName);
}

} // namespace qm
