#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include <DetourCommon.h>

#include "NavData.h"

namespace qm::detail {

namespace {

template <typename T> T At(const unsigned char* base, std::size_t offset) {
    T v;
    std::memcpy(&v, base + offset, sizeof v);
    return v;
}

bool Finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

} // namespace

// Detour trusts a tile completely: addTile and the queries index arrays by the header's
// counts and the polygons' indices without a check. A cache file that passed its checksum
// can still hold any numbers, so every one of them is checked against the data's size and
// Detour's fixed limits before the data is handed over.
bool CheckNavMeshData(const unsigned char* data, std::size_t size, std::string& why) {
    auto refuse = [&](std::string reason) {
        why = std::move(reason);
        return false;
    };
    if (size < sizeof(dtMeshHeader)) return refuse("shorter than a tile header");
    const auto h = At<dtMeshHeader>(data, 0);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return refuse("not a Detour tile of this version");
    if (h.x != 0 || h.y != 0 || h.layer != 0) return refuse("not a single-tile mesh");
    if (h.polyCount <= 0 || h.polyCount > (1 << 20) || h.vertCount < 3 || h.vertCount > 0xffff || h.maxLinkCount < 1 ||
        h.detailMeshCount != h.polyCount || h.detailVertCount < 0 || h.detailTriCount <= 0 || h.bvNodeCount < 0 ||
        h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return refuse("counts out of range");
    if (!Finite3(h.bmin) || !Finite3(h.bmax) || !std::isfinite(h.walkableHeight) || !std::isfinite(h.walkableRadius) ||
        !std::isfinite(h.walkableClimb) || !(h.bvQuantFactor > 0.f) || !std::isfinite(h.bvQuantFactor))
        return refuse("bounds or agent sizes are not numbers");
    for (int a = 0; a < 3; ++a) {
        const float extent = h.bmax[a] - h.bmin[a];
        // Tile lookups divide by the extent; the bounding-volume tree quantizes it to 16 bits.
        if (!(extent >= (a == 1 ? 0.f : 0.01f)) || extent > 1e6f || h.bvQuantFactor * extent > 65535.f)
            return refuse("bounds out of range");
    }

    // The layout addTile carves the data into, each part padded to four bytes.
    const std::int64_t polys = std::int64_t(h.polyCount);
    std::int64_t at = dtAlign4(sizeof(dtMeshHeader));
    const std::int64_t vertsAt = at;
    at += (std::int64_t(sizeof(float)) * 3 * h.vertCount + 3) & ~3;
    const std::int64_t polysAt = at;
    at += (std::int64_t(sizeof(dtPoly)) * polys + 3) & ~3;
    at += (std::int64_t(sizeof(dtLink)) * h.maxLinkCount + 3) & ~3;
    const std::int64_t detailAt = at;
    at += (std::int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount + 3) & ~3;
    const std::int64_t detailVertsAt = at;
    at += (std::int64_t(sizeof(float)) * 3 * h.detailVertCount + 3) & ~3;
    const std::int64_t detailTrisAt = at;
    at += (std::int64_t(4) * h.detailTriCount + 3) & ~3;
    const std::int64_t bvAt = at;
    at += (std::int64_t(sizeof(dtBVNode)) * h.bvNodeCount + 3) & ~3;
    if (at != std::int64_t(size)) return refuse("counts do not match the data's size");

    // Vertices: numbers, near the bounds (a metre of slack for rounding).
    for (int i = 0; i < h.vertCount + h.detailVertCount; ++i) {
        const std::size_t off = i < h.vertCount ? std::size_t(vertsAt) + std::size_t(i) * 12
                                                : std::size_t(detailVertsAt) + std::size_t(i - h.vertCount) * 12;
        float v[3];
        std::memcpy(v, data + off, sizeof v);
        for (int a = 0; a < 3; ++a) {
            if (!(v[a] >= h.bmin[a] - 1.f && v[a] <= h.bmax[a] + 1.f)) return refuse("a vertex lies outside the bounds");
        }
    }
    for (int p = 0; p < h.polyCount; ++p) {
        const auto poly = At<dtPoly>(data, std::size_t(polysAt) + std::size_t(p) * sizeof(dtPoly));
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) return refuse("a polygon has too many corners");
        if (poly.getType() != DT_POLYTYPE_GROUND) return refuse("a polygon of an unknown kind");
        for (int j = 0; j < poly.vertCount; ++j) {
            if (poly.verts[j] >= h.vertCount) return refuse("a polygon names a vertex that does not exist");
            const unsigned short nei = poly.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount)
                return refuse("a polygon names a neighbour that does not exist");
        }
        const auto d = At<dtPolyDetail>(data, std::size_t(detailAt) + std::size_t(p) * sizeof(dtPolyDetail));
        if (d.triCount == 0 || std::int64_t(d.vertBase) + d.vertCount > h.detailVertCount ||
            std::int64_t(d.triBase) + d.triCount > h.detailTriCount)
            return refuse("a detail mesh runs past its arrays");
        bool boundary = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = data + detailTrisAt + (std::int64_t(d.triBase) + t) * 4;
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= poly.vertCount + d.vertCount) return refuse("a detail triangle names a vertex that does not exist");
                boundary = boundary || (dtGetDetailTriEdgeFlags(tri[3], k) & DT_DETAIL_EDGE_BOUNDARY);
            }
        }
        // The closest point to a spot outside the polygon is sought along these edges only;
        // with none marked Detour reads a null edge.
        if (!boundary) return refuse("a polygon's detail mesh has no boundary edge");
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const auto node = At<dtBVNode>(data, std::size_t(bvAt) + std::size_t(n) * sizeof(dtBVNode));
        // A leaf names a polygon; an inner node skips its subtree, never past the end.
        if (node.i >= 0 ? node.i >= h.polyCount : (node.i < -h.bvNodeCount || n - node.i > h.bvNodeCount))
            return refuse("a bounding-volume node points outside the tree");
    }
    return true;
}

} // namespace qm::detail
