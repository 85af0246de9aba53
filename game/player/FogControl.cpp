/*
 * Moves a height fog's alpha toward 1 while the camera is at or below the fog's height and toward
 * 0 while it is above.
 */
#include "FogControl.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>

#include "UnderWaterFog.h"

namespace qm {

void FogControl::OnEnable() { Prepare(); }

void FogControl::Start() { Prepare(); }

// Runs from both OnEnable and Start; references that are already set are kept.
void FogControl::Prepare() {
    if (!cam) cam = Ref<Camera>(GetComponent<Camera>());
    if (!fog) fog = Ref<UnderWaterFog>(GetComponent<UnderWaterFog>());
    Camera* c = cam.get();
    UnderWaterFog* f = fog.get();
    if (c && f && c->transform().position().y >= f->height) f->fogColor.a = 0.f;
}

void FogControl::Update() {
    Camera* c = cam.get();
    UnderWaterFog* f = fog.get();
    if (!c || !f) return;
    Rate = std::clamp(Rate + Time::deltaTime() / FadeSpeed, 0.f, FadeSpeed);
    float& a = f->fogColor.a;
    if (c->transform().position().y <= f->height) {
        f->SetEnabled(true);
        a += (1.f - a) * std::clamp(Rate, 0.f, 1.f);
    } else {
        a += (0.f - a) * std::clamp(2.f * Rate, 0.f, 1.f);
        // A factor below 1 only nears zero, so a small threshold decides when the fog is switched
        // off.
        if (a <= 0.01f) f->SetEnabled(false);
    }
}

} // namespace qm
