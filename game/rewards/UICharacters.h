#pragma once
// The species viewer: one 3D animal on a small stage with a camera of its own, shown on the
// result screen and on the menu's level screen. The camera draws into a window of the screen
// (a rect of the interface the stage shows through), so the animal sits inside the layout at
// every screen size.

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/mission/AnimalModel.h>

namespace qm {

class Camera;
class RectTransform;

class UICharacters : public Component {
public:
    /// A species model entry: the mission's animal models use the same record.
    using Model = AnimalModel;

    Ref<GameObject> group;     ///< parent of the viewer (stage, camera, models); hidden on creation
    std::vector<Model> models; ///< one entry per species model
    Ref<Camera> viewCamera;    ///< the stage's camera (optional); drawn into window
    Ref<RectTransform> window; ///< the rect of the screen the stage shows through (optional)
    Ref<GameObject> windowCover; ///< shown over the window while no animal is (optional)
    float attackDelay = 2.f;   ///< seconds of game time from GameEnd to the attack
    /// Turns group about the vertical so the sun lights the animal from the camera's side
    /// (the stage sits in the world, under the map's one sun).
    bool faceTheLight = false;
    float lightSideAngle = 35.f; ///< degrees the sun comes from beside the camera

    /// The viewer of the newest scene, or nullptr. Never creates one.
    static UICharacters* Instance();

    /// The entry shown (nullptr before the first Show or with no entries).
    const Model* current() const;
    /// The object shown for the current entry (a template's copy, or the model itself).
    GameObject* shownMesh() const { return shown_.get(); }

    /// Shows the model of species modelIndex (a CardType value): the last entry of that
    /// species, the first entry when none is; then shows group. With no model to show (no
    /// entries, or the entry's object gone) it logs and leaves group hidden.
    void Show(int modelIndex);
    /// Show(target), then the animal attacks attackDelay seconds later (a newer call
    /// replaces a pending attack).
    void GameEnd(int target);
    /// The same as GameEnd (the level screen's cards call it).
    void OnSelection(int index);
    /// Shows or hides group.
    void OnCurrent(bool active);

    /// Registers the instance and hides group.
    void Awake() override;
    /// Keeps the stage camera on its window (and off while the window is hidden), and the
    /// stage turned to the sun.
    void LateUpdate() override;
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    void Attack();
    void HideShown();

    int current_ = -1;
    Ref<GameObject> shown_;
    bool shownIsCopy_ = false;
};

} // namespace qm
