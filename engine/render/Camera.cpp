/*
 * Converts between world space and screen pixels for a camera placed by its transform. The
 * normalized rect becomes a pixel area, which gives the aspect ratio; that shapes the projection,
 * and the screen conversions combine projection and view matrix or their inverse. Enabled cameras
 * are kept in one shared registry, which main() searches.
 */
#include "Camera.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "Screen.h"
#include "detail/Registry.h"

namespace qm {
namespace {
detail::Registry<Camera>& Reg() {
    static detail::Registry<Camera> r;
    return r;
}
} // namespace

// At 0 or 180 degrees the perspective matrix degenerates.
void Camera::SetFieldOfView(float degrees) { fov_ = std::clamp(degrees, 1.f, 179.f); }

Rect Camera::pixelRect() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // Both edges are clamped, so a part off the screen is cut, not shifted: x -0.25 with width
    // 0.75 covers 0 to 0.5.
    const float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // View space keeps the transform's axes (+Z forward); unit scale.
    const glm::mat4 world = glm::translate(glm::mat4(1.f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const { return ProjectionBetween(nearClipPlane, farClipPlane); }

glm::mat4 Camera::ProjectionBetween(float nearDistance, float farDistance) const {
    // Keeps near above zero and far beyond near, as the projections divide by their difference.
    const float n = std::max(1e-4f, nearDistance), f = std::max(n + 1e-3f, farDistance);
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(fov_), aspect(), n, f);
}

Camera::Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const Rect r = pixelRect();
    const glm::vec2 ndc((screen.x - r.x) / std::max(1.f, r.width) * 2.f - 1.f, (screen.y - r.y) / std::max(1.f, r.height) * 2.f - 1.f);
    const glm::mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    // Depth runs from -1 at the near plane to 1 at the far plane; the ray goes through both
    // points.
    glm::vec4 a = inv * glm::vec4(ndc, -1.f, 1.f), b = inv * glm::vec4(ndc, 1.f, 1.f);
    a /= a.w;
    b /= b.w;
    Ray ray;
    ray.origin = orthographic ? glm::vec3(a) : transform().position();
    ray.direction = glm::normalize(glm::vec3(b) - glm::vec3(a));
    return ray;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.f);
    glm::vec4 clip = projectionMatrix() * view;
    // A point level with a perspective camera has w 0.
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    const Rect r = pixelRect();
    // z is the depth in view space; negative means behind the camera, where perspective mirrors x
    // and y.
    return {r.x + (ndc.x + 1.f) * 0.5f * r.width, r.y + (ndc.y + 1.f) * 0.5f * r.height, view.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const Ray ray = ScreenPointToRay({screen.x, screen.y});
    // The orthographic ray starts on the near plane, so that distance is already covered.
    if (orthographic) return ray.GetPoint(screen.z - nearClipPlane);
    // screen.z is depth along the view axis, not along the ray.
    const float cosAngle = std::max(1e-6f, glm::dot(ray.direction, transform().forward()));
    // At 60 degrees off the axis the cosine is 0.5, so depth 10 lies 20 along the ray.
    return ray.GetPoint(screen.z / cosAngle);
}

Camera* Camera::main() {
    for (Camera* c : Reg().items) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    // Without a tagged camera the first registered one serves; null if none is enabled.
    return Reg().items.empty() ? nullptr : Reg().items.front();
}

const std::vector<Camera*>& Camera::allCameras() { return Reg().items; }
void Camera::OnEnable() { Reg().Add(this); }
void Camera::OnDisable() { Reg().Remove(this); }

} // namespace qm
