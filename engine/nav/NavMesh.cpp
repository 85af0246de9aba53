/*
 * Builds or loads navigation mesh data, holds it, and answers point and path queries on it. Build
 * hashes its input into a key, tries the cache file of that key, and otherwise builds anew and
 * hands the bytes to a writer thread. Build and Load prepare a separate NavData and move it into
 * data_ only once Init accepts it, so a failure leaves the former mesh in use. Each replacement or
 * removal raises generation_, by which agents notice that their polygon references are out of
 * date.
 */
#include "NavMesh.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <glm/geometric.hpp>

#include <DetourCommon.h>

#include <engine/core/Log.h>

#include "Navigation.h"
#include "detail/NavData.h"

namespace qm {

namespace {

constexpr char kMagic[4] = {'Q', 'M', 'N', 'V'};
// Stored in the file header and also hashed into the key, so raising it both renames new cache
// files and refuses old ones.
constexpr std::uint32_t kFormat = 1;

// Running FNV-1a: the state carries over between calls, so the order in which values are fed is
// part of the result.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the object as it lies in memory, so T must have no padding and hold no pointers;
    // otherwise equal values could hash differently.
    template <typename T> void Value(const T& v) { Bytes(&v, sizeof v); }
};

std::uint64_t Checksum(const std::vector<unsigned char>& bytes) {
    Fnv f;
    f.Bytes(bytes.data(), bytes.size());
    return f.h;
}

std::string CachePath(const std::string& dir, std::uint64_t key) {
    char name[40];
    // Sixteen zero-padded hex digits make the name 28 characters long, which fits the buffer with
    // its terminator.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return (std::filesystem::path(dir) / name).string();
}

// False means missing as well as refused. After a failed checksum out still holds the bad bytes,
// so Build clears it before building.
bool ReadCache(const std::string& path, std::uint64_t key, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char magic[4];
    std::uint32_t format = 0;
    std::uint64_t storedKey = 0, size = 0, sum = 0;
    in.read(magic, 4);
    in.read(reinterpret_cast<char*>(&format), sizeof format);
    in.read(reinterpret_cast<char*>(&storedKey), sizeof storedKey);
    in.read(reinterpret_cast<char*>(&size), sizeof size);
    in.read(reinterpret_cast<char*>(&sum), sizeof sum);
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(path, ec);
    // 4 + 4 + 8 + 8 + 8 = 32 bytes. The fields are read one by one, so no struct padding counts,
    // and the file must be exactly this much longer than its data.
    constexpr std::uint64_t kHeader = 4 + sizeof format + sizeof storedKey + sizeof size + sizeof sum;
    // The size is checked against the file before anything is allocated for it.
    if (!in || ec || std::memcmp(magic, kMagic, 4) != 0 || format != kFormat || storedKey != key || size == 0 ||
        size > (1ull << 31) || fileSize != kHeader + size) {
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    // A short read sets the stream's fail state; the checksum finds changed bytes in a file of the
    // right length.
    if (!in || Checksum(out) != sum) return false;
    return true;
}

// Runs on the cache writer's thread: touches only the file system and the (thread-safe) log.
void WriteCache(const std::string& dir, const std::string& path, std::uint64_t key, const std::vector<unsigned char>& bytes) {
    std::error_code ec;
    // A failure here is not reported by itself: opening the temporary file then fails, and the
    // test after the flush logs it.
    std::filesystem::create_directories(dir, ec);
    // One temporary name per process, so two copies of the game never write into one file.
    const std::string tmp = path + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // The writes below must keep the order and widths that ReadCache expects.
        std::uint64_t size = bytes.size(), sum = Checksum(bytes);
        out.write(kMagic, 4);
        out.write(reinterpret_cast<const char*>(&kFormat), sizeof kFormat);
        out.write(reinterpret_cast<const char*>(&key), sizeof key);
        out.write(reinterpret_cast<const char*>(&size), sizeof size);
        out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            Log::Warning("navigation mesh: could not write the cache file " + tmp);
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    // Renamed into place so a crash never leaves half a file under the real name.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Warning("navigation mesh: could not store the cache file " + path + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
    }
}

// Filled by position, so the order must follow the fields of NavBuildConfig. CacheKey and Build
// both go through here, so a setting passed to the builder is also part of the key.
detail::NavBuildConfig Config(const NavMeshBuildSettings& s) {
    return {s.agentRadius,   s.agentHeight,     s.agentMaxClimb,   s.agentMaxSlope,
            s.cellSize,      s.cellHeight,      s.minRegionArea,   s.mergeRegionArea,
            s.maxEdgeLength, s.maxEdgeError,    s.detailSampleDistance, s.detailSampleMaxError};
}

} // namespace

