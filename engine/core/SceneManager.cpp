/*
 * Runs scene loads and unloads as a queue of jobs, each moving through stages until it reaches 3.
 * Step advances the front job by one stage, while LoadScene runs jobs to the end on the spot. A
 * load makes an empty scene, lets the registered builder fill it, then activates it; only then
 * does it join scenes_, which owns the loaded scenes. The caller follows progress through an
 * AsyncOperation shared with the job.
 */
#include "SceneManager.h"

#include <algorithm>

#include "Engine.h"
#include "GameObject.h"
#include "Log.h"
#include "Scene.h"

namespace qm {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (!fn) return;
    if (done_) {
        fn(*this);
    } else {
        completed_.push_back(std::move(fn));
    }
}

// done_ is set before the callbacks run, so an OnCompleted call made from inside one fires at
// once. The list is moved out first, which keeps each callback to a single call.
void AsyncOperation::Finish() {
    progress_ = 1.f;
    done_ = true;
    auto fns = std::move(completed_);
    completed_.clear();
    for (auto& fn : fns) fn(*this);
}

// The kept scene is marked loaded directly, as it has no objects to refresh yet. It stays out of
// scenes_, so lookups by name, unloads and Single loads pass it by.
SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad")) { kept_->loaded_ = true; }

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Get() { return Engine::Current().scenes(); }

// Registering a name again replaces its builder, also for a queued load that has not been built
// yet.
void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    Job job;
    job.name = std::string(name);
    job.mode = mode;
    job.op = std::make_shared<AsyncOperation>();
    auto op = job.op;
    jobs_.push_back(std::move(job));
    return op;
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    if (!op) return nullptr;
    // Earlier queued jobs finish first, so the order of requests holds.
    while (!op->isDone() && !jobs_.empty()) {
        Job& job = jobs_.front();
        while (job.stage < 3) RunStage(job);
        jobs_.erase(jobs_.begin());
    }
    // Null when the build failed, because RunStage clears the operation's scene in that case.
    return op->scene();
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Job job;
    job.unload = true;
    job.name = std::string(name);
    job.op = std::make_shared<AsyncOperation>();
    job.op->scene_ = GetSceneByName(name);
    if (!job.op->scene_) {
        Log::Error("cannot unload scene '" + std::string(name) + "': it is not loaded");
        return nullptr;
    }
    auto op = job.op;
    jobs_.push_back(std::move(job));
    return op;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    // The kept scene is refused, since new objects would then land in it and outlive Single loads.
    if (!scene || !scene->isLoaded() || scene == kept_.get()) return false;
    active_ = scene;
    return true;
}

// Nothing stops a scene from being loaded twice, so names can repeat; the oldest match wins.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    out.push_back(kept_.get());
    return out;
}

// A load needs three steps (create, build, activate) and an unload needs one.
void SceneManager::Step() {
    if (jobs_.empty()) return;
    RunStage(jobs_.front());
    if (jobs_.front().stage >= 3) jobs_.erase(jobs_.begin());
}

void SceneManager::RunStage(Job& job) {
    if (job.unload) {
        // Looked up again by name, because an earlier job may have unloaded the scene since the
        // request. The operation finishes either way.
        Scene* s = GetSceneByName(job.name);
        if (s) Unload(s);
        job.op->scene_ = nullptr;
        job.stage = 3;
        job.op->Finish();
        return;
    }
    switch (job.stage) {
    case 0:
        job.building = std::make_unique<Scene>(job.name);
        job.op->scene_ = job.building.get();
        job.op->progress_ = 0.1f;
        job.stage = 1;
        break;
    case 1: {
        // Objects made while building land in the new scene and stay asleep until it activates.
        Scene* previous = active_;
        active_ = job.building.get();
        // LoadSceneAsync checked the name and entries are never removed from builders_, so find
        // cannot miss.
        builders_.find(job.name)->second(*job.building);
        active_ = previous;
        if (!job.building->buildError().empty()) {
            Log::Error("scene '" + job.name + "' not built: " + job.building->buildError());
            job.op->error_ = job.building->buildError();
            // Cleared before Finish, so callbacks do not receive a pointer to the scene destroyed
            // here.
            job.op->scene_ = nullptr;
            // Never loaded, so nothing in it has woken; its objects go without a trace.
            for (GameObject* root : job.building->GetRootGameObjects()) Engine::Current().DestroyNow(root);
            job.building.reset();
            job.stage = 3;
            job.op->Finish();
            break;
        }
        job.op->progress_ = 0.9f;
        job.stage = 2;
        break;
    }
    default:
        Activate(job);
        job.stage = 3;
        break;
    }
}

void SceneManager::Activate(Job& job) {
    // Old scenes go only now, after the new one was built, so a failed build leaves them
    // untouched.
    if (job.mode == LoadSceneMode::Single) {
        while (!scenes_.empty()) Unload(scenes_.back().get());
    }
    Scene* scene = job.building.get();
    scenes_.push_back(std::move(job.building));
    Scene* previous = active_;
    // The new scene is active while its objects wake. An Additive load then gives the role back to
    // the previous scene, or keeps it if there was none.
    active_ = scene;
    scene->SetLoaded(true);
    if (job.mode == LoadSceneMode::Additive && previous) active_ = previous;
    Engine::Current().clock().levelLoadTime = Engine::Current().clock().time;
    job.op->Finish();
    sceneLoaded.Raise(*scene, job.mode);
}

// The event comes first, while listeners can still look at the objects. The roots are destroyed
// while the scene is still listed and, unless changed earlier, active.
void SceneManager::Unload(Scene* scene) {
    sceneUnloaded.Raise(*scene);
    auto& engine = Engine::Current();
    for (GameObject* root : scene->GetRootGameObjects()) engine.DestroyNow(root);
    scene->loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
    // Keeps the scene alive until the function returns, by which time neither scenes_ nor active_
    // refers to it.
    std::unique_ptr<Scene> dying;
    if (it != scenes_.end()) {
        dying = std::move(*it);
        scenes_.erase(it);
    }
    if (active_ == scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::Shutdown() {
    // Dropped jobs never reach Finish, so their OnCompleted callbacks do not run.
    jobs_.clear();
    while (!scenes_.empty()) Unload(scenes_.back().get());
    auto& engine = Engine::Current();
    for (GameObject* root : kept_->GetRootGameObjects()) engine.DestroyNow(root);
}

} // namespace qm
