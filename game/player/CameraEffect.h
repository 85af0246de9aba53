#pragma once
// The view's side of thermal view: an overlay camera that lays a tint over the picture and
// draws the weak-spot markers, faded in and out, and a change of what the main camera draws.
// Follows GameController::thermal while enabled.

#include <cstdint>
#include <memory>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>
#include <engine/render/Color.h>

namespace qm {

class Camera;
class GameObject;
class Material;

class CameraEffect : public Component {
public:
    /// The layer of the tint's quad, drawn by the night camera only.
    static constexpr int TintLayer = 15;
    /// Scenery on this layer is left out of the main camera in thermal view.
    static constexpr int HiddenInThermalLayer = 14;

    Ref<Camera> nightCamera;               ///< the overlay camera of thermal view
    Ref<Camera> mainCamera;                ///< the player's view camera
    std::shared_ptr<Material> nightMaterial; ///< the tint; its alpha fades
    float materialAlpha = 0.6f;            ///< the tint's alpha when fully on, 0..1
    std::uint32_t normalMask = 0;          ///< the main camera's mask out of thermal view (0: taken at start)

    /// Thermal view is on.
    bool IsOn() const { return m_Enable; }
    /// The main camera's mask in thermal view.
    std::uint32_t ThermalMask() const;

    /// Switches the view: the masks, the night camera and a 1/3 s fade of the tint.
    void OnThermal(bool value);

    /// Builds the night camera with its tint quad under the view camera's object and the
    /// component on it. Returns it.
    static CameraEffect* AttachTo(Camera& viewCamera);

    /// Takes the main camera's mask (also done at the first switch, for late set-ups).
    void Awake() override;
    /// Follows the thermal switch.
    void OnEnable() override;
    /// Stops following it.
    void OnDisable() override;
    /// Keeps the night camera's field of view on the main camera's while on.
    void Update() override;

private:
    Sequence Fade(float from, float to);
    void TakeMask();

    bool m_Enable = false;
    bool maskTaken_ = false;
    Subscription subscription_;
    SequenceHandle fade_;
};

} // namespace qm
