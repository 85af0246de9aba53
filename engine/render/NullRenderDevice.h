#pragma once
// The headless backend: accepts every draw and counts it, draws nothing.

#include "RenderDevice.h"

namespace qm {

class NullRenderDevice : public RenderDevice {
public:
    /// A frame of width x height pixels.
    NullRenderDevice(int width = 1280, int height = 720) : size_(width, height) {}
    /// Changes the frame size (as a window resize would).
    void SetSize(int width, int height) { size_ = {width, height}; }

    glm::ivec2 drawableSize() const override { return size_; }
    void BeginFrame(float) override { meshDraws_ = 0; spriteCommands_ = 0; }
    void BeginCamera(const CameraView&, const FrameLighting&) override {}
    void DrawSky() override {}
    void DrawMesh(const DrawCall& call) override { meshDraws_ += call.count; }
    void EndScene() override {}
    void DrawSprites(const SpriteBatch& batch) override;
    void EndFrame() override {}
    std::shared_ptr<Texture> ReadPixels() override { return nullptr; }
    bool isNull() const override { return true; }

    /// Meshes and sprite runs accepted in the current frame.
    int meshDraws() const { return meshDraws_; }
    int spriteCommands() const { return spriteCommands_; }

private:
    glm::ivec2 size_;
    int meshDraws_ = 0;
    int spriteCommands_ = 0;
};

} // namespace qm
