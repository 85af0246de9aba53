/*
 * Mirrors colliders and rigid bodies as Bullet objects, one Entry each: a rigid body with its
 * solid parts in a compound, or a lone static object for another collider. Changes queue their
 * object through MarkDirty. Sync rebuilds queued objects and moves or rescales the rest in place;
 * steps, trigger passes, body lookups, Ray and Overlap begin with it, while Sweep and Depenetrate
 * use the world as it stands. Queries take candidates from Bullet's broadphase and then test the
 * colliders' exact geometry. Entries own the Bullet objects and shapes, and the lookup maps point
 * into them, so both must change together.
 */
#include "WorldImpl.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "../BoxCollider.h"
#include "../CapsuleCollider.h"
#include "../CharacterController.h"
#include "../HeightfieldCollider.h"
#include "../MeshCollider.h"
#include "../Rigidbody.h"
#include "../SphereCollider.h"
#include "Geometry.h"

namespace qm::detail {

namespace {

// Relative: a breathing bone's scale of 1.02 differs by 2 %, a rounding error by far less.
bool ScaleDiffers(const glm::vec3& a, const glm::vec3& b) {
    for (int i = 0; i < 3; ++i) {
        // The 1e-6 floor makes near-zero values count as equal: 0 and 1e-12 would otherwise differ
        // by their full size.
        const float m = std::max(std::fabs(a[i]), std::fabs(b[i]));
        if (std::fabs(a[i] - b[i]) > 1e-4f * std::max(m, 1e-6f)) return true;
    }
    return false;
}

constexpr float kMinCore = 1e-4f; // metres of core a capsule always keeps in Bullet

bool IsSolid(const Collider* c) {
    auto t = c->shapeType();
    return t == ColliderShape::Box || t == ColliderShape::Sphere || t == ColliderShape::Capsule;
}

// Turns +Y onto a unit direction.
glm::quat FromY(const glm::vec3& dir) {
    glm::vec3 y(0, 1, 0);
    float c = glm::dot(y, dir);
    // Directions close to +Y or -Y are handled apart. Straight down is a half turn, for which the
    // cross product of the two directions gives no axis, so X is chosen.
    if (c > 0.99999f) return glm::quat(1, 0, 0, 0);
    if (c < -0.99999f) return glm::angleAxis(3.14159265f, glm::vec3(1, 0, 0));
    return glm::rotation(y, dir);
}

// Every collider of the capsule kind is a CapsuleShape.
void Segment(const Collider* c, glm::vec3& a, glm::vec3& b, float& r) {
    static_cast<const CapsuleShape*>(c)->WorldSegment(a, b, r);
}

// A solid collider's pose in world space; with `shape`, also its Bullet shape.
void SolidPose(const Collider* c, btTransform& pose, std::unique_ptr<btCollisionShape>* shape) {
    switch (c->shapeType()) {
    case ColliderShape::Box: {
        glm::vec3 centre, h;
        glm::quat q;
        static_cast<const BoxCollider*>(c)->WorldBox(centre, q, h);
        pose = btTransform(ToBt(q), ToBt(centre));
        // A flat box keeps a little thickness. SolidDims applies the same floors as this function,
        // and the two must stay equal because ResizeSolid scales relative to the built size.
        if (shape) *shape = std::make_unique<btBoxShape>(ToBt(glm::max(h, glm::vec3(1e-4f))));
        return;
    }
    case ColliderShape::Sphere: {
        glm::vec3 centre;
        float r;
        static_cast<const SphereCollider*>(c)->WorldSphere(centre, r);
        pose = btTransform(btQuaternion::getIdentity(), ToBt(centre));
        if (shape) *shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
        return;
    }
    case ColliderShape::Capsule: {
        glm::vec3 a, b;
        float r;
        Segment(c, a, b, r);
        glm::vec3 ab = b - a;
        float len = glm::length(ab);
        // A core this short has no usable direction, so the capsule stays upright.
        glm::quat q = len > 1e-6f ? FromY(ab / len) : glm::quat(1, 0, 0, 0);
        // Bullet's capsule lies along its local Y with its origin halfway between the ends.
        pose = btTransform(ToBt(q), ToBt((a + b) * 0.5f));
        // A capsule squeezed to a ball keeps a hair of core, so it stays one kind of shape
        // and a breathing limb that crosses over is rescaled, not rebuilt.
        if (shape) *shape = std::make_unique<btCapsuleShape>(std::max(r, 1e-4f), std::max(len, kMinCore));
        return;
    }
    default: return;
    }
}

std::unique_ptr<btCollisionShape> SolidShape(const Collider* c, btTransform& pose) {
    std::unique_ptr<btCollisionShape> shape;
    SolidPose(c, pose, &shape);
    return shape;
}

// The world-space measures a solid's Bullet shape was built from: a box's half extents, a
// sphere's radius in x, a capsule's radius in x and core length in y; kind tells which.
glm::vec3 SolidDims(const Collider* c, int& kind) {
    switch (c->shapeType()) {
    case ColliderShape::Box: {
        glm::vec3 centre, h;
        glm::quat q;
        static_cast<const BoxCollider*>(c)->WorldBox(centre, q, h);
        kind = 0;
        return glm::max(h, glm::vec3(1e-4f));
    }
    case ColliderShape::Sphere: {
        glm::vec3 centre;
        float r;
        static_cast<const SphereCollider*>(c)->WorldSphere(centre, r);
        kind = 1;
        return glm::vec3(std::max(r, 1e-4f));
    }
    case ColliderShape::Capsule: {
        glm::vec3 a, b;
        float r;
        Segment(c, a, b, r);
        kind = 2;
        // The order matches the axes of a capsule along Y, radius across and core upwards, so the
        // ratio to the built size can serve as Bullet's scaling.
        return {std::max(r, 1e-4f), std::max(glm::length(b - a), kMinCore), std::max(r, 1e-4f)};
    }
    default: kind = -1; return glm::vec3(1.f);
    }
}

// Brings a solid's Bullet shape to the collider's present size by the shape's own scaling,
// without rebuilding it. Rebuild when the shape would have to change kind.
enum class Resized { No, Yes, Rebuild };
Resized ResizeSolid(const Collider* c, btCollisionShape& shape, SolidSize& size) {
    int kind;
    const glm::vec3 dims = SolidDims(c, kind);
    if (kind != size.kind) return Resized::Rebuild;
    if (!ScaleDiffers(dims, size.current)) return Resized::No;
    // current serves the comparison above, while built stays as it was when the shape was made.
    size.current = dims;
    // setLocalScaling replaces the earlier scaling, so the ratio is taken against the built size:
    // a sphere built at 0.5 m and now 0.6 m gets 1.2, however many steps led there.
    shape.setLocalScaling(ToBt(dims / size.built));
    return Resized::Yes;
}

SolidSize SizeOf(const Collider* c) {
    SolidSize s;
    s.built = s.current = SolidDims(c, s.kind);
    return s;
}

// Collects the objects whose broadphase boxes the ray may meet; WorldImpl::Ray does the exact
// tests afterwards.
struct BroadRay : btBroadphaseRayCallback {
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The same collecting for a box query, used by WorldImpl::Overlap.
struct BroadBox : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*>* out;
    bool process(const btBroadphaseProxy* proxy) override {
        out->push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Keeps the nearest front-side hit among the triangles Bullet hands over. best shrinks with each
// hit, so the order of the triangles does not matter. The ray is in the mesh's local space.
struct MeshRay : btTriangleCallback {
    glm::vec3 o, d;
    float best;
    bool hit = false;
    glm::vec3 n{0.f};
    void processTriangle(btVector3* tri, int, int) override {
        float t;
        glm::vec3 nn;
        if (RayTriangleFront(o, d, best, ToGlm(tri[0]), ToGlm(tri[1]), ToGlm(tri[2]), t, nn)) {
            best = t;
            n = nn;
            hit = true;
        }
    }
};

// Walks the cells under the ray and tests their two triangles, nearest first.
bool RayHeightfield(const HeightfieldCollider& hf, const glm::vec3& wo, const glm::vec3& d, float maxT, float& t,
                    glm::vec3& n) {
    int nx = hf.countX(), nz = hf.countZ();
    // One cell needs two samples along each axis.
    if (nx < 2 || nz < 2) return false;
    // Only the position is taken off, so the samples are read along the world axes whatever the
    // transform's rotation.
    glm::vec3 o = wo - hf.transform().position();
    glm::vec2 cell = hf.cellSize();
    auto& h = hf.heights();
    glm::vec3 bmin, bmax;
    hf.GetBounds(bmin, bmax);
    bmin -= hf.transform().position();
    bmax -= hf.transform().position();
    // Clip to the terrain's box.
    float t0 = 0.f, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            // The slack keeps a ray that runs exactly along a side of the box from being lost to
            // rounding.
            if (o[i] < bmin[i] - 1e-4f || o[i] > bmax[i] + 1e-4f) return false;
            continue;
        }
        float a = (bmin[i] - o[i]) / d[i], b = (bmax[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    glm::vec3 p = o + d * t0;
    // A ray entering at the far edge lands one cell too far: with 5 samples and 2 m cells, x = 8
    // gives 4, which is clamped to cell 3, the last one.
    int cx = std::clamp(static_cast<int>(std::floor(p.x / cell.x)), 0, nx - 2);
    int cz = std::clamp(static_cast<int>(std::floor(p.z / cell.y)), 0, nz - 2);
    int sx = d.x > 0.f ? 1 : (d.x < 0.f ? -1 : 0);
    int sz = d.z > 0.f ? 1 : (d.z < 0.f ? -1 : 0);
    // Gives the ray parameter, counted from the ray's origin and not from the entry point, at
    // which the next grid line is crossed. With 2 m cells, cell 1 and a ray from x = 0 along +X,
    // the edge is at 4 and so is the result. An axis without movement never crosses one.
    auto nextBoundary = [&](int c, int s, float org, float dir, float size1) {
        if (s == 0) return Physics::Infinity;
        float edge = static_cast<float>(s > 0 ? c + 1 : c) * size1;
        return (edge - org) / dir;
    };
    float tx = nextBoundary(cx, sx, o.x, d.x, cell.x);
    float tz = nextBoundary(cz, sz, o.z, d.z, cell.y);
    float dtx = sx ? cell.x / std::fabs(d.x) : Physics::Infinity;
    float dtz = sz ? cell.y / std::fabs(d.z) : Physics::Infinity;
    auto H = [&](int x, int z) { return h[static_cast<std::size_t>(z) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(x)]; };
    // cx and cz each move one way only, so a walk visits fewer than nx + nz cells and ends before
    // this bound.
    for (int guard = 0; guard < nx + nz + 4; ++guard) {
        float x0 = static_cast<float>(cx) * cell.x, x1 = x0 + cell.x;
        float z0 = static_cast<float>(cz) * cell.y, z1 = z0 + cell.y;
        glm::vec3 a(x0, H(cx, cz), z0), b(x0, H(cx, cz + 1), z1), c(x1, H(cx + 1, cz), z0), e(x1, H(cx + 1, cz + 1), z1);
        float best = t1;
        bool hit = false;
        float tt;
        glm::vec3 nn;
        // The cell splits into a-b-e and a-e-c along the main diagonal, or into a-b-c and c-b-e
        // along the other. In both cases the triangles are wound to face up, so a ray from below
        // does not hit.
        const bool main = hf.splitsAlongMainDiagonal();
        if (RayTriangleFront(o, d, best, a, b, main ? e : c, tt, nn)) { best = tt; n = nn; hit = true; }
        if (RayTriangleFront(o, d, best, main ? a : c, main ? e : b, main ? c : e, tt, nn)) { best = tt; n = nn; hit = true; }
        // Cells are visited in the order the ray crosses them, so the first cell with a hit holds
        // the nearest one.
        if (hit) {
            t = best;
            return true;
        }
        float exitT = std::min(tx, tz);
        // The rest of the ray lies outside the terrain's box or beyond maxT.
        if (exitT > t1) return false;
        if (tx < tz) {
            cx += sx;
            tx += dtx;
        } else {
            cz += sz;
            tz += dtz;
        }
        if (cx < 0 || cz < 0 || cx > nx - 2 || cz > nz - 2) return false;
    }
    return false;
}

// Closest hit of a swept shape, passing over the character's own object and the triggers, which
// carry CF_NO_CONTACT_RESPONSE and must not stop movement.
struct SweepResult : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    SweepResult(const btVector3& a, const btVector3& b, const btCollisionObject* s)
        : ClosestConvexResultCallback(a, b), self(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (co == self || (co->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }
};

// Finds the deepest overlap of the probe and the push that undoes it. The character's own object
// and triggers are left out, as in SweepResult.
struct Penetration : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    const btCollisionObject* self;
    glm::vec3 push{0.f};
    float depth = 0.f;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (co == self || (co->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
        return ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float dist = static_cast<float>(cp.getDistance());
        // depth starts at zero, so only real overlaps count, and a contact 0.02 m deep does not
        // replace one of 0.05 m.
        if (dist < -depth) {
            depth = -dist;
            glm::vec3 nb = ToGlm(cp.m_normalWorldOnB);
            // Bullet's normal points from the second object towards the first, so it is turned
            // round when the probe is the second.
            push = (w0->getCollisionObject() == probe ? nb : -nb) * depth;
        }
        return 0;
    }
};

// Lists the objects that touch self, with the index of the part touched, which Triggers uses to
// pick the collider inside a body's compound.
struct Touching : btCollisionWorld::ContactResultCallback {
    std::vector<std::pair<const btCollisionObject*, int>> found;
    const btCollisionObject* self;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports near misses within its contact margin.
        if (cp.getDistance() > 0) return 0;
        bool selfIs0 = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        found.push_back({other, selfIs0 ? index1 : index0});
        return 0;
    }
};

} // namespace

// The world only borrows the configuration, dispatcher, broadphase and solver, so they are created
// first and stay owned here.
WorldImpl::WorldImpl() {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Each step refreshes the boxes of awake bodies only; hundreds of still colliders (trees,
    // rocks, the ground) were boxed again every step for nothing.
    world_->setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
    // The objects leave the world while it still exists; the world holds plain pointers to them.
    for (auto& e : entries_) DestroyEntry(*e);
    entries_.clear();
}

// Takes the Bullet object out of the world before freeing it. The entry and its shapes stay until
// the caller drops the entry, and a second call does nothing.
void WorldImpl::DestroyEntry(Entry& e) {
    if (!e.co) return;
    if (auto* rb = btRigidBody::upcast(e.co.get())) {
        world_->removeRigidBody(rb);
    } else {
        world_->removeCollisionObject(e.co.get());
    }
    e.co.reset();
}

// Queues an object for the next Sync, once at most. The plain pointer serves as the map key even
// after the object has died, and the Ref tells whether it may still be read.
void WorldImpl::MarkDirty(GameObject& o) {
    for (auto& d : dirty_) {
        if (d.first == &o) return;
    }
    dirty_.push_back({&o, Ref<GameObject>(&o)});
}

// Drops everything one object has in Bullet. The maps are cleared before the entries are freed,
// since a leftover pointer in them would dangle.
void WorldImpl::RemoveEntries(GameObject* o) {
    auto it = byObject_.find(o);
    if (it == byObject_.end()) return;
    for (Entry* e : it->second) {
        DestroyEntry(*e);
        for (Collider* c : e->colliders) byCollider_.erase(c);
        if (e->body) byBody_.erase(e->body);
        e->object = nullptr; // swept below
    }
    byObject_.erase(it);
    std::erase_if(entries_, [](auto& e) { return e->object == nullptr; });
}

void WorldImpl::Forget(Collider* c) {
    // The pair goes without an exit event, since a handler could no longer read the collider.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        it = (it->first.first == c || it->first.second == c) ? pairs_.erase(it) : std::next(it);
    }
    auto found = byCollider_.find(c);
    if (found == byCollider_.end()) return;
    Entry* e = found->second;
    byCollider_.erase(found);
    std::erase(e->colliders, c);
    // Copied now, because RemoveEntries frees the entry.
    GameObject* o = e->object;
    if (e->body) {
        // The body's compound still holds the collider's shape: rebuild the object later,
        // or now if the object is alive enough to read.
        RemoveEntries(o);
        MarkDirty(*o);
        return;
    }
    // A lone collider shares nothing with the object's other entries, so only its own entry goes
    // and no rebuild is queued.
    DestroyEntry(*e);
    auto& list = byObject_[o];
    std::erase(list, e);
    if (list.empty()) byObject_.erase(o);
    e->object = nullptr;
    std::erase_if(entries_, [](auto& x) { return x->object == nullptr; });
}

// Removes the body's entry at once. The queued rebuild then gives its colliders to the next
// enabled body above, or makes them lone static objects.
void WorldImpl::Forget(Rigidbody* b) {
    auto found = byBody_.find(b);
    if (found == byBody_.end()) return;
    GameObject* o = found->second->object;
    RemoveEntries(o);
    MarkDirty(*o);
}

void WorldImpl::Add(std::unique_ptr<Entry> e) {
    Entry* raw = e.get();
    // The user pointer leads queries and contact callbacks back from a Bullet object to its entry.
    // Moving the unique_ptr below does not move the Entry, so raw stays valid.
    raw->co->setUserPointer(raw);
    byObject_[raw->object].push_back(raw);
    for (Collider* c : raw->colliders) byCollider_[c] = raw;
    if (raw->body) byBody_[raw->body] = raw;
    entries_.push_back(std::move(e));
}

void WorldImpl::PlaceLone(Entry& e) {
    Collider* c = e.colliders.front();
    btTransform pose;
    switch (c->shapeType()) {
    case ColliderShape::Mesh:
        // The scale is left out here because it sits in the mesh shape itself.
        pose = btTransform(ToBt(e.transform->rotation()), ToBt(e.transform->position()));
        break;
    case ColliderShape::Heightfield: {
        auto* hf = static_cast<HeightfieldCollider*>(c);
        glm::vec3 mn, mx;
        hf->GetBounds(mn, mx);
        // Bullet centres a heightfield on the middle of its box, height range included, so the
        // pose is the centre of the bounds and not the terrain's corner.
        pose = btTransform(btQuaternion::getIdentity(), ToBt((mn + mx) * 0.5f));
        break;
    }
    default:
        SolidPose(c, pose, nullptr);
        break;
    }
    e.co->setWorldTransform(pose);
    e.co->setInterpolationWorldTransform(pose);
}

// Builds a static object for one collider and adds it to the world, but leaves the maps to Add.
// Returns null for a mesh without a full triangle or a heightfield without a full cell, and the
// collider then has no Bullet side.
std::unique_ptr<Entry> WorldImpl::MakeLone(GameObject& o, Collider* c) {
    auto e = std::make_unique<Entry>();
    e->object = &o;
    e->life = &o;
    e->transform = &o.transform();
    e->colliders = {c};
    e->trigger = c->isTrigger();
    e->scale = o.transform().lossyScale();
    btTransform pose = btTransform::getIdentity();
    switch (c->shapeType()) {
    case ColliderShape::Mesh: {
        auto* mc = static_cast<MeshCollider*>(c);
        if (mc->indices().size() < 3) return nullptr;
        // Bullet's mesh and heightfield shapes read the caller's arrays without copying them, so
        // the entry keeps its own copy for as long as the shape lives.
        for (auto& v : mc->vertices()) e->floats.insert(e->floats.end(), {v.x, v.y, v.z});
        e->indices = mc->indices();
        e->meshData = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(e->indices.size() / 3), e->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mc->vertices().size()), e->floats.data(), static_cast<int>(3 * sizeof(float)));
        e->bvh = std::make_unique<btBvhTriangleMeshShape>(e->meshData.get(), true);
        // The tree is built once from unscaled vertices and wrapped in a scaling shape, so Rescale
        // can change the scale without building it again.
        e->shape = std::make_unique<btScaledBvhTriangleMeshShape>(e->bvh.get(), ToBt(e->scale));
        break;
    }
    case ColliderShape::Heightfield: {
        auto* hf = static_cast<HeightfieldCollider*>(c);
        if (hf->countX() < 2 || hf->countZ() < 2) return nullptr;
        e->floats = hf->heights();
        float lo = *std::min_element(e->floats.begin(), e->floats.end());
        float hi = *std::max_element(e->floats.begin(), e->floats.end());
        // A flat terrain would have no height range, so it is given at least a millimetre.
        auto shape = std::make_unique<btHeightfieldTerrainShape>(hf->countX(), hf->countZ(), e->floats.data(), lo,
                                                                 std::max(hi, lo + 1e-3f), 1,
                                                                 hf->splitsAlongMainDiagonal());
        // Bullet spaces the samples one unit apart; the scaling stretches them to the cell size,
        // and heights are already in place.
        shape->setLocalScaling(btVector3(hf->cellSize().x, 1, hf->cellSize().y));
        shape->buildAccelerator();
        e->shape = std::move(shape);
        break;
    }
    default:
        e->shape = SolidShape(c, pose);
        e->size = SizeOf(c);
        break;
    }
    e->co = std::make_unique<btCollisionObject>();
    e->co->setCollisionShape(e->shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Triggers are still found by contact tests but push nothing.
    if (e->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    e->co->setCollisionFlags(flags);
    // Asleep, as Bullet keeps its static bodies: the step then leaves its box alone, and Sync
    // moves the box when the object moves.
    e->co->setActivationState(ISLAND_SLEEPING);
    e->version = o.transform().worldVersion();
    // The pose is set before the object is added, because the broadphase box is worked out from it
    // at that moment.
    PlaceLone(*e);
    // Static objects never pair with each other in the broadphase, which spares the step that
    // work.
    world_->addCollisionObject(e->co.get(), btBroadphaseProxy::StaticFilter,
                               btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    return e;
}

// Builds one Bullet body whose compound holds a child for each part, adds it to the world and
// leaves the maps to Add. Mass, damping and flags are read from the Rigidbody here, so a later
// change to them needs a rebuild.
std::unique_ptr<Entry> WorldImpl::MakeBody(GameObject& o, Rigidbody* rb, const std::vector<Collider*>& parts) {
    auto e = std::make_unique<Entry>();
    e->object = &o;
    e->life = &o;
    e->transform = &o.transform();
    e->colliders = parts;
    e->body = rb;
    e->scale = o.transform().lossyScale();
    glm::vec3 pos = o.transform().position();
    glm::quat rot = o.transform().rotation();
    glm::quat inv = glm::conjugate(rot);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(parts.size()));
    for (Collider* c : parts) {
        btTransform world;
        auto child = SolidShape(c, world);
        // Into the body's frame: the object's position and rotation.
        glm::vec3 lp = inv * (ToGlm(world.getOrigin()) - pos);
        // inv undoes the object's rotation: with no rotation, an object at (2, 0, 0) and a part at
        // (2, 1, 0), the child sits at (0, 1, 0).
        glm::quat lq = inv * ToGlm(world.getRotation());
        // Child i, partSizes[i] and colliders[i] must stay in the same order; SyncParts and
        // Triggers look parts up by this index.
        compound->addChildShape(btTransform(ToBt(lq), ToBt(lp)), child.get());
        e->children.push_back(std::move(child));
        e->partSizes.push_back(SizeOf(c));
    }
    bool empty = parts.empty();
    // A body without colliders still needs a shape and an inertia, so it gets a small ball, which
    // the zero mask below keeps from colliding.
    if (empty) {
        e->children.push_back(std::make_unique<btSphereShape>(0.05f));
        compound->addChildShape(btTransform::getIdentity(), e->children.back().get());
    }
    // Bullet requires a mass of zero for a body that forces and contacts must not move.
    float mass = rb->isKinematic() ? 0.f : rb->mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
    info.m_startWorldTransform = btTransform(ToBt(rot), ToBt(pos));
    auto body = std::make_unique<btRigidBody>(info);
    e->shape = std::move(compound);
    if (rb->isKinematic()) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved from outside, so it must not fall asleep.
        body->setActivationState(DISABLE_DEACTIVATION);
    }
    // The flag must be set before addRigidBody, which otherwise gives the body the world's
    // gravity.
    if (!rb->useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setDamping(std::clamp(rb->drag(), 0.f, 1.f), std::clamp(rb->angularDrag(), 0.f, 1.f));
    if (rb->freezeRotation()) body->setAngularFactor(0);
    btRigidBody* raw = body.get();
    e->co = std::move(body);
    e->version = o.transform().worldVersion();
    int group = rb->isKinematic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter;
    world_->addRigidBody(raw, group, empty ? 0 : btBroadphaseProxy::AllFilter);
    if (!rb->useGravity()) raw->setGravity(btVector3(0, 0, 0));
    return e;
}

// The nearest enabled body on the object or above it.
static Rigidbody* OwnerBody(GameObject* o) {
    // The walk starts at the object itself, and a disabled body is passed over, so its colliders
    // go to the next one above.
    for (Transform* t = &o->transform(); t; t = t->parent()) {
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void WorldImpl::Rebuild(GameObject* o, Ref<GameObject> life) {
    // The object is gone: o is only a map key here and must not be read.
    if (!life) {
        RemoveEntries(o);
        return;
    }
    ++rebuilds_;
    // A change anywhere under a body rebuilds the body with everything it carries.
    Rigidbody* rb = OwnerBody(o);
    GameObject* root = rb ? &rb->gameObject() : o;
    // The objects this rebuild covers: the root and its descendants, except those under
    // another body of their own.
    std::vector<GameObject*> covered{root};
    // covered grows while it is walked, so the loop uses an index; an iterator would be
    // invalidated by push_back.
    for (std::size_t i = 0; i < covered.size(); ++i) {
        for (Transform* c : covered[i]->transform().children()) {
            GameObject& child = c->gameObject();
            auto* own = child.GetComponent<Rigidbody>();
            // Skipping the child also skips everything below it, which belongs to that child's
            // body.
            if (own && own->isActiveAndEnabled()) continue;
            covered.push_back(&child);
        }
    }
    // Keep a body's motion across the rebuild.
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    bool hadBody = false;
    // Velocities are read before RemoveEntries frees the old Bullet body.
    if (auto it = byObject_.find(root); it != byObject_.end()) {
        for (Entry* e : it->second) {
            if (auto* b = e->co ? btRigidBody::upcast(e->co.get()) : nullptr) {
                lin = b->getLinearVelocity();
                ang = b->getAngularVelocity();
                hadBody = true;
            }
        }
    }
    // All covered objects are cleared, as a collider may change between lone object and body part
    // in this rebuild.
    for (GameObject* g : covered) RemoveEntries(g);
    // An inactive object stops here with nothing left in Bullet.
    if (!root->activeInHierarchy()) return;
    std::vector<Collider*> parts;
    for (GameObject* g : covered) {
        if (!g->activeInHierarchy()) continue;
        for (Collider* c : g->GetComponents<Collider>()) {
            if (!c->isActiveAndEnabled()) continue;
            // Triggers, characters, meshes and heightfields get their own entry even under a body,
            // and follow their own transform in Sync.
            if (rb && IsSolid(c) && !c->isTrigger() && !c->isCharacter()) {
                parts.push_back(c);
            } else if (auto e = MakeLone(*g, c)) {
                Add(std::move(e));
            }
        }
    }
    if (rb) {
        auto e = MakeBody(*root, rb, parts);
        // Without parts this list stays empty, and Sync then skips SyncParts for the body.
        for (Collider* c : parts) e->partVersions.push_back(c->transform().worldVersion());
        if (hadBody && !rb->isKinematic()) {
            static_cast<btRigidBody*>(e->co.get())->setLinearVelocity(lin);
            static_cast<btRigidBody*>(e->co.get())->setAngularVelocity(ang);
        }
        Add(std::move(e));
    }
}

// Returns false when a part has changed kind and the object was queued for a rebuild. With all
// set, parts are checked even if their transform has not moved, which Rescale needs.
bool WorldImpl::SyncParts(Entry& e, bool all) {
    // Parts on child objects may move against the body (an animated limb) and change size (a
    // breathing chest): the compound's children follow in place.
    auto* compound = static_cast<btCompoundShape*>(e.shape.get());
    bool moved = false, resized = false;
    glm::quat inv = glm::conjugate(e.transform->rotation());
    glm::vec3 pos = e.transform->position();
    for (std::size_t i = 0; i < e.colliders.size() && i < e.partVersions.size(); ++i) {
        Transform& t = e.colliders[i]->transform();
        // Parts on the body's own object cannot move against it.
        if (!all && (&t == e.transform || t.worldVersion() == e.partVersions[i])) continue;
        e.partVersions[i] = t.worldVersion();
        switch (ResizeSolid(e.colliders[i], *e.children[i], e.partSizes[i])) {
        case Resized::Rebuild: MarkDirty(*e.object); return false;
        case Resized::Yes: resized = true; break;
        case Resized::No: break;
        }
        btTransform world;
        SolidPose(e.colliders[i], world, nullptr);
        btTransform local(ToBt(inv * ToGlm(world.getRotation())), ToBt(inv * (ToGlm(world.getOrigin()) - pos)));
        const btTransform& old = compound->getChildTransform(static_cast<int>(i));
        // When the whole body moves, its children's versions change but their local poses do not,
        // and this check keeps that from waking the body. The limit is 1e-5 m, squared; the
        // absolute value is taken because q and -q are the same rotation.
        if ((old.getOrigin() - local.getOrigin()).length2() > 1e-10 ||
            std::fabs(static_cast<float>(old.getRotation().dot(local.getRotation()))) < 0.999999f) {
            // The false puts off the compound's box, which is worked out once after the loop.
            compound->updateChildTransform(static_cast<int>(i), local, false);
            moved = true;
        }
    }
    if (!moved && !resized) return true;
    compound->recalculateLocalAabb();
    auto* body = static_cast<btRigidBody*>(e.co.get());
    // The same mass spread over a new size has a different inertia; a pure move leaves it as it
    // was.
    if (resized && !e.body->isKinematic() && e.body->mass() > 0.f) {
        btVector3 inertia(0, 0, 0);
        compound->calculateLocalInertia(e.body->mass(), inertia);
        body->setMassProps(e.body->mass(), inertia);
        body->updateInertiaTensor();
    }
    body->activate(true); // a resting body must feel its new shape
    world_->updateSingleAabb(e.co.get());
    return true;
}

// Applies a changed scale in place. False tells Sync that the object has to be built again.
bool WorldImpl::Rescale(Entry& e) {
    if (e.body) return SyncParts(e, true);
    Collider* c = e.colliders.front();
    switch (c->shapeType()) {
    case ColliderShape::Mesh:
        e.shape->setLocalScaling(ToBt(e.transform->lossyScale()));
        return true;
    case ColliderShape::Heightfield: return false; // rare: made again
    default: return ResizeSolid(c, *e.shape, e.size) != Resized::Rebuild;
    }
}

void WorldImpl::Sync() {
    // A call made from within Sync returns at once, so entries_ is not changed while the loop
    // below walks it.
    if (syncing_) return;
    syncing_ = true;
    // The first round may find objects that cannot be resized in place and queue them; the second
    // builds them. Whatever is queued after that waits for the next Sync.
    for (int round = 0; round < 2; ++round) {
        // The queue is emptied first, so that objects marked during this round are kept for the
        // next.
        auto dirty = std::move(dirty_);
        dirty_.clear();
        for (auto& [o, life] : dirty) Rebuild(o, life);
        for (auto& ep : entries_) {
            Entry& e = *ep;
            if (e.body && !e.partVersions.empty() && !SyncParts(e, false)) continue;
            std::uint64_t v = e.transform->worldVersion();
            // An unmoved object costs just this comparison.
            if (v == e.version) continue;
            e.version = v;
            if (const glm::vec3 scale = e.transform->lossyScale(); ScaleDiffers(scale, e.scale)) {
                if (!Rescale(e)) {
                    MarkDirty(*e.object);
                    continue;
                }
                e.scale = scale;
            }
            // The transform was moved from outside, since Step records the version of its own
            // writes. The body is placed there and woken.
            if (e.body) {
                auto* rb = static_cast<btRigidBody*>(e.co.get());
                btTransform pose(ToBt(e.transform->rotation()), ToBt(e.transform->position()));
                rb->setWorldTransform(pose);
                rb->setInterpolationWorldTransform(pose);
                rb->activate(true);
            } else {
                PlaceLone(e);
            }
            // Automatic box updates are off for sleeping objects, so without this call queries
            // would look for the object at its old place.
            world_->updateSingleAabb(e.co.get());
        }
        if (dirty_.empty()) break;
    }
    syncing_ = false;
}

// Syncs, steps once and copies the poses of awake dynamic bodies back to their transforms.
void WorldImpl::Step(float dt) {
    Sync();
    // With zero substeps Bullet takes one step of exactly dt and keeps no leftover time.
    world_->stepSimulation(dt, 0, dt);
    for (auto& ep : entries_) {
        Entry& e = *ep;
        if (!e.body || e.body->isKinematic()) continue;
        auto* rb = static_cast<btRigidBody*>(e.co.get());
        if (!rb->isActive()) continue;
        const btTransform& t = rb->getWorldTransform();
        e.transform->SetPosition(ToGlm(t.getOrigin()));
        e.transform->SetRotation(ToGlm(t.getRotation()));
        // Noting the version after the write keeps the next Sync from taking this pose for a
        // teleport.
        e.version = e.transform->worldVersion();
    }
}

// Collects the pairs that touch now, compares them with the last call's pairs and reports the
// differences: first exits, then enters. A pair present both times is silent.
void WorldImpl::Triggers() {
    Sync();
    std::map<std::pair<Collider*, Collider*>, Pair> now;
    for (auto& ep : entries_) {
        Entry& e = *ep;
        if (!e.trigger) continue;
        Touching cb;
        cb.self = e.co.get();
        world_->contactTest(e.co.get(), cb);
        Collider* mine = e.colliders.front();
        for (auto& [co, index] : cb.found) {
            auto* other = static_cast<Entry*>(co->getUserPointer());
            // Colliders on the same object do not trigger each other, and a body without parts has
            // no collider to report.
            if (!other || other->object == e.object || other->colliders.empty()) continue;
            Collider* theirs = other->colliders.front();
            // As in common engines, a pair of still colliders never reports: one side must
            // be a rigid body or a character.
            Rigidbody* bodyMine = mine->attachedRigidbody();
            Rigidbody* bodyTheirs = other->body ? other->body : theirs->attachedRigidbody();
            if (bodyMine && bodyMine == bodyTheirs) continue; // parts of one body
            bool moverMine = bodyMine || mine->isCharacter();
            bool moverTheirs = bodyTheirs || theirs->isCharacter();
            if (!moverMine && !moverTheirs) continue;
            // The first collider stood in for the whole body above; the contact's child index now
            // names the part that was touched.
            if (other->body && index >= 0 && static_cast<std::size_t>(index) < other->colliders.size()) {
                theirs = other->colliders[static_cast<std::size_t>(index)];
            }
            // Ordering by address gives one key for both directions, so two triggers that find
            // each other make a single pair.
            auto key = mine < theirs ? std::make_pair(mine, theirs) : std::make_pair(theirs, mine);
            now.emplace(key, Pair{Ref<Collider>(key.first), Ref<Collider>(key.second), key.first, key.second});
        }
    }
    auto old = std::move(pairs_);
    // A copy, stored before handlers run: a handler that destroys a collider makes Forget edit
    // pairs_, while the loops below walk old and now.
    pairs_ = now;
    auto tell = [](const Ref<Collider>& to, const Ref<Collider>& about, bool enter) {
        if (!to || !about) return;
        GameObject& o = to->gameObject();
        if (!o.activeInHierarchy()) return;
        for (Component* c : o.Components()) {
            Ref<Component> alive(c);
            // Checked again for each component, since an earlier handler may have destroyed either
            // one.
            if (!alive || !about) continue;
            if (enter) {
                c->OnTriggerEnter(*about);
            } else {
                c->OnTriggerExit(*about);
            }
        }
    };
    for (auto& [key, p] : old) {
        if (now.count(key)) continue;
        tell(p.a, p.b, false);
        tell(p.b, p.a, false);
    }
    for (auto& [key, p] : now) {
        if (old.count(key)) continue;
        tell(p.a, p.b, true);
        tell(p.b, p.a, true);
    }
}

// Syncs first, so a body enabled a moment ago is already built. The pointer holds only until the
// object is next rebuilt or removed, so it must not be stored.
Entry* WorldImpl::BodyEntry(Rigidbody* b) {
    Sync();
    auto it = byBody_.find(b);
    return it == byBody_.end() ? nullptr : it->second;
}

btRigidBody* WorldImpl::Body(Rigidbody* b) {
    Entry* e = BodyEntry(b);
    return e ? static_cast<btRigidBody*>(e->co.get()) : nullptr;
}

// Does not sync: a collider that is still queued has no entry yet and gives null.
Entry* WorldImpl::EntryOf(const Collider* c) {
    auto it = byCollider_.find(c);
    return it == byCollider_.end() ? nullptr : it->second;
}

// Exact test of a ray against one collider, read from its present transform; t and n come back in
// world terms. Only the mesh case needs the collider's entry, for its triangle tree.
bool WorldImpl::HitCollider(Collider* c, const glm::vec3& o, const glm::vec3& d, float maxT, float& t,
                            glm::vec3& n) const {
    switch (c->shapeType()) {
    case ColliderShape::Box: {
        glm::vec3 centre, h;
        glm::quat q;
        static_cast<BoxCollider*>(c)->WorldBox(centre, q, h);
        return RayBox(o, d, maxT, centre, q, h, t, n);
    }
    case ColliderShape::Sphere: {
        glm::vec3 centre;
        float r;
        static_cast<SphereCollider*>(c)->WorldSphere(centre, r);
        return RaySphere(o, d, maxT, centre, r, t, n);
    }
    case ColliderShape::Capsule: {
        glm::vec3 a, b;
        float r;
        Segment(c, a, b, r);
        return RayCapsule(o, d, maxT, a, b, r, t, n);
    }
    case ColliderShape::Heightfield: return RayHeightfield(*static_cast<HeightfieldCollider*>(c), o, d, maxT, t, n);
    case ColliderShape::Mesh: {
        auto it = byCollider_.find(c);
        if (it == byCollider_.end() || !it->second->bvh) return false;
        const glm::mat4& m = c->transform().localToWorldMatrix();
        glm::mat4 inv = glm::inverse(m);
        MeshRay cb;
        cb.o = glm::vec3(inv * glm::vec4(o, 1.f));
        // The direction is not normalized, so t keeps its world meaning: at scale 2 a unit
        // direction becomes 0.5 long, and a surface 3 local units away gives t = 6, its distance
        // in metres.
        cb.d = glm::vec3(inv * glm::vec4(d, 0.f));
        cb.best = maxT;
        it->second->bvh->performRaycast(&cb, ToBt(cb.o), ToBt(cb.o + cb.d * maxT));
        if (!cb.hit) return false;
        t = cb.best;
        // Normals go through the transposed inverse, which keeps them square to the surface under
        // uneven scale.
        n = glm::normalize(glm::transpose(glm::mat3(inv)) * cb.n);
        return true;
    }
    }
    return false;
}

// With all set, collects every hit, nearest first; otherwise leaves at most one, the nearest.
void WorldImpl::Ray(const glm::vec3& o, const glm::vec3& d, float maxT, std::uint32_t mask, bool triggers, bool all,
                    std::vector<Hit>& out) {
    Sync();
    std::vector<btCollisionObject*> candidates;
    BroadRay cb;
    cb.out = &candidates;
    btVector3 from = ToBt(o), to = ToBt(o + d * maxT);
    btVector3 dir = ToBt(d);
    // Bullet expects the caller to fill in the inverse direction, signs and length. A zero
    // component becomes a very large number so nothing is divided by zero.
    for (int i = 0; i < 3; ++i) cb.m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
    cb.m_signs[0] = cb.m_rayDirectionInverse[0] < 0;
    cb.m_signs[1] = cb.m_rayDirectionInverse[1] < 0;
    cb.m_signs[2] = cb.m_rayDirectionInverse[2] < 0;
    cb.m_lambda_max = maxT;
    broadphase_->rayTest(from, to, cb);
    float best = maxT;
    for (btCollisionObject* co : candidates) {
        auto* e = static_cast<Entry*>(co->getUserPointer());
        if (!e || !e->object) continue;
        // An object on layer 3 passes when bit 3 of the mask is set. Parts on child objects are
        // judged by the layer of the body's object.
        if (!((mask >> static_cast<unsigned>(e->object->layer())) & 1u)) continue;
        for (Collider* c : e->colliders) {
            if (c->isTrigger() && !triggers) continue;
            float t;
            glm::vec3 n;
            // In nearest mode the limit shrinks with each hit, so farther colliders fail early.
            if (!HitCollider(c, o, d, all ? maxT : best, t, n)) continue;
            if (all) {
                out.push_back({t, n, c});
            } else if (t <= best) {
                best = t;
                out.clear();
                out.push_back({t, n, c});
            }
        }
    }
    if (all) std::sort(out.begin(), out.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
}

// The broadphase gives the objects whose boxes meet the sphere's box; a collider then counts if
// its closest point lies within r of the centre. The results have no set order.
void WorldImpl::Overlap(const glm::vec3& c, float r, std::uint32_t mask, bool triggers, std::vector<Collider*>& out) {
    Sync();
    std::vector<btCollisionObject*> candidates;
    BroadBox cb;
    cb.out = &candidates;
    broadphase_->aabbTest(ToBt(c - glm::vec3(r)), ToBt(c + glm::vec3(r)), cb);
    for (btCollisionObject* co : candidates) {
        auto* e = static_cast<Entry*>(co->getUserPointer());
        if (!e || !e->object) continue;
        if (!((mask >> static_cast<unsigned>(e->object->layer())) & 1u)) continue;
        for (Collider* col : e->colliders) {
            if (col->isTrigger() && !triggers) continue;
            glm::vec3 p = col->ClosestPoint(c);
            if (glm::dot(p - c, p - c) <= r * r) out.push_back(col);
        }
    }
}

// Returns the share of the motion that is free: 0.25 on a 2 m motion means 0.5 m. A result of 1
// without a hit leaves normal untouched.
float WorldImpl::Sweep(const CharacterController& cc, const glm::vec3& from, const glm::vec3& motion, float radius,
                       float halfCore, glm::vec3& normal) {
    if (glm::dot(motion, motion) < 1e-14f) return 1.f;
    Entry* self = EntryOf(&cc);
    // Bullet takes the distance between the end centres: a radius of 0.3 and a halfCore of 0.6
    // make a capsule 1.8 m tall.
    btCapsuleShape shape(radius, 2.f * halfCore);
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(from + motion));
    SweepResult cb(a.getOrigin(), b.getOrigin(), self ? self->co.get() : nullptr);
    world_->convexSweepTest(&shape, a, b, cb, 0);
    if (!cb.hasHit()) return 1.f;
    normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    return static_cast<float>(cb.m_closestHitFraction);
}

// Returns the offset that frees a capsule at centre from overlaps, or zero; nothing is moved here.
glm::vec3 WorldImpl::Depenetrate(const CharacterController& cc, const glm::vec3& centre, float radius, float halfCore) {
    Entry* self = EntryOf(&cc);
    btCapsuleShape shape(radius, 2.f * halfCore);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    glm::vec3 total(0.f);
    // Leaving one surface can press the capsule into another, so the test is repeated from the
    // shifted place, at most four times.
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre + total)));
        Penetration cb;
        cb.probe = &probe;
        cb.self = self ? self->co.get() : nullptr;
        world_->contactTest(&probe, cb);
        // Overlaps up to 0.1 mm are accepted, so a character resting on the ground is not pushed
        // about.
        if (cb.depth <= 1e-4f) break;
        total += cb.push;
    }
    return total;
}

} // namespace qm::detail
