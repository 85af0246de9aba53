/*
 * Pointer events only record the press or pass on to Click, and LateUpdate picks the tint from the
 * current state every frame, so a change in any group above shows without a notification.
 */
#include "Button.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "CanvasGroup.h"

namespace qm {

bool Button::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) {
            if (!g->interactable) return false;
            // This comes after the group's own interactable test, so a group that ignores its
            // parents can still block the button itself.
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    return GetComponent<Graphic>();
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(PointerEventData&) { pressed_ = false; }
void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::LateUpdate() {
    if (Graphic* g = targetGraphic()) g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Button::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic()) g->SetStateTint(Color::white());
}

} // namespace qm
