#include "CameraFader.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/ui/CanvasGroup.h>

namespace qm {

namespace {
Ref<CameraFader>& InstanceRef() {
    static Ref<CameraFader> instance;
    return instance;
}
} // namespace

CameraFader* CameraFader::Instance() { return InstanceRef().get(); }

void CameraFader::Fade(std::function<void()> middle) {
    CameraFader* f = Instance();
    if (!f || !f->isActiveAndEnabled()) {
        if (middle) middle();
        return;
    }
    f->StartSequence(f->Run(std::move(middle)));
}

void CameraFader::Awake() {
    InstanceRef() = Ref<CameraFader>(this);
    SetAlpha(0.f);
}

void CameraFader::OnDestroy() {
    if (InstanceRef().get() == this) InstanceRef().reset();
}

void CameraFader::SetAlpha(float a) {
    if (CanvasGroup* g = group.get()) {
        g->SetAlpha(a);
        g->blocksRaycasts = a > 0.f; // a dark screen must not swallow the controls after it
    }
}

Sequence CameraFader::Run(std::function<void()> middle) {
    fading_ = true;
    const float half = std::max(0.01f, duration * 0.5f);
    for (float t = 0.f; t < half; t += Time::deltaTime()) {
        SetAlpha(t / half);
        co_await NextFrame();
    }
    SetAlpha(1.f);
    if (middle) middle();
    for (float t = 0.f; t < half; t += Time::deltaTime()) {
        SetAlpha(1.f - t / half);
        co_await NextFrame();
    }
    SetAlpha(0.f);
    fading_ = false;
}

} // namespace qm
