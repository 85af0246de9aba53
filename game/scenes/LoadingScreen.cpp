#include "LoadingScreen.h"

#include <game/mission/Loading.h>

#include "detail/FlowUi.h"

namespace qm {

using namespace flowui;

Loading* LoadingScreen::AddTo(RectTransform& panel, const Setup& setup) {
    // Low on the screen, clear of the thumbs' corners and of the screen's own words.
    RectTransform* bar = At("Bar", panel, {0.5f, 0.f}, {1100, 40}, {0, 230});
    Paint(*bar, SpriteFactory::RoundedRect(20), kTrack, ImageType::Sliced);
    Image* fill = Paint(*Fill("Fill", *bar, 6), SpriteFactory::White(), kAccent, ImageType::Filled);
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillOrigin = Image::kOriginLeft;
    fill->SetFillAmount(0.f);
    // The number and its sign read as one word centred under the bar.
    Text* percent = Write(*At("Percentage", panel, {0.5f, 0.f}, {260, 60}, {-108, 160}), Loading::FormatPercent(0.f), 44,
                          TextAnchor::MiddleRight);
    Write(*At("Sign", panel, {0.5f, 0.f}, {80, 60}, {66, 160}), "%", 44, TextAnchor::MiddleLeft);

    // A Loading starts on its first enabling: in a live scene, set it up before it wakes.
    GameObject& screen = panel.gameObject();
    const bool shown = screen.activeSelf();
    screen.SetActive(false);
    auto* loading = screen.AddComponent<Loading>();
    loading->Progress = Ref<Image>(fill);
    loading->Percentage = Ref<Text>(percent);
    loading->target = setup.target;
    loading->current = setup.current;
    loading->startDelay = setup.startDelay;
    loading->SplashEvent = setup.splash;
    loading->SetEnabled(setup.enabled);
    screen.SetActive(shown);
    return loading;
}

} // namespace qm
