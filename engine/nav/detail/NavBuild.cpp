/*
 * Turns world-space triangles into a serialized Detour tile, and such a tile into a mesh that can
 * be queried. BuildNavMeshData runs Recast's stages in a fixed order, from voxel spans through
 * regions and contours to polygons with height detail; the first stage that fails logs its name
 * and leaves the output untouched. NavData::Init takes bytes in that format, has them checked,
 * hands Detour its own copy and sets up the query last, because the query needs a finished mesh.
 */
#include <cmath>
#include <cstring>
#include <memory>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <engine/core/Log.h>

#include "NavData.h"

namespace qm::detail {

namespace {

// Recast's objects must go back through their matching rcFree call; these deleters let unique_ptr
// do that on the early returns too.
struct HeightfieldDel { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactDel { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContourDel { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyDel { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailDel { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

bool Fail(const char* step) {
    Log::Error(std::string("navigation mesh build failed: ") + step);
    return false;
}

} // namespace

// The query refers to the mesh, so it goes first. Both calls accept null, which covers an Init
// that stopped halfway.
NavData::~NavData() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

bool NavData::Init(const std::vector<unsigned char>& bytes, std::string* why) {
    std::string fault;
    if (!CheckNavMeshData(bytes.data(), bytes.size(), fault)) {
        if (why) *why = fault;
        return false;
    }
    // Set ahead for the three failure returns below, so the text means something only when Init
    // returns false.
    if (why) *why = "Detour refused it";
    // DT_TILE_FREE_DATA makes the mesh release the tile with dtFree, so the bytes must sit in a
    // dtAlloc block and not in the caller's vector.
    auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy); // a refused tile stays ours
        return false;
    }
    query = dtAllocNavMeshQuery();
    if (!query || dtStatusFailed(query->init(mesh, 16384))) return false;
    // A polygon passes when it shares at least one bit with the include flags, so one whose flags
    // are 0 is still shut out.
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    return true;
}

bool BuildNavMeshData(const float* verts, int nverts, const int* tris, int ntris, const NavBuildConfig& s,
                      std::vector<unsigned char>& out) {
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the walker: height and radius up, climb down. A 0.5 m radius on 0.3 m
    // cells is 1.67, so 2 cells or 0.6 m are kept clear; a 0.5 m climb on 0.2 m cells is 2.5, so
    // 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Square metres become a number of cells: 8 / (0.3 * 0.3) = 88.9, cut to 88.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    // Recast takes either 0, which turns the extra height samples off, or at least 0.9 cells; 6
    // voxels of 0.3 m become 1.8 m.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight; // head room above the highest surface
    // Width and height count cells along x and z; an extent under half a cell rounds to 0 and is
    // refused below.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width <= 0 || cfg.height <= 0) return Fail("empty bounds");

    std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail("heightfield");
    }
    // Zero is Recast's unwalkable area. Marking changes only triangles within the slope limit, so
    // steep ones are still rasterized and block the way.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *hf, cfg.walkableClimb)) {
        return Fail("rasterize");
    }
    // This filter makes low obstacles walkable, so it must run before the next two, which take
    // walkability away; run later, it could undo the ledge filter.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) {
        return Fail("compact heightfield");
    }
    hf.reset();
    // Pulls the walkable area back from its edges by the agent's radius, so that later path
    // planning can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Fail("erode");
    // Monotone partitioning: much faster than watershed on open terrain, long thin polygons
    // are fine for walking animals.
    if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions");
    std::unique_ptr<rcContourSet, ContourDel> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        return Fail("contours");
    }
    // Contour building can succeed with no contours, for instance when the filters and erosion
    // left no walkable cell.
    if (cset->nconts == 0) return Fail("nothing walkable");
    std::unique_ptr<rcPolyMesh, PolyDel> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return Fail("polygons");
    std::unique_ptr<rcPolyMeshDetail, DetailDel> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        return Fail("detail mesh");
    }
    // Detour stores a polygon's vertex indices in 16 bits.
    if (pmesh->nverts >= 0xffff) return Fail("too many vertices for one tile");
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The flag must be set before the area is rewritten: in the other order the comparison
        // would fail and walkable polygons would get flag 0, which the filter in Init rejects.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->areas[i] = 0;
    }
    dtNavMeshCreateParams params{};
    // The parameters only borrow these arrays, so pmesh and dmesh must stay alive until
    // dtCreateNavMeshData returns.
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("detour data");
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

} // namespace qm::detail
