/*
 * Turns pointer events into a virtual input button, held while pressed or flipped by each click.
 * Its look is read back from Input every frame, so a release made elsewhere, such as
 * GameplayUI::CancelAim, shows here too.
 */
#include "GameplayUIButton.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/input/Input.h>

namespace qm {

bool GameplayUIButton::IsOn() const { return Input::Exists() && Input::GetButton(buttonName); }

void GameplayUIButton::OnPointerDown(PointerEventData&) {
    if (mode != Mode::Hold || !Input::Exists()) return;
    Input::Get().Press(buttonName);
    pressedByMe_ = true;
}

void GameplayUIButton::OnPointerUp(PointerEventData&) {
    // Only a press made by this element is released, so a pointer up without one leaves other
    // holders alone.
    if (mode != Mode::Hold || !pressedByMe_ || !Input::Exists()) return;
    Input::Get().Release(buttonName);
    pressedByMe_ = false;
}

void GameplayUIButton::OnPointerClick(PointerEventData&) {
    if (mode != Mode::Toggle || !Input::Exists()) return;
    if (IsOn()) {
        Input::Get().Release(buttonName);
    } else {
        Input::Get().Press(buttonName);
    }
}

void GameplayUIButton::LateUpdate() {
    const bool on = IsOn();
    const float s = on ? 0.92f : 1.f;
    transform().SetLocalScale({s, s, 1.f});
    if (highlightChild && transform().childCount() > 0) {
        GameObject& h = transform().GetChild(0)->gameObject();
        if (h.activeSelf() != on) h.SetActive(on);
    }
}

void GameplayUIButton::OnDisable() {
    // An element hidden while held may get no pointer up, and its button would stay pressed.
    if (pressedByMe_ && Input::Exists()) Input::Get().Release(buttonName);
    pressedByMe_ = false;
    transform().SetLocalScale({1.f, 1.f, 1.f});
}

} // namespace qm
