#pragma once
// An engine-wide service stepped by the frame loop (input, physics, animation, tweens,
// rendering, sound). Modules register their systems with the engine.

namespace qm {

class System {
public:
    virtual ~System() = default;
    /// First thing in a frame, before main-thread posts (input latches its edges here).
    virtual void BeginFrame() {}
    /// Zero or more times a frame, at the fixed step (physics).
    virtual void FixedUpdate(float /*step*/) {}
    /// After the components' Update, sequences and delayed calls (animation, tweens).
    virtual void Update() {}
    /// After the components' LateUpdate.
    virtual void LateUpdate() {}
    /// Draws the frame (the renderer).
    virtual void Render() {}
    /// Last thing in a frame, after end-of-frame sequences and destruction.
    virtual void EndFrame() {}
    /// Systems with lower order run first within a stage.
    virtual int Order() const { return 0; }
};

} // namespace qm
