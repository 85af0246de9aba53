/*
 * Keeps a queue of full-screen adverts whose front is on screen, and draws its state anew each
 * frame. Present, Withdraw, End and Update change the queue, and Begin restarts the clock and the
 * look whenever the front changes. The buttons lead to End, which reports the outcome through the
 * advert's handle. Update also places the two banners, hidden while a full-screen advert is up,
 * and shows the current toast.
 */
#include "AdOverlay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>

#include <engine/core/Time.h>
#include <engine/render/Screen.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <platform/Platform.h>
#include <platform/ads/Ad.h>
#include <platform/ads/AdNetwork.h>
#include <platform/device/SafeArea.h>
#include <platform/device/ToastQueue.h>

#include "AdService.h"
#include "AdTypes.h"

namespace qm {

namespace {

void Show(const Ref<GameObject>& o, bool on) {
    // An empty reference is passed over, so a layout may leave parts out. SetActive is called only
    // on a change, because Refresh comes here every frame.
    if (GameObject* g = o.get(); g && g->activeSelf() != on) g->SetActive(on);
}

void SetText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->SetText(s);
}

// Shows the one look of a set picked by key.
void Pick(const std::vector<Ref<GameObject>>& looks, std::size_t key) {
    if (looks.empty()) return;
    // The remainder makes a key of any size a valid index, and the same key picks the same look
    // while the set keeps its size.
    const std::size_t chosen = key % looks.size();
    for (std::size_t i = 0; i < looks.size(); ++i) Show(looks[i], i == chosen);
}

} // namespace

bool AdOverlay::CanClose() const {
    const AdPresentation* ad = Current();
    if (!ad) return false;
    // An interstitial must stay its time; a video can always be left (after asking).
    return ad->format != AdFormat::Interstitial || elapsed_ >= static_cast<float>(ad->durationSeconds);
}

void AdOverlay::Present(const AdPresentation& ad, AdShowHandle handle) {
    showing_.push_back({ad, std::move(handle)});
    // Begin only when the queue was empty; otherwise it would restart the clock of the advert
    // already on screen.
    if (showing_.size() == 1) Begin();
}

void AdOverlay::Withdraw(const AdPresentation& ad) {
    // Must be read before the erase, which may remove the front. Taking out a waiting advert
    // leaves the one on screen undisturbed.
    const bool front = !showing_.empty() && showing_.front().ad.showId == ad.showId;
    std::erase_if(showing_, [&](const Showing& s) { return s.ad.showId == ad.showId; });
    if (front) Begin();
}

void AdOverlay::Begin() {
    elapsed_ = 0.f;
    confirming_ = false;
    begun_ = !showing_.empty();
    Show(fullScreen, begun_);
    if (!begun_) return;
    const AdPresentation& ad = showing_.front().ad;
    // The show's id is part of the key, so two showings of one unit can get different looks.
    Pick(creatives, static_cast<std::size_t>(ad.showId) + std::hash<std::string>{}(ad.unitId));
    SetText(formatLabel, ad.format == AdFormat::Rewarded ? "Rewarded video" : "Advertisement");
    SetText(networkLabel, ad.network.empty() ? std::string() : "Served by " + ad.network);
    Refresh();
}

void AdOverlay::End(bool watched) {
    if (showing_.empty()) return;
    // The handle is copied and the entry removed before the network hears of it. If the call leads
    // back into Present or Withdraw, the queue no longer holds the finished advert and the next
    // one has already begun.
    const AdShowHandle handle = showing_.front().handle;
    showing_.pop_front();
    Begin(); // the next one, or nothing
    if (watched) handle.Complete();
    else handle.Close();
}

void AdOverlay::OnClose() {
    const AdPresentation* ad = Current();
    if (!ad || confirming_ || !CanClose()) return;
    // Only a rewarded video still short of its duration asks first. At 10 of 30 seconds the
    // question opens; from 30 on the same button ends it as watched.
    if (ad->format == AdFormat::Rewarded && elapsed_ < static_cast<float>(ad->durationSeconds)) {
        confirming_ = true;
        Refresh();
        return;
    }
    End(true);
}

void AdOverlay::OnConfirmClose() {
    if (!confirming_) return;
    End(false);
}

void AdOverlay::OnConfirmResume() {
    // Clearing this also lets Update count time again, since the clock stands still while the
    // question is up.
    confirming_ = false;
    Refresh();
}

void AdOverlay::OnContinue() {
    const AdPresentation* ad = Current();
    if (ad && ad->format == AdFormat::AppOpen) End(true);
}

void AdOverlay::OnCallToAction() {
    if (Platform::Exists()) Platform::Current().toasts().Show("A simulated advertiser: nothing to install");
}

void AdOverlay::Refresh() {
    const AdPresentation* ad = Current();
    if (!ad) return;
    const float duration = static_cast<float>(ad->durationSeconds);
    const float left = std::max(0.f, duration - elapsed_);
    const bool rewarded = ad->format == AdFormat::Rewarded;
    Show(closeButton, CanClose() && !confirming_ && ad->format != AdFormat::AppOpen);
    Show(closeTimer, !CanClose());
    // Rounded up, so 4.2 seconds left shows 5 and 0 appears only when the time is over.
    SetText(closeTimerText, std::to_string(static_cast<int>(std::ceil(left))));
    Show(rewardBar, rewarded);
    // A video without a duration counts as full, which also avoids dividing by zero.
    if (Image* fill = rewardFill.get()) fill->SetFillAmount(duration > 0.f ? std::min(1.f, elapsed_ / duration) : 1.f);
    SetText(rewardText, left > 0.f ? "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s" : "Reward earned");
    Show(confirmPanel, confirming_);
    Show(continueButton, ad->format == AdFormat::AppOpen);
}

