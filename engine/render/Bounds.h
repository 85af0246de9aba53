#pragma once
// An axis-aligned box by its centre and half extents, metres.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace qm {

struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f}; // half size

    /// From minimum and maximum corners.
    static Bounds MinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.f; }
    /// The box that holds this one after a transform (all eight corners moved).
    Bounds Transformed(const glm::mat4& m) const;
    /// Grows to hold a point.
    void Encapsulate(const glm::vec3& p);
};

} // namespace qm
