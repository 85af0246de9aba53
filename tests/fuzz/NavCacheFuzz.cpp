// The navigation-mesh cache: whatever a cache file holds behind a right checksum is either
// refused or answers queries without a fault. Inputs are raw Detour data (first byte even)
// or byte patches of a real mesh's data (first byte odd), so most reach the deep checks.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include <engine/core/Log.h>
#include <engine/nav/NavMesh.h>

#include "fuzz/FuzzInput.h"

namespace {

std::vector<unsigned char>& Template() {
    static std::vector<unsigned char> bytes;
    return bytes;
}

// Gently rolling ground with a block on it: a mesh with holes, neighbours and a tree.
qm::NavMeshGeometry Ground() {
    qm::NavMeshGeometry g;
    std::vector<glm::vec3> v;
    std::vector<int> t;
    const int n = 9;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) v.push_back({-8.f + 2.f * x, 0.05f * x * z, -8.f + 2.f * z});
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            const int a = z * n + x, b = a + n, c = a + 1, d = b + 1;
            t.insert(t.end(), {a, b, c, c, b, d});
        }
    g.Append(v, t);
    g.AppendBox({0, 1, 0}, {3, 4, 3});
    return g;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qm::Log::SetConsole(false);
    const auto dir = std::filesystem::temp_directory_path() / ("qm-fuzz-nav-" + std::to_string(::getpid()));
    qm::NavMesh mesh;
    if (!mesh.Build(Ground(), qm::NavMeshBuildSettings{}, dir.string())) __builtin_trap();
    mesh.WaitForCacheWrite();
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (file.size() > 32) Template().assign(file.begin() + 32, file.end()); // past magic, format, key, size, sum
    }
    std::filesystem::remove_all(dir);
    if (Template().empty()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<unsigned char> bytes;
    if ((data[0] & 1) == 0) {
        bytes.assign(data + 1, data + size);
    } else {
        bytes = Template();
        qm::fuzz::FuzzInput in(data + 1, size - 1);
        while (!in.empty()) {
            const auto at = in.Take<std::uint16_t>();
            bytes[at % bytes.size()] = in.Take<std::uint8_t>();
        }
    }
    qm::NavMesh mesh;
    if (!mesh.Load(bytes)) return 0;
    (void)mesh.polygonCount();
    qm::NavMeshHit hit;
    std::vector<glm::vec3> corners;
    const glm::vec3 points[] = {{-7, 0, -7}, {7, 2, 7}, {0, 5, 0}, {-7, 0, 7}, {100, 0, 100}, {1.5f, 4, 1.5f}};
    for (const glm::vec3& p : points) {
        (void)mesh.SamplePositionOn(p, hit, 5.f);
        for (const glm::vec3& q : points) (void)mesh.CalculatePathOn(p, q, corners);
    }
    return 0;
}
