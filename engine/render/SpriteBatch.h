#pragma once
// Textured, coloured 2D triangles in screen pixels (origin bottom left), drawn in the order
// they were added over everything 3D, alpha blended. Consecutive draws with the same texture
// and clip rectangle share one draw call.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "Color.h"
#include "Rect.h"
#include "Texture.h"

namespace qm {

struct SpriteVertex {
    glm::vec2 position; ///< screen pixels
    glm::vec2 uv;       ///< 0..1, v = 0 at the top of the texture
    std::uint32_t color; ///< Color::ToRGBA8
};

class SpriteBatch {
public:
    /// One run of triangles sharing a texture and a clip rectangle.
    struct Command {
        std::shared_ptr<Texture> texture;
        std::optional<Rect> clip; ///< screen pixels; nothing outside it is drawn
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    /// Forgets everything added.
    void Clear();
    /// An axis-aligned quad: rect in pixels, uv rectangle in the texture (v down), colour.
    void DrawQuad(const Rect& rect, const Rect& uv, const Color& color, const std::shared_ptr<Texture>& texture);
    /// Any four corners (in order around the quad) with their UVs; for rotated or sliced pieces.
    void DrawQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color,
                  const std::shared_ptr<Texture>& texture);
    /// Triangles from vertices and indices (relative to the given vertices).
    void DrawTriangles(const std::vector<SpriteVertex>& vertices, const std::vector<std::uint32_t>& indices,
                       const std::shared_ptr<Texture>& texture);
    /// Clip later draws to a rectangle (nullopt: no clip).
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    const std::vector<SpriteVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<Command>& commands() const { return commands_; }
    /// True when nothing was added.
    bool empty() const { return indices_.empty(); }

private:
    Command& CommandFor(const std::shared_ptr<Texture>& texture);

    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Command> commands_;
    std::optional<Rect> clip_;
};

} // namespace qm
