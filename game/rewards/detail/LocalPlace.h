#pragma once
// Where an object sits in its parent, the same way for interface objects (their anchored
// position) and for scene objects (their local position), so a component that slides or
// puts back an object works on either.

#include <glm/vec3.hpp>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/ui/RectTransform.h>

namespace qm::detail {

/// The object's place in its parent: anchored position (z 0) for an interface object.
inline glm::vec3 LocalPosition(const GameObject& o) {
    if (const auto* rt = o.GetComponent<RectTransform>()) return {rt->anchoredPosition(), 0.f};
    return o.transform().localPosition();
}

/// Puts the object at a place in its parent (see LocalPosition).
inline void SetLocalPosition(GameObject& o, const glm::vec3& p) {
    if (auto* rt = o.GetComponent<RectTransform>()) rt->SetAnchoredPosition({p.x, p.y});
    else o.transform().SetLocalPosition(p);
}

} // namespace qm::detail
