#pragma once
// Settings for a whole panel: its alpha multiplies every graphic below it; it can stop the
// panel's controls from being pressed, or from catching pointers at all.

#include <engine/core/Component.h>

namespace qm {

class CanvasGroup : public Component {
public:
    /// 0..1 (clamped), multiplied with the groups above unless ignoreParentGroups.
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    /// False: controls below do not react (they still catch pointers).
    bool interactable = true;
    /// False: nothing below catches pointers; they pass to what lies underneath.
    bool blocksRaycasts = true;
    /// True: groups above this one are not applied.
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1.f;
};

} // namespace qm
