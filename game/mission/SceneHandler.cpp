/*
 * Keeps one map scene loaded and tells waiting listeners when it is there. LoadMap turns a map id
 * into a scene name, lets go of the previous map, then either fires OnLoadLevel at once for a
 * listed map or starts a load whose completion fires it. LoadedScenes and prevMap change when the
 * load starts, and a load that completes as failed takes its entries back.
 */
#include "SceneHandler.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Scene.h>
#include <engine/core/SceneManager.h>

namespace qm {

namespace {

Ref<SceneHandler>& InstanceRef() {
    static Ref<SceneHandler> instance;
    return instance;
}

} // namespace

void SceneHandler::OneShot::Fire() {
    // The local owns the old event while it is raised, so a nested Fire that replaces next_ cannot
    // destroy the event still calling its listeners.
    auto now = std::move(next_);
    next_ = std::make_unique<Event<>>();
    now->Raise();
}

SceneHandler* SceneHandler::Instance() { return InstanceRef().get(); }

SceneHandler* SceneHandler::Create(std::vector<std::string> maps) {
    auto* h = GameObject::Create("SceneHandler")->AddComponent<SceneHandler>();
    h->mapsName = std::move(maps);
    return h;
}

void SceneHandler::Awake() {
    if (SceneHandler* existing = Instance(); existing && existing != this) {
        GameObject::Destroy(this);
        return;
    }
    InstanceRef() = Ref<SceneHandler>(this);
    GameObject::DontDestroyOnLoad(&gameObject());
}

void SceneHandler::OnDestroy() {
    // A duplicate that destroyed itself in Awake comes through here too; the check keeps it from
    // clearing the surviving handler.
    if (InstanceRef().get() == this) InstanceRef().reset();
}

std::string SceneHandler::MapName(int currentMap) const {
    if (mapsName.empty()) return {};
    // With two maps, id 1 gives the second name, while -1 and 2 both give the first.
    if (currentMap < 0 || currentMap >= static_cast<int>(mapsName.size())) return mapsName.front();
    return mapsName[static_cast<std::size_t>(currentMap)];
}

bool SceneHandler::CanLoad(int currentMap) const {
    const std::string name = MapName(currentMap);
    return !name.empty() && SceneManager::Get().IsRegistered(name);
}

bool SceneHandler::IsLoaded(int currentMap) const {
    const std::string name = MapName(currentMap);
    return !name.empty() && Listed(name);
}

bool SceneHandler::Listed(const std::string& name) const {
    return std::find(LoadedScenes.begin(), LoadedScenes.end(), name) != LoadedScenes.end();
}

std::shared_ptr<AsyncOperation> SceneHandler::LoadMap(int currentMap) {
    if (currentMap < 0 || currentMap >= static_cast<int>(mapsName.size()))
        Log::Warning("SceneHandler: map id " + std::to_string(currentMap) + " is not one of the " +
                     std::to_string(mapsName.size()) + " maps; taking the first");
    const std::string name = MapName(currentMap);
    SceneManager& scenes = SceneManager::Get();
    // Checked before anything is unloaded, so a bad name leaves the player where they are.
    if (name.empty() || !scenes.IsRegistered(name)) {
        Log::Error("SceneHandler: there is no map scene '" + name + "'; the loaded scenes stay");
        return nullptr;
    }
    // On the first call prevMap is empty and not listed, so nothing is unloaded; asking for the
    // same map again skips this and is answered by the next check.
    if (name != prevMap && Listed(prevMap)) {
        std::erase(LoadedScenes, prevMap);
        if (scenes.GetSceneByName(prevMap)) scenes.UnloadSceneAsync(prevMap);
    }
    if (Listed(name)) {
        OnLoadLevel.Fire();
        return nullptr;
    }
    // Listed before the load begins, so a second request for this map finds it and does not start
    // another load.
    LoadedScenes.push_back(name);
    prevMap = name;
    Log::Info("Loading ..");
    auto op = scenes.LoadSceneAsync(name, LoadSceneMode::Single);
    if (!op) return nullptr;
    // The load can outlive this handler, so the callback checks a Ref and carries its own copy of
    // the name.
    Ref<SceneHandler> self(this);
    op->OnCompleted([self, name](AsyncOperation& done) {
        SceneHandler* h = self.get();
        if (!h) return;
        if (done.failed()) {
            // Nothing to announce: the map is not there.
            std::erase(h->LoadedScenes, name);
            // A later LoadMap may already have put another map here; that name must stay.
            if (h->prevMap == name) h->prevMap.clear();
            return;
        }
        // Listeners run before the map is made the active scene.
        h->OnLoadLevel.Fire();
        h->SetAcive();
    });
    return op;
}

void SceneHandler::SetAcive() {
    if (LoadedScenes.empty()) return;
    SceneManager& scenes = SceneManager::Get();
    if (Scene* s = scenes.GetSceneByName(LoadedScenes.front())) scenes.SetActiveScene(s);
}

} // namespace qm
