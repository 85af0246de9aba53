/*
 * Loads a scene after a delay. Awake binds the load to a name and Start schedules it by that name,
 * so the binding must come first.
 */
#include "SceneSwitch_Marrowby.h"

#include <algorithm>

#include <engine/core/Log.h>
#include <engine/core/SceneManager.h>

namespace qm {

void SceneSwitch_Marrowby::Awake() {
    Bind("Switch", [this] {
        SceneManager& scenes = SceneManager::Get();
        if (!scenes.IsRegistered(SceneName)) {
            Log::Error("SceneSwitch_Marrowby: there is no scene '" + SceneName + "'; the loaded scenes stay");
            return;
        }
        switched_ = true;
        scenes.LoadSceneAsync(SceneName, LoadSceneMode::Single);
    });
}

// A negative TimeDelay counts as 0.
void SceneSwitch_Marrowby::Start() { Invoke("Switch", static_cast<float>(std::max(0, TimeDelay))); }

} // namespace qm
