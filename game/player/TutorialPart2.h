#pragma once
// The second mission's lesson: aim, switch thermal view on, zoom in past 24 degrees, then
// fire at the animal under the crosshair until the bullet camera plays. In the last step the
// light follows the crosshair: the fire button while an animal is under it, the drag area
// otherwise. The steps look at the game state, not at taps, so a step whose condition holds
// already is passed at once. The whole HUD comes back when the bullet camera plays (or the
// mission ends first).

#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

#include "GameplayTutorial.h"

namespace qm {

class SliderDrag;

class TutorialPart2 : public GameplayTutorial {
public:
    Ref<SliderDrag> ZoomSlider;        ///< the zoom dial: usable only while it or the drag area is lit
    Ref<GameObject> zoomSliderEffect;  ///< the dial's glow
    Ref<GameObject> InfraredEffect;    ///< the thermal button's glow
    Ref<GameObject> touchEffect;       ///< the drag area's hint

    /// Field of view the scope must narrow to, degrees.
    static constexpr float kZoomedIn = 24.f;

    /// As the shared rule, plus the dial and the glows of this lesson.
    void Highlight(std::string_view name) override;
    /// Runs the lesson.
    void Start() override;

protected:
    void RestoreControls() override;

private:
    Sequence Run();
};

} // namespace qm
