/*
 * Turns an image into textured geometry for the sprite batch. Draw picks a path by type; each path
 * lays out its shape in the rect's local space, works out matching texture coordinates there, and
 * applies ctx.toScreen only as points are handed over. Simple, sliced and straight fills all end
 * in Quad, while a radial fill builds its own triangle fan. Aspect fitting happens in Draw before
 * the simple and filled paths, and sliced images skip it.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <engine/render/SpriteBatch.h>

#include "RectTransform.h"
#include "SpriteFactory.h"
#include "detail/Affine2D.h"

namespace qm {
namespace {

// A local point of rect r to the matching texture coordinate of uv (v down, local y up).
glm::vec2 UvAt(const Rect& r, const Rect& uv, glm::vec2 p) {
    // A flat rect gives 0 here instead of dividing by zero.
    const float s = r.width > 0 ? (p.x - r.x) / r.width : 0.f;
    const float t = r.height > 0 ? (p.y - r.y) / r.height : 0.f;
    // The bottom of the rect pairs with the largest v: with uv.y 0.25 and uv.height 0.5, t = 0
    // gives 0.75 and t = 1 gives 0.25.
    return {uv.x + s * uv.width, uv.yMax() - t * uv.height};
}

void Quad(const GraphicDrawContext& ctx, const Rect& local, const Rect& uv, const Color& c,
          const std::shared_ptr<Texture>& tex) {
    // Callers rely on this to drop empty pieces, such as the side columns of a sliced sprite whose
    // left or right border is 0.
    if (local.width <= 0 || local.height <= 0) return;
    // Corners run from the lower left through the lower right to the upper left, and uvs must keep
    // the same order.
    const glm::vec2 corners[4] = {
        detail::Apply(ctx.toScreen, {local.x, local.y}), detail::Apply(ctx.toScreen, {local.xMax(), local.y}),
        detail::Apply(ctx.toScreen, {local.xMax(), local.yMax()}), detail::Apply(ctx.toScreen, {local.x, local.yMax()})};
    const glm::vec2 uvs[4] = {{uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}, {uv.x, uv.y}};
    ctx.batch.DrawQuad(corners, uvs, c, tex);
}

} // namespace

// NaN is tested first because std::clamp compares with < and would hand NaN straight back.
void Image::SetFillAmount(float v) { fillAmount_ = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

void Image::SetNativeSize() {
    if (!sprite_) return;
    // This sets sizeDelta, so the rect gets exactly the sprite's size only where the anchors meet;
    // spread anchors add their share of the parent.
    rectTransform().SetSizeDelta(sprite_->rect().size());
}

// Returns the largest centred rect with the sprite's ratio, or r itself when there is nothing to
// fit.
Rect Image::AspectRect(const Rect& r) const {
    if (!preserveAspect || !sprite_ || r.width <= 0 || r.height <= 0) return r;
    const float sa = sprite_->rect().width / std::max(1e-6f, sprite_->rect().height), ra = r.width / r.height;
    if (sa > ra) {
        // A sprite of 200 x 100 (sa 2) in a rect of 100 x 100 (ra 1) gets h = 50 and moves up by
        // 25, leaving equal gaps above and below.
        const float h = r.width / sa;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    const float w = r.height * sa;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

void Image::Draw(const GraphicDrawContext& ctx) {
    const Color c = color() * ctx.tint;
    if (c.a <= 0.f) return;
    switch (type) {
    case ImageType::Simple:
        DrawSimple(ctx, AspectRect(ctx.rect), c);
        break;
    case ImageType::Sliced:
        // Takes no fitted rect: preserveAspect has no effect here, even when DrawSliced falls back
        // to DrawSimple.
        DrawSliced(ctx, c);
        break;
    case ImageType::Filled:
        DrawFilled(ctx, AspectRect(ctx.rect), c);
        break;
    }
}

void Image::DrawSimple(const GraphicDrawContext& ctx, const Rect& r, const Color& c) {
    // Plain colour comes from the white patch of the sprite atlas, so it batches with sprites.
    const Sprite& s = sprite_ ? *sprite_ : *SpriteFactory::White();
    Quad(ctx, r, s.uvRect(), c, s.texture());
}

void Image::DrawSliced(const GraphicDrawContext& ctx, const Color& c) {
    if (!sprite_ || sprite_->border() == glm::vec4(0.f)) {
        DrawSimple(ctx, ctx.rect, c);
        return;
    }
    const Rect r = ctx.rect;
    const Rect uv = sprite_->uvRect();
    const Rect px = sprite_->rect();
    const glm::vec4 b = sprite_->border(); // left, bottom, right, top (pixels)
    glm::vec4 lb = b * pixelsPerUnitMultiplier;
    // Borders wider than the rect shrink together so the corners meet.
    const float sx = lb.x + lb.z > r.width ? r.width / (lb.x + lb.z) : 1.f;
    const float sy = lb.y + lb.w > r.height ? r.height / (lb.y + lb.w) : 1.f;
    // Borders of 30 and 30 in a rect 40 wide give sx = 2/3, so both become 20 and the middle
    // column closes up.
    lb.x *= sx, lb.z *= sx, lb.y *= sy, lb.w *= sy;
    const float xs[4] = {r.x, r.x + lb.x, r.xMax() - lb.z, r.xMax()};
    const float ys[4] = {r.y, r.y + lb.y, r.yMax() - lb.w, r.yMax()};
    // Texture cuts use the unscaled pixel borders b, so shrinking lb squeezes the border art
    // instead of cropping it. A left border of 16 on a sprite 64 wide ends a quarter of the way
    // into uv.
    const float us[4] = {uv.x, uv.x + b.x / px.width * uv.width, uv.xMax() - b.z / px.width * uv.width, uv.xMax()};
    // v runs down the texture, y runs up the screen.
    const float vs[4] = {uv.yMax(), uv.yMax() - b.y / px.height * uv.height, uv.y + b.w / px.height * uv.height, uv.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect piece{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // vs falls as j grows, so vs[j + 1] is the piece's lower edge in v and the height
            // comes out positive.
            const Rect pieceUv{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            Quad(ctx, piece, pieceUv, c, sprite_->texture());
        }
    }
}

void Image::DrawFilled(const GraphicDrawContext& ctx, const Rect& r, const Color& c) {
    const float f = fillAmount_;
    if (f <= 0.f || r.width <= 0 || r.height <= 0) return;
    const Sprite& s = sprite_ ? *sprite_ : *SpriteFactory::White();
    const Rect uv = s.uvRect();
    const auto& tex = s.texture();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * f;
            // With f = 0.25 on a rect at x 0 and 200 wide, the part is 50 wide and starts at 150.
            if (fillOrigin == kOriginRight) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * f;
            if (fillOrigin == kOriginTop) part.y = r.yMax() - part.height;
        }
        // Measured against the whole rect r, not the part, so a growing fill uncovers the sprite
        // instead of stretching it.
        const glm::vec2 a = UvAt(r, uv, part.min()), b = UvAt(r, uv, part.max());
        Quad(ctx, part, Rect::MinMax(a, b), c, tex);
        return;
    }
    // Radial: a fan from the centre to points on the rect's edge, swept from the origin.
    const glm::vec2 centre = r.center();
    // Indexed by the radial origins: bottom, right, top, left, in degrees counterclockwise from
    // the right.
    const float startDeg[4] = {-90.f, 0.f, 90.f, 180.f};
    const float start = startDeg[std::clamp(fillOrigin, 0, 3)];
    // With y up, a negative sweep turns clockwise: from the bottom (-90) a quarter fill ends at
    // -180, the left side.
    const float sweep = 360.f * f * (fillClockwise ? -1.f : 1.f);
    // Follows a ray from the centre to whichever side it meets first. In a rect of 200 x 100 at 0
    // degrees, tx is 100 and ty is the 1e9 that means the ray never meets the top or bottom, so
    // the point lies 100 to the right.
    auto edgePoint = [&](float deg) {
        const float a = deg * 3.14159265358979f / 180.f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        const float tx = std::abs(d.x) > 1e-6f ? (r.width * 0.5f) / std::abs(d.x) : 1e9f;
        const float ty = std::abs(d.y) > 1e-6f ? (r.height * 0.5f) / std::abs(d.y) : 1e9f;
        return centre + d * std::min(tx, ty);
    };
    std::vector<float> angles{start};
    // Corner directions must be part of the fan, or the fill cuts across the corners.
    const float cornerDeg[4] = {
        std::atan2(r.height, r.width) * 57.2957795f, 180.f - std::atan2(r.height, r.width) * 57.2957795f,
        180.f + std::atan2(r.height, r.width) * 57.2957795f, 360.f - std::atan2(r.height, r.width) * 57.2957795f};
    std::vector<float> inner;
    for (int k = -2; k <= 2; ++k) {
        for (float cd : cornerDeg) {
            // Corner angles lie within 0..360 while a sweep can reach from -450 to 540, so whole
            // turns are added to find each corner wherever the sweep passes it.
            const float a = cd + 360.f * k;
            // Dividing by the signed sweep makes rel grow along the fill in both directions. For a
            // square, start -90 and sweep -180, the corner at 225 - 360 = -135 gives 0.25. The
            // sweep cannot be 0 because f is above 0.
            const float rel = (a - start) / sweep; // 0..1 along the sweep
            if (rel > 0.f && rel < 1.f) inner.push_back(rel);
        }
    }
    std::sort(inner.begin(), inner.end());
    for (float rel : inner) angles.push_back(start + rel * sweep);
    // The start and end are added outside the loop, which is why the test above is strict. At a
    // full fill both land on the same edge point and close the fan.
    angles.push_back(start + sweep);
    std::vector<SpriteVertex> verts;
    std::vector<std::uint32_t> idx;
    const std::uint32_t col = c.ToRGBA8();
    verts.push_back({detail::Apply(ctx.toScreen, centre), UvAt(r, uv, centre), col});
    for (float a : angles) {
        const glm::vec2 p = edgePoint(a);
        verts.push_back({detail::Apply(ctx.toScreen, p), UvAt(r, uv, p), col});
    }
    // Vertex 0 is the centre; each neighbouring pair of edge points makes one triangle with it.
    for (std::uint32_t i = 1; i + 1 < verts.size(); ++i) idx.insert(idx.end(), {0u, i, i + 1});
    ctx.batch.DrawTriangles(verts, idx, tex);
}

} // namespace qm
