#include "game/models/ModelDesc.h"

#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace qm {

int ModelDesc::FindPart(const std::string& partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

const AnimClip* ModelDesc::FindClip(const std::string& clipName) const {
    for (const AnimClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

std::pair<int, const Marker*> ModelDesc::FindMarker(const std::string& markerName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        for (const Marker& m : parts[i].markers)
            if (m.name == markerName) return {static_cast<int>(i), &m};
    return {-1, nullptr};
}

glm::mat4 ModelDesc::PartMatrix(int index) const {
    glm::mat4 m(1.0f);
    // Walk up to the root; parents come first, so the chain is finite.
    while (index >= 0 && index < static_cast<int>(parts.size())) {
        const ModelPart& p = parts[static_cast<size_t>(index)];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation) *
                          glm::scale(glm::mat4(1.0f), p.scale);
        m = local * m;
        if (p.parent >= index) break;
        index = p.parent;
    }
    return m;
}

glm::vec3 ModelDesc::MarkerPosition(const std::string& markerName) const {
    auto [part, marker] = FindMarker(markerName);
    if (!marker) return glm::vec3(0.0f);
    return glm::vec3(PartMatrix(part) * glm::vec4(marker->position, 1.0f));
}

void ModelDesc::Bounds(glm::vec3& lo, glm::vec3& hi) const {
    lo = glm::vec3(std::numeric_limits<float>::max());
    hi = -lo;
    for (size_t i = 0; i < parts.size(); ++i) {
        glm::mat4 m = PartMatrix(static_cast<int>(i));
        for (const MeshPiece& piece : parts[i].pieces)
            for (const glm::vec3& p : piece.positions) {
                glm::vec3 w(m * glm::vec4(p, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
    }
    if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
}

size_t ModelDesc::TriangleCount() const {
    size_t n = 0;
    for (const ModelPart& p : parts)
        for (const MeshPiece& piece : p.pieces) n += piece.TriangleCount();
    return n;
}

}  // namespace qm
