/*
 * Opens the main menu by name, after checking that it is registered so a missing scene leaves the
 * current ones running.
 */
#include "TestScene.h"

#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>

namespace qm {

void TestScene::Start() {
    SceneManager& scenes = SceneManager::Get();
    if (!scenes.IsRegistered("MainMenu")) {
        Log::Error("TestScene: there is no scene 'MainMenu'; the loaded scenes stay");
        return;
    }
    scenes.LoadSceneAsync("MainMenu", LoadSceneMode::Single);
}

} // namespace qm