// Defined here and not in the header because the unique_ptr member needs the complete NavData
// type.
NavMesh::NavMesh() = default;
// Destroying a std::thread that is still joinable ends the program, so the last write is waited
// for.
NavMesh::~NavMesh() { WaitForCacheWrite(); }

void NavMesh::WaitForCacheWrite() {
    if (writer_.joinable()) writer_.join();
}

bool NavMesh::Load(const std::vector<unsigned char>& detourData) {
    auto data = std::make_unique<detail::NavData>();
    std::string why;
    // Init works on a new object, so refused data cannot disturb the mesh in use.
    if (!data->Init(detourData, &why)) {
        Log::Warning("navigation mesh: data refused (" + why + ")");
        return false;
    }
    data_ = std::move(data);
    fromCache_ = false;
    ++generation_;
    return true;
}

std::uint64_t NavMesh::CacheKey(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    Fnv f;
    f.Value(kFormat);
    auto c = Config(s);
    f.Value(c);
    // The counts are hashed along with the contents so that the border between vertices and
    // indices is part of the key.
    f.Value(g.vertices.size());
    if (!g.vertices.empty()) f.Bytes(g.vertices.data(), g.vertices.size() * sizeof(glm::vec3));
    f.Value(g.indices.size());
    if (!g.indices.empty()) f.Bytes(g.indices.data(), g.indices.size() * sizeof(int));
    return f.h;
}

bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, const std::string& cacheDir) {
    if (geometry.triangleCount() == 0 || !geometry.IsValid()) {
        Log::Error("navigation mesh: no valid triangles to build from");
        return false;
    }
    // The comparisons are negated so that NaN is refused too: NaN > 0 is false, and its negation
    // true. A radius of exactly 0 is allowed.
    if (!(settings.cellSize > 0.f) || !(settings.cellHeight > 0.f) || !(settings.agentRadius >= 0.f) ||
        !(settings.agentHeight > 0.f)) {
        Log::Error("navigation mesh: cell sizes and agent height must be positive");
        return false;
    }
    std::uint64_t key = CacheKey(geometry, settings);
    std::vector<unsigned char> bytes;
    bool cached = false;
    std::string path;
    if (!cacheDir.empty()) {
        path = CachePath(cacheDir, key);
        cached = ReadCache(path, key, bytes);
        std::error_code ec;
        // ReadCache does not say why it failed; a file that exists but was not accepted earns the
        // warning, while a plain first build stays silent.
        if (!cached && std::filesystem::exists(path, ec)) {
            Log::Warning("navigation mesh: cache file " + path + " is damaged; rebuilding");
        }
    }
    auto data = std::make_unique<detail::NavData>();
    std::string why;
    // A matching checksum shows only that the bytes are those once written; Init still has to
    // accept them. A failed Init is followed by a new NavData so nothing half-filled is reused.
    if (cached && !data->Init(bytes, &why)) {
        Log::Warning("navigation mesh: cache file " + path + " was refused (" + why + "); rebuilding");
        cached = false;
        data = std::make_unique<detail::NavData>();
    }
    if (!cached) {
        bytes.clear();
        if (!detail::BuildNavMeshData(&geometry.vertices[0].x, static_cast<int>(geometry.vertices.size()),
                                      geometry.indices.data(), static_cast<int>(geometry.triangleCount()),
                                      Config(settings), bytes)) {
            return false;
        }
        if (!data->Init(bytes, &why)) {
            Log::Error("navigation mesh: the built mesh was refused (" + why + ")");
            return false;
        }
        if (!cacheDir.empty()) {
            // Written off the main thread; the mesh is in use already.
            WaitForCacheWrite();
            // The lambda owns copies of its strings and takes over the bytes, so the thread
            // touches no member of this object; bytes must not be used after this.
            writer_ = std::thread([cacheDir, path, key, stored = std::move(bytes)] { WriteCache(cacheDir, path, key, stored); });
        }
    }
    data_ = std::move(data);
    settings_ = settings;
    fromCache_ = cached;
    ++generation_;
    return true;
}

