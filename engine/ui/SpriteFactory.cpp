/*
 * Builds interface sprites from code: a signed distance function describes a shape, Paint turns
 * distance into coverage in the alpha channel, and the sprite atlas takes the painted texture with
 * its border and returns the sprite. Cached wraps these steps so that a given set of parameters is
 * painted once and then shared. Sizes are clamped before they become part of a key, so an
 * out-of-range request shares the entry of the nearest limit.
 */
#include "SpriteFactory.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>

#include "detail/SpriteAtlas.h"

namespace qm {
namespace {

using Shape = std::function<float(glm::vec2)>; // signed distance, pixels (negative inside)

// Coverage from a signed distance: one pixel of anti-aliasing.
float Cover(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

// The box is shrunk by r and the distance then reduced by r, so half already includes the
// rounding. With half 10 and r 4, the point (10, 0) gives q (4, -6) and distance 0, and the centre
// gives -6 - 4 = -10.
float RoundBox(glm::vec2 p, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p) - half + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

// Clamping h to the ends of the segment gives round caps. The points a and b must differ, because
// their squared distance is the divisor.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float width) {
    const glm::vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
    return glm::length(pa - ba * h) - width * 0.5f;
}

// Signed distance to a convex or concave polygon (even-odd inside test).
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    // d stays a squared distance until the return, so one square root serves the whole polygon.
    // The list must hold at least one point.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
        d = std::min(d, glm::dot(b, b));
        // An edge that crosses the point's height on one side of it flips the sign. Using >= at
        // one end and < at the other counts a vertex shared by two edges once.
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Rasterises a shape into a white texture; p is in pixels from the centre, y up. Written
// straight into packed pixels: the scope's large rings are millions of pixels at load.
template <typename S>
std::shared_ptr<Texture> Paint(int w, int h, const S& shape, const std::string& name,
                               const std::function<Color(float)>& fill = nullptr) {
    auto t = Texture::Create(w, h);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        // The fill position runs from 0 at the top row to 1 at the bottom; max keeps a texture one
        // row high from dividing by zero.
        const Color c = fill ? fill(float(y) / float(std::max(1, h - 1))) : Color::white();
        // Alpha is cleared here so each pixel can OR in its own. Transparent pixels keep the row's
        // colour, which keeps black out of filtered edges.
        const std::uint32_t rgb = c.WithAlpha(0.f).ToRGBA8();
        // Samples lie at pixel centres and row 0 is the top: a height of 4 gives 1.5, 0.5, -0.5,
        // -1.5.
        const float py = h * 0.5f - (y + 0.5f);
        std::uint32_t* row = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            const float a = c.a * Cover(shape(glm::vec2(x + 0.5f - w * 0.5f, py)));
            // Adding 0.5 rounds to the nearest step: an opaque fill right on the edge has coverage
            // 0.5 and stores 128. The fill's alpha must stay within 0..1 to fit the top byte.
            row[x] = rgb | (static_cast<std::uint32_t>(a * 255.f + 0.5f) << 24);
        }
    }
    t->SetPixels32(px);
    t->SetName(name);
    return t;
}

// The map is static per instantiation, and each lambda has its own type, so every call site owns a
// separate cache. That is why RoundedRect and Circle can both use a plain int as key. The key must
// contain everything make captures, or different sprites would share an entry.
template <typename Key, typename Make> std::shared_ptr<Sprite> Cached(const Key& key, Make make) {
    static std::map<Key, std::shared_ptr<Sprite>> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto s = make();
    cache.emplace(key, s);
    return s;
}

