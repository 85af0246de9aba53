/*
 * Keeps a game object on the navigation mesh and walks it along a path with limited acceleration
 * and turning. Place finds the mesh point and resets the corridor, Plan fills the corridor with a
 * route from there, and Advance steers and moves one time step through it. Plan needs an agent
 * already placed. Refresh repeats both steps when the mesh generation has changed, because polygon
 * references belong to the mesh they came from. Positions in AgentState lie on the mesh, and the
 * transform sits baseOffset_ above them.
 */
#include "NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourPathCorridor.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>

#include "Navigation.h"
#include "detail/NavData.h"

namespace qm {

namespace detail {

// Sizes both the corridor's buffer and the path array in Plan; the corridor must be able to take
// the whole array.
constexpr int kMaxPath = 2048;
constexpr int kMaxCorners = 16;

// hasPath implies onMesh: Place clears both, and Plan sets hasPath only for a placed agent.
struct AgentState {
    dtPathCorridor corridor;
    bool onMesh = false;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    glm::vec3 pos{0.f};        // on the mesh
    glm::vec3 destination{0.f}; // mesh point nearest the requested target
    // Kept beside the snapped destination so that a new plan starts from what the caller asked
    // for, which another mesh may be able to reach.
    glm::vec3 requested{0.f};
    std::uint32_t generation = 0;
    std::uint64_t version = 0; // transform version we last wrote or read
    // Allocates the corridor's polygon buffer, which has to exist before the first reset.
    AgentState() { corridor.init(kMaxPath); }
};

} // namespace detail

namespace {

glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Null without a navigation object as well as without a mesh, so callers need one test for both.
detail::NavData* Data(Navigation* nav) { return nav ? nav->navMesh().data() : nullptr; }

} // namespace

NavMeshAgent::NavMeshAgent() : s_(std::make_unique<detail::AgentState>()) {}

NavMeshAgent::~NavMeshAgent() {
    // OnDisable removes the agent but keeps nav_, so Remove can be called again here for an agent
    // already taken out.
    if (nav_) nav_->Remove(this);
}

void NavMeshAgent::OnEnable() {
    nav_ = &Navigation::Get();
    nav_->Add(this);
    // Recorded before placing, so the next Refresh does not place the agent on the same mesh a
    // second time.
    s_->generation = nav_->navMesh().generation();
    // Place runs in either case; the warning is held back while there is no mesh, since Refresh
    // places the agent once one is built.
    if (!Place(transform().position() - glm::vec3(0, baseOffset_, 0)) && nav_->navMesh().isValid()) {
        Log::Warning("navigation agent '" + gameObject().name() + "' is not close enough to the navigation mesh");
    }
}

void NavMeshAgent::OnDisable() {
    if (nav_) nav_->Remove(this);
    ResetPath();
    velocity_ = glm::vec3(0.f);
}

// Clears the old state first, so a failed call leaves the agent off the mesh and without a path.
// The argument is a point at mesh height, with baseOffset_ already taken off.
bool NavMeshAgent::Place(const glm::vec3& at) {
    detail::NavData* d = Data(nav_);
    s_->onMesh = false;
    s_->hasPath = false;
    s_->status = NavMeshPathStatus::PathInvalid;
    if (!d) return false;
    float ext[3] = {2.f, 4.f, 2.f};
    float nearest[3];
    dtPolyRef ref = 0;
    d->query->findNearestPoly(&at.x, ext, &d->filter, &ref, nearest);
    if (!ref) return false;
    s_->pos = V(nearest);
    s_->corridor.reset(ref, nearest);
    s_->onMesh = true;
    transform().SetPosition(s_->pos + glm::vec3(0, baseOffset_, 0));
    // Read after the write above, so Advance does not mistake this move for one made from outside.
    s_->version = transform().worldVersion();
    return true;
}

// Takes a point at mesh height and, through Place, drops the current path. It fetches nav_ itself,
// so it also works before the agent was first enabled.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!nav_) nav_ = &Navigation::Get();
    s_->generation = nav_->navMesh().generation();
    velocity_ = glm::vec3(0.f);
    return Place(position);
}

