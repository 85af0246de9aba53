/*
 * Steps the alpha of the images and texts below an object through a fixed flicker. Awake stores
 * each element's colour at the same index as its reference, and SetColors relies on that pairing,
 * so the lists must change together.
 */
#include "FadeInFadeOutButtons.h"

#include <engine/core/Random.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>

namespace qm {

void FadeInFadeOutButtons::Awake() {
    for (Image* i : GetComponentsInChildren<Image>(true)) {
        images.emplace_back(i);
        imagesOriginalColors.push_back(i->color());
    }
    for (Text* t : GetComponentsInChildren<Text>(true)) {
        texts.emplace_back(t);
        textsOriginalColors.push_back(t->color());
    }
}

void FadeInFadeOutButtons::SetColors(float alpha) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (Image* img = images[i].get()) {
            // The stored alpha is replaced, not scaled.
            Color c = imagesOriginalColors[i];
            c.a = alpha;
            img->SetColor(c);
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (Text* txt = texts[i].get()) {
            Color c = textsOriginalColors[i];
            c.a = alpha;
            txt->SetColor(c);
        }
    }
}

void FadeInFadeOutButtons::OnEnable() { StartSequence(Flicker()); }

Sequence FadeInFadeOutButtons::Flicker() {
    SetColors(0.f);
    for (float alpha : {0.1f, 0.5f, 0.2f, 0.75f, 0.f, 1.f}) {
        // Each of the six steps draws its own wait, so the flicker's waits total at most 0.6
        // seconds.
        hideWaitTime = Random::Range(0.f, kMaxWait);
        co_await Wait(hideWaitTime);
        SetColors(alpha);
    }
}

} // namespace qm
