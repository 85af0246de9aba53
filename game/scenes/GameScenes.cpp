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

bool GameScenes::StartMenu(SceneManager& scenes) {
    Controller* c = Controller::Instance();
    if (!c) c = Controller::Create();
    if (!c->HasCatalogue()) {
        Log::Error("cannot open the menu: " + c->CatalogueError());
        return false;
    }
    if (!scenes.IsRegistered(MainMenuScene::kName)) {
        Log::Error("cannot open the menu: the game scenes are not registered");
        return false;
    }
    const std::string& ground = c->data.Environments[WrapIndex(c->selectedEnvironment(), c->data.Environments.size())].Name;
    if (!scenes.LoadSceneAsync(ground, LoadSceneMode::Single)) return false;
    return scenes.LoadSceneAsync(MainMenuScene::kName, LoadSceneMode::Additive) != nullptr;
}

bool GameScenes::StartMission(SceneManager& scenes, int mode, int level) {
    Controller* c = Controller::Instance();
    if (!c) c = Controller::Create();
    if (!c->HasCatalogue()) {
        Log::Error("cannot start the mission: " + c->CatalogueError());
        return false;
    }
    if (!scenes.IsRegistered(GamePlayScene::kName)) {
        Log::Error("cannot start the mission: the game scenes are not registered");
        return false;
    }
    c->SelectedMode = static_cast<int>(WrapIndex(mode, c->data.Modes.size()));
    c->SetSelectedLevel(static_cast<int>(WrapIndex(level, c->getCurrentMode().Levels.size())));
    const std::string& ground = c->data.Environments[static_cast<std::size_t>(c->selectedEnvironment())].Name;
    Log::Info("mission " + std::to_string(c->SelectedMode) + ":" + std::to_string(c->SelectedLevel()) + " on " + ground);
    if (!scenes.LoadSceneAsync(ground, LoadSceneMode::Single)) return false;
    return scenes.LoadSceneAsync(GamePlayScene::kName, LoadSceneMode::Additive) != nullptr;
}

} // namespace qm
