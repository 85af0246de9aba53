#pragma once
// The root of an interface tree, drawn over the 3D scene. It scales a 1920 x 1080 landscape
// reference layout to the screen: scaleFactor = the width ratio and the height ratio mixed
// in log space by matchWidthOrHeight (0 width, 1 height). Its object's rect is the whole
// screen in canvas units. Canvases draw in ascending sortingOrder.

#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Component.h>
#include <engine/render/Rect.h>

namespace qm {

class GameObject;

class Canvas : public Component {
public:
    /// The layout's design size, canvas units.
    glm::vec2 referenceResolution{1920.f, 1080.f};
    /// 0: fit the width, 1: fit the height, between: a log mix.
    float matchWidthOrHeight = 0.5f;
    /// Draw order among canvases; higher lies on top.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    /// The screen in canvas units (origin bottom left).
    Rect canvasRect() const;

    /// Adds a RectTransform (when missing) and a Canvas to an object; use this in scene
    /// builders, where the object is not awake yet and Awake would add the rect too late.
    static Canvas* AddTo(GameObject& object);
    /// Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace qm
