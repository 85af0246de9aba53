#pragma once
// How a navigation mesh is built: the walker it is made for and the voxel grid's fineness.
// Every field enters the cache key.

namespace qm {

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;     ///< metres kept clear of walls and obstacles
    float agentHeight = 2.0f;     ///< metres of head room needed
    float agentMaxClimb = 0.4f;   ///< highest ledge walked up, metres
    float agentMaxSlope = 45.f;   ///< steepest walkable slope, degrees
    float cellSize = 0.3f;        ///< horizontal voxel size, metres
    float cellHeight = 0.2f;      ///< vertical voxel size, metres
    float minRegionArea = 8.f;    ///< islands smaller than this are dropped, square metres
    float mergeRegionArea = 20.f; ///< regions smaller than this merge into neighbours, square metres
    float maxEdgeLength = 12.f;   ///< longest polygon edge along borders, metres
    float maxEdgeError = 1.3f;    ///< how far simplified borders may stray, voxels
    float detailSampleDistance = 6.f; ///< spacing of height samples, voxels
    float detailSampleMaxError = 1.f; ///< allowed height error of the detail mesh, voxel heights
};

} // namespace qm
