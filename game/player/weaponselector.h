#pragma once
// The rig's weapon list: activates the weapon to use (one switch a second at most), shows the
// clip count and owns the hip crosshair.

#include <memory>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <game/data/WeaponType.h>
#include <game/mission/MissionWeaponSelector.h>

namespace qm {

class AudioClip;
class AudioSource;
class Image;
class Text;
class genericShooter;
class playercontroller;

class weaponselector : public MissionWeaponSelector {
public:
    std::vector<Ref<genericShooter>> weapons; ///< the weapon objects under the rig, set by the scene
    Ref<genericShooter> currentweapon; ///< the active weapon
    int grenade = 100;                ///< grenades left
    float lastGrenade = 0;            ///< level time of the last throw, seconds
    std::shared_ptr<AudioClip> switchsound; ///< weapon switch sound
    Ref<AudioSource> myaudioSource;   ///< plays switchsound
    Ref<Text> uiDetail;               ///< the HUD's clip text ("07 / 10"), optional
    Ref<Image> uiDetailFill;          ///< the HUD's clip fill, optional
    int currentammo = 10;             ///< copy of the active weapon's clip count
    Ref<GameObject> AIM;              ///< the hip crosshair

    /// Activates the weapon of that type after putting the current one away; refused within
    /// 1 s of the previous switch.
    void SwitchWeapon(WeaponType type);
    /// Shows clip rounds over clip size ("07 / 10") and a fill of their ratio.
    void ShowAmmo(int clipAmmo, int clipSize);
    /// Shows or hides the hip crosshair.
    void showAIM(bool show);
    /// Plays the switch sound once.
    void playSwithSound();
    /// The active weapon's scope is up.
    bool IsAim() const override;
    /// An animal is under the active weapon's crosshair.
    bool IsEnemy() const override;
    /// The rig on this object.
    playercontroller* playercontrol() const { return playercontrol_.get(); }
    /// The last numbers shown by ShowAmmo (-1 before the first).
    int shownAmmo() const { return shownAmmo_; }
    /// The clip size last shown.
    int shownClip() const { return shownClip_; }

    /// Finds the rig and deactivates every weapon.
    void Awake() override;
    /// Switches to the first sniper entry.
    void Start() override;

private:
    Sequence Switch(std::size_t index);

    Ref<playercontroller> playercontrol_;
    float switchTime_ = 0;
    int shownAmmo_ = -1;
    int shownClip_ = -1;
};

} // namespace qm
