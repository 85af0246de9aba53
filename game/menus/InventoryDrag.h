#pragma once
// The weapon inventory's drag area over the rifle: a drag zooms in and turns the rifle, its
// end zooms back out. Off while an upgrade plays.

#include <engine/core/Component.h>
#include <engine/ui/IBeginDragHandler.h>
#include <engine/ui/IDragHandler.h>
#include <engine/ui/IEndDragHandler.h>

namespace qm {

class InventoryDrag : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    /// InventoryUI::OnSwipe(true).
    void OnBeginDrag(PointerEventData& e) override;
    /// InventoryUI::OnSwipe(dx), dx the move across in canvas units.
    void OnDrag(PointerEventData& e) override;
    /// InventoryUI::OnSwipe(false).
    void OnEndDrag(PointerEventData& e) override;
};

} // namespace qm
