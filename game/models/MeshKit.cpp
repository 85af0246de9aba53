/*
 * Builds model pieces as plain triangle lists in which each triangle owns its three vertices, so
 * every face is flat shaded and positions, normals and colours stay in step. Round solids are
 * described as rings and go through one loft; boxes and wedges are made of quads, and both rely on
 * a point inside the solid to turn each face outward. Extruded outlines may be concave, so they
 * work out their facing from the outline's direction instead. Finished pieces can then be moved,
 * merged or repainted, with texture coordinates carried along only when they cover every vertex.
 */
#include "game/models/MeshKit.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/render/MeshBuilder.h>

namespace qm {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle whose normal faces away from `inside` (for convex shapes).
void AddOutward(MeshPiece& p, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& col, const glm::vec3& inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // The squared length of the cross product is compared, so triangles of less than about 5e-8 in
    // area are dropped. Callers count on this where corners coincide.
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (e.g. cone tips)
    // If the normal points back towards the inner point, swapping two corners reverses the
    // winding, and AddTriangle derives the normal from that.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) std::swap(b, c);
    MeshKit::AddTriangle(p, a, b, c, col);
}

// The corners must follow each other around the quad, in either direction. It is split along a-c
// and each half is turned outward by itself, so a half that has collapsed simply disappears.
void AddQuad(MeshPiece& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec4& col, const glm::vec3& inside) {
    AddOutward(p, a, b, c, col, inside);
    AddOutward(p, a, c, d, col, inside);
}

// Generic "loft" of rings along Y: ring i at height ys[i] with radii (rx[i], rz[i]).
MeshPiece Loft(const std::vector<float>& ys, const std::vector<glm::vec2>& radii, int segments, const glm::vec4& col) {
    MeshPiece p;
    segments = std::max(segments, 3);
    // A point on the axis halfway up serves as the inner point for all the side faces.
    glm::vec3 inside(0.0f, (ys.front() + ys.back()) * 0.5f, 0.0f);
    auto at = [&](size_t ring, int s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        // The second radius is the one along Z, although it is stored in y.
        return glm::vec3(std::cos(a) * radii[ring].x, ys[ring], std::sin(a) * radii[ring].y);
    };
    for (size_t r = 0; r + 1 < ys.size(); ++r)
        for (int s = 0; s < segments; ++s) {
            // When the upper ring is a single point, c and d coincide, so the second triangle is
            // dropped and one remains per segment.
            glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            AddOutward(p, a, b, c, col, inside);
            AddOutward(p, a, c, d, col, inside);
        }
    // Caps where a ring has area.
    for (size_t r : {size_t{0}, ys.size() - 1}) {
        // A ring of zero radius is already closed by the sides meeting there.
        if (radii[r].x <= 0.0f || radii[r].y <= 0.0f) continue;
        glm::vec3 centre(0.0f, ys[r], 0.0f);
        glm::vec3 in = inside;
        // With no height the inner point lies in the cap's own plane and cannot tell the two sides
        // apart. Moving it up for the first ring and down for the last makes the caps face down
        // and up.
        if (std::fabs(in.y - ys[r]) < 1e-6f) in.y += (r == 0 ? 1.0f : -1.0f);
        for (int s = 0; s < segments; ++s) AddOutward(p, centre, at(r, s), at(r, s + 1), col, in);
    }
    return p;
}

}  // namespace

glm::vec4 MeshKit::Rgb(int r, int g, int b) {
    return glm::vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}

// The winding a, b, c decides the normal by the right-hand rule. A triangle without area gets an
// upward normal, which avoids dividing by zero.
void MeshKit::AddTriangle(MeshPiece& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& col) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    for (const glm::vec3& v : {a, b, c}) {
        p.positions.push_back(v);
        p.normals.push_back(n);
        p.colors.push_back(col);
    }
}

MeshPiece MeshKit::Box(const glm::vec3& size, const glm::vec4& color) {
    MeshPiece p = TaperedBox({size.x, size.z}, {size.x, size.z}, size.y, color);
    // TaperedBox stands on y = 0, so moving it down by half its height centres the box on the
    // origin.
    return Transformed(std::move(p), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -size.y * 0.5f, 0.0f)));
}

// The second component of bottom and top is the depth along Z. A top of zero size gives a pyramid,
// since the collapsed triangles are dropped.
MeshPiece MeshKit::TaperedBox(const glm::vec2& bottom, const glm::vec2& top, float height, const glm::vec4& color) {
    MeshPiece p;
    glm::vec3 b[4], t[4];
    // These signs walk around the rectangle, so i and (i + 1) % 4 are neighbours and share a side
    // face.
    const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        b[i] = glm::vec3(sx[i] * bottom.x * 0.5f, 0.0f, sz[i] * bottom.y * 0.5f);
        t[i] = glm::vec3(sx[i] * top.x * 0.5f, height, sz[i] * top.y * 0.5f);
    }
    glm::vec3 inside(0.0f, height * 0.5f, 0.0f);
    AddQuad(p, b[0], b[1], b[2], b[3], color, inside);
    AddQuad(p, t[0], t[1], t[2], t[3], color, inside);
    for (int i = 0; i < 4; ++i) AddQuad(p, b[i], b[(i + 1) % 4], t[(i + 1) % 4], t[i], color, inside);
    return p;
}

