#include "HipPoseFit.h"

#include <algorithm>

#include <engine/render/Camera.h>

#include "genericShooter.h"

namespace qm {

void HipPoseFit::Start() {
    if (genericShooter* w = weapon.get()) {
        designed_ = w->normalposition;
        taken_ = true;
    }
}

void HipPoseFit::Update() {
    genericShooter* w = weapon.get();
    const Camera* c = view.get();
    if (!w || !c || !taken_ || designAspect <= 0.f) return;
    // A point's place across the screen goes with its sideways offset over the view's width.
    const float narrower = std::clamp(c->aspect() / designAspect, 0.5f, 1.f);
    w->normalposition.x = designed_.x * narrower;
}

} // namespace qm
