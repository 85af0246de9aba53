#pragma once
// One row of the statistics screen: title, description, the value (at least two digits,
// rounded) and a picture.

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <game/data/Statistic.h>

namespace qm {

class Image;
class Text;

class StatisticItem : public Component {
public:
    Statistic::Item item;       ///< its counter, as last filled
    bool hasItem = false;       ///< a counter was given (a row without one stays as made)
    Ref<Text> title, detail, count; ///< the texts
    Ref<Image> icon;            ///< the picture

    /// The value as shown: rounded, at least two digits ("07", "134").
    static std::string CountText(float count);
    /// Gives the row its counter and fills it.
    void SetData(const Statistic::Item& counter);
    /// Writes the counter into the row.
    void Fill();
};

} // namespace qm
