/*
 * Latches the first quit before raising the event, so a handler's own Quit() returns early.
 */
#include "QuitRequest.h"

#include <engine/core/Log.h>

namespace qm {

void QuitRequest::Quit(int exitCode) {
    if (requested_) return;
    requested_ = true;
    exitCode_ = exitCode;
    Log::Info("device: quit requested");
    requested_event_.Raise(exitCode);
}

} // namespace qm
