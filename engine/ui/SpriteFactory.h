#pragma once
// Sprites drawn from code, so screens look finished without image files. All are white
// (tinted by the image colour) unless they take colours; each is made once and shared.

#include <memory>

#include <engine/render/Color.h>

#include "Sprite.h"

namespace qm {

enum class IconShape { Check, Cross, Plus, ArrowLeft, ArrowRight, Play, Pause, Star, Lock, Coin, Gear, Home };

class SpriteFactory {
public:
    /// A rounded rectangle for sliced panels and buttons; radius in pixels (2..128).
    static std::shared_ptr<Sprite> RoundedRect(int radius = 24);
    /// As RoundedRect with only an outline of the given thickness.
    static std::shared_ptr<Sprite> RoundedFrame(int radius = 24, int thickness = 4);
    /// A filled disc (anti-aliased), size pixels across.
    static std::shared_ptr<Sprite> Circle(int size = 128);
    /// A ring; thickness as a fraction of the radius (0..1).
    static std::shared_ptr<Sprite> Ring(int size = 128, float thickness = 0.18f);
    /// A vertical gradient, top colour to bottom colour (stretch it over any rect).
    static std::shared_ptr<Sprite> VerticalGradient(const Color& top, const Color& bottom);
    /// A rounded panel filled with a vertical gradient; sliced.
    static std::shared_ptr<Sprite> GradientPanel(const Color& top, const Color& bottom, int radius = 24);
    /// A simple white icon, size pixels across.
    static std::shared_ptr<Sprite> Icon(IconShape shape, int size = 96);
    /// A plain white square (solid fills).
    static std::shared_ptr<Sprite> White();
};

} // namespace qm
