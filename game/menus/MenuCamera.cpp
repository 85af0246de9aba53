/*
 * Swings the heading as a sine of unscaled time, starting at yaw and turning towards yaw + swing;
 * a period of zero or less holds it still.
 */
#include "MenuCamera.h"

#include <cmath>

#include <engine/core/Time.h>
#include <engine/core/Transform.h>

namespace qm {

void MenuCamera::Start() {
    transform().SetPosition(position);
    transform().SetEulerAngles({pitch, yaw, 0.f});
}

void MenuCamera::Update() {
    elapsed_ += Time::unscaledDeltaTime();
    const float phase = period > 0.f ? 6.2831853f * elapsed_ / period : 0.f;
    transform().SetEulerAngles({pitch, yaw + swing * std::sin(phase), 0.f});
}

} // namespace qm
