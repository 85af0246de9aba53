#pragma once
// Stand-in review service: answers from its own thread after the configured latency and
// records every review it "showed".

#include <memory>
#include <set>

#include <platform/detail/Worker.h>
#include <platform/review/ReviewService.h>
#include <platform/review/ReviewSettings.h>

namespace qm {

class SimulatedReviewService : public ReviewService {
public:
    /// A service answering as settings say.
    explicit SimulatedReviewService(ReviewSettings settings = {});
    ~SimulatedReviewService() override;

    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) override;
    void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewErrorCode)> done) override;

    /// How many reviews were shown.
    int ShownCount() const { return shown_; }
    /// How many requests were prepared.
    int PreparedCount() const { return prepared_; }
    /// The settings; changes apply to the next step.
    ReviewSettings& Settings() { return settings_; }

private:
    ReviewSettings settings_;
    std::set<std::uint64_t> open_; // prepared and not yet launched
    std::uint64_t nextId_ = 1;
    int shown_ = 0;
    int prepared_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    detail::Worker worker_{"review"};
};

} // namespace qm
