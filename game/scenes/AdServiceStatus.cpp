/*
 * Remembers the first component to wake as the shared instance and reads its status text from
 * AdService's static field. A later one takes the place only after the first is destroyed.
 */
#include "AdServiceStatus.h"

#include <engine/core/Object.h>
#include <game/ads/AdService.h>

namespace qm {

namespace {

Ref<AdServiceStatus>& InstanceRef() {
    static Ref<AdServiceStatus> instance;
    return instance;
}

} // namespace

AdServiceStatus* AdServiceStatus::Instance() { return InstanceRef().get(); }

std::string AdServiceStatus::debugmsg() const { return AdService::debugmsg; }

void AdServiceStatus::Awake() {
    if (!Instance()) InstanceRef() = Ref<AdServiceStatus>(this);
}

void AdServiceStatus::OnDestroy() {
    if (Instance() == this) InstanceRef().reset();
}

} // namespace qm
