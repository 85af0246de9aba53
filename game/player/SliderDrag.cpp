#include "SliderDrag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <engine/audio/AudioSource.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/PointerEventData.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <game/sfx/SoundController.h>
#include <game/mission/GameController.h>
#include <platform/Platform.h>
#include <platform/device/Vibrator.h>

namespace qm {

namespace {

// The highest magnification the zoom upgrade opens, in floats so no stored level can overflow it.
float ZoomLimit() {
    const Controller* c = Controller::Instance();
    return static_cast<float>(c ? c->Zoomlvl() : 1) + 3.f;
}

bool Aiming() {
    if (!Input::Exists()) return false;
    return Input::GetButton("Aim") || Input::GetAxis("Aim") > 0.1f;
}

} // namespace

float SliderDrag::Percent() const {
    const float span = maxLimit - minLimit;
    return span != 0.f ? (rotY - minLimit) / span * 100.f : 0.f;
}

float SliderDrag::FieldOfView() const { return Percent() * 20.f / 100.f + 7.f; }

float SliderDrag::Magnification() const { return Percent() * -8.f / 100.f + 12.f; }

void SliderDrag::Vibrate(std::int64_t milliseconds) {
    if (Platform::Exists()) Platform::Current().vibrator().Vibrate(milliseconds);
}

void SliderDrag::AutoZoomIn(float dist) {
    if (gameObject().activeInHierarchy()) StartSequence(AutoZoomSteps(dist));
}

void SliderDrag::OnEnable() {
    if (!IsFirst) return;
    audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    SetData();
    IsFirst = false;
}

void SliderDrag::SetData() {
    rotY = std::clamp(rotY, minLimit, maxLimit);
    Apply();
    if (!IsFirst) PlayDialSound();
}

void SliderDrag::Apply() {
    if (GameObject* dial = rotater.get()) dial->transform().SetLocalEulerAngles({0.f, 0.f, rotY});
    if (GameController* gc = GameController::Instance()) gc->zoomValue = FieldOfView();
    if (Text* t = zoomX.get()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%05.2f", static_cast<double>(Magnification()));
        t->SetText(buf);
    }
    ShowMarks();
}

float SliderDrag::MagnificationLimit() const { return std::min(12.f, ZoomLimit()); }

void SliderDrag::Step(int steps) {
    if (steps == 0) return;
    const float now = Magnification();
    float target = std::clamp(std::round(now) + static_cast<float>(steps), 4.f, 12.f);
    if (steps > 0) target = std::min(target, std::max(now, MagnificationLimit()));
    if (std::abs(target - now) < 1e-3f) return;
    // Magnification m sits at the share (12 - m) / 8 of the dial's travel from its narrowest end.
    rotY = minLimit + (12.f - target) / 8.f * (maxLimit - minLimit);
    SetData();
}

void SliderDrag::ShowMarks() {
    const float m = Magnification();
    auto show = [](CanvasGroup* g, bool can) {
        if (!g) return;
        g->SetAlpha(can ? 1.f : 0.35f);
        g->interactable = can;
    };
    show(zoomInMark.get(), m < MagnificationLimit() - 1e-3f);
    show(zoomOutMark.get(), m > 4.f + 1e-3f);
}

void SliderDrag::PlayDialSound() {
    AudioSource* a = audioSource.get();
    if (a && !a->isPlaying()) a->Play();
}

void SliderDrag::OnBeginDrag(PointerEventData&) {}

void SliderDrag::OnDrag(PointerEventData& eventData) {
    const float dy = eventData.delta.y;
    // The limit is looked at before the move, so one event may carry a little past it.
    if (Magnification() > ZoomLimit() && dy < 0.f) return;
    rotY += dy * rotSpeed * 0.017453292f;
    SetData();
}

void SliderDrag::OnScroll(PointerEventData& eventData) {
    const float steps = eventData.scrollDelta.y;
    if (Magnification() > ZoomLimit() && steps > 0.f) return; // the same limit as a drag
    rotY -= steps * wheelStep;
    SetData();
}

void SliderDrag::Update() {
    if (!Input::Exists()) return;
    const int steps = (Input::GetButtonDown("ZoomIn") ? 1 : 0) - (Input::GetButtonDown("ZoomOut") ? 1 : 0);
    if (steps == 0) return;
    if (Magnification() > ZoomLimit() && steps > 0) return; // the same limit as a drag
    rotY -= static_cast<float>(steps) * padStep;
    SetData();
}

Sequence SliderDrag::AutoZoomSteps(float dist) {
    Ref<SliderDrag> self(this);
    if (SoundController* s = SoundController::Instance()) s->PlaySound2(s->zoomSound);
    const float target = dist / 10.f + 2.f;
    // Stops at the narrowest position: a far animal would otherwise turn the dial past its
    // end and the scope's view below 7 degrees, with no way to drag it back into range.
    while (self && self->Magnification() < target && self->rotY > self->minLimit) {
        self->rotY = std::max(self->rotY - 0.2f, self->minLimit);
        self->Apply();
        if (!self->IsFirst) self->PlayDialSound();
        if (Aiming()) Vibrate(30);
        co_await Wait(self->sec);
    }
    if (SoundController* s = SoundController::Instance()) s->StopSound2();
    co_await NextFrame();
}

} // namespace qm
