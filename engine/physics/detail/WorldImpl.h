#pragma once
// Bullet's side of the physics world. Only engine/physics includes this.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Object.h>

#include "../Physics.h"

namespace qm {
class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;
} // namespace qm

namespace qm::detail {

inline btVector3 ToBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 ToGlm(const btVector3& v) {
    return glm::vec3(static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z()));
}
inline btQuaternion ToBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat ToGlm(const btQuaternion& q) {
    return glm::quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                     static_cast<float>(q.z()));
}

/// The measures a solid's Bullet shape was built at and has now (see SolidDims): a scale
/// change rescales the shape in place by current / built.
struct SolidSize {
    int kind = -1; ///< 0 box, 1 sphere, 2 capsule, -1 not a solid
    glm::vec3 built{1.f}, current{1.f};
};

/// One Bullet collision object: a lone collider, or a rigid body made of its object's colliders.
struct Entry {
    GameObject* object = nullptr;
    Ref<GameObject> life;
    Transform* transform = nullptr;
    std::vector<Collider*> colliders;
    Rigidbody* body = nullptr;
    std::unique_ptr<btCollisionObject> co; // a btRigidBody when `body` is set
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btTriangleIndexVertexArray> meshData;
    std::unique_ptr<btBvhTriangleMeshShape> bvh;
    std::vector<float> floats;  // heights or mesh vertices, owned copies Bullet reads
    std::vector<int> indices;
    std::uint64_t version = 0;
    glm::vec3 scale{1.f};
    SolidSize size; // a lone solid's
    // A body's parts may sit on child objects: their transform versions and sizes.
    std::vector<std::uint64_t> partVersions;
    std::vector<SolidSize> partSizes;
    bool trigger = false;
};

class WorldImpl {
public:
    WorldImpl();
    ~WorldImpl();

    /// Brings Bullet up to date with rebuilt objects and moved transforms.
    void Sync();
    void Step(float dt);
    void Triggers();

    void MarkDirty(GameObject& o);
    void Forget(Collider* c);
    void Forget(Rigidbody* b);

    /// The entry of a rigid body (after Sync), or nullptr.
    Entry* BodyEntry(Rigidbody* b);
    btRigidBody* Body(Rigidbody* b);
    Entry* EntryOf(const Collider* c);

    struct Hit {
        float t;
        glm::vec3 normal;
        Collider* collider;
    };
    /// Every hit (one per collider) or only the nearest one, along a unit direction.
    void Ray(const glm::vec3& o, const glm::vec3& d, float maxT, std::uint32_t mask, bool triggers, bool all,
             std::vector<Hit>& out);
    void Overlap(const glm::vec3& c, float r, std::uint32_t mask, bool triggers, std::vector<Collider*>& out);
    /// Sweeps a character's capsule (core segment centre, radius, half core length) along
    /// `motion`; fraction 1 when free. Skips the character's own entry and triggers.
    float Sweep(const CharacterController& cc, const glm::vec3& from, const glm::vec3& motion, float radius,
                float halfCore, glm::vec3& normal);
    /// Pushes a capsule out of what it overlaps; returns the correction.
    glm::vec3 Depenetrate(const CharacterController& cc, const glm::vec3& centre, float radius, float halfCore);

    btDiscreteDynamicsWorld& world() { return *world_; }
    /// Objects rebuilt (removed and made again) so far.
    std::size_t rebuilds() const { return rebuilds_; }

private:
    void Rebuild(GameObject* o, Ref<GameObject> life);
    // Follows moved (all: every) parts of a body; false when the body must be rebuilt.
    bool SyncParts(Entry& e, bool all);
    // Follows a scale change in place; false when the entry must be rebuilt.
    bool Rescale(Entry& e);
    void RemoveEntries(GameObject* o);
    std::unique_ptr<Entry> MakeLone(GameObject& o, Collider* c);
    std::unique_ptr<Entry> MakeBody(GameObject& o, Rigidbody* rb, const std::vector<Collider*>& parts);
    void PlaceLone(Entry& e);
    void Add(std::unique_ptr<Entry> e);
    void DestroyEntry(Entry& e);
    bool HitCollider(Collider* c, const glm::vec3& o, const glm::vec3& d, float maxT, float& t, glm::vec3& n) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<GameObject*, std::vector<Entry*>> byObject_;
    std::unordered_map<const Collider*, Entry*> byCollider_;
    std::unordered_map<const Rigidbody*, Entry*> byBody_;
    std::vector<std::pair<GameObject*, Ref<GameObject>>> dirty_;

    struct Pair {
        Ref<Collider> a, b;
        Collider* ka;
        Collider* kb;
    };
    std::map<std::pair<Collider*, Collider*>, Pair> pairs_;
    bool syncing_ = false;
    std::size_t rebuilds_ = 0;
};

} // namespace qm::detail
