/*
 * Copies a counter into the row and writes it to whichever of the labels and picture are set.
 */
#include "StatisticItem.h"

#include <cmath>
#include <cstdio>

#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

#include "detail/GoalIcon.h"

namespace qm {

std::string StatisticItem::CountText(float count) {
    char buf[32];
    // llround takes halves away from zero, so 6.5 shows as 07; an infinite or NaN count shows 00,
    // since rounding it has no defined result.
    std::snprintf(buf, sizeof buf, "%02lld", std::llround(std::isfinite(count) ? count : 0.f));
    return buf;
}

void StatisticItem::SetData(const Statistic::Item& counter) {
    item = counter;
    hasItem = true;
    gameObject().SetName(counter.Title);
    Fill();
}

void StatisticItem::Fill() {
    if (!hasItem) return;
    if (Text* t = title.get()) t->SetText(item.Title);
    if (Text* t = detail.get()) t->SetText(item.Detail);
    if (Text* t = count.get()) t->SetText(CountText(item.Count));
    if (Image* i = icon.get()) i->SetSprite(detail::GoalIcon(item.Icon));
}

} // namespace qm
