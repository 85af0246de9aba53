#pragma once
// What the last frame drew, camera by camera; tests and the benchmark read it.

#include <string>
#include <vector>

#include "Camera.h"
#include "Rect.h"

namespace qm {

class GameObject;

struct CameraPass {
    std::string camera;                 ///< the camera object's name
    float depth = 0;
    Rect viewport;                      ///< pixels
    CameraClearFlags clear = CameraClearFlags::Skybox;
    std::vector<std::string> objects;   ///< names of objects drawn, in draw order (one per mesh, not per material; Renderer::SetDetailedStats)
    int drawCalls = 0;                  ///< mesh draws, one per material
    int batches = 0;                    ///< backend calls after instancing equal mesh and material
    std::size_t triangles = 0;
    int culled = 0;                     ///< renderers outside the view
};

struct RenderStats {
    std::vector<CameraPass> cameras;    ///< in the order drawn
    int spriteCommands = 0;             ///< 2D draw runs (interface and immediate draws)
    int guiDraws = 0;                   ///< immediate-mode texture draws
    int shadowCasters = 0;              ///< renderers drawn into the sun's shadow map (0: no shadows this frame)
    int shadowBatches = 0;              ///< backend calls of the shadow map
    std::size_t shadowTriangles = 0;    ///< triangles drawn into the shadow map
    float resolutionScale = 1.f;        ///< fraction of the window's resolution the 3D view was drawn at
    /// The pass of a camera by object name, or nullptr.
    const CameraPass* Find(const std::string& camera) const {
        for (const auto& c : cameras) {
            if (c.camera == camera) return &c;
        }
        return nullptr;
    }
};

} // namespace qm
