/*
 * Finds where rays enter solid shapes and which points of a shape lie closest to a given point.
 * The ray tests return false for an origin inside a solid and write t and n only with a usable
 * hit, except that RayCapsule may set n while still comparing its parts. RayCapsule builds on
 * RaySphere and ClosestOnSegment, and the other capsule helpers reduce the capsule to its core
 * segment plus a radius.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace qm::detail {

// Slab test in the box's own frame. A rotation keeps lengths, so t found there is also the world
// distance.
bool RayBox(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& c, const glm::quat& q,
            const glm::vec3& h, float& t, glm::vec3& n) {
    glm::quat inv = glm::conjugate(q);
    glm::vec3 lo = inv * (o - c);
    glm::vec3 ld = inv * d;
    if (std::fabs(lo.x) <= h.x && std::fabs(lo.y) <= h.y && std::fabs(lo.z) <= h.z) return false; // inside
    float tmin = 0.f, tmax = maxT;
    int axis = -1;
    float sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces stays between them or outside them for its whole
        // length, and dividing by its component would blow up.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return false;
            continue;
        }
        float inv_d = 1.f / ld[i];
        float t1 = (-h[i] - lo[i]) * inv_d;
        float t2 = (h[i] - lo[i]) * inv_d;
        float s = -1.f;
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.f;
        }
        // The last slab entered is the face that is hit. From x = -5 along +X with a half extent
        // of 1, t1 is 4 and t2 is 6, so t is 4 and the normal is -X.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // No face was entered at a positive t, so there is no normal to report.
    if (axis < 0) return false;
    glm::vec3 ln(0.f);
    ln[axis] = sign;
    t = tmin;
    n = q * ln;
    return true;
}

bool RaySphere(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& c, float r, float& t, glm::vec3& n) {
    glm::vec3 m = o - c;
    float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.f) return false; // inside
    float b = glm::dot(m, d);
    // The origin is outside and the centre lies behind it, so the ray moves away.
    if (b > 0.f) return false;
    float disc = b * b - cc;
    if (disc < 0.f) return false;
    // With d a unit vector the quadratic's leading factor is 1. From 5 m away towards the centre
    // of a 1 m sphere, b is -5, cc is 24, disc is 1 and tt is 4.
    float tt = -b - std::sqrt(disc);
    if (tt < 0.f || tt > maxT) return false;
    t = tt;
    n = glm::normalize(o + d * tt - c);
    return true;
}

bool RayCapsule(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& a, const glm::vec3& b, float r,
                float& t, glm::vec3& n) {
    glm::vec3 core = ClosestOnSegment(o, a, b);
    if (glm::dot(o - core, o - core) <= r * r) return false; // inside
    float best = maxT;
    bool hit = false;
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 > 1e-12f) {
        // Infinite cylinder around the core, then keep hits between the caps.
        glm::vec3 axis = ab / std::sqrt(len2);
        glm::vec3 ao = o - a;
        // Removing the parts along the axis turns the cylinder test into a circle test in two
        // dimensions.
        glm::vec3 dp = d - axis * glm::dot(d, axis);
        glm::vec3 op = ao - axis * glm::dot(ao, axis);
        float A = glm::dot(dp, dp), B = glm::dot(op, dp), C = glm::dot(op, op) - r * r;
        // A ray along the axis never crosses the side wall; only the end spheres can be hit.
        if (A > 1e-12f) {
            float disc = B * B - A * C;
            if (disc >= 0.f) {
                float tt = (-B - std::sqrt(disc)) / A;
                if (tt >= 0.f && tt <= best) {
                    glm::vec3 p = o + d * tt;
                    float s = glm::dot(p - a, axis);
                    if (s >= 0.f && s * s <= len2) {
                        best = tt;
                        n = glm::normalize(p - (a + axis * s));
                        hit = true;
                    }
                }
            }
        }
    }
    float tt;
    glm::vec3 nn;
    // Both end spheres lie wholly within the capsule, so the smallest t of the three tests is the
    // entry point, even where a sphere is hidden inside the cylinder.
    if (RaySphere(o, d, best, a, r, tt, nn) && tt <= best) {
        best = tt;
        n = nn;
        hit = true;
    }
    if (RaySphere(o, d, best, b, r, tt, nn) && tt <= best) {
        best = tt;
        n = nn;
        hit = true;
    }
    if (hit) t = best;
    return hit;
}

bool RayTriangleFront(const glm::vec3& o, const glm::vec3& d, float maxT, const glm::vec3& a, const glm::vec3& b,
                      const glm::vec3& c, float& t, glm::vec3& n) {
    glm::vec3 e1 = b - a, e2 = c - a;
    glm::vec3 nn = glm::cross(e1, e2);
    float denom = glm::dot(nn, d);
    // A triangle without area has a zero nn and also leaves here, before the normalize below.
    if (denom >= 0.f) return false; // back face or parallel
    // d need not be a unit vector: t counts in lengths of d, which MeshRay relies on.
    float tt = glm::dot(nn, a - o) / denom;
    if (tt < 0.f || tt > maxT) return false;
    glm::vec3 p = o + d * tt;
    // A hair of slack on the edges, so a ray down a shared edge is not lost to rounding on both sides.
    const float slack = -1e-6f * glm::dot(nn, nn);
    // Each edge term is a barycentric weight times dot(nn, nn), so the slack is the same fraction
    // of a weight at any triangle size.
    if (glm::dot(glm::cross(b - a, p - a), nn) < slack) return false;
    if (glm::dot(glm::cross(c - b, p - b), nn) < slack) return false;
    if (glm::dot(glm::cross(a - c, p - c), nn) < slack) return false;
    t = tt;
    n = glm::normalize(nn);
    return true;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    if (len2 <= 1e-12f) return a;
    // For a core from x = 0 to x = 4 and p at x = 6, the ratio is 24 / 16 = 1.5, clamped to 1,
    // which gives b.
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * s;
}

glm::vec3 ClosestOnCapsule(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float r) {
    const glm::vec3 core = ClosestOnSegment(p, a, b);
    const glm::vec3 d = p - core;
    const float len = glm::length(d);
    return len <= r ? p : core + d * (r / len);
}

bool CapsuleContains(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, float r) {
    const glm::vec3 d = p - ClosestOnSegment(p, a, b);
    return glm::dot(d, d) <= r * r;
}

void CapsuleBounds(const glm::vec3& a, const glm::vec3& b, float r, glm::vec3& mn, glm::vec3& mx) {
    mn = glm::min(a, b) - glm::vec3(r);
    mx = glm::max(a, b) + glm::vec3(r);
}

glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Ericson, Real-Time Collision Detection, 5.1.5.
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    // The signs of these dot products tell which region p projects into: a corner, an edge or the
    // face. Corners and edges are ruled out first.
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.f && d2 <= 0.f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.f && d4 <= d3) return b;
    // vc is the unscaled weight of corner c; at zero or below, p lies on or beyond edge ab.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.f && d1 >= 0.f && d3 <= 0.f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.f && d2 >= 0.f && d6 <= 0.f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.f && (d4 - d3) >= 0.f && (d5 - d6) >= 0.f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Dividing by the sum turns the three values into weights that add up to 1.
    float denom = 1.f / (va + vb + vc);
    float v = vb * denom, w = vc * denom;
    return a + ab * v + ac * w;
}

} // namespace qm::detail