void NavMesh::Clear() {
    // Without a mesh nothing changes, so the generation stays put and agents are not made to place
    // themselves again.
    if (!data_) return;
    data_.reset();
    ++generation_;
}

bool NavMesh::isValid() const { return data_ != nullptr; }

int NavMesh::polygonCount() const {
    if (!data_) return 0;
    const dtNavMesh* m = data_->mesh;
    int n = 0;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        // Tile slots that are not in use have no header and are skipped.
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

bool NavMesh::SamplePositionOn(const glm::vec3& point, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    // The negated comparison refuses a NaN distance as well as a negative one.
    if (!data_ || !(maxDistance >= 0.f)) return false;
    float ext[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    dtPolyRef ref = 0;
    data_->query->findNearestPoly(&point.x, ext, &data_->filter, &ref, nearest);
    if (!ref) return false;
    glm::vec3 p(nearest[0], nearest[1], nearest[2]);
    float d = glm::length(p - point);
    // The search box is a cube, and its corners lie farther out than its sides: with maxDistance 2
    // a corner is about 3.46 away. This test cuts the cube down to a sphere.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

NavMeshPathStatus NavMesh::CalculatePathOn(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    if (!data_) return NavMeshPathStatus::PathInvalid;
    auto& q = *data_->query;
    // Half extents of the search box: the start must have mesh within 2 to the side and 4 up or
    // down, while the destination below is sought up to 1000 away.
    float ext[3] = {2.f, 4.f, 2.f};
    float a[3], b[3];
    dtPolyRef start = 0, end = 0;
    q.findNearestPoly(&from.x, ext, &data_->filter, &start, a);
    if (!start) return NavMeshPathStatus::PathInvalid;
    float far[3] = {1000.f, 1000.f, 1000.f};
    q.findNearestPoly(&to.x, far, &data_->filter, &end, b);
    if (!end) return NavMeshPathStatus::PathInvalid;
    // A route of more than 512 polygons is cut off; its last polygon is then not the end one, so
    // it counts as partial.
    dtPolyRef path[512];
    int n = 0;
    dtStatus st = q.findPath(start, end, a, b, &data_->filter, path, &n, 512);
    if (dtStatusFailed(st) || n == 0) return NavMeshPathStatus::PathInvalid;
    bool partial = (st & DT_PARTIAL_RESULT) || path[n - 1] != end;
    // Moves the end point onto the last polygon reached, so the corners stop there and not at a
    // place the path does not lead to.
    if (partial) q.closestPointOnPoly(path[n - 1], b, b, nullptr);
    float hx = b[0] - to.x, hz = b[2] - to.z;
    // Small snaps to the mesh still count as arriving. With radius 0.5 and cell size 0.2, a
    // sideways shift of 0.6 is complete and 0.8 is partial; height may differ by up to
    // agentHeight.
    if (std::sqrt(hx * hx + hz * hz) > settings_.agentRadius + settings_.cellSize || std::fabs(b[1] - to.y) > settings_.agentHeight) {
        partial = true; // the destination itself is off the mesh
    }
    float pts[3 * 256];
    int np = 0;
    q.findStraightPath(a, b, path, n, pts, nullptr, nullptr, &np, 256);
    for (int i = 0; i < np; ++i) corners.push_back({pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]});
    return partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance) {
    return Navigation::Get().navMesh().SamplePositionOn(point, hit, maxDistance);
}

NavMeshPathStatus NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) {
    return Navigation::Get().navMesh().CalculatePathOn(from, to, corners);
}

} // namespace qm
