/*
 * Looks up the object's RectTransform once and keeps the pointer; Awake asks early so that the
 * rect exists before drawing.
 */
#include "Graphic.h"

#include <engine/core/GameObject.h>

#include "RectTransform.h"

namespace qm {

RectTransform& Graphic::rectTransform() const {
    if (!rect_) {
        rect_ = GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject().AddComponent<RectTransform>();
    }
    return *rect_;
}

void Graphic::Awake() { rectTransform(); }

} // namespace qm
