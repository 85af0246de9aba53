/*
 * Builds the desktop services from one settings object and lets one engine step their toasts. The
 * dependency check is handed by pointer to the event log and the remote settings, so it must be
 * constructed before both. Attach registers the frame system and the destructor takes it out
 * again.
 */
#include "StandInPlatform.h"

#include <engine/core/Engine.h>
#include <engine/core/Log.h>

namespace qm {

StandInPlatform* StandInPlatform::CurrentStandIn() { return Exists() ? dynamic_cast<StandInPlatform*>(&Current()) : nullptr; }

// Made here, not at every caller: GCC 12 misreads a defaulted settings argument's strings as
// uninitialised in optimised builds.
StandInPlatform::StandInPlatform(std::string profileFolder) : StandInPlatform(std::move(profileFolder), PlatformSettings()) {}

// Members initialise in their declared order, not in the order of this list. The lambda reads
// reachability_ at each call, so remote settings see later network changes.
StandInPlatform::StandInPlatform(std::string profileFolder, PlatformSettings settings)
    : folder_(std::move(profileFolder)),
      app_(settings.app),
      memory_(settings.memory),
      reachability_(settings.reachability),
      urls_(settings.urls),
      vibrator_(settings.vibrator),
      toasts_(settings.toasts),
      safeArea_(settings.safeArea),
      wifi_(settings.wifiSettingsAvailable),
      dependencies_(settings.dependencies),
      eventLog_(folder_, &dependencies_, settings.eventLog),
      designEvents_(folder_, settings.designEvents),
      progression_(folder_, settings.progression),
      remoteConfig_(settings.remoteConfig, &dependencies_, [this] { return reachability_.IsReachable(); }),
      mediation_(settings.mediation),
      directAds_(settings.directAds),
      review_(settings.review),
      system_(toasts_) {}

StandInPlatform::~StandInPlatform() {
    // The address comparison comes first, so an engine already gone or replaced is never
    // dereferenced.
    if (attached_ && Engine::Exists() && &Engine::Current() == attached_) attached_->RemoveSystem(&system_);
}

void StandInPlatform::Attach(Engine& engine) {
    if (attached_ == &engine) return;
    if (attached_) {
        Log::Warning("platform: already attached to another engine");
        return;
    }
    engine.AddSystem(&system_);
    attached_ = &engine;
}

} // namespace qm