// A tuple gives colours the ordering that std::map needs; components are compared exactly.
std::tuple<float, float, float, float> Key(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Ten points alternate between the two radii in steps of 36 degrees, starting with an outer one
// straight up at 90 degrees.
std::vector<glm::vec2> Star(float outer, float inner) {
    std::vector<glm::vec2> v;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * (0.5f + i * 0.2f);
        const float r = i % 2 ? inner : outer;
        v.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return v;
}

// The icon's distance functions combine parts with min and cut one part out of another with max
// and a negated distance. They capture u by value because they run after this function has
// returned. At size 48, u is 0.5 and a 14 unit stroke is 7 pixels wide.
Shape IconSdf(IconShape s, float n) {
    const float u = n / 96.f; // shapes are drawn on a 96 px grid
    switch (s) {
    case IconShape::Check:
        return [u](glm::vec2 p) { return std::min(Segment(p, glm::vec2(-30, 0) * u, glm::vec2(-8, -22) * u, 14 * u),
                                                  Segment(p, glm::vec2(-8, -22) * u, glm::vec2(32, 24) * u, 14 * u)); };
    case IconShape::Cross:
        return [u](glm::vec2 p) { return std::min(Segment(p, glm::vec2(-26, -26) * u, glm::vec2(26, 26) * u, 14 * u),
                                                  Segment(p, glm::vec2(-26, 26) * u, glm::vec2(26, -26) * u, 14 * u)); };
    case IconShape::Plus:
        return [u](glm::vec2 p) { return std::min(Segment(p, glm::vec2(-32, 0) * u, glm::vec2(32, 0) * u, 14 * u),
                                                  Segment(p, glm::vec2(0, -32) * u, glm::vec2(0, 32) * u, 14 * u)); };
    case IconShape::ArrowLeft:
    case IconShape::ArrowRight: {
        // k mirrors the arrow: its tip is at x = -16 for left and +16 for right.
        const float k = s == IconShape::ArrowLeft ? 1.f : -1.f;
        return [u, k](glm::vec2 p) { return std::min(Segment(p, glm::vec2(12 * k, 30) * u, glm::vec2(-16 * k, 0) * u, 14 * u),
                                                      Segment(p, glm::vec2(-16 * k, 0) * u, glm::vec2(12 * k, -30) * u, 14 * u)); };
    }
    case IconShape::Play:
        // Subtracting 3 units grows the triangle outwards and rounds its corners.
        return [u](glm::vec2 p) { return Polygon(p, {glm::vec2(-22, -32) * u, glm::vec2(-22, 32) * u, glm::vec2(32, 0) * u}) - 3 * u; };
    case IconShape::Pause:
        return [u](glm::vec2 p) { return std::min(RoundBox(p - glm::vec2(-14, 0) * u, glm::vec2(8, 30) * u, 3 * u),
                                                  RoundBox(p - glm::vec2(14, 0) * u, glm::vec2(8, 30) * u, 3 * u)); };
    case IconShape::Star:
        return [u](glm::vec2 p) { return Polygon(p, Star(42 * u, 18 * u)); };
    case IconShape::Lock:
        return [u](glm::vec2 p) {
            const float body = RoundBox(p - glm::vec2(0, -12) * u, glm::vec2(28, 22) * u, 5 * u);
            const float shackle = std::abs(glm::length(p - glm::vec2(0, 12) * u) - 18 * u) - 6 * u;
            // Only the part of the ring above y = 10 is kept, which is where the body ends (-12 +
            // 22). The huge distance elsewhere lets the body win the min.
            const float top = p.y > 10 * u ? shackle : 1e9f;
            const float hole = -(glm::length(p - glm::vec2(0, -12) * u) - 6 * u);
            return std::min(std::max(body, hole), top);
        };
    case IconShape::Coin:
        return [u](glm::vec2 p) {
            const float disc = glm::length(p) - 42 * u;
            const float groove = std::abs(glm::length(p) - 30 * u) - 3 * u;
            return std::max(disc, -groove);
        };
    case IconShape::Gear:
        return [u](glm::vec2 p) {
            const float a = std::atan2(p.y, p.x);
            // The cosine passes through eight periods per turn, giving eight teeth of radius 42
            // with gaps of radius 34.
            const float teeth = 34 * u + 8 * u * (std::cos(a * 8) > 0.2f ? 1.f : 0.f);
            return std::max(glm::length(p) - teeth, -(glm::length(p) - 13 * u));
        };
    case IconShape::Home:
        return [u](glm::vec2 p) {
            const float roof = Polygon(p, {glm::vec2(-40, 2) * u, glm::vec2(0, 38) * u, glm::vec2(40, 2) * u});
            const float walls = RoundBox(p - glm::vec2(0, -16) * u, glm::vec2(26, 22) * u, 2 * u);
            const float door = RoundBox(p - glm::vec2(0, -26) * u, glm::vec2(8, 13) * u, 1 * u);
            return std::max(std::min(roof, walls), -door);
        };
    }
    // A value outside the enum is far outside everywhere, so its icon is fully transparent.
    return [](glm::vec2) { return 1e9f; };
}

} // namespace

// Radius 24 gives a 52 pixel texture with half 25, leaving one clear pixel around the shape for
// its soft edge. Borders of 26 meet in the middle, so slicing stretches no corner curve.
std::shared_ptr<Sprite> SpriteFactory::RoundedRect(int radius) {
    radius = std::clamp(radius, 2, 128);
    return Cached(radius, [radius] {
        const int n = radius * 2 + 4;
        const float half = n * 0.5f - 1.f;
        auto tex = Paint(n, n, [=](glm::vec2 p) { return RoundBox(p, glm::vec2(half), float(radius)); }, "RoundedRect");
        const float b = float(radius + 2);
        return detail::SpriteAtlas::Get().Add(*tex, glm::vec4(b));
    });
}

