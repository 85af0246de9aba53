/*
 * Fades the images in strictly one after another from a sequence, moving on when an image reaches
 * full alpha or is gone.
 */
#include "CardAnimation.h"

#include <algorithm>

#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/ui/Image.h>

namespace qm {

void CardAnimation::OnEnable() {
    _images.clear();
    for (Image* img : GetComponentsInChildren<Image>(true)) _images.emplace_back(img);
    StartSequence(Reveal());
}

Sequence CardAnimation::Reveal() {
    // Images still waiting for their turn stay opaque and drop to nearly clear only when their own
    // fade begins.
    for (const Ref<Image>& r : _images)
        if (Image* img = r.get()) img->SetAlpha(1.f);
    for (const Ref<Image>& r : _images) {
        float value = 0.f;
        while (value < 1.f) {
            value += Time::unscaledDeltaTime();
            co_await EndOfFrame();
            if (Image* img = r.get()) img->SetAlpha(std::min(value, 1.f));
            else break;
        }
    }
}

} // namespace qm
