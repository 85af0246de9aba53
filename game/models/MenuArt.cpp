/*
 * Builds the menu's pictograms by evaluating small distance functions at the centre of every
 * pixel. Primitive shapes and the combinators that join, cut or clip them each return a closure
 * holding its inputs by value, so a finished shape depends on nothing outside itself. One table,
 * built on first use, pairs each short name with its shape, and both public methods read it. A
 * lookup strips the name's prefix, finds the shape, rasterises it once and keeps the texture for
 * later calls, under a mutex.
 */
#include "MenuArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <engine/render/Color.h>
#include <engine/render/Texture.h>

namespace qm {

namespace {

using glm::vec2;

// Shapes as signed distances in a square from -1 to 1 (y up): negative inside.
using Shape = std::function<float(vec2)>;

Shape Circle(vec2 c, float r) {
    return [=](vec2 p) { return glm::length(p - c) - r; };
}

// The band straddles r by half the thickness on each side: r 0.3 with thickness 0.12 covers radii
// 0.24 to 0.36.
Shape Ring(vec2 c, float r, float thickness) {
    return [=](vec2 p) { return std::abs(glm::length(p - c) - r) - thickness * 0.5f; };
}

Shape Capsule(vec2 a, vec2 b, float r) {
    return [=](vec2 p) {
        const vec2 pa = p - a, ba = b - a;
        // Position of the nearest point along the segment, clamped to its ends, which is what
        // rounds the caps. The ends a and b must differ, or this divides by zero.
        const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
        return glm::length(pa - ba * h) - r;
    };
}

Shape Box(vec2 lo, vec2 hi, float radius) {
    // The core box is shrunk by the radius here and grown back by it in the result, so lo and hi
    // stay the outer bounds. A half size of 0.95 by 0.55 with radius 0.12 gives a core of 0.83 by
    // 0.43. The radius must not exceed half the shorter side.
    const vec2 c = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - vec2(radius);
    return [=](vec2 p) {
        const vec2 q = glm::abs(p - c) - half;
        // The first term is the distance outside the core and is zero within it; the second is the
        // negative depth inside and is zero outside.
        return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
    };
}

// Any simple polygon, its corners in order.
Shape Polygon(std::vector<vec2> v) {
    return [v = std::move(v)](vec2 p) {
        // Distances stay squared until the end, so a single square root serves all edges. The list
        // needs at least one corner, and neighbouring corners must differ because each edge is
        // divided by its squared length.
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.f;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const vec2 e = v[j] - v[i], w = p - v[i];
            const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
            d = std::min(d, glm::dot(b, b));
            // Even-odd test: the sign flips for each edge that a horizontal ray from p crosses, so
            // the corners may run in either direction. One end is compared with >= and the other
            // with <, so a corner level with p is not counted twice.
            const bool c0 = p.y >= v[i].y, c1 = p.y < v[j].y, c2 = e.x * w.y > e.y * w.x;
            if ((c0 && c1 && c2) || (!c0 && !c1 && !c2)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

Shape Union(std::vector<Shape> parts) {
    return [parts = std::move(parts)](vec2 p) {
        // Starts far outside, so an empty list draws nothing.
        float d = 1e9f;
        for (const Shape& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Shape Minus(Shape a, Shape b) {
    // Negating b swaps its inside and outside, so a point survives only where it is in a and not
    // in b.
    return [=](vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Both(Shape a, Shape b) { // where a and b overlap
    return [=](vec2 p) { return std::max(a(p), b(p)); };
}

Shape Above(Shape a, float y) { // the part of a above a line
    // The second term is negative above the line. A ring cut at its own centre height leaves the
    // arch used as the bag's handle.
    return [=](vec2 p) { return std::max(a(p), y - p.y); };
}

Shape RightOf(Shape a, float x) {
    return [=](vec2 p) { return std::max(a(p), x - p.x); };
}

// Built once and never changed afterwards, so it can be read without a lock and iterators into it
// stay valid.
const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = [] {
        std::map<std::string, Shape> m;
        m["Bolt"] = Polygon({{-0.05f, 0.95f}, {0.45f, 0.95f}, {0.12f, 0.2f}, {0.52f, 0.2f}, {-0.22f, -0.95f}, {-0.02f, -0.1f}, {-0.45f, -0.1f}});
        m["Cash"] = Minus(Box({-0.95f, -0.55f}, {0.95f, 0.55f}, 0.12f), Ring({0.f, 0.f}, 0.3f, 0.12f));
        m["Bag"] = Union({Box({-0.75f, -0.9f}, {0.75f, 0.35f}, 0.16f), Above(Ring({0.f, 0.35f}, 0.38f, 0.13f), 0.35f)});
        m["Film"] = Minus(Box({-0.92f, -0.62f}, {0.92f, 0.62f}, 0.2f), Polygon({{-0.24f, -0.36f}, {0.42f, 0.f}, {-0.24f, 0.36f}}));
        m["Crosshair"] = Union({Ring({0.f, 0.f}, 0.62f, 0.13f), Capsule({0.f, 0.95f}, {0.f, 0.35f}, 0.07f),
                                Capsule({0.f, -0.95f}, {0.f, -0.35f}, 0.07f), Capsule({0.95f, 0.f}, {0.35f, 0.f}, 0.07f),
                                Capsule({-0.95f, 0.f}, {-0.35f, 0.f}, 0.07f), Circle({0.f, 0.f}, 0.11f)});
        // The handle starts about 0.57 from the ring's centre, within the band of 0.425 to 0.575,
        // so its rounded end joins the ring without showing in the opening.
        m["Scope"] = Union({Ring({-0.18f, 0.18f}, 0.5f, 0.15f), Capsule({0.22f, -0.22f}, {0.72f, -0.72f}, 0.13f)});
        m["Speaker"] = Union({Polygon({{-0.85f, -0.3f}, {-0.42f, -0.3f}, {0.08f, -0.75f}, {0.08f, 0.75f}, {-0.42f, 0.3f}, {-0.85f, 0.3f}}),
                              RightOf(Ring({0.05f, 0.f}, 0.42f, 0.11f), 0.3f), RightOf(Ring({0.05f, 0.f}, 0.75f, 0.11f), 0.42f)});
        m["Note"] = Union({Circle({-0.28f, -0.55f}, 0.3f), Capsule({0.f, -0.55f}, {0.f, 0.85f}, 0.08f),
                           Polygon({{0.f, 0.92f}, {0.62f, 0.6f}, {0.62f, 0.28f}, {0.f, 0.6f}})});
        m["Gem"] = Polygon({{0.f, -0.9f}, {0.9f, 0.2f}, {0.55f, 0.7f}, {-0.55f, 0.7f}, {-0.9f, 0.2f}});
        m["Paw"] = Union({Circle({0.f, -0.38f}, 0.4f), Circle({-0.62f, 0.16f}, 0.2f), Circle({-0.24f, 0.58f}, 0.22f),
                          Circle({0.24f, 0.58f}, 0.22f), Circle({0.62f, 0.16f}, 0.2f)});
        m["Grid"] = Union({Box({-0.9f, 0.1f}, {-0.1f, 0.9f}, 0.14f), Box({0.1f, 0.1f}, {0.9f, 0.9f}, 0.14f),
                           Box({-0.9f, -0.9f}, {-0.1f, -0.1f}, 0.14f), Box({0.1f, -0.9f}, {0.9f, -0.1f}, 0.14f)});
        m["Shield"] = Polygon({{0.f, 0.95f}, {0.8f, 0.65f}, {0.72f, -0.05f}, {0.f, -0.95f}, {-0.72f, -0.05f}, {-0.8f, 0.65f}});
        m["UpDown"] = Union({Polygon({{0.f, 0.95f}, {0.6f, 0.35f}, {-0.6f, 0.35f}}), Polygon({{0.f, -0.95f}, {-0.6f, -0.35f}, {0.6f, -0.35f}}),
                             Capsule({0.f, -0.5f}, {0.f, 0.5f}, 0.13f)});
        // The leaf ends at x 0.2 while the frame's opening runs to 0.3, leaving a clear strip that
        // makes the door look ajar.
        m["Door"] = Union({Minus(Box({-0.6f, -0.95f}, {0.45f, 0.95f}, 0.06f), Box({-0.45f, -0.8f}, {0.3f, 0.8f}, 0.02f)),
                           Polygon({{-0.45f, -0.8f}, {0.2f, -0.6f}, {0.2f, 0.92f}, {-0.45f, 0.8f}})});
        // The settings' view colours and the HUD's hand.
        m["Eye"] = Union({Minus(Both(Circle({0.f, -0.55f}, 1.f), Circle({0.f, 0.55f}, 1.f)), Circle({0.f, 0.f}, 0.36f)),
                          Circle({0.f, 0.f}, 0.2f)});
        m["Hand"] = Union({Box({-0.52f, -0.9f}, {0.42f, 0.15f}, 0.22f), Capsule({-0.4f, 0.1f}, {-0.44f, 0.72f}, 0.11f),
                           Capsule({-0.13f, 0.1f}, {-0.13f, 0.9f}, 0.11f), Capsule({0.14f, 0.1f}, {0.16f, 0.86f}, 0.11f),
                           Capsule({0.36f, 0.05f}, {0.4f, 0.6f}, 0.1f), Capsule({0.36f, -0.5f}, {0.84f, -0.1f}, 0.12f)});
        return m;
    }();
    return shapes;
}

std::shared_ptr<Texture> Draw(const Shape& shape, int size) {
    auto t = Texture::Create(size, size);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // Width of one pixel in shape units, the square being 2 wide: 2 / 128 = 0.015625.
    const float pixel = 2.f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // One pixel of margin, so the edge's soft ramp is never cut.
            const vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.f, 1.f - (static_cast<float>(y) + 0.5f) * pixel};
            // Sampling slightly further out shrinks the picture: a point at 1.0 in the shape lands
            // at about 0.97 in the square.
            const float d = shape(p * 1.03f);
            // Turns distance into coverage over one pixel: 0.5 on the edge, 1 from half a pixel
            // inside, 0 from half a pixel outside.
            const float a = std::clamp(0.5f - d / pixel, 0.f, 1.f);
            // The colour stays white even where alpha is 0, so only the alpha carries the shape
            // and a tint does not pick up a dark fringe.
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                Color(1.f, 1.f, 1.f, a).ToRGBA8();
        }
    }
    t->SetPixels32(px);
    return t;
}

} // namespace

const std::vector<std::string>& MenuArt::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Taken from the same table that Get searches, so every listed name can be drawn. The
        // order is the map's alphabetical one.
        for (const auto& [name, shape] : Shapes()) n.push_back("MenuArt/" + name);
        return n;
    }();
    return names;
}

std::shared_ptr<Texture> MenuArt::Get(const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<Texture>> drawn;
    const std::string prefix = "MenuArt/";
    // Searching backwards from position 0 can only match at the start, so this is a plain prefix
    // test.
    if (name.rfind(prefix, 0) != 0) return nullptr;
    const auto it = Shapes().find(name.substr(prefix.size()));
    if (it == Shapes().end()) return nullptr;
    // Held through the drawing as well, so two threads asking for the same new name share one
    // texture. Unknown names have already returned and leave no entry in the cache.
    std::lock_guard<std::mutex> hold(lock);
    auto& t = drawn[name];
    // The entry is empty on first use. The map keeps its own reference, so a texture outlives the
    // callers that asked for it.
    if (!t) {
        t = Draw(it->second, kSize);
        t->SetName(name);
    }
    return t;
}

} // namespace qm