// Works in three units: screen pixels for the safe area, density-independent units for the
// advert's size, and canvas units for the result. The slot is placed only while shown, but then on
// each call, so a changed safe area, canvas scale or position is followed.
void AdOverlay::PlaceBanner(RectTransform* slot, const Ad* ad, const std::vector<Ref<GameObject>>& looks, bool covered) {
    if (!slot) return;
    const bool on = ad && ad->IsLoaded() && ad->IsVisible() && !covered;
    if (slot->gameObject().activeSelf() != on) {
        slot->gameObject().SetActive(on);
        // Picked only when the slot turns on, from the network and the load time: a banner hidden
        // and shown again keeps its look until it is loaded anew.
        if (on) Pick(looks, std::hash<std::string>{}(ad->Network()) + static_cast<std::size_t>(ad->LoadTime().time_since_epoch().count()));
    }
    if (!on) return;
    Canvas* canvas = slot->canvas();
    // The lower bound keeps a canvas whose scale is still 0 from dividing by zero.
    const float toCanvas = canvas ? 1.f / std::max(canvas->scaleFactor(), 1e-4f) : 1.f;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    SafeRect safe{0.f, 0.f, sw, sh};
    float density = 1.f;
    if (Platform::Exists()) {
        safe = Platform::Current().safeArea().Rect(sw, sh);
        density = Platform::Current().safeArea().DeviceScale();
        // An empty safe area would give the banner no place, so the whole screen is used.
        if (safe.width <= 0.f || safe.height <= 0.f) safe = {0.f, 0.f, sw, sh};
    }
    // The safe area in canvas units, origin bottom left.
    const float left = safe.x * toCanvas, bottom = (sh - safe.y - safe.height) * toCanvas;
    const float width = safe.width * toCanvas, height = safe.height * toCanvas;

    const AdSize size = ad->Size();
    const float dpToCanvas = density * toCanvas;
    // A negative width means the full width of the safe area.
    const float w = size.width < 0 ? width : static_cast<float>(size.width) * dpToCanvas;
    const float h = static_cast<float>(size.height) * dpToCanvas;
    float x = left + (width - w) * 0.5f, y = bottom;
    switch (ad->Position()) {
    case AdPositionCode::Top: y = bottom + height - h; break;
    case AdPositionCode::Bottom: break;
    case AdPositionCode::TopLeft: x = left, y = bottom + height - h; break;
    case AdPositionCode::TopRight: x = left + width - w, y = bottom + height - h; break;
    case AdPositionCode::BottomLeft: x = left; break;
    case AdPositionCode::BottomRight: x = left + width - w; break;
    case AdPositionCode::Center: y = bottom + (height - h) * 0.5f; break;
    default: break;
    }
    // The slot's layout is drawn at bannerDesignScale canvas units per unit; scale it to size.
    const float designW = (size.width < 0 ? width / dpToCanvas : static_cast<float>(size.width)) * bannerDesignScale;
    const float designH = static_cast<float>(size.height) * bannerDesignScale;
    slot->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    // With anchors and pivot at the bottom left, x and y are the slot's own lower left corner.
    slot->SetPivot({0.f, 0.f});
    slot->SetSizeDelta({designW, designH});
    slot->SetAnchoredPosition({x, y});
    slot->transform().SetLocalScale({w / designW, h / designH, 1.f});
}

void AdOverlay::Update() {
    // Adverts the network ended itself (destroyed, or withdrawn) leave the screen.
    while (!showing_.empty() && !showing_.front().handle.Active()) {
        // Dropped without Complete or Close, as the handle is no longer active. The loop goes on
        // because the next in line may have ended while it waited.
        showing_.pop_front();
        Begin();
    }
    if (!showing_.empty()) {
        if (!confirming_) elapsed_ += Time::unscaledDeltaTime();
        Refresh();
    }
    const AdService* ads = AdService::Instance();
    const bool covered = !showing_.empty();
    PlaceBanner(banner.get(), ads ? ads->FirstBanner() : nullptr, bannerCreatives, covered);
    PlaceBanner(rect.get(), ads ? ads->SecondBanner() : nullptr, rectCreatives, covered);

    std::optional<Toast> now;
    if (Platform::Exists()) now = Platform::Current().toasts().Current();
    Show(toast, now.has_value());
    if (now) SetText(toastText, now->text);
}

void AdOverlay::OnDestroy() {
    while (!showing_.empty()) End(false);
    // The adverts are closed before this check, so their handles are told even when the platform
    // has gone.
    if (!Platform::Exists()) return;
    for (AdNetwork* net : {&Platform::Current().mediation(), &Platform::Current().directAds()})
        if (net->Presenter() == this) net->SetPresenter(nullptr);
}

} // namespace qm
