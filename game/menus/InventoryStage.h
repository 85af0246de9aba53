#pragma once
// The view of the weapon inventory's stage: its camera draws only the stage's layer, in the
// part of the screen the inventory leaves for the rifle, with a field of view that holds the
// whole rifle whatever the screen's shape. When the stage shows, it turns so that the map's
// sun falls on the side of the rifle the camera sees.

#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Camera;
class RectTransform;

class InventoryStage : public Component {
public:
    Ref<Camera> view;             ///< the stage's camera, looking along the stage's +Z
    Ref<RectTransform> area;      ///< the screen's place for the rifle
    glm::vec2 frame{1.8f, 0.8f};  ///< metres across and up the view holds at the pivot
    float distance = 2.4f;        ///< metres from the camera to the pivot
    float sunOffset = 30.f;       ///< degrees between the sun's heading and the view's

    /// The vertical field of view (degrees) that holds frame at distance in a view of that
    /// width over height.
    static float FieldOfView(glm::vec2 frame, float distance, float aspect);

    /// Turns to the sun.
    void OnEnable() override;
    /// Fits the camera to the area.
    void LateUpdate() override;
};

} // namespace qm
