/*
 * Passes a presenter's answer to the ad under its show id; the weak pointer turns late calls into
 * no-ops.
 */
#include "AdShowHandle.h"

#include <platform/ads/detail/SimulatedAd.h>

namespace qm {

void AdShowHandle::Complete() const {
    if (auto ad = ad_.lock()) ad->EndShowing(showId_, true);
}

void AdShowHandle::Close() const {
    if (auto ad = ad_.lock()) ad->EndShowing(showId_, false);
}

bool AdShowHandle::Active() const {
    auto ad = ad_.lock();
    return ad && ad->IsShowing(showId_);
}

} // namespace qm
