/*
 * Feeds the toast queue the unscaled frame time on each update.
 */
#include "PlatformSystem.h"

#include <engine/core/Time.h>
#include <platform/device/ToastQueue.h>

namespace qm {

void PlatformSystem::Update() { toasts_.Update(Time::unscaledDeltaTime()); }

} // namespace qm
