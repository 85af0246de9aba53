/*
 * Owns the objects of one scene and keeps track of which of them are roots. objects_ holds
 * ownership in a flat list, while roots_ and the transforms' child lists hold plain pointers that
 * describe the tree. Create adds to both sides, and MoveObjectTree hands ownership to another
 * scene through Take.
 */
#include "Scene.h"

#include <algorithm>

#include "GameObject.h"
#include "Log.h"

namespace qm {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    // Objects are destroyed with their lifecycle by the scene manager first; what is left
    // here goes without callbacks, children before parents.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject* Scene::Create(std::string name, Transform* parent) {
    // A child must belong to the same scene as its parent, so the parent's scene does the work
    // when it is a different one.
    if (parent && parent->gameObject().scene() != this) {
        return parent->gameObject().scene()->Create(std::move(name), parent);
    }
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
    } else {
        roots_.push_back(&raw->transform_);
    }
    // Comes last, so the refresh sees the object already owned and linked to its parent.
    raw->RefreshActive();
    return raw;
}

void Scene::FailBuild(std::string reason) {
    // An empty buildError_ means a sound build, so a failure without a reason still needs some
    // text.
    if (reason.empty()) reason = "no reason given";
    if (buildError_.empty()) buildError_ = std::move(reason);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (Transform* t : roots_) out.push_back(&t->gameObject());
    return out;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (Transform* t : roots_) {
        if (t->gameObject().name() == name) return &t->gameObject();
    }
    return nullptr;
}

void Scene::SetLoaded(bool loaded) {
    if (loaded_ == loaded) return;
    loaded_ = loaded;
    // Refreshing can run code that destroys objects or changes roots_, so the loop walks a copy of
    // weak handles and skips those that have died.
    std::vector<Ref<GameObject>> roots;
    for (Transform* t : roots_) roots.emplace_back(&t->gameObject());
    for (auto& r : roots) {
        if (r) r->RefreshActive();
    }
}

// Moves ownership and the scene pointer only; roots_ of both scenes is left as it is. The tree is
// gathered before anything moves, each object ahead of its descendants, so parents also precede
// children in the new list and the destructor, working from the back, still meets children first.
void Scene::MoveObjectTree(GameObject& root, Scene& to) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        tree.push_back(o);
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
    for (GameObject* o : tree) {
        auto owned = Take(o);
        if (!owned) continue;
        o->scene_ = &to;
        to.objects_.push_back(std::move(owned));
    }
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    // Newest objects are the likeliest to go, so search from the back.
    auto rit = std::find_if(objects_.rbegin(), objects_.rend(), [&](auto& p) { return p.get() == object; });
    if (rit == objects_.rend()) return nullptr;
    // base() of a reverse iterator points one past its element, so step back one to erase the
    // right entry.
    auto it = std::prev(rit.base());
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

} // namespace qm
