/*
 * One sequence, started on enable, waits out the delay and then destroys the whole object, not
 * just this component.
 */
#include "DestroyAdsLoadPannel.h"

#include <engine/core/GameObject.h>

namespace qm {

void DestroyAdsLoadPannel::OnEnable() { StartSequence(DestroyLater()); }

Sequence DestroyAdsLoadPannel::DestroyLater() {
    co_await WaitRealtime(delay);
    GameObject::Destroy(&gameObject());
}

} // namespace qm
