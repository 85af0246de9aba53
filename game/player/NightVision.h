#pragma once
// An animal's looks for the two views of the mission: in thermal view the body glows (a
// target brighter than any other animal) and the weak-spot marker the mission asks for is
// shown; out of it a target carries an outline. Follows GameController::thermal while enabled.

#include <memory>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Object.h>

namespace qm {

class GameObject;
class Material;
class MeshRenderer;

class NightVision : public Component {
public:
    Ref<GameObject> lungs;                       ///< the lung marker
    Ref<GameObject> brain;                       ///< the brain marker
    float outlineWidth = 1;                      ///< handed to the outline material's "_OutlineWidth"
    std::shared_ptr<Material> outlineMat;        ///< the outline
    std::shared_ptr<Material> outlineMaskMat;    ///< the outline's mask
    std::shared_ptr<Material> NightVisionMat;    ///< thermal look of a target
    std::shared_ptr<Material> NightVisionNone;   ///< thermal look of any other animal
    Ref<GameObject> extraMesh;                   ///< shown only in thermal view; suppresses the outline
    Ref<MeshRenderer> mainMesh;                  ///< the body mesh; the first in the children when not set

    /// The outline material.
    const std::shared_ptr<Material>& outline() const { return outlineMat; }
    /// The outline mask material.
    const std::shared_ptr<Material>& outlineMask() const { return outlineMaskMat; }
    /// The thermal look of a target.
    const std::shared_ptr<Material>& nightVision() const { return NightVisionMat; }
    /// The thermal look of any other animal.
    const std::shared_ptr<Material>& normal() const { return NightVisionNone; }
    /// The animal among the parents exists and is a mission target.
    bool IsTarget() const;
    /// A target while the head-shot quota is still open.
    bool IsBrain() const;
    /// A target once the head-shot quota is met.
    bool IsLungs() const;
    /// The animal among the parents has died.
    bool IsDead() const;

    /// Switches the animal to the thermal (true) or outline (false) look.
    void OnThermal(bool value);
    /// Removes all four special materials: the plain look.
    void OnDeath();

    /// Gives an animal's model its thermal and outline looks: materials, a brain marker at
    /// the head and a lung marker at the chest (on the marker layer, hidden), and the
    /// component. bodyHeight and bodyLength size the markers' places, metres. Returns it.
    static NightVision* AttachTo(GameObject& animalRoot, float bodyHeight = 1.2f, float bodyLength = 1.6f);

    /// Finds the body mesh.
    void Awake() override;
    /// Follows the thermal switch.
    void OnEnable() override;
    /// Stops following it.
    void OnDisable() override;

private:
    void ThermalLook();
    void OutlineLook();

    Subscription subscription_;
};

} // namespace qm
