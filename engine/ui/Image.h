#pragma once
// Draws a sprite (or a plain colour) in its rect: stretched, sliced (borders kept) or filled
// part way (a bar, a gauge, a radial timer). The fill never draws outside the image's rect.

#include <memory>

#include "Graphic.h"
#include "Sprite.h"

namespace qm {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    /// Horizontal fill origins.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    /// Vertical fill origins.
    static constexpr int kOriginBottom = 0, kOriginTop = 1;
    /// Radial fill origins (where the sweep starts).
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

    /// The sprite drawn (nullptr: a solid rect of the colour).
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    /// Shows a whole texture (wraps it in a sprite; nullptr clears the sprite).
    void SetTexture(std::shared_ptr<Texture> t) { sprite_ = t ? Sprite::Create(std::move(t)) : nullptr; }
    /// How the sprite fills the rect.
    ImageType type = ImageType::Simple;
    /// Direction of a Filled image.
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where the fill starts (see the constants above).
    int fillOrigin = 0;
    /// Radial sweep direction.
    bool fillClockwise = true;
    /// Share shown for Filled images, 0..1; values outside are clamped (NaN reads 0).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    /// Keeps the sprite's aspect ratio inside the rect (Simple and Filled).
    bool preserveAspect = false;
    /// Scale of the sliced borders (1: sprite pixels are canvas units).
    float pixelsPerUnitMultiplier = 1.f;

    /// Sizes the rect to the sprite's pixel size.
    void SetNativeSize();

    void Draw(const GraphicDrawContext& ctx) override;

private:
    void DrawSimple(const GraphicDrawContext& ctx, const Rect& r, const Color& c);
    void DrawSliced(const GraphicDrawContext& ctx, const Color& c);
    void DrawFilled(const GraphicDrawContext& ctx, const Rect& r, const Color& c);
    Rect AspectRect(const Rect& r) const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1.f;
};

} // namespace qm
