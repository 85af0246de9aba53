/*
 * Answers both review steps after a delay: worker_ waits, then a task posted to the main thread
 * changes the ids and counters and runs done. A successful request puts a new id into open_ and a
 * launch takes it out, so a launch has to follow the request's answer.
 */
#include "SimulatedReviewService.h"

#include <engine/core/Log.h>
#include <engine/core/MainThread.h>

namespace qm {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    return "?";
}

SimulatedReviewService::SimulatedReviewService(ReviewSettings settings) : settings_(settings) {}

SimulatedReviewService::~SimulatedReviewService() = default;

void SimulatedReviewService::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) {
    // The result is fixed at the call, so changing Settings() during the wait does not affect this
    // step.
    const ReviewErrorCode error = settings_.requestError;
    // The posted task can outlive the service. alive_ ends with it, so the task checks this weak
    // pointer before touching a member through this.
    std::weak_ptr<int> alive = alive_;
    worker_.After(std::chrono::duration<double>(settings_.latencySeconds), [this, alive, error, done = std::move(done)]() mutable {
        MainThread::Post([this, alive, error, done = std::move(done)] {
            if (alive.expired()) return;
            std::optional<ReviewInfo> info;
            if (error == ReviewErrorCode::NoError) {
                // Ids start at 1, so a default ReviewInfo, with id 0, matches no prepared request.
                info = ReviewInfo{nextId_++};
                open_.insert(info->id);
                ++prepared_;
            } else {
                Log::Warning(std::string("review: preparing failed: ") + ReviewErrorCodeName(error));
            }
            // Called last, when the id is already in open_, so done may launch the review
            // directly.
            if (done) done(info, error);
        });
    });
}

void SimulatedReviewService::LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewErrorCode)> done) {
    const ReviewErrorCode configured = settings_.launchError;
    std::weak_ptr<int> alive = alive_;
    worker_.After(std::chrono::duration<double>(settings_.latencySeconds),
                  [this, alive, info, configured, done = std::move(done)]() mutable {
                      MainThread::Post([this, alive, info, configured, done = std::move(done)] {
                          if (alive.expired()) return;
                          ReviewErrorCode error = configured;
                          // The id is erased even when a launch error is configured, so a failed
                          // launch uses up the request too. Launching id 1 twice gives
                          // ErrorLaunchingFlow the second time, whatever the settings say.
                          if (open_.erase(info.id) == 0) error = ReviewErrorCode::ErrorLaunchingFlow; // used or unknown
                          if (error == ReviewErrorCode::NoError) {
                              ++shown_;
                              Log::Info("review: review shown");
                          } else {
                              Log::Warning(std::string("review: launching failed: ") + ReviewErrorCodeName(error));
                          }
                          if (done) done(error);
                      });
                  });
}

} // namespace qm