std::shared_ptr<Sprite> SpriteFactory::RoundedFrame(int radius, int thickness) {
    radius = std::clamp(radius, 2, 128);
    // The radius must be clamped first, as it is the upper limit here.
    thickness = std::clamp(thickness, 1, radius);
    return Cached(std::make_pair(radius, thickness), [=] {
        const int n = radius * 2 + 4;
        const float half = n * 0.5f - 1.f;
        // The stroke is centred on a box pulled in by half the thickness, so its outer edge
        // matches RoundedRect. Radius 24 and thickness 4 give a centre line at 23, stroked from 21
        // to 25.
        auto tex = Paint(n, n, [=](glm::vec2 p) { return std::abs(RoundBox(p, glm::vec2(half - thickness * 0.5f), float(radius) - thickness * 0.5f)) - thickness * 0.5f; }, "RoundedFrame");
        return detail::SpriteAtlas::Get().Add(*tex, glm::vec4(float(radius + 2)));
    });
}

std::shared_ptr<Sprite> SpriteFactory::Circle(int size) {
    size = std::clamp(size, 4, 1024);
    return Cached(size, [size] {
        const float r = size * 0.5f - 1.f;
        return detail::SpriteAtlas::Get().Add(*Paint(size, size, [r](glm::vec2 p) { return glm::length(p) - r; }, "Circle"), glm::vec4(0.f));
    });
}

std::shared_ptr<Sprite> SpriteFactory::Ring(int size, float thickness) {
    size = std::clamp(size, 4, 1024);
    thickness = std::clamp(thickness, 0.01f, 1.f);
    return Cached(std::make_pair(size, thickness), [=] {
        // Size 128 with thickness 0.18 gives r 63 and t 11.34, a band from 51.66 to 63. Thickness
        // 1 fills the whole disc.
        const float r = size * 0.5f - 1.f, t = r * thickness;
        return detail::SpriteAtlas::Get().Add(*Paint(size, size, [=](glm::vec2 p) { return std::abs(glm::length(p) - (r - t * 0.5f)) - t * 0.5f; }, "Ring"), glm::vec4(0.f));
    });
}

std::shared_ptr<Sprite> SpriteFactory::VerticalGradient(const Color& top, const Color& bottom) {
    return Cached(std::make_pair(Key(top), Key(bottom)), [=] {
        // The constant distance of -10 means full coverage, so only the fill shows; columns are
        // identical, so four are enough.
        auto tex = Paint(4, 64, [](glm::vec2) { return -10.f; }, "Gradient", [=](float t) { return Color::Lerp(top, bottom, t); });
        return detail::SpriteAtlas::Get().Add(*tex, glm::vec4(0.f));
    });
}

std::shared_ptr<Sprite> SpriteFactory::GradientPanel(const Color& top, const Color& bottom, int radius) {
    radius = std::clamp(radius, 2, 128);
    return Cached(std::make_tuple(Key(top), Key(bottom), radius), [=] {
        // Tall enough that the gradient reads well when sliced.
        const int w = radius * 2 + 4, h = radius * 2 + 68;
        // Radius 24 makes the texture 116 high; borders of 26 leave 64 rows to stretch, while the
        // gradient spans the corners too.
        const glm::vec2 half(w * 0.5f - 1.f, h * 0.5f - 1.f);
        auto tex = Paint(w, h, [=](glm::vec2 p) { return RoundBox(p, half, float(radius)); }, "GradientPanel",
                         [=](float t) { return Color::Lerp(top, bottom, t); });
        return detail::SpriteAtlas::Get().Add(*tex, glm::vec4(float(radius + 2)));
    });
}

std::shared_ptr<Sprite> SpriteFactory::Icon(IconShape shape, int size) {
    size = std::clamp(size, 8, 512);
    return Cached(std::make_pair(int(shape), size), [=] {
        return detail::SpriteAtlas::Get().Add(*Paint(size, size, IconSdf(shape, float(size)), "Icon"), glm::vec4(0.f));
    });
}

std::shared_ptr<Sprite> SpriteFactory::White() {
    return Cached(0, [] { return detail::SpriteAtlas::Get().Add(*Texture::Solid(4, 4, Color::white()), glm::vec4(0.f)); });
}

} // namespace qm
