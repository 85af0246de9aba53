#pragma once
// The list screens' rows: one per record, made by the screen's row template under its
// container when the screen first shows, filled again from fresh records at each showing.

#include <functional>
#include <vector>

#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <engine/ui/RectTransform.h>

namespace qm::detail {

/// Makes a row per record with make(container, index), gives it the record, shows it at scale 1.
template <typename Row, typename Record>
void MakeRows(const std::function<Row*(RectTransform&, int)>& make, RectTransform* container,
              const std::vector<Record>& records, std::vector<Ref<Row>>& rows) {
    if (!container || !make) return;
    for (int i = 0; i < static_cast<int>(records.size()); ++i) {
        Row* r = make(*container, i);
        if (!r) continue;
        r->SetData(records[static_cast<std::size_t>(i)]);
        r->gameObject().SetActive(true);
        r->transform().SetLocalScale({1.f, 1.f, 1.f});
        rows.emplace_back(r);
    }
}

/// Fills the rows made again, in order, from fresh records.
template <typename Row, typename Record> void FillRows(const std::vector<Ref<Row>>& rows, const std::vector<Record>& records) {
    for (std::size_t i = 0; i < rows.size() && i < records.size(); ++i)
        if (Row* r = rows[i].get()) r->SetData(records[i]);
}

} // namespace qm::detail
