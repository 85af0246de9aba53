#pragma once
// The weapon inventory (the menu's WeaponStore screen): the list of sniper rifles, the one
// on display as a turnable 3D model with its name, tier, level, price and five stat rows
// showing what the next upgrade adds; Buy for a rifle not yet owned, Upgrade (with the staged
// animation) for an owned one, which showing also selects, and Next, which spends one energy
// and starts the mission. With no energy the screen offers five for a rewarded video.

#include <memory>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

namespace qm {

class AnimatorController;
class AudioSource;
class Button;
class InventoryDrag;
class InventoryModel;
class InventoryUpgradeUI;
class Text;
struct Weapon;

class InventoryUI : public Component {
public:
    /// The lowest weapon ID the list shows: entry i is the weapon with ID i + kFirstWeapon.
    static constexpr int kFirstWeapon = 2;
    /// Seconds a zoom-out waits after the last zoom change; and the step it is put off by.
    static constexpr float kSwipeGuard = 0.3f, kSwipeRetry = 0.1f;
    /// Seconds from the upgrade tap to the level effect, and how long it shows.
    static constexpr float kLevelEffectAt = 1.95f, kLevelEffectSeconds = 1.f;
    /// Energy a watched low-energy video gives.
    static constexpr int kVideoEnergy = 5;

    /// The screen, once it has started; nullptr before (or after it is gone).
    static InventoryUI* Instance();

    Ref<InventoryModel> ivModel;          ///< the 3D stage
    std::vector<Ref<GameObject>> WeaponList; ///< entries: child 0 marker, 1 icon, 2 name (3 lock, optional)
    Ref<Text> Name, Type, Price, UpgradeStatus, UpgradeLevel; ///< the detail texts
    Ref<Text> UpgradePrice;               ///< the next upgrade's price on the Upgrade button (optional)
    Ref<GameObject> LevelEffect;          ///< shown after an upgrade
    Ref<Button> Next, Buy, Upgrade, Swipe; ///< the screen's buttons
    Ref<InventoryUpgradeUI> Power, Zoom, Stability, Clip, Infrared; ///< the stat rows
    int currentWeapon = -1;               ///< ID of the weapon on display (-1: none)
    Ref<InventoryDrag> drag;              ///< the drag area over the rifle
    float swipeTime = 0.f;                ///< game time before which a zoom-out is put off
    Ref<AudioSource> swipe;               ///< played while the rifle turns

    /// Fills the list entries from the catalogue and shows the selected weapon.
    void SetWeapon();
    /// Shows weapon ID (the list entries call it).
    void Show(int ID);
    /// Refreshes the texts, the buttons and the stat rows (isUpgrade: the rows play their
    /// upgrade flash); showing an owned weapon selects it.
    void UpdateDetail(bool isUpgrade);
    /// Buys the weapon on display, or opens the low-cash box.
    void OnBuyButton();
    /// Upgrades the weapon on display one level, or opens the low-cash box.
    void OnUpgradeButton();
    /// Spends one energy and starts the mission; with no energy offers some instead.
    void OnNextButton();
    /// Zooms the rifle in (at once) or out (put off while the last change is under 0.3 s old).
    void OnSwipe(bool zoom);
    /// Turns the rifle by a drag across of dx canvas units, with the swipe sound.
    void OnSwipe(float dx);
    /// The Swipe button: click 0, zoom in.
    void OnSwipwButton();
    /// The put-off zoom-out: click 0, then OnSwipe(false).
    void SwipeOut();
    /// The upgrade animation ended: the drag area works again and the rifle zooms out.
    void UpgradeCircleEnd();
    /// SoundController::Click(index).
    void OnClickSound(int index);

    /// The weapon on display, or nullptr.
    const Weapon* CurrentWeapon() const;
    /// The screen's animator graph: the bool "Zoom" the side panels follow.
    static std::shared_ptr<AnimatorController> Animation();

    /// Binds SwipeOut for delayed calls.
    void Awake() override;
    /// The opening: becomes Instance, binds the buttons, shows the selected weapon, and
    /// offers energy when there is none.
    void Start() override;
    /// Every later opening: Reopen.
    void OnEnable() override;
    /// Shows the selected weapon afresh, zoomed out, with its model (the hub calls it too when
    /// the screen comes back before it had faded out).
    void Reopen();
    /// Forgets the instance when it is this one.
    void OnDestroy() override;

private:
    void OfferEnergy();
    void LowCash();
    void ShowEntries();
    Sequence LevelUp();

    SequenceHandle levelUp_;
};

} // namespace qm
