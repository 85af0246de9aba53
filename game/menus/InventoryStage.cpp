#include "InventoryStage.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/Screen.h>
#include <engine/ui/RectTransform.h>

namespace qm {

float InventoryStage::FieldOfView(glm::vec2 frame, float distance, float aspect) {
    if (distance <= 0.f || aspect <= 0.f) return 60.f;
    const float half = std::max(frame.y * 0.5f, frame.x * 0.5f / aspect) / distance;
    return std::clamp(glm::degrees(2.f * std::atan(half)), 5.f, 120.f);
}

void InventoryStage::OnEnable() {
    const Light* sun = Light::main();
    if (!sun) return;
    const glm::vec3 d = sun->direction();
    if (d.x * d.x + d.z * d.z < 1e-4f) return; // a sun overhead lights every side alike
    // The camera looks along the stage's +Z: with the light travelling the same way, the side
    // it sees is lit; the offset keeps some modelling in the shading.
    const float heading = glm::degrees(std::atan2(d.x, d.z)) + sunOffset;
    transform().SetRotation(glm::quat(glm::radians(glm::vec3(0.f, heading, 0.f))));
}

void InventoryStage::LateUpdate() {
    Camera* cam = view.get();
    const RectTransform* rt = area.get();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!cam || !rt || w <= 0.f || h <= 0.f) return;
    const Rect r = rt->screenRect();
    if (r.width <= 1.f || r.height <= 1.f) return;
    cam->rect = {r.x / w, r.y / h, r.width / w, r.height / h};
    cam->SetFieldOfView(FieldOfView(frame, distance, r.width / r.height));
}

} // namespace qm
