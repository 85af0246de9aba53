#pragma once
// A navigation mesh: the walkable surface of a map, built by Recast from its geometry and
// searched by Detour. Builds are cached on disk, keyed by a hash of the geometry and the
// settings, so a map loads its mesh instead of rebuilding it when nothing changed.

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec3.hpp>

#include "NavMeshBuildSettings.h"
#include "NavMeshGeometry.h"

namespace qm {

namespace detail {
struct NavData;
}

/// Whether a path reaches its destination.
enum class NavMeshPathStatus {
    PathComplete, ///< ends at the destination
    PathPartial,  ///< ends at the reachable point nearest to it
    PathInvalid,  ///< no path
};

/// A point found on the mesh.
struct NavMeshHit {
    glm::vec3 position{0.f}; ///< the point on the mesh
    float distance = 0;      ///< from the queried point, metres
    bool hit = false;        ///< whether a point was found
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds the mesh from `geometry`, or loads it from `cacheDir` when a build of the same
    /// geometry and settings is stored there and passes the checks of Load (an empty folder
    /// name: no cache); a cache file in doubt is rebuilt. A fresh build is stored for next
    /// time, off the main thread. False (logged) when the geometry is empty or invalid
    /// or nothing is walkable; the previous mesh is kept then.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, const std::string& cacheDir = {});
    /// Uses serialized Detour data (what a cache file holds after its header) once every count
    /// and index in it is checked; false (logged) when refused, keeping the previous mesh.
    bool Load(const std::vector<unsigned char>& detourData);
    /// Blocks until the cache file of the last fresh build is written (it is written on a
    /// thread of its own so a map load does not wait for the disk).
    void WaitForCacheWrite();
    /// Drops the mesh.
    void Clear();
    /// True once a mesh is built or loaded.
    bool isValid() const;
    /// Whether the last successful Build came from the cache.
    bool loadedFromCache() const { return fromCache_; }
    /// Grows with every mesh change; agents re-place themselves when it moves.
    std::uint32_t generation() const { return generation_; }
    /// The settings of the mesh in use.
    const NavMeshBuildSettings& settings() const { return settings_; }
    /// Number of polygons (0 without a mesh).
    int polygonCount() const;

    /// The nearest point of the mesh within `maxDistance` metres of `point`.
    bool SamplePositionOn(const glm::vec3& point, NavMeshHit& hit, float maxDistance) const;
    /// A path from `from` to `to` as its corner points (both ends included).
    NavMeshPathStatus CalculatePathOn(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const;

    /// SamplePositionOn for the current engine's navigation mesh.
    static bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance);
    /// CalculatePathOn for the current engine's navigation mesh.
    static NavMeshPathStatus CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);
    /// The cache key of a build: a 64-bit hash of the geometry and settings.
    static std::uint64_t CacheKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

    /// The Detour side, for the module's own agents.
    detail::NavData* data() const { return data_.get(); }

private:
    std::unique_ptr<detail::NavData> data_;
    NavMeshBuildSettings settings_;
    bool fromCache_ = false;
    std::uint32_t generation_ = 0;
    std::thread writer_; // the cache write of the last fresh build
};

} // namespace qm
