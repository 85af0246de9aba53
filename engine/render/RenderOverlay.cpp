/*
 * One list shared by all overlays, kept in creation order; each constructor appends and each
 * destructor removes its entry.
 */
#include "RenderOverlay.h"

#include <algorithm>

namespace qm {
namespace {
// Built on first use, so an overlay constructed during static initialisation still finds it.
std::vector<RenderOverlay*>& List() {
    static std::vector<RenderOverlay*> list;
    return list;
}
} // namespace

RenderOverlay::RenderOverlay() { List().push_back(this); }
RenderOverlay::~RenderOverlay() { std::erase(List(), this); }
const std::vector<RenderOverlay*>& RenderOverlay::All() { return List(); }

} // namespace qm
