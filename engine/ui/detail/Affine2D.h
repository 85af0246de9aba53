#pragma once
// Small 2D affine helpers on glm::mat3 (column major, last column the translation).

#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace qm::detail {

inline glm::mat3 Translate2D(glm::vec2 t) {
    glm::mat3 m(1.f);
    m[2] = glm::vec3(t, 1.f);
    return m;
}
inline glm::mat3 Scale2D(glm::vec2 s) {
    glm::mat3 m(1.f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}
/// Counter-clockwise by degrees (y up).
inline glm::mat3 Rotate2D(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.f, c = std::cos(r), s = std::sin(r);
    glm::mat3 m(1.f);
    m[0] = {c, s, 0};
    m[1] = {-s, c, 0};
    return m;
}
inline glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.f)); }

} // namespace qm::detail
