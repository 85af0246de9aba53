#pragma once
// What a player sees of the adverts, drawn over every scene: the full-screen interstitial,
// rewarded video and app-open advert of both networks (it is their presenter), the two
// banner slots where the direct network placed them inside the safe area, and the toast on
// screen. Its canvas lives for the whole run; the scene builder fills the fields below from
// the overlay's layout and makes it the networks' presenter.
//
// Full-screen adverts, one at a time (a second waits for the first): an interstitial's close
// button appears once its time has run; a rewarded video counts down and pays only when it
// ran to its end (closing it early asks first, and then pays nothing); an app-open advert
// can be left at once. Everything runs on real time, so adverts work while the game is paused.

#include <deque>
#include <string>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>
#include <platform/ads/AdPresentation.h>
#include <platform/ads/AdPresenter.h>
#include <platform/ads/AdShowHandle.h>

namespace qm {

class Ad;
class Image;
class RectTransform;
class Text;

class AdOverlay : public Component, public AdPresenter {
public:
    // The full-screen advert.
    Ref<GameObject> fullScreen;              ///< its root: covers and blocks everything below
    std::vector<Ref<GameObject>> creatives;  ///< one advertiser's picture and words each; one shows per advert
    Ref<Text> formatLabel;                   ///< "Ad", "Rewarded video", ...
    Ref<Text> networkLabel;                  ///< the network that served it
    Ref<GameObject> closeButton;             ///< the X
    Ref<GameObject> closeTimer;              ///< what shows instead of the X while an interstitial must stay
    Ref<Text> closeTimerText;                ///< its seconds
    Ref<GameObject> rewardBar;               ///< a rewarded video's progress strip
    Ref<Image> rewardFill;                   ///< its fill, 0..1 of the video
    Ref<Text> rewardText;                    ///< "Reward in 12 s", then "Reward earned"
    Ref<GameObject> confirmPanel;            ///< "Close the video? You will lose your reward."
    Ref<GameObject> continueButton;          ///< the app-open advert's way back into the game

    // Banners: each slot's root and its advertisers' creatives (one shows per banner load).
    Ref<RectTransform> banner;                     ///< the first slot's strip
    std::vector<Ref<GameObject>> bannerCreatives;  ///< its creatives
    Ref<RectTransform> rect;                       ///< the second slot (the medium rectangle)
    std::vector<Ref<GameObject>> rectCreatives;    ///< its creatives
    /// Canvas units per density-independent unit at which the banners' layouts are drawn.
    float bannerDesignScale = 2.f;

    // Toasts.
    Ref<GameObject> toast; ///< the toast's pill
    Ref<Text> toastText;   ///< its message

    /// The full-screen advert on screen, if any.
    const AdPresentation* Current() const { return showing_.empty() ? nullptr : &showing_.front().ad; }
    /// Real seconds the current advert has been on screen.
    float Elapsed() const { return elapsed_; }
    /// True while the X can be pressed.
    bool CanClose() const;
    /// True while the rewarded video's "close and lose the reward?" question is up.
    bool Confirming() const { return confirming_; }

    /// The X: an interstitial ends; a rewarded video that ran to its end pays and ends, one
    /// still running asks whether to leave without the reward.
    void OnClose();
    /// Leaves the rewarded video now: no reward.
    void OnConfirmClose();
    /// Goes back to the video.
    void OnConfirmResume();
    /// The app-open advert's way back into the game.
    void OnContinue();
    /// The advert's own button: a simulated advertiser has no store page to open.
    void OnCallToAction();

    void Present(const AdPresentation& ad, AdShowHandle handle) override;
    void Withdraw(const AdPresentation& ad) override;

    /// Follows the banners, the toast and the advert on screen.
    void Update() override;
    /// Ends an advert still on screen (without reward) so its network is not left waiting.
    void OnDestroy() override;

private:
    struct Showing {
        AdPresentation ad;
        AdShowHandle handle;
    };
    void Begin();
    void End(bool watched);
    void Refresh();
    void PlaceBanner(RectTransform* slot, const Ad* ad, const std::vector<Ref<GameObject>>& looks, bool covered);

    std::deque<Showing> showing_; // the front is on screen
    float elapsed_ = 0.f;
    bool confirming_ = false;
    bool begun_ = false;
};

} // namespace qm
