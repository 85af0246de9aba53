#pragma once
// The frame pass (a System in the Render stage). Each frame it draws every enabled camera in
// ascending depth: clearing as the camera asks, then the renderers on its culling mask's
// layers inside its view (opaque front to back, then transparent back to front, in material
// queue order), then particles. Over all cameras it draws the overlays (the interface) and
// the immediate-mode pass (OnGUI). What each camera drew is kept in stats().
// Shadows: when the quality level allows them and the sun's shadows are on, one shadow map
// per frame is drawn before the cameras, covering the shadow distance of the camera tagged
// "MainCamera" (else the first camera drawn); renderers with castShadows on that camera's
// layers cast when their shadow can fall into that stretch of the view, and every lit
// material receives.

#include <memory>
#include <string>
#include <vector>

#include <engine/core/System.h>

#include "AdaptiveRenderScale.h"
#include "RenderDevice.h"
#include "RenderStats.h"
#include "SpriteBatch.h"

namespace qm {

class Texture;

class Renderer : public System {
public:
    /// A renderer on a backend (nullptr: the null backend at 1280 x 720).
    explicit Renderer(std::unique_ptr<RenderDevice> device = nullptr);
    ~Renderer() override;

    /// The engine's renderer (the one created last), or nullptr.
    static Renderer* Current();

    /// The backend.
    RenderDevice& device() { return *device_; }
    /// True when drawing with the null backend (headless).
    bool headless() const { return device_->isNull(); }
    /// True when the backend draws on the CPU (Mesa's llvmpipe and the like): a first run
    /// should start at a low quality level there.
    bool softwareRenderer() const { return device_->isSoftware(); }

    /// Whether the 3D view's resolution follows the frame time (off unless turned on): it is
    /// drawn at the quality level's scale or the adaptive scale, whichever is lower, and the
    /// interface stays at full resolution. Turning it off returns to the quality's scale.
    bool adaptiveScale() const { return adaptiveOn_; }
    void SetAdaptiveScale(bool on);
    /// The adaptive scale's state (its target frame time, its current scale).
    AdaptiveRenderScale& adaptive() { return adaptive_; }

    /// What the last frame drew.
    const RenderStats& stats() const { return stats_; }
    /// Whether stats() names every object each camera drew, and a null backend still culls,
    /// sorts and counts the draws and the shadow pass it cannot show: off, as the game runs
    /// (it costs every frame and nothing reads it); tests that read those figures turn it on.
    bool detailedStats() const { return detailedStats_; }
    void SetDetailedStats(bool on) { detailedStats_ = on; }
    /// The last frame's pixels (top row first), or nullptr headless.
    std::shared_ptr<Texture> Capture();
    /// Writes the last frame to a PNG file; false (logged) headless or on a write error.
    bool SaveScreenshot(const std::string& path);

    /// Draws one frame now (the engine's Render stage calls it).
    void Render() override;
    int Order() const override { return 0; }

private:
    void DrawCamera(const class Camera& camera, const FrameLighting& lighting, float scale);
    // Draws the sun's shadow map fitted to the view of the given cameras' shadow camera;
    // fills the lighting's shadow fields when one was drawn.
    void DrawShadows(const std::vector<class Camera*>& cameras, FrameLighting& lighting);

    std::unique_ptr<RenderDevice> device_;
    RenderStats stats_;
    SpriteBatch batch_;
    std::vector<glm::mat4> models_; // instance matrices of the current camera pass
    Renderer* previous_ = nullptr;
    AdaptiveRenderScale adaptive_;
    bool adaptiveOn_ = false;
    bool detailedStats_ = false;
    struct Item;
};

} // namespace qm
