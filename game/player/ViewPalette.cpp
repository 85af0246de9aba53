/*
 * Keeps the palettes in one constant table and picks a row by the index the controller reports.
 * Callers get a reference into static storage, so it stays valid after the call.
 */
#include "ViewPalette.h"

#include <game/data/Controller.h>

namespace qm {
namespace {

// A row's position is its palette index, so the order must match the Controller's palette
// constants, and the table needs at least kPaletteCount rows. Values follow the struct's field
// order.
const ViewPalette kPalettes[] = {
    {"STANDARD", Color(0.85f, 0.18f, 0.05f), Color(1.f, 0.95f, 0.55f), Color(0.25f, 0.08f, 0.35f), Color(0.75f, 0.35f, 0.2f),
     Color(1.f, 0.82f, 0.2f), Color(1.f, 0.9f, 0.5f, 0.18f), Color(1.f, 0.2f, 0.2f), Color(0.2f, 0.9f, 1.f),
     Color(0.03f, 0.12f, 0.22f, 0.f)},
    // Red-green: along the blue-orange axis that both red-green kinds of colour blindness keep.
    {"RED-GREEN", Color(0.95f, 0.45f, 0.f), Color(1.f, 1.f, 0.88f), Color(0.05f, 0.12f, 0.42f), Color(0.3f, 0.5f, 0.85f),
     Color(1.f, 0.72f, 0.f), Color(1.f, 0.85f, 0.5f, 0.2f), Color(1.f, 1.f, 1.f), Color(0.1f, 0.45f, 1.f),
     Color(0.02f, 0.03f, 0.1f, 0.f)},
    // Blue-yellow: along the red-cyan axis that blue-yellow colour blindness keeps.
    {"BLUE-YELLOW", Color(0.85f, 0.04f, 0.22f), Color(1.f, 0.82f, 0.86f), Color(0.04f, 0.28f, 0.28f), Color(0.4f, 0.58f, 0.58f),
     Color(1.f, 0.15f, 0.4f), Color(1.f, 0.6f, 0.7f, 0.2f), Color(1.f, 1.f, 1.f), Color(0.f, 0.8f, 0.8f),
     Color(0.1f, 0.02f, 0.05f, 0.f)},
};

} // namespace

const ViewPalette& ViewPalette::Get(int index) {
    // Negative and too large indices fall back to the default row instead of reading outside the
    // table.
    return index > 0 && index < Controller::kPaletteCount ? kPalettes[index] : kPalettes[Controller::kPaletteDefault];
}

// Nothing is cached here: the controller is asked again on each call.
int ViewPalette::CurrentIndex() {
    const Controller* c = Controller::Instance();
    return c ? c->ViewPalette() : Controller::kPaletteDefault;
}

const ViewPalette& ViewPalette::Current() { return Get(CurrentIndex()); }

} // namespace qm
