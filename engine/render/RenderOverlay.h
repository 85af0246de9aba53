#pragma once
// Something that draws 2D over the 3D scene each frame (the interface toolkit's canvases).
// An overlay joins the renderer's list when constructed and leaves it when destroyed, so
// the two may be created and destroyed in any order.

#include <vector>

namespace qm {

class SpriteBatch;

class RenderOverlay {
public:
    RenderOverlay();
    virtual ~RenderOverlay();
    RenderOverlay(const RenderOverlay&) = delete;
    RenderOverlay& operator=(const RenderOverlay&) = delete;

    /// Adds this frame's 2D triangles, in screen pixels, to the batch.
    virtual void DrawOverlay(SpriteBatch& batch) = 0;
    /// Overlays with lower order draw first (lie below).
    virtual int OverlayOrder() const { return 0; }

    /// Every live overlay, in creation order.
    static const std::vector<RenderOverlay*>& All();
};

} // namespace qm
