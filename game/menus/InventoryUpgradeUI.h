#pragma once
// One stat row of the weapon inventory (power, zoom, stability, clip size, infrared time):
// the value, the gain the next upgrade brings ("+6.6", only for an owned rifle), and a bar of
// the value with the gain drawn beyond it. During an upgrade the row flashes its effect after
// its own delay and then shows the new value and gain.

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/core/Sequence.h>

namespace qm {

class Image;
class Text;

class InventoryUpgradeUI : public Component {
public:
    /// Seconds the upgrade effect shows.
    static constexpr float kEffectSeconds = 1.3f;

    Ref<Text> Value;             ///< the value, shortest decimal form
    Ref<Text> UpgradeValue;      ///< "+" and the next upgrade's gain
    Ref<GameObject> upgradeEffect; ///< the flash played during an upgrade
    float effectDelay = 0.f;     ///< seconds from the upgrade tap to the flash
    Ref<Image> bar;              ///< filled to value / maxValue (optional)
    Ref<Image> gainBar;          ///< filled to (value + gain) / maxValue behind bar, for an owned rifle (optional)
    float maxValue = 0.f;        ///< the value of a full bar (0: bars stay empty)

    /// Not upgrade: shows v and, for an owned rifle, the gain add (empty when it is none).
    /// Upgrade: after effectDelay the flash shows with v and no gain; 1.3 s later the flash
    /// hides and the row shows v and add as an owned rifle's.
    void Show(float v, float add, bool isPurchased, bool upgrade);
    /// True while an upgrade flash is pending or showing.
    bool IsUpgrading() const { return upgrading_; }

private:
    void Fill(float v, float add, bool isPurchased);
    Sequence Flash(float v, float add);

    SequenceHandle flash_;
    bool upgrading_ = false;
};

} // namespace qm
