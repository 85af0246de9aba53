#pragma once
// The OpenGL backend (3.3 core on the desktop, ES 3.0 on phones; one set of shader bodies).
// Needs the window's context current. GPU copies of meshes and textures follow their
// versions and are freed once the CPU object is gone.

#include <memory>

#include <engine/render/RenderDevice.h>

namespace qm {

class Window;

namespace gl {

class GLRenderDevice : public RenderDevice {
public:
    /// A backend drawing into the window's framebuffer.
    explicit GLRenderDevice(Window& window);
    ~GLRenderDevice() override;

    glm::ivec2 drawableSize() const override;
    void BeginFrame(float resolutionScale) override;
    void BeginCamera(const CameraView& view, const FrameLighting& lighting) override;
    void SetInstances(const glm::mat4* models, int count) override;
    void BeginShadows(const ShadowView& view) override;
    void DrawShadowCaster(const DrawCall& call) override;
    void EndShadows() override;
    void DrawSky() override;
    void DrawMesh(const DrawCall& call) override;
    void EndScene() override;
    void DrawSprites(const SpriteBatch& batch) override;
    void EndFrame() override;
    std::shared_ptr<Texture> ReadPixels() override;
    /// True on Mesa's llvmpipe or softpipe and other renderers named "Software".
    bool isSoftware() const override;

    /// True once the built-in programs compiled (false: the context is unusable).
    bool ok() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace gl
} // namespace qm