MeshPiece MeshKit::Ellipsoid(const glm::vec3& radii, int segments, int rings, const glm::vec4& color) {
    // Two bands are the least that enclose a volume: heights -radii.y, 0 and radii.y, with the
    // full width at the middle ring.
    rings = std::max(rings, 2);
    std::vector<float> ys;
    std::vector<glm::vec2> rs;
    for (int i = 0; i <= rings; ++i) {
        float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);  // 0 bottom .. pi top
        // Equal steps of angle rather than of height put the rings closer together near the poles,
        // where the outline curves away fastest.
        ys.push_back(-std::cos(phi) * radii.y);
        float s = std::sin(phi);
        rs.push_back({s * radii.x, s * radii.z});
    }
    return Loft(ys, rs, segments, color);
}

// Stands on y = 0 instead of being centred. A zero radius at either end closes to a point with no
// cap.
MeshPiece MeshKit::Cylinder(float radiusBottom, float radiusTop, float height, int segments, const glm::vec4& color) {
    return Loft({0.0f, height}, {{radiusBottom, radiusBottom}, {radiusTop, radiusTop}}, segments, color);
}

MeshPiece MeshKit::Cone(float radius, float height, int segments, const glm::vec4& color) {
    return Cylinder(radius, 0.0f, height, segments, color);
}

MeshPiece MeshKit::Capsule(float radius, float height, int segments, const glm::vec4& color) {
    // The engine's capsule outline with three rows a cap, lofted from the bottom pole up.
    const std::vector<glm::vec3> rows = MeshBuilder::CapsuleProfile(radius, height, 6);
    std::vector<float> ys;
    std::vector<glm::vec2> rs;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // In a profile row x is used as the height and y as the radius, the same along X and Z.
        ys.push_back(it->x);
        rs.push_back(glm::vec2(it->y));
    }
    return Loft(ys, rs, segments, color);
}

MeshPiece MeshKit::Wedge(const glm::vec3& size, const glm::vec4& color) {
    MeshPiece p;
    glm::vec3 h = size * 0.5f;
    // The high edge e-f is at the back (-Z), and the slope falls from it to the bottom front edge.
    glm::vec3 a(-h.x, -h.y, -h.z), b(h.x, -h.y, -h.z), c(h.x, -h.y, h.z), d(-h.x, -h.y, h.z);
    glm::vec3 e(-h.x, h.y, -h.z), f(h.x, h.y, -h.z);
    // The centre of the bounding box lies exactly on the slope, so it could not tell that face's
    // two sides apart. This point is moved down and back into the solid.
    glm::vec3 inside(0.0f, -h.y * 0.4f, -h.z * 0.4f);
    AddQuad(p, a, b, c, d, color, inside);  // bottom
    AddQuad(p, a, b, f, e, color, inside);  // back
    AddQuad(p, e, f, c, d, color, inside);  // slope
    AddOutward(p, a, e, d, color, inside);
    AddOutward(p, b, f, c, color, inside);
    return p;
}

MeshPiece MeshKit::Extrude(const std::vector<glm::vec2>& outlineIn, float depth, const glm::vec4& color) {
    MeshPiece p;
    if (outlineIn.size() < 3) return p;
    std::vector<glm::vec2> poly = outlineIn;
    float area = 0.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 &u = poly[i], &v = poly[(i + 1) % poly.size()];
        // Shoelace sum, twice the signed area: a unit square listed counter-clockwise gives 2, and
        // the same square clockwise gives -2. The side normals and the ear test below both need
        // the counter-clockwise order.
        area += u.x * v.y - v.x * u.y;
    }
    if (area < 0.0f) std::reverse(poly.begin(), poly.end());  // counter-clockwise in XY
    const float zf = depth * 0.5f, zb = -depth * 0.5f;
    // Sides: for a counter-clockwise outline the outward side normal is (dy, -dx).
    for (size_t i = 0; i < poly.size(); ++i) {
        glm::vec2 u = poly[i], v = poly[(i + 1) % poly.size()];
        glm::vec3 a(u, zb), b(v, zb), c(v, zf), d(u, zf);
        // The wanted direction comes from the edge itself because a concave outline has no single
        // inner point that suits all its sides.
        glm::vec3 want(v.y - u.y, -(v.x - u.x), 0.0f);
        glm::vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, want) >= 0.0f) {
            AddTriangle(p, a, b, c, color);
            AddTriangle(p, a, c, d, color);
        } else {
            AddTriangle(p, a, c, b, color);
            AddTriangle(p, a, d, c, color);
        }
    }
    // Caps by ear clipping.
    std::vector<size_t> idx(poly.size());
    // Corners still to be cut, as indices into the outline, so removing one leaves the points in
    // place.
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Positive when b lies to the left of the line from o to a, zero when the three are in line.
    auto cross2 = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            // The neighbours wrap around, so the first and last remaining corners can be ears too.
            size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            glm::vec2 a = poly[ia], b = poly[ib], c = poly[ic];
            // Corners in line are passed over as well, since they would give a triangle without
            // area.
            if (cross2(a, b, c) <= 0.0f) continue;  // reflex
            bool empty = true;
            for (size_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                glm::vec2 q = poly[j];
                // A corner inside the candidate or on its border blocks it, because cutting there
                // could cover ground outside the outline.
                if (cross2(a, b, q) >= 0.0f && cross2(b, c, q) >= 0.0f && cross2(c, a, q) >= 0.0f) { empty = false; break; }
            }
            if (!empty) continue;
            // Front cap faces +Z, back cap -Z (a, b, c run counter-clockwise in XY).
            AddTriangle(p, glm::vec3(a, zf), glm::vec3(b, zf), glm::vec3(c, zf), color);
            AddTriangle(p, glm::vec3(a, zb), glm::vec3(c, zb), glm::vec3(b, zb), color);
            // Removing the tip shifts the later indices, so the scan stops and starts again on the
            // shorter list. Each pass removes one corner: a square takes one pass and leaves the
            // triangle handled after the loop.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon; leave the cap open rather than loop
    }
    if (idx.size() == 3) {
        glm::vec2 a = poly[idx[0]], b = poly[idx[1]], c = poly[idx[2]];
        AddTriangle(p, glm::vec3(a, zf), glm::vec3(b, zf), glm::vec3(c, zf), color);
        AddTriangle(p, glm::vec3(a, zb), glm::vec3(c, zb), glm::vec3(b, zb), color);
    }
    return p;
}

