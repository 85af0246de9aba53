#pragma once
// The weapon inventory's 3D stage: the rifle of the selected skin on a pivot that moves
// between three poses (Idle, Zoom while the player drags, Upgrade during an upgrade), turned
// by dragging and eased back to rest when let go, and the staged upgrade animation: the new
// part slides into place and its effect (scope, clip or damage) flashes.

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>
#include <game/data/MyTransform.h>

namespace qm {

class Transform;

class InventoryModel : public Component {
public:
    /// One weapon the stage can show.
    struct WeaponModel {
        std::string name;          ///< a label for people reading the scene
        int type = 0;              ///< the weapon's ID
        Ref<GameObject> model;     ///< the model object (it carries the weapon's look below it)
    };

    /// Seconds of a pose change.
    static constexpr float kPoseSeconds = 0.35f;
    /// Seconds from the upgrade tap to the part's slide, to its effect, and to the end.
    static constexpr float kPartAt = 0.2f, kEffectAt = 0.45f, kUpgradeEnd = 1.45f;
    /// Seconds of the part's slide into place.
    static constexpr float kPartSlide = 0.25f;

    Ref<GameObject> pivot;            ///< parent of the models; moved between the poses
    std::vector<WeaponModel> weapons; ///< every weapon the stage shows
    Ref<GameObject> currentModel;     ///< the model on display
    bool IsUpgrade = false;           ///< an upgrade animation runs
    MyTransform Idle, Zoom, Upgrade;  ///< the three poses of pivot
    MyTransform current;              ///< the pose last applied
    Ref<GameObject> scopeEffect, clipEffect, damageEffect; ///< flashed at the end of an upgrade
    float rotationSpeed = 0.4f;       ///< degrees of turn per canvas unit of horizontal drag
    bool _dragged = false;            ///< the player drags; the return to rest waits
    Ref<GameObject> stage;            ///< the stage shown with the model (camera, floor, lights)

    /// Shows weapon type's model on the stage with skin skinIndex, pivot at (0, 1, 0) and
    /// easing into Idle.
    void ShowWeapon(int type, int skinIndex);
    /// Eases pivot into pose 0 Idle, 1 Zoom or 2 Upgrade over 0.35 s (in-out-back).
    void SetTransform(int pose);
    /// Shows or hides the model and the stage.
    void CurrentModel(bool show);
    /// The staged upgrade of part upgradeId: the part slides in at 0.2 s, its effect shows
    /// at 0.45 s, and at 1.45 s the effect hides, IsUpgrade ends and the inventory is told
    /// (InventoryUI::UpgradeCircleEnd). A new upgrade replaces one still running.
    void OnUpgrade(int upgradeId);
    /// 0 the scope effect, 2 the damage effect, any other the clip effect.
    GameObject* getEffect(int id) const;
    /// Turns the model about its own up axis by -rotationSpeed x dx degrees.
    void OnDrag(float dx);
    /// Dragging begins (the Zoom pose, or Upgrade during an upgrade) or ends (Idle).
    void OnDrag(bool dragged);

    /// The return to rest: a model let go turns back toward its resting angle.
    void Update() override;

private:
    Sequence Staged(int upgradeId);
    GameObject* Part(int upgradeId) const;
    glm::vec3 RestOf(GameObject& part);

    SequenceHandle upgrade_;
    std::vector<std::pair<Ref<GameObject>, glm::vec3>> rest_; // each sliding part's place
};

} // namespace qm
