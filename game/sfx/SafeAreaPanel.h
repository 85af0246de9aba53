#pragma once
// Keeps a full-screen panel inside the screen's safe area (clear of notches and rounded
// corners): its rect is stretched over the canvas less the platform's insets, converted to
// canvas units, and follows them as the screen or the insets change (rotation, resize).

#include <engine/core/Component.h>

namespace qm {

class SafeAreaPanel : public Component {
public:
    /// Fits the rect at once, so the first frame is already inside.
    void OnEnable() override;
    /// Fits the rect again when the screen or its insets changed.
    void LateUpdate() override;
    /// Stretches the rect over the safe part of its canvas now.
    void Fit();

private:
    float fitted_[6] = {-1, -1, -1, -1, -1, -1}; // screen size and insets last applied
};

} // namespace qm
