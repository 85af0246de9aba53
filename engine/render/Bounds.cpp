#include "Bounds.h"

#include <glm/common.hpp>

namespace qm {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Arvo's method: the new half extents are the absolute matrix times the old ones.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.f));
    glm::vec3 e(0.f);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    }
    return {c, e};
}

void Bounds::Encapsulate(const glm::vec3& p) {
    const glm::vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
    *this = MinMax(lo, hi);
}

} // namespace qm
