/*
 * Collects a star choice and turns it into a store review, while a review request is prepared in
 * the background from the moment the pop-up starts. Submit uses that prepared request, or asks for
 * a fresh one when none has arrived. Both ways meet in LaunchReview, which falls back to the store
 * page on failure. The result screen is told on either exit, without waiting for the review.
 */
#include "RateUsPopUp.h"

#include <engine/core/Log.h>
#include <engine/core/Transform.h>
#include <engine/ui/Button.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <game/data/Controller.h>
#include <platform/AppSettings.h>
#include <platform/Platform.h>
#include <platform/device/UrlOpener.h>

#include "MissionEnd.h"

namespace qm {

void RateUsPopUp::Start() {
    RateAndReview();
    SetSubmitLive(false);
}

// Finds the button as the label's parent, so without a label nothing is switched. Going dead
// leaves the label's colour as it is.
void RateUsPopUp::SetSubmitLive(bool live) {
    Text* label = SubmitBtnTXT.get();
    if (!label) return;
    if (Transform* parent = label->transform().parent()) {
        if (auto* button = parent->gameObject().GetComponent<Button>()) button->SetInteractable(live);
    }
    if (live) label->SetColor(Color(0.f, 1.f, 0.f, 1.f));
}

void RateUsPopUp::OnClickStar(int index) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (Image* star = stars[i].get()) star->SetSprite(static_cast<int>(i) <= index ? StarGoldenSprite : StarbasicSprite);
    }
    rating = index;
    SetSubmitLive(true);
}

void RateUsPopUp::RateAndReview() {
    if (!Platform::Exists()) return;
    const std::uint64_t id = ++nextPreparation_;
    // Each request carries its own number and only the answer matching preparing_ is kept: after a
    // second call the first answer, numbered 1 against 2, is dropped.
    preparing_ = id;
    Ref<RateUsPopUp> self(this);
    Platform::Current().review().RequestReviewFlow([self, id](std::optional<ReviewInfo> info, ReviewErrorCode error) {
        RateUsPopUp* p = self.get();
        if (!p || p->preparing_ != id) return; // stopped, or the pop-up has gone
        p->preparing_ = 0;
        if (error == ReviewErrorCode::NoError && info) p->_playReviewInfo = info;
    });
}

void RateUsPopUp::Submit() {
    // Star indexes start at 0, so 3 is the fourth star; a rating of 2, three stars, skips the
    // review but is still marked as rated below.
    if (rating >= 3) {
        // The review goes on from callbacks of its own, so it finishes after the pop-up (and
        // the mission scene with it) has gone.
        if (_playReviewInfo) {
            // Copied out and cleared first, so one prepared request is launched at most once.
            const std::optional<ReviewInfo> info = _playReviewInfo;
            _playReviewInfo.reset();
            LaunchReview(info);
        } else if (Platform::Exists()) {
            preparing_ = 0; // a preparation still running is not waited for
            Platform::Current().review().RequestReviewFlow([](std::optional<ReviewInfo> info, ReviewErrorCode error) {
                // An error is passed on as an empty request, which LaunchReview answers with the
                // store page.
                LaunchReview(error == ReviewErrorCode::NoError ? info : std::nullopt);
            });
        }
    }
    if (GameObject* panel = RateUsPanel.get()) panel->SetActive(false);
    if (Controller* c = Controller::Instance()) c->SetIsGameRated(1);
    if (MissionEnd* end = missionEndCallBack.get()) end->rateUsCallBack(true);
}

void RateUsPopUp::OnClickNotNow() {
    if (MissionEnd* end = missionEndCallBack.get()) end->rateUsCallBack(true);
    if (GameObject* panel = RateUsPanel.get()) panel->SetActive(false);
}

void RateUsPopUp::LaunchReview(std::optional<ReviewInfo> info) {
    if (!info || !Platform::Exists()) {
        Log::Warning("rate us: no review request could be prepared; opening the store page");
        DirectlyOpen();
        return;
    }
    Platform::Current().review().LaunchReviewFlow(*info, [](ReviewErrorCode error) {
        if (error == ReviewErrorCode::NoError) return;
        Log::Warning(std::string("rate us: the review could not be shown (") + ReviewErrorCodeName(error) +
                     "); opening the store page");
        DirectlyOpen();
    });
}

void RateUsPopUp::DirectlyOpen() {
    if (!Platform::Exists()) return;
    Platform& p = Platform::Current();
    p.urls().OpenURL(p.settings().StorePage());
}

} // namespace qm
