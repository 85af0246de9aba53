/*
 * Turns plain description structs into live interface objects and components. Rect creates an
 * object under a parent and passes its Place to ApplyTo, which works out the anchors, pivot, size
 * delta and position to set. AddImage, AddText and AddButton then add components to that object,
 * copy a look onto them and return the new component. Nothing is kept between calls.
 */
#include "UIKit.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include "Button.h"
#include "RectTransform.h"

namespace qm {

UIKit::Place UIKit::Place::At(glm::vec2 anchor, glm::vec2 size, glm::vec2 position, glm::vec2 pivot) {
    Place p;
    p.anchorMin = p.anchorMax = anchor;
    p.size = size;
    p.position = position;
    p.pivot = pivot;
    return p;
}

UIKit::Place UIKit::Place::Fill(float inset) {
    Place p;
    p.anchorMin = {0.f, 0.f};
    p.anchorMax = {1.f, 1.f};
    p.offsetMin = glm::vec2(inset);
    // Offsets count from the anchors with y up, so the upper right one is negative: an inset of 10
    // gives 10 at the lower left and -10 at the upper right.
    p.offsetMax = glm::vec2(-inset);
    return p;
}

void UIKit::Place::ApplyTo(RectTransform& rt) const {
    // Corner offsets decide size and position: offsetMin = position - size * pivot and
    // offsetMax = position + size * (1 - pivot).
    const glm::vec2 lo = offsetMin.value_or(position - size * pivot);
    const glm::vec2 hi = offsetMax.value_or(position + size * (glm::vec2(1.f) - pivot));
    // With an offset set, size and position are worked back from the corners. Fill(10) gives lo 10
    // and hi -10, so the size delta is -20 and the position 10 - 20 * 0.5 = 0. offsetMin 10 alone,
    // with the default size and position, gives hi 50, size delta 40 and position 30.
    const glm::vec2 sizeDelta = offsetMin || offsetMax ? hi - lo : size;
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(sizeDelta);
    rt.SetAnchoredPosition(offsetMin || offsetMax ? lo + sizeDelta * pivot : position);
    // Zero rotation and unit scale are not written, so a rect that was already turned or scaled
    // stays so.
    if (rotation != 0.f) rt.transform().SetLocalEulerAngles({0.f, 0.f, rotation});
    if (scale != glm::vec2(1.f)) rt.transform().SetLocalScale({scale.x, scale.y, 1.f});
}

RectTransform* UIKit::Rect(std::string name, RectTransform& parent, const Place& place) {
    return Rect(std::move(name), parent.transform(), place);
}

RectTransform* UIKit::Rect(std::string name, Transform& parent, const Place& place) {
    RectTransform* rt = RectTransform::Create(std::move(name), &parent);
    place.ApplyTo(*rt);
    return rt;
}

Image* UIKit::AddImage(RectTransform& rt, const ImageLook& look) {
    auto* img = rt.gameObject().AddComponent<Image>();
    img->SetSprite(look.sprite);
    img->SetColor(look.color);
    img->type = look.type;
    img->fillMethod = look.fillMethod;
    img->fillOrigin = look.fillOrigin;
    img->SetFillAmount(look.fillAmount);
    img->fillClockwise = look.fillClockwise;
    img->preserveAspect = look.preserveAspect;
    img->pixelsPerUnitMultiplier = look.pixelsPerUnit;
    img->raycastTarget = look.raycast;
    return img;
}

Text* UIKit::AddText(RectTransform& rt, std::string text, const TextLook& look) {
    auto* t = rt.gameObject().AddComponent<Text>();
    t->SetText(std::move(text));
    t->fontSize = look.size;
    t->alignment = look.align;
    t->fontStyle = look.style;
    t->font = look.font;
    t->SetColor(look.color);
    t->richText = look.rich;
    t->lineSpacing = look.lineSpacing;
    t->horizontalOverflow = look.wrap;
    t->verticalOverflow = look.vertical;
    t->raycastTarget = look.raycast;
    if (look.fitWidth != FitMode::Unconstrained || look.fitHeight != FitMode::Unconstrained) {
        auto* fit = rt.gameObject().AddComponent<ContentSizeFitter>();
        fit->horizontalFit = look.fitWidth;
        fit->verticalFit = look.fitHeight;
    }
    return t;
}

Button* UIKit::AddButton(RectTransform& rt, const ImageLook& look) {
    AddImage(rt, look);
    return rt.gameObject().AddComponent<Button>();
}

} // namespace qm
