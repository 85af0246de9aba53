/*
 * Switches plants on or off by comparing their rank with the quality share, in a pass that runs
 * only after the share changes or a plant is added.
 */
#include "VegetationDetail.h"

#include <engine/core/GameObject.h>
#include <engine/render/QualitySettings.h>

namespace qm {

void VegetationDetail::Add(GameObject& plant, float rank) {
    plants_.push_back({Ref<GameObject>(&plant), rank});
    applied_ = -1.f; // the new plant follows the share at the next update
}

void VegetationDetail::Update() {
    const float share = QualitySettings::vegetationDensity();
    if (share == applied_) return;
    applied_ = share;
    shown_ = 0;
    for (const Plant& p : plants_) {
        GameObject* o = p.object.get();
        if (!o) continue;
        // The comparison is strict: a share of 0 hides even rank 0.
        const bool show = p.rank < share;
        if (o->activeSelf() != show) o->SetActive(show);
        shown_ += show ? 1 : 0;
    }
}

} // namespace qm
