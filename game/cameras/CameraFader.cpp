/*
 * Passes the callback to the screen fader, or runs it immediately when the fader is missing or
 * disabled.
 */
#include "CameraFader.h"

#include <game/sfx/ScreenFader.h>

namespace qm {

void CameraFader::Fade(std::function<void()> middle) {
    ScreenFader* f = ScreenFader::Instance();
    if (f && f->isActiveAndEnabled()) {
        f->Fade(std::move(middle));
        return;
    }
    if (middle) middle();
}

} // namespace qm
