/*
 * Turns a grid of height samples into a terrain surface that can be sampled, bounded and exported
 * as triangles. SetHeights checks and stores the grid; a rejected one sets countX_ to 0, which
 * size, LocalHeight and WorldTriangles test as the mark of an empty terrain. Sampling subtracts
 * the object's position, interpolates in LocalHeight and adds the position's y back, so rotation
 * and scale never enter.
 */
#include "HeightfieldCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Transform.h>

namespace qm {

void HeightfieldCollider::SetHeights(int countX, int countZ, std::vector<float> heights, const glm::vec2& cellSize) {
    // The counts are tested first, so a negative one never reaches the casts, and multiplying as
    // size_t keeps a large grid from overflowing int.
    bool ok = countX >= 2 && countZ >= 2 && cellSize.x > 0.f && cellSize.y > 0.f &&
              heights.size() == static_cast<std::size_t>(countX) * static_cast<std::size_t>(countZ);
    // One NaN or infinity rejects the grid, as it would spread into the bounds and the
    // interpolated heights.
    for (float h : heights) ok = ok && std::isfinite(h);
    if (!ok) {
        Log::Error("heightfield collider: need at least 2 x 2 finite heights matching the counts and a positive cell size");
        countX_ = countZ_ = 0;
        heights_.clear();
    } else {
        countX_ = countX;
        countZ_ = countZ;
        heights_ = std::move(heights);
        cell_ = cellSize;
        auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
        minH_ = *lo;
        maxH_ = *hi;
    }
    ShapeChanged();
}

void HeightfieldCollider::SetSplitsAlongMainDiagonal(bool on) {
    if (on == mainDiagonal_) return;
    mainDiagonal_ = on;
    ShapeChanged();
}

glm::vec2 HeightfieldCollider::size() const {
    if (countX_ < 2) return glm::vec2(0.f);
    // 5 samples 2 m apart span 4 cells, so 8 m.
    return glm::vec2(static_cast<float>(countX_ - 1) * cell_.x, static_cast<float>(countZ_ - 1) * cell_.y);
}

float HeightfieldCollider::LocalHeight(float x, float z) const {
    if (countX_ < 2) return 0.f;
    float gx = std::clamp(x / cell_.x, 0.f, static_cast<float>(countX_ - 1));
    float gz = std::clamp(z / cell_.y, 0.f, static_cast<float>(countZ_ - 1));
    // The far edge belongs to the last cell: with countX_ 5, gx 4 gives ix 3 and fx 1, so ix + 1
    // stays in the grid.
    int ix = std::min(static_cast<int>(gx), countX_ - 2);
    int iz = std::min(static_cast<int>(gz), countZ_ - 2);
    float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    auto H = [&](int a, int b) {
        return heights_[static_cast<std::size_t>(b) * static_cast<std::size_t>(countX_) + static_cast<std::size_t>(a)];
    };
    // The same split as the collision triangles.
    if (mainDiagonal_) {
        if (fx >= fz) return H(ix, iz) + (H(ix + 1, iz) - H(ix, iz)) * fx + (H(ix + 1, iz + 1) - H(ix + 1, iz)) * fz;
        return H(ix, iz) + (H(ix, iz + 1) - H(ix, iz)) * fz + (H(ix + 1, iz + 1) - H(ix, iz + 1)) * fx;
    }
    // Corner heights 0, 2 along x and 4 along z at fx 0.25, fz 0.5 give 0 + 0.5 + 2 = 2.5. Past
    // the diagonal the plane is measured back from the far corner.
    if (fx + fz <= 1.f) return H(ix, iz) + (H(ix + 1, iz) - H(ix, iz)) * fx + (H(ix, iz + 1) - H(ix, iz)) * fz;
    return H(ix + 1, iz + 1) + (H(ix, iz + 1) - H(ix + 1, iz + 1)) * (1.f - fx) +
           (H(ix + 1, iz) - H(ix + 1, iz + 1)) * (1.f - fz);
}

float HeightfieldCollider::SampleHeight(const glm::vec3& worldPoint) const {
    glm::vec3 o = transform().position();
    return o.y + LocalHeight(worldPoint.x - o.x, worldPoint.z - o.z);
}

glm::vec3 HeightfieldCollider::SampleNormal(const glm::vec3& p) const {
    // Heights are compared across a span of 2e: a 45-degree rise along x with e 0.25 gives hx 0.5
    // and the vector (-0.5, 0.5, 0) before normalizing.
    float e = 0.25f * std::min(cell_.x, cell_.y);
    float hx = SampleHeight(p + glm::vec3(e, 0, 0)) - SampleHeight(p - glm::vec3(e, 0, 0));
    float hz = SampleHeight(p + glm::vec3(0, 0, e)) - SampleHeight(p - glm::vec3(0, 0, e));
    return glm::normalize(glm::vec3(-hx, 2.f * e, -hz));
}

void HeightfieldCollider::WorldTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const {
    if (countX_ < 2) return;
    glm::vec3 o = transform().position();
    int base = static_cast<int>(vertices.size());
    for (int z = 0; z < countZ_; ++z) {
        for (int x = 0; x < countX_; ++x) {
            vertices.push_back(o + glm::vec3(static_cast<float>(x) * cell_.x,
                                             heights_[static_cast<std::size_t>(z * countX_ + x)],
                                             static_cast<float>(z) * cell_.y));
        }
    }
    for (int z = 0; z + 1 < countZ_; ++z) {
        for (int x = 0; x + 1 < countX_; ++x) {
            // Both splits wind their triangles to face +y; reordering the indices would turn the
            // ground over. With base 0 and countX_ 3, cell (1, 0) gets a 1, b 4, c 2, d 5.
            int a = base + z * countX_ + x, b = a + countX_, c = a + 1, d = b + 1;
            if (mainDiagonal_)
                indices.insert(indices.end(), {a, b, d, a, d, c});
            else
                indices.insert(indices.end(), {a, b, c, c, b, d});
        }
    }
}

glm::vec3 HeightfieldCollider::ClosestPoint(const glm::vec3& point) const {
    glm::vec3 o = transform().position();
    glm::vec2 s = size();
    glm::vec3 p(std::clamp(point.x, o.x, o.x + s.x), 0.f, std::clamp(point.z, o.z, o.z + s.y));
    p.y = SampleHeight(p);
    return p;
}

void HeightfieldCollider::GetBounds(glm::vec3& mn, glm::vec3& mx) const {
    glm::vec3 o = transform().position();
    glm::vec2 s = size();
    mn = o + glm::vec3(0.f, minH_, 0.f);
    mx = o + glm::vec3(s.x, maxH_, s.y);
}

} // namespace qm
