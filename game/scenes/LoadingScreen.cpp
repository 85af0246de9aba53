/*
 * Builds the loading layout into a panel and adds a Loading wired to its bar and percentage. The
 * panel's object is switched off during the work and gets its former active state back whether or
 * not the build succeeds.
 */
#include "LoadingScreen.h"

#include <engine/core/GameObject.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/mission/Loading.h>

#include "ScreenLayouts.h"

namespace qm {

Loading* LoadingScreen::AddTo(RectTransform& panel, const Setup& setup, std::string* error) {
    std::string why;
    // Read before the panel is touched, so an unusable layout leaves it as it was.
    auto layout = ScreenLayouts::Load("loading", why);
    if (!layout) {
        ScreenLayouts::Report(error, why);
        return nullptr;
    }
    // A Loading starts on its first enabling: in a live scene, set it up before it wakes.
    GameObject& screen = panel.gameObject();
    const bool shown = screen.activeSelf();
    screen.SetActive(false);
    UIView view = layout->BuildInto(panel);
    Image* fill = view.Get<Image>("Bar/Fill");
    Text* percent = view.Get<Text>("Percentage");
    // Asked after both lookups, since a part that was not found shows up here.
    if (!view.ok()) {
        ScreenLayouts::Report(error, view.error());
        screen.SetActive(shown);
        return nullptr;
    }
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
