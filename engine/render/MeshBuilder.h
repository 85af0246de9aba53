#pragma once
// Procedural meshes: unit-sized primitives centred on the origin, normals and UVs included.

#include <functional>
#include <memory>

#include "Mesh.h"

namespace qm {

class MeshBuilder {
public:
    /// A box of the given full size, metres; flat normals per face.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = {1, 1, 1});
    /// A UV sphere; segments around (>= 3) and rings pole to pole (>= 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    /// A capped cylinder along +Y, centred, full height.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 24);
    /// A capped cone along +Y, base at -height/2, tip at +height/2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.f, int segments = 24);
    /// A capsule along +Y of full height (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 24, int rings = 8);
    /// The outline of that capsule, from the top pole down: per row its height, its distance
    /// from the axis and the y of its unit surface normal; rings (made even) divide pole to
    /// pole, and the equator comes twice (end of the top cap, start of the bottom one). Every
    /// capsule mesh is lathed from it.
    static std::vector<glm::vec3> CapsuleProfile(float radius, float height, int rings);
    /// A flat plane in XZ facing +Y, of the given full size.
    static std::shared_ptr<Mesh> Plane(float sizeX = 10.f, float sizeZ = 10.f);
    /// A grid of cellsX x cellsZ quads over sizeX x sizeZ in XZ, heights from a function of
    /// (x, z) in metres (nullptr: flat); smooth normals, UVs spanning 0..1.
    static std::shared_ptr<Mesh> Grid(int cellsX, int cellsZ, float sizeX, float sizeZ,
                                      const std::function<float(float, float)>& height = nullptr);
    /// A heightfield from a row-major grid of heights (columns along X, rows along Z),
    /// spacing metres between samples, centred in XZ. Needs at least 2x2 samples.
    static std::shared_ptr<Mesh> Heightfield(const std::vector<float>& heights, int columns, int rows, float spacing);
    /// A full-screen quad in clip space, -1..1 in X and Y (post effects, the sky).
    static std::shared_ptr<Mesh> Quad();
};

} // namespace qm
