#pragma once
// Something that draws 2D over the 3D scene each frame (the interface toolkit's canvases).

namespace qm {

class SpriteBatch;

class RenderOverlay {
public:
    virtual ~RenderOverlay() = default;
    /// Adds this frame's 2D triangles, in screen pixels, to the batch.
    virtual void DrawOverlay(SpriteBatch& batch) = 0;
    /// Overlays with lower order draw first (lie below).
    virtual int OverlayOrder() const { return 0; }
};

} // namespace qm
