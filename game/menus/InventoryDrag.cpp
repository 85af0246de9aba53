#include "InventoryDrag.h"

#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include "InventoryUI.h"

namespace qm {

void InventoryDrag::OnBeginDrag(PointerEventData&) {
    if (InventoryUI* ui = InventoryUI::Instance()) ui->OnSwipe(true);
}

void InventoryDrag::OnDrag(PointerEventData& e) {
    InventoryUI* ui = InventoryUI::Instance();
    if (!ui) return;
    // Canvas units, so a swipe across the screen turns the rifle alike on every screen size.
    const auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->canvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    ui->OnSwipe(scale > 0.f ? e.delta.x / scale : e.delta.x);
}

void InventoryDrag::OnEndDrag(PointerEventData&) {
    if (InventoryUI* ui = InventoryUI::Instance()) ui->OnSwipe(false);
}

} // namespace qm
