#pragma once
// Switches a camera's height fog on below the fog's height and off above it, fading its
// colour's alpha.

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class Camera;
class UnderWaterFog;

class FogControl : public Component {
public:
    float FadeSpeed = 10;   ///< seconds for the fade rate to build up (the rate starts full)
    Ref<UnderWaterFog> fog; ///< the height fog on the same object (found when missing)
    Ref<Camera> cam;        ///< the camera (found when missing)

    /// The current fade rate, 0..FadeSpeed.
    float rate() const { return Rate; }

    /// Looks up the camera and the fog; clears the fog above its height.
    void OnEnable() override;
    /// As OnEnable.
    void Start() override;
    /// Fades the fog in below its height and out above it.
    void Update() override;

private:
    void Prepare();

    float Rate = 1;
};

} // namespace qm
