#pragma once
// Who drives the frames: a plain loop on the desktop; in the browser the page's animation
// frames, since a page that never returns to the browser shows nothing.

#include <functional>

namespace qm::app {

/// Calls frame() once per displayed frame until it returns false. On the desktop it then
/// returns. In the browser it never returns: the caller's locals stay alive for the frames,
/// and once frame() returns false the loop stops with the page left as it is.
void RunMainLoop(std::function<bool()> frame);

} // namespace qm::app
