#pragma once
// A piece of a texture to draw in the interface: a pixel rectangle of the texture, and the
// border (left, bottom, right, top, pixels) that stays unstretched when drawn sliced.

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include <engine/render/Rect.h>
#include <engine/render/Texture.h>

namespace qm {

class Sprite {
public:
    /// The whole texture, no border.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 border = glm::vec4(0.f));
    /// A rectangle of the texture (pixels, y down from the top row).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& pixels, glm::vec4 border);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    /// The rectangle in texture pixels (y down).
    const Rect& rect() const { return rect_; }
    /// Border in pixels: x left, y bottom, z right, w top.
    const glm::vec4& border() const { return border_; }
    /// The rectangle in texture coordinates (0..1, v down).
    Rect uvRect() const;
    /// Name for logs.
    std::string name;

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    glm::vec4 border_{0.f};
};

} // namespace qm
