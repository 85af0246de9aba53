#pragma once
// The weapon panel (the menu's Weapon screen): a row of rifles; tapping one shows it large
// with its stats and one action: equipped, equip (owned), unlock for one rewarded video (the
// next rifle beyond the player's progression), or locked (further on). A rifle unlocked by
// video is equipped at once.

#include <memory>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

namespace qm {

class Image;
class ScrollRect;
class Sprite;
class Text;

class WeaponsPanelWeapon : public Component {
public:
    Ref<GameObject> equipped, Selected; ///< the two markers
    Ref<GameObject> Icon;               ///< the object with the rifle's picture
    std::shared_ptr<Sprite> TitleImg;   ///< its title picture
    int index = 0;                      ///< the weapon's ID
    std::string powerTxt, zoomTxt, capacityTxt, infraredTxt; ///< its stat texts
    Ref<Text> nameText;                 ///< the rifle's name (optional)
    Ref<GameObject> lockMark;           ///< shown while the rifle is not owned (optional)

    /// A tap on the entry's button calls the panel with its index.
    void Start() override;
    /// Takes the rifle's name, owned state and current stats from the catalogue, so an
    /// upgrade bought elsewhere shows here (nothing when the catalogue has no such rifle).
    void ReadStats();
};

class WeaponsPanel : public Component {
public:
    /// The action shown for the rifle on display.
    enum class Action { None, Unlock, Equip, Equipped, Locked };

    std::vector<Ref<WeaponsPanelWeapon>> weapons;
    Ref<Image> selectedImage, titleImage;
    Ref<Text> powerTxt, zoomTxt, capacityTxt, infraredTxt;
    Ref<GameObject> particleEffect;
    Ref<GameObject> weaponBuyButton, weaponEquipButton, weaponEquippedButton, weaponLockedButton;
    Ref<ScrollRect> scrollRect;
    int currentIndex = -1; ///< ID of the rifle on display

    /// Shows the equipped rifle.
    void OnEnable() override;
    /// Click 0; shows rifle index and its action.
    void OnClickWeapon(int index);
    /// Equips, or unlocks for a video; nothing while equipped or locked shows.
    void OnButtonClick();
    /// The action shown now.
    Action Shown() const;

private:
    void HideActions();
    void Display(WeaponsPanelWeapon& entry);
    void Refresh();
};

} // namespace qm
