#pragma once
// What the renderer asks of a graphics backend. The GL backend draws; the null backend
// (headless runs) accepts everything and draws nothing. The renderer decides what is drawn,
// in which order and by which camera; a backend only carries it out.

#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Camera.h"
#include "Color.h"
#include "Rect.h"

namespace qm {

class Material;
class Mesh;
class SpriteBatch;
class Texture;

/// The lighting, fog and sky of one frame.
struct FrameLighting {
    glm::vec3 lightDirection{0, -1, 0}; ///< direction the light travels, unit
    Color lightColor = Color::black();  ///< colour times intensity (black: no light)
    Color ambient;
    bool fog = false;
    int fogMode = 0;                    ///< 0 linear, 1 exponential
    float fogStart = 0, fogEnd = 1, fogDensity = 0;
    Color fogColor;
    Color skyTop, skyHorizon, skyGround;
    // The sun's shadows, when a shadow map was drawn this frame (see RenderDevice::BeginShadows).
    bool shadows = false;
    glm::mat4 shadowMatrix{1.f};        ///< world to shadow-map space: x, y texture coordinates, z depth, all 0..1
    float shadowStrength = 0.f;         ///< 0 no darkening, 1 black
    float shadowSoftness = 0.f;         ///< filter radius, shadow-map texels (0: hard)
    float shadowTexel = 0.f;            ///< size of a shadow-map texel in the world, metres
    float shadowFadeStart = 0.f;        ///< distance from the camera where shadows start fading, metres
    float shadowFadeEnd = 0.f;          ///< and where they are gone
};

/// The sun's view for the frame's shadow map.
struct ShadowView {
    glm::mat4 view{1.f}, projection{1.f}; ///< world to the light's view, and its orthographic projection
    int resolution = 1024;                ///< texels along each side of the map
};

/// One camera's pass.
struct CameraView {
    Rect viewport;                ///< pixels of the scene image (already resolution scaled)
    glm::mat4 view{1.f}, projection{1.f};
    glm::vec3 position{0.f};
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
};

/// One mesh drawn with one material at one or more places (instances).
struct DrawCall {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const glm::mat4* models = nullptr; ///< local-to-world matrices, `count` of them
    int count = 0;
    int first = -1;                    ///< index of models[0] in the pass's SetInstances list (-1: not in it)
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    /// Size of the frame, pixels.
    virtual glm::ivec2 drawableSize() const = 0;
    /// Starts a frame; the 3D scene is drawn at resolutionScale (0.25..1) of the frame size.
    virtual void BeginFrame(float resolutionScale) = 0;
    /// Starts a camera's pass: viewport, clearing, the sky.
    virtual void BeginCamera(const CameraView& view, const FrameLighting& lighting) = 0;
    /// Every matrix the current camera's pass will draw, handed over once so a backend can
    /// upload them in one go; later DrawCalls point into it with `first`.
    virtual void SetInstances(const glm::mat4* /*models*/, int /*count*/) {}
    /// Starts the frame's shadow map, drawn before any camera: DrawShadowCaster then writes
    /// depth as the sun sees it, until EndShadows. The instance list of SetInstances is shared.
    virtual void BeginShadows(const ShadowView& /*view*/) {}
    /// Draws a mesh's depth into the shadow map at every matrix of the call.
    virtual void DrawShadowCaster(const DrawCall& /*call*/) {}
    /// Ends the shadow map; the cameras drawn next may sample it (FrameLighting::shadows).
    virtual void EndShadows() {}
    /// Draws the sky where nothing opaque was drawn (the renderer calls it after opaque
    /// geometry, for cameras that clear to the sky, so covered pixels are never shaded twice).
    virtual void DrawSky() = 0;
    /// Draws a mesh with a material at every matrix of the call, in the current camera's pass.
    virtual void DrawMesh(const DrawCall& call) = 0;
    /// Ends the 3D part of the frame (a scaled scene image is stretched to the frame).
    virtual void EndScene() = 0;
    /// Draws 2D triangles over the frame.
    virtual void DrawSprites(const SpriteBatch& batch) = 0;
    /// Ends the frame (the window presents it).
    virtual void EndFrame() = 0;
    /// The finished frame's pixels (top row first), or nullptr when this backend has none.
    virtual std::shared_ptr<Texture> ReadPixels() = 0;
    /// True for a backend that draws nothing.
    virtual bool isNull() const { return false; }
    /// True for a backend whose pixels are made on the CPU (a software rasteriser).
    virtual bool isSoftware() const { return false; }
};

} // namespace qm
