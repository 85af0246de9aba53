#pragma once
// The rate-us pop-up the result screen opens after some levels: five stars, submit (live
// once a star is chosen) and not now. Four or five stars hand the player on to the
// platform's in-app review; a review that cannot be shown opens the game's store page.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <platform/review/ReviewService.h>

namespace qm {

class Image;
class MissionEnd;
class Sprite;
class Text;

class RateUsPopUp : public Component {
public:
    Ref<GameObject> RateUsPanel;                ///< the pop-up's panel
    std::vector<Ref<Image>> stars;               ///< the star images, from the first
    std::shared_ptr<Sprite> StarGoldenSprite;    ///< a chosen star
    std::shared_ptr<Sprite> StarbasicSprite;     ///< a star not chosen
    Ref<MissionEnd> missionEndCallBack;          ///< told when the pop-up closes
    Ref<Text> SubmitBtnTXT;                      ///< the submit button's text; the button is its parent
    int rating = -1;                             ///< chosen star index from 0 (-1: none yet)
    std::optional<ReviewInfo> _playReviewInfo;   ///< the prepared review request

    /// Stars 0..index turn golden, the rest plain; submit goes live and its text green.
    void OnClickStar(int index);
    /// Marks the game rated, closes and tells the result screen; four or five stars first
    /// start the review (which goes on after the pop-up has gone).
    void Submit();
    /// Closes and tells the result screen, leaving the game unrated.
    void OnClickNotNow();
    /// Starts preparing a review request (a newer one replaces one still being prepared).
    void RateAndReview();
    /// Opens this game's page in the store.
    static void DirectlyOpen();
    /// True while a review request is being prepared.
    bool IsPreparing() const { return preparing_ != 0; }

    /// Prepares a review request; submit waits for a star.
    void Start() override;

private:
    void SetSubmitLive(bool live);
    static void LaunchReview(std::optional<ReviewInfo> info);

    std::uint64_t preparing_ = 0; // the preparation whose answer is wanted (0: none)
    std::uint64_t nextPreparation_ = 0;
};

} // namespace qm
