#pragma once
// The interface's system: routes pointer events to interface objects and draws every canvas
// over the 3D scene.
//
// Draw order is sibling order, depth first, canvases by sortingOrder; pointers hit the
// topmost graphic with raycastTarget (under masks and canvas groups that block). Each event
// goes to the nearest object, from the hit one up its parents, with a component handling
// it. A press is routed per pointer, so several fingers act independently. A press that
// moves past dragThreshold starts a drag on the nearest drag handler; when that is not the
// pressed object, the press is cancelled (it gets up, never a click).

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include <engine/core/Object.h>
#include <engine/core/System.h>
#include <engine/render/RenderOverlay.h>

#include "PointerEventData.h"

namespace qm {

class Graphic;
class GameObject;

class UISystem : public System, public RenderOverlay {
public:
    UISystem();
    ~UISystem() override;

    /// The engine's interface system (the one created last), or nullptr.
    static UISystem* Current();

    /// Pointer input, screen pixels with the origin at the bottom left. Queued and handled at
    /// the start of the next frame, in order.
    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    /// Mouse-wheel steps at a screen point (y away from the user positive), queued as the
    /// pointer events are; the nearest scroll handler under the point takes them.
    void Scroll(glm::vec2 position, glm::vec2 steps);
    /// Handles queued pointer events now (the frame start does this).
    void ProcessEvents();

    /// Movement, pixels, before a press becomes a drag.
    float dragThreshold = 10.f;

    /// Interface objects under a screen point, topmost first.
    std::vector<GameObject*> RaycastAll(glm::vec2 screen);
    /// The topmost interface object under a screen point, or nullptr.
    GameObject* Raycast(glm::vec2 screen);
    /// True while the pointer is down and went down on an interface object.
    bool IsPointerOverUI(int pointerId) const;
    /// Pointers down now.
    int pointersDown() const { return static_cast<int>(pointers_.size()); }
    /// Graphics drawn in the last frame.
    int drawnGraphics() const { return drawn_; }

    void BeginFrame() override;
    int Order() const override { return -50; } // after input latches its edges
    void DrawOverlay(SpriteBatch& batch) override;
    int OverlayOrder() const override { return 100; }

private:
    struct Entry;
    struct Pointer {
        PointerEventData data;
        bool overUI = false;
    };
    struct Queued {
        int kind; // 0 down, 1 move, 2 up, 3 scroll
        int id;
        glm::vec2 pos;
        glm::vec2 steps{0.f};
    };
    void Walk(std::vector<Entry>& out);
    void FitContent();
    void Down(int id, glm::vec2 pos);
    void Move(int id, glm::vec2 pos);
    void Up(int id, glm::vec2 pos);
    void Wheel(glm::vec2 pos, glm::vec2 steps);
    Pointer* Find(int id);

    std::vector<Queued> queue_;
    std::vector<Pointer> pointers_;
    int drawn_ = 0;
    UISystem* previous_ = nullptr;
};

} // namespace qm
