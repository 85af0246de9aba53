#pragma once
// A view into the scene from its object's transform, looking along +Z. Enabled cameras are
// drawn in ascending depth (ties in the order they were enabled); each draws the renderers
// on the layers of its culling mask into its viewport rectangle.
// Screen coordinates are pixels with the origin at the bottom left of the window.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <engine/core/Component.h>

#include "Color.h"
#include "Rect.h"

namespace qm {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    /// A world-space ray: origin and unit direction.
    struct Ray {
        glm::vec3 origin{0.f};
        glm::vec3 direction{0, 0, 1};
        /// The point at distance d along the ray.
        glm::vec3 GetPoint(float d) const { return origin + direction * d; }
    };

    /// Vertical field of view, degrees, 1..179.
    float fieldOfView() const { return fov_; }
    void SetFieldOfView(float degrees);
    /// Nearest distance drawn, metres (> 0).
    float nearClipPlane = 0.1f;
    /// Farthest distance drawn, metres (> near).
    float farClipPlane = 1000.f;
    /// Draw order among cameras: lower depth is drawn first, so higher depth lies on top.
    float depth = 0.f;
    /// Bit n set: objects on layer n are drawn. All layers by default.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    /// What is cleared before this camera draws.
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    /// The clear colour for SolidColor.
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    /// Viewport in normalised window coordinates (0..1, origin bottom left).
    Rect rect{0, 0, 1, 1};
    /// Orthographic projection instead of perspective.
    bool orthographic = false;
    /// Half the view height of an orthographic camera, metres.
    float orthographicSize = 5.f;

    /// The viewport in pixels of the current screen.
    Rect pixelRect() const;
    /// Width over height of the viewport.
    float aspect() const;
    /// World to view matrix (view space looks down +Z as the transform does).
    glm::mat4 worldToCameraMatrix() const;
    /// View to clip matrix for the current viewport.
    glm::mat4 projectionMatrix() const;
    /// The same projection between other near and far distances (a slice of the view).
    glm::mat4 ProjectionBetween(float nearDistance, float farDistance) const;
    /// A ray from the camera through a screen pixel.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    /// A world point to screen pixels; z is the distance in front of the camera, metres
    /// (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    /// A screen pixel at a distance in front of the camera to a world point.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;

private:
    float fov_ = 60.f;
};

} // namespace qm
