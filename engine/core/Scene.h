#pragma once
// A scene: a named set of object trees, loaded and unloaded as one.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class GameObject;
class Transform;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// True once loading finished and until unloading starts; objects of a scene that is
    /// not loaded are inactive.
    bool isLoaded() const { return loaded_; }
    /// Creates an object at the root of this scene, or under parent (which must be in it).
    GameObject* Create(std::string name, Transform* parent = nullptr);
    /// The root objects in sibling order.
    std::vector<GameObject*> GetRootGameObjects() const;
    /// Every object of the scene, in creation order.
    std::vector<GameObject*> AllObjects() const;
    /// How many objects the scene holds.
    std::size_t objectCount() const { return objects_.size(); }
    /// A root object by name.
    GameObject* FindRoot(std::string_view name) const;

    /// Called by a builder that cannot make a whole scene (missing data, a service it must
    /// wire): the scene is thrown away unopened, the load reports the reason, and the scenes
    /// already loaded stay. The first reason given is kept.
    void FailBuild(std::string reason);
    /// The reason given to FailBuild, empty while the build is sound.
    const std::string& buildError() const { return buildError_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;

    void SetLoaded(bool loaded);
    void MoveObjectTree(GameObject& root, Scene& to);
    std::unique_ptr<GameObject> Take(GameObject* object);

    std::string name_;
    std::string buildError_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

} // namespace qm