MeshPiece MeshKit::Transformed(MeshPiece piece, const glm::mat4& m) {
    // A negative determinant means the matrix mirrors, for example a scale of -1 on one axis,
    // which would turn every face inside out.
    bool mirror = glm::determinant(glm::mat3(m)) < 0.0f;
    MeshPiece out;
    out.name = piece.name;
    out.slot = piece.slot;
    bool uv = piece.uvs.size() == piece.positions.size() && !piece.uvs.empty();
    for (size_t i = 0; i + 2 < piece.positions.size(); i += 3) {
        glm::vec3 a(m * glm::vec4(piece.positions[i], 1.0f));
        glm::vec3 b(m * glm::vec4(piece.positions[i + 1], 1.0f));
        glm::vec3 c(m * glm::vec4(piece.positions[i + 2], 1.0f));
        size_t ib = i + 1, ic = i + 2;
        // The source indices are swapped with the points so that each colour and texture
        // coordinate stays with its own vertex.
        if (mirror) { std::swap(b, c); std::swap(ib, ic); }
        // Normals are worked out again from the moved corners, which stays correct under uneven
        // scaling. The incoming normals are not used, so the result is always flat shaded.
        glm::vec3 n = glm::cross(b - a, c - a);
        float len = glm::length(n);
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        out.positions.insert(out.positions.end(), {a, b, c});
        out.normals.insert(out.normals.end(), {n, n, n});
        // Colours are read without a check, so the piece must hold one for each position.
        out.colors.insert(out.colors.end(), {piece.colors[i], piece.colors[ib], piece.colors[ic]});
        if (uv) out.uvs.insert(out.uvs.end(), {piece.uvs[i], piece.uvs[ib], piece.uvs[ic]});
    }
    return out;
}

glm::quat MeshKit::Euler(const glm::vec3& e) {
    glm::quat yaw = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    glm::quat pitch = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    glm::quat roll = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    // Angles are in degrees. Roll about Z acts on a point first, then pitch about X, then yaw
    // about Y.
    return yaw * pitch * roll;
}

glm::mat4 MeshKit::TRS(const glm::vec3& t, const glm::vec3& eulerDeg, const glm::vec3& s) {
    // Read from the right: scale, then rotate, then move, so the offset t is neither scaled nor
    // turned.
    return glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(Euler(eulerDeg)) * glm::scale(glm::mat4(1.0f), s);
}

void MeshKit::Merge(MeshPiece& into, const MeshPiece& add) {
    // Texture coordinates survive only if both sides have one per vertex, or if the target is
    // still empty. Otherwise they are all cleared, because a partly filled list would no longer
    // line up with the positions. The target keeps its own name and slot.
    bool keepUv = (into.positions.empty() || into.uvs.size() == into.positions.size()) &&
                  add.uvs.size() == add.positions.size() && !add.uvs.empty();
    if (!keepUv) into.uvs.clear();
    into.positions.insert(into.positions.end(), add.positions.begin(), add.positions.end());
    into.normals.insert(into.normals.end(), add.normals.begin(), add.normals.end());
    into.colors.insert(into.colors.end(), add.colors.begin(), add.colors.end());
    if (keepUv) into.uvs.insert(into.uvs.end(), add.uvs.begin(), add.uvs.end());
}

void MeshKit::Paint(MeshPiece& piece, const glm::vec4& color) {
    // Replaces alpha too, and any colours that differed between the merged parts are lost.
    for (glm::vec4& c : piece.colors) c = color;
}

}  // namespace qm
