/*
 * Keeps one rewarded-video helper across scene loads through a function-local static reference,
 * which Awake sets and OnDestroy clears. A show request is a single attempt: when no video is
 * loaded it asks for a load and returns without trying the show again.
 */
#include "RewardedAdsController.h"

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <platform/Platform.h>
#include <platform/device/ToastQueue.h>

#include "AdService.h"

namespace qm {

namespace {

Ref<RewardedAdsController>& InstanceRef() {
    static Ref<RewardedAdsController> instance;
    return instance;
}

} // namespace

RewardedAdsController* RewardedAdsController::Instance() { return InstanceRef().get(); }

void RewardedAdsController::Awake() {
    if (RewardedAdsController* existing = Instance(); existing && existing != this) {
        GameObject::Destroy(&gameObject());
        return;
    }
    InstanceRef() = Ref<RewardedAdsController>(this);
    GameObject::DontDestroyOnLoad(&gameObject());
}

void RewardedAdsController::OnDestroy() {
    // A duplicate being destroyed must not clear the registration of the surviving instance.
    if (Instance() == this) InstanceRef().reset();
}

void RewardedAdsController::ShowRewardedAd() {
    if (AdService::IsRewardedAdLoaded()) {
        AdService::ShowRewardedAd();
        return;
    }
    AdService::CreateAndLoadRewardedAd();
    if (Platform::Exists()) Platform::Current().toasts().Show("Video ad not available at this time");
}

} // namespace qm
