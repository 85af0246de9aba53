/*
 * Builds the advert overlay from its layout and connects it to the ad networks. Create returns an
 * overlay that already exists; otherwise it builds the canvas inactive, fills the component's
 * references and click handlers by path, and only then asks the view whether anything went wrong.
 * A usable overlay is activated first and handed to the networks last, so they get it fully bound.
 */
#include "AdOverlayScreen.h"

#include <engine/core/GameObject.h>
#include <engine/core/SceneManager.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIView.h>
#include <game/ads/AdOverlay.h>
#include <platform/Platform.h>
#include <platform/ads/AdNetwork.h>

#include "ScreenLayouts.h"

namespace qm {

namespace {

// The simulated advertisers, as the layout names their creatives.
constexpr const char* kAdvertisers[] = {"Trail", "Gems", "Road", "Brew"};

// Accepts null, so a failed lookup leaves an empty Ref and Create can run on to its single
// view.ok() check.
template <typename T> Ref<T> RefOf(T* p) { return p ? Ref<T>(p) : Ref<T>(); }

void OnClick(UIView& view, const std::string& path, const Ref<AdOverlay>& overlay, void (AdOverlay::*method)()) {
    if (Button* b = view.Get<Button>(path)) {
        // The listener keeps a Ref and resolves it at click time, so a click that finds no overlay
        // does nothing.
        b->onClick.AddListener([overlay, method] {
            if (AdOverlay* o = overlay.get()) (o->*method)();
        });
    }
}

} // namespace

AdOverlay* AdOverlayScreen::Create(std::string* error) {
    if (AdOverlay* existing = GameObject::FindObjectOfType<AdOverlay>(true)) return existing;
    std::string why;
    auto layout = ScreenLayouts::Load("ads/overlay", why);
    if (!layout) {
        ScreenLayouts::Report(error, why);
        return nullptr;
    }
    UIView view = layout->BuildCanvas(SceneManager::Get().KeptScene()); // inactive until bound
    GameObject* root = view.rootObject();
    auto* overlay = root->AddComponent<AdOverlay>();
    const Ref<AdOverlay> self(overlay);

    overlay->fullScreen = RefOf(view.Object("FullScreen"));
    overlay->formatLabel = RefOf(view.Get<Text>("AdCard/Format"));
    overlay->networkLabel = RefOf(view.Get<Text>("AdCard/Network"));
    overlay->closeButton = RefOf(view.Object("AdCard/Close"));
    overlay->closeTimer = RefOf(view.Object("AdCard/CloseTimer"));
    overlay->closeTimerText = RefOf(view.Get<Text>("CloseTimer/Seconds"));
    overlay->rewardBar = RefOf(view.Object("RewardBar"));
    overlay->rewardFill = RefOf(view.Get<Image>("RewardBar/Track/Fill"));
    overlay->rewardText = RefOf(view.Get<Text>("RewardBar/Back/Text"));
    overlay->confirmPanel = RefOf(view.Object("FullScreen/Confirm"));
    overlay->continueButton = RefOf(view.Object("AdCard/Continue"));
    overlay->banner = RefOf(view.Find("Banner"));
    overlay->rect = RefOf(view.Find("Rect"));
    overlay->toast = RefOf(view.Object("Toast"));
    overlay->toastText = RefOf(view.Get<Text>("Toast/Text"));
    for (const char* name : kAdvertisers) {
        // "Trail" becomes "Creative_Trail", looked up under AdCard, Banner and Rect. The three
        // lists grow together, empty entries included, so one index means the same advertiser in
        // each.
        const std::string creative = std::string("Creative_") + name;
        overlay->creatives.push_back(RefOf(view.Object("AdCard/" + creative)));
        overlay->bannerCreatives.push_back(RefOf(view.Object("Banner/" + creative)));
        overlay->rectCreatives.push_back(RefOf(view.Object("Rect/" + creative)));
        for (const char* slot : {"AdCard/", "Banner/", "Rect/"})
            OnClick(view, slot + creative + "/Action", self, &AdOverlay::OnCallToAction);
    }
    OnClick(view, "AdCard/Close", self, &AdOverlay::OnClose);
    OnClick(view, "AdCard/Continue", self, &AdOverlay::OnContinue);
    OnClick(view, "Confirm/Question/Leave", self, &AdOverlay::OnConfirmClose);
    OnClick(view, "Confirm/Question/Resume", self, &AdOverlay::OnConfirmResume);

    // Asked after the last lookup and before activation: a broken layout is destroyed whole,
    // without having been shown or set as a presenter.
    if (!view.ok()) {
        ScreenLayouts::Report(error, view.error());
        GameObject::Destroy(root);
        return nullptr;
    }
    root->SetActive(true);
    if (Platform::Exists()) {
        Platform::Current().mediation().SetPresenter(overlay);
        Platform::Current().directAds().SetPresenter(overlay);
    }
    return overlay;
}

} // namespace qm
