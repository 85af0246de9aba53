#pragma once
// The statistics screen: one row per counter of the controller's list, made from the row
// template under the container when the screen is first shown; each showing fills the rows
// again from the profile.

#include <functional>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>

namespace qm {

class RectTransform;
class StatisticItem;

class GameStatistic : public Component {
public:
    /// Makes row `index` under the container, placed where the screen wants it.
    using RowTemplate = std::function<StatisticItem*(RectTransform& container, int index)>;

    RowTemplate row;                        ///< makes a row
    Ref<RectTransform> uiGroup;             ///< the rows' container
    std::vector<Ref<StatisticItem>> rows;   ///< the rows made, in list order

    /// Makes a row per counter (nothing without a controller or a list).
    void Awake() override;
    /// Fills every row from the profile.
    void OnEnable() override;
};

} // namespace qm
