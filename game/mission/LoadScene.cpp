/*
 * Checks a scene name against the registered scenes, then starts a single-mode load; true means
 * the load was started, not that it has finished.
 */
#include "LoadScene.h"

#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>

namespace qm {

bool LoadScene::LoadMyScene(const std::string& sceneName) {
    SceneManager& scenes = SceneManager::Get();
    if (!scenes.IsRegistered(sceneName)) {
        Log::Error("LoadScene: there is no scene '" + sceneName + "'; the loaded scenes stay");
        return false;
    }
    scenes.LoadSceneAsync(sceneName, LoadSceneMode::Single);
    Log::Info("Scene (" + sceneName + ") Loaded");
    return true;
}

} // namespace qm
