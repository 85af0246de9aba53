#pragma once
// The scope's zoom dial on the HUD: vertical drags (or the mouse wheel) turn it and set the scope's field of view
// within the limit of the player's zoom upgrade; it also zooms in by itself toward a distant
// animal, buzzing the phone while the player aims.

#include <cstdint>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <game/mission/MissionZoom.h>
#include <engine/core/Sequence.h>
#include <engine/ui/IBeginDragHandler.h>
#include <engine/ui/IDragHandler.h>
#include <engine/ui/IScrollHandler.h>

namespace qm {

class AudioSource;
class CanvasGroup;
class GameObject;
class Text;

class SliderDrag : public MissionZoom, public IBeginDragHandler, public IDragHandler, public IScrollHandler {
public:
    Ref<GameObject> rotater;    ///< the dial graphic, turned about its local z by rotY degrees
    Ref<Text> zoomX;            ///< shows the magnification, "00.00"
    float rotSpeed = 5;         ///< drag gain
    float rotY = 65;            ///< dial position, degrees, kept in [minLimit, maxLimit]
    float maxLimit = 65;        ///< widest position (magnification 4)
    float minLimit = 5;         ///< narrowest position (magnification 12)
    float sec = 0.0005f;        ///< pause between two automatic-zoom steps, seconds (a frame)

    /// The dial's position as a share of its travel, 0 (narrowest) .. 100 (widest).
    float Percent() const;
    /// The scope's field of view for the dial's position, degrees (7 narrowest .. 27 widest).
    float FieldOfView() const;
    /// The magnification shown for the dial's position (12 narrowest .. 4 widest).
    float Magnification() const;
    /// The dial has been shown at least once.
    bool IsShown() const { return !IsFirst; }

    /// Clamps rotY, turns the dial, writes the field of view and the magnification text, and
    /// plays the dial's sound once it has been shown.
    void SetData();
    /// The automatic zoom toward an animal dist metres away: one step a frame until the
    /// magnification reaches dist / 10 + 2 or the dial its narrowest position. Run it with
    /// StartSequence.
    Sequence AutoZoomSteps(float dist);
    /// Runs AutoZoomSteps on the dial while it is shown (the target finder's call).
    void AutoZoomIn(float dist) override;
    /// Buzzes the phone's vibrator for milliseconds; nothing without one.
    static void Vibrate(std::int64_t milliseconds);

    /// Begin-drag does nothing; the dial follows each drag event.
    void OnBeginDrag(PointerEventData& eventData) override;
    /// Applies the pointer's vertical movement: up zooms out, down zooms in, within the limit.
    void OnDrag(PointerEventData& eventData) override;
    /// The mouse wheel over the dial (desktop): away from the user zooms in, toward zooms
    /// out, wheelStep degrees of dial a step, within the same limit.
    void OnScroll(PointerEventData& eventData) override;
    float wheelStep = 5;        ///< dial degrees per wheel step
    float padStep = 7.5f;       ///< dial degrees per press of "ZoomIn" or "ZoomOut" (one magnification)
    /// The controller's shoulders: "ZoomIn" and "ZoomOut" step the dial, with a drag's limit.
    void Update() override;

    /// The dial's + and - marks: steps positive zoom in, negative zoom out, one whole
    /// magnification each (4, 5, ... 12); zooming in stops at the zoom upgrade's limit.
    void Step(int steps);
    /// The highest magnification the zoom upgrade opens (Zoomlvl + 3, at most 12).
    float MagnificationLimit() const;
    Ref<CanvasGroup> zoomInMark;  ///< the "+" mark, dimmed when it cannot zoom in further
    Ref<CanvasGroup> zoomOutMark; ///< the "-" mark, dimmed at the widest position

    /// On first show takes the dial's sound and applies the position.
    void OnEnable() override;

private:
    void Apply();
    void PlayDialSound();
    void ShowMarks();

    bool IsFirst = true;
    Ref<AudioSource> audioSource;
};

} // namespace qm
