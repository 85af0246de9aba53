/*
 * Pairs a shared texture with a pixel rectangle and a border, and turns that rectangle into
 * texture coordinates on request.
 */
#include "Sprite.h"

#include <algorithm>

namespace qm {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 border) {
    // The size is read before texture is moved into the other overload, since the pointer is empty
    // afterwards.
    const Rect r = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect(0, 0, 1, 1);
    return Create(std::move(texture), r, border);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& pixels, glm::vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = texture ? std::move(texture) : Texture::White();
    s->rect_ = pixels;
    s->border_ = glm::max(border, glm::vec4(0.f));
    s->name = s->texture_->name();
    return s;
}

Rect Sprite::uvRect() const {
    const float w = float(texture_->width()), h = float(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

} // namespace qm