bool NavMeshAgent::Plan(const glm::vec3& target) {
    detail::NavData* d = Data(nav_);
    if (!d || !s_->onMesh) return false;
    auto& q = *d->query;
    dtPolyRef start = s_->corridor.getFirstPoly();
    // The nearest mesh point anywhere near: an unreachable or off-mesh destination still
    // gives a path toward it, marked partial.
    float far[3] = {1000.f, 1000.f, 1000.f};
    float endPos[3];
    dtPolyRef end = 0;
    q.findNearestPoly(&target.x, far, &d->filter, &end, endPos);
    if (!start || !end) {
        s_->hasPath = false;
        s_->status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    // Set before the end point can be pulled back below, so for a partial path destination() may
    // name a point the agent will not reach.
    s_->destination = V(endPos);
    dtPolyRef path[detail::kMaxPath];
    int n = 0;
    dtStatus st = q.findPath(start, end, &s_->pos.x, endPos, &d->filter, path, &n, detail::kMaxPath);
    if (dtStatusFailed(st) || n == 0) {
        s_->hasPath = false;
        s_->status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    bool partial = path[n - 1] != end;
    // From here endPos is the nearest point on the last polygon reached, and it becomes the
    // corridor's target.
    if (partial) q.closestPointOnPoly(path[n - 1], endPos, endPos, nullptr);
    const auto& set = nav_->navMesh().settings();
    float hx = s_->destination.x - target.x, hz = s_->destination.z - target.z;
    if (std::sqrt(hx * hx + hz * hz) > set.agentRadius + set.cellSize ||
        std::fabs(s_->destination.y - target.y) > set.agentHeight) {
        partial = true; // the destination itself lies off the mesh
    }
    // Both calls are needed in this order: reset sets the corridor's position, setCorridor only
    // its target and polygons.
    s_->corridor.reset(start, &s_->pos.x);
    s_->corridor.setCorridor(endPos, path, n);
    s_->hasPath = true;
    s_->status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // A mesh built since the last frame is taken up first; otherwise the plan would start from a
    // polygon of the old one.
    if (isActiveAndEnabled()) Refresh();
    if (!isActiveAndEnabled() || !s_->onMesh) {
        Log::Warning("navigation agent: SetDestination needs an active agent placed on the navigation mesh");
        return false;
    }
    s_->requested = target;
    if (!Plan(target)) {
        Log::Warning("navigation agent '" + gameObject().name() + "': no path toward the destination");
        return false;
    }
    return true;
}

glm::vec3 NavMeshAgent::destination() const { return s_->hasPath ? s_->destination : s_->pos; }

void NavMeshAgent::ResetPath() {
    s_->hasPath = false;
    s_->status = NavMeshPathStatus::PathInvalid;
    // Shrinks the corridor to the polygon the agent stands on, so the old route is gone but the
    // place is kept.
    if (s_->onMesh) s_->corridor.reset(s_->corridor.getFirstPoly(), &s_->pos.x);
}

bool NavMeshAgent::hasPath() const { return s_->hasPath; }

NavMeshPathStatus NavMeshAgent::pathStatus() const { return s_->hasPath ? s_->status : NavMeshPathStatus::PathInvalid; }

bool NavMeshAgent::isOnNavMesh() const {
    // Despite being const, this query can place the agent anew and so write its transform.
    if (isActiveAndEnabled()) const_cast<NavMeshAgent*>(this)->Refresh(); // a mesh built since the last frame
    return s_->onMesh && nav_ && nav_->navMesh().isValid() && s_->generation == nav_->navMesh().generation();
}

// Adds up the straight pieces from the agent through the next corners: from (0,0,0) by (3,0,0) to
// (3,0,4) gives 3 + 4 = 7.
float NavMeshAgent::Remaining(glm::vec3* firstCorner) const {
    if (!s_->hasPath) {
        if (firstCorner) *firstCorner = s_->pos;
        return 0.f;
    }
    detail::NavData* d = Data(nav_);
    if (!d) return 0.f;
    float corners[3 * detail::kMaxCorners];
    unsigned char flags[detail::kMaxCorners];
    dtPolyRef refs[detail::kMaxCorners];
    int n = s_->corridor.findCorners(corners, flags, refs, detail::kMaxCorners, d->query, &d->filter);
    if (n == 0) {
        if (firstCorner) *firstCorner = s_->pos;
        return 0.f;
    }
    if (firstCorner) *firstCorner = V(corners);
    float sum = 0.f;
    glm::vec3 prev = s_->pos;
    for (int i = 0; i < n; ++i) {
        glm::vec3 c = V(corners + 3 * i);
        sum += glm::length(c - prev);
        prev = c;
    }
    // With more than kMaxCorners corners the list stops before the end. The rest is then counted
    // as a straight line, so the sum can be too short but not too long.
    if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) sum += glm::length(V(s_->corridor.getTarget()) - prev);
    return sum;
}

float NavMeshAgent::remainingDistance() const { return Remaining(nullptr); }

glm::vec3 NavMeshAgent::steeringTarget() const {
    glm::vec3 c;
    Remaining(&c);
    return c;
}

void NavMeshAgent::Refresh() {
    if (!nav_ || s_->generation == nav_->navMesh().generation()) return;
    // A new mesh: stand on it again and plan the same destination.
    s_->generation = nav_->navMesh().generation();
    // Place clears hasPath, so it has to be saved first.
    bool had = s_->hasPath;
    Place(transform().position() - glm::vec3(0, baseOffset_, 0));
    if (had && s_->onMesh) Plan(s_->requested);
}

void NavMeshAgent::Advance(float dt) {
    if (!nav_) return;
    detail::NavData* d = Data(nav_);
    Refresh();
    if (!d || !s_->onMesh || dt <= 0.f) return;
    // The version test is cheap and comes first; the distance test then ignores turns and shifts
    // of up to 0.001.
    if (transform().worldVersion() != s_->version &&
        glm::length(transform().position() - glm::vec3(0, baseOffset_, 0) - s_->pos) > 1e-3f) {
        // Moved from outside (a turn alone does not count): continue from there.
        bool had = s_->hasPath;
        if (!Place(transform().position() - glm::vec3(0, baseOffset_, 0))) return;
        if (had) Plan(s_->requested);
    }

    glm::vec3 corner;
    float remaining = Remaining(&corner);
    glm::vec3 desired(0.f);
    if (s_->hasPath && !stopped_) {
        glm::vec3 to = corner - s_->pos;
        // Steering is horizontal; height comes from the mesh after the move.
        to.y = 0.f;
        float len = glm::length(to);
        float target = remaining < stoppingDistance_ ? 0.f : speed_;
        // The highest speed from which the agent can still stop in the distance left, v = sqrt(2 *
        // a * d): with acceleration 8 and 1 to go, 4.
        if (autoBraking_) target = std::min(target, std::sqrt(2.f * acceleration_ * remaining));
        if (len > 1e-5f) desired = to / len * target;
    }
    glm::vec3 dv = desired - velocity_;
    float maxDv = acceleration_ * dt;
    float dvl = glm::length(dv);
    // Changes velocity by at most maxDv: with acceleration 8, dt 0.1 and a difference of 10, only
    // 0.8 of it is applied in this step.
    velocity_ = dvl <= maxDv || dvl < 1e-6f ? desired : velocity_ + dv * (maxDv / dvl);
    glm::vec3 step = velocity_ * dt;
    float stepLen = glm::length(step);
    if (s_->hasPath && stepLen > remaining) step *= remaining / stepLen; // never past the end
    // A squared length, so steps shorter than about 0.000001 are skipped.
    if (glm::dot(step, step) > 1e-12f) {
        glm::vec3 next = s_->pos + step;
        // The corridor keeps the move on the mesh, so the point reached can differ from next and
        // is read back from it.
        s_->corridor.movePosition(&next.x, d->query, &d->filter);
        glm::vec3 p = V(s_->corridor.getPos());
        float h;
        // If no height is found, the corridor's own y stays in use.
        if (dtStatusSucceed(d->query->getPolyHeight(s_->corridor.getFirstPoly(), &p.x, &h))) p.y = h;
        s_->pos = p;
        transform().SetPosition(p + glm::vec3(0, baseOffset_, 0));
    }
    if (updateRotation_) {
        glm::vec3 flat(velocity_.x, 0.f, velocity_.z);
        // At crawling speed the direction of travel is unsteady, so the agent keeps its heading.
        if (glm::length(flat) > 0.1f) {
            // The arguments are x, then z, so 0 degrees faces +z and 90 faces +x.
            float want = glm::degrees(std::atan2(flat.x, flat.z));
            glm::vec3 e = transform().eulerAngles();
            float diff = WrapAngle(want - e.y);
            // Limits the turn per step: at 120 degrees per second and dt 0.1, at most 12 degrees.
            float turn = std::clamp(diff, -angularSpeed_ * dt, angularSpeed_ * dt);
            transform().SetEulerAngles({e.x, e.y + turn, e.z});
        }
    }
    // Taken after both the move and the turn, so neither looks like an outside change in the next
    // call.
    s_->version = transform().worldVersion();
}

} // namespace qm
