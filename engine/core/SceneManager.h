#pragma once
// Scenes registered by name and loaded over frames. A Single load replaces every loaded
// scene (objects kept with DontDestroyOnLoad excepted); an Additive load adds to them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Event.h"

namespace qm {

class Scene;
class GameObject;

enum class LoadSceneMode { Single, Additive };

/// A load or unload in progress.
class AsyncOperation {
public:
    /// 0..1; 1 once done.
    float progress() const { return progress_; }
    /// True once the scene is loaded and awake (or unloaded), or its build failed.
    bool isDone() const { return done_; }
    /// True when the scene's builder refused to build it (see Scene::FailBuild); the scenes
    /// loaded before stay as they were.
    bool failed() const { return !error_.empty(); }
    /// Why the build failed (empty when it did not).
    const std::string& error() const { return error_; }
    /// The scene being loaded or unloaded.
    Scene* scene() const { return scene_; }
    /// Called once, when done (at once if already done).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

private:
    friend class SceneManager;
    void Finish();
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    Scene* scene_ = nullptr;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The engine's scene manager.
    static SceneManager& Get();

    /// Registers a scene: the builder fills an empty scene with its objects.
    void Register(std::string name, Builder builder);
    /// True when a scene of that name is registered.
    bool IsRegistered(std::string_view name) const;
    /// Starts loading; the scene is built and activated over the next frames. Loads run one
    /// after the other in the order asked. An unknown name logs an error and returns null.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once (tests, start-up). Returns the scene or null.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading a loaded scene by name; done at the end of the frame.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    /// The scene new objects go to.
    Scene* GetActiveScene() const { return active_; }
    /// Makes a loaded scene the active one.
    bool SetActiveScene(Scene* scene);
    /// A loaded scene by name.
    Scene* GetSceneByName(std::string_view name) const;
    /// Loaded scenes, oldest first, with the kept-objects scene last.
    std::vector<Scene*> LoadedScenes() const;
    /// Loaded scenes, not counting the kept-objects scene.
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    /// The scene that holds objects kept across loads.
    Scene& KeptScene() { return *kept_; }

    /// Raised after a scene is loaded and awake.
    Event<Scene&, LoadSceneMode> sceneLoaded;
    /// Raised before a scene's objects are destroyed.
    Event<Scene&> sceneUnloaded;

    /// Advances loads and unloads by one step (the frame loop calls this once a frame).
    void Step();
    /// True while a load or unload is queued or running.
    bool Busy() const { return !jobs_.empty(); }
    /// Unloads everything, the kept objects too (engine shutdown).
    void Shutdown();

private:
    struct Job {
        bool unload = false;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        int stage = 0;
        std::unique_ptr<Scene> building;
        std::shared_ptr<AsyncOperation> op;
    };
    void RunStage(Job& job);
    void Activate(Job& job);
    void Unload(Scene* scene);

    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Job> jobs_;
};

} // namespace qm
