/*
 * Gathers 2D geometry into one vertex list and one index list, cut into commands that each cover
 * an unbroken run of indices. The draw methods get a run from CommandFor, append vertices and
 * rebased indices, then raise that run's count. Clearing also drops the clip, so a new frame
 * starts unclipped.
 */
#include "SpriteBatch.h"

namespace qm {

void SpriteBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clip_.reset();
}

SpriteBatch::Command& SpriteBatch::CommandFor(const std::shared_ptr<Texture>& texture) {
    const auto& tex = texture ? texture : Texture::White();
    // Only the last command is compared, which preserves draw order: textures A, A, B, A give
    // three commands, not two.
    if (commands_.empty() || commands_.back().texture != tex || commands_.back().clip != clip_) {
        Command c;
        c.texture = tex;
        c.clip = clip_;
        // Must be read before the caller appends its indices, or the run would start too late.
        c.firstIndex = static_cast<std::uint32_t>(indices_.size());
        commands_.push_back(std::move(c));
    }
    return commands_.back();
}

void SpriteBatch::DrawQuad(const Rect& r, const Rect& uv, const Color& color, const std::shared_ptr<Texture>& texture) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    // Screen y grows upward, texture v grows downward.
    const glm::vec2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    DrawQuad(corners, uvs, color, texture);
}

void SpriteBatch::DrawQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color,
                           const std::shared_ptr<Texture>& texture) {
    if (color.a <= 0.f) return;
    Command& cmd = CommandFor(texture);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    const std::uint32_t c = color.ToRGBA8();
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], c});
    // Two triangles share the diagonal from corner 0 to corner 2: with base 8 the indices are 8,
    // 9, 10 and 8, 10, 11.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    cmd.indexCount += 6;
}

void SpriteBatch::DrawTriangles(const std::vector<SpriteVertex>& vertices, const std::vector<std::uint32_t>& indices,
                                const std::shared_ptr<Texture>& texture) {
    if (indices.empty()) return;
    Command& cmd = CommandFor(texture);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (auto i : indices) indices_.push_back(base + i);
    cmd.indexCount += static_cast<std::uint32_t>(indices.size());
}

} // namespace qm
