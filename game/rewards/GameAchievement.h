#pragma once
// The achievements screen: one row per goal of the controller's list, made from the row
// template under the container when the screen is first shown; each showing fills the rows
// again from the profile, so progress made since shows at once.

#include <functional>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

#include "MenuWallet.h"

namespace qm {

class AchievementItem;
class RectTransform;

class GameAchievement : public Component {
public:
    /// Makes row `index` under the container, placed where the screen wants it.
    using RowTemplate = std::function<AchievementItem*(RectTransform& container, int index)>;

    RowTemplate row;                          ///< makes a row
    Ref<RectTransform> uiGroup;               ///< the rows' container
    std::vector<Ref<AchievementItem>> rows;   ///< the rows made, in list order
    Ref<MenuWallet> wallet;                   ///< handed to every row, for the collected gold

    /// Makes a row per goal (nothing without a controller or a list).
    void Awake() override;
    /// Fills every row from the profile.
    void OnEnable() override;
};

} // namespace qm
