#include "CameraFader.h"

#include <game/menus/ScreenFader.h>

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
