#pragma once
// Detour's side of a navigation mesh. Only engine/nav includes this.

#include <cstddef>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace qm::detail {

struct NavData {
    NavData() = default;
    ~NavData();
    NavData(const NavData&) = delete;
    NavData& operator=(const NavData&) = delete;

    /// Takes a copy of serialized mesh data once CheckNavMeshData passes it; false (with why)
    /// when the check or Detour refuses it.
    bool Init(const std::vector<unsigned char>& bytes, std::string* why = nullptr);

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
};

/// Whether serialized Detour data is a single-tile mesh whose every count and index fits the
/// data and Detour's limits; why names the first fault.
bool CheckNavMeshData(const unsigned char* data, std::size_t size, std::string& why);

/// Runs Recast over triangles; fills `out` with Detour mesh data. Logs why on failure.
bool BuildNavMeshData(const float* verts, int nverts, const int* tris, int ntris, const struct NavBuildConfig& config,
                      std::vector<unsigned char>& out);

/// The numbers Recast needs, in metres and degrees.
struct NavBuildConfig {
    float agentRadius, agentHeight, agentMaxClimb, agentMaxSlope;
    float cellSize, cellHeight;
    float minRegionArea, mergeRegionArea, maxEdgeLength, maxEdgeError;
    float detailSampleDistance, detailSampleMaxError;
};

} // namespace qm::detail
