#pragma once
// The in-app review service: prepare a review request, then launch the review with it.
// Both steps are asynchronous and answer on the main thread. A prepared request is good
// for one launch.

#include <cstdint>
#include <functional>
#include <optional>

namespace qm {

/// How a review step ended.
enum class ReviewErrorCode {
    NoError,             ///< it worked
    PlayStoreNotFound,   ///< the store app is missing
    ErrorRequestingFlow, ///< preparing failed
    ErrorLaunchingFlow,  ///< launching failed (or the request was used or unknown)
};

/// A prepared review request.
struct ReviewInfo {
    std::uint64_t id = 0; ///< identifies the request to the service
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    /// Prepares a request; done gets it (or nullopt) and an error code, on the main thread.
    virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) = 0;
    /// Shows the review with a prepared request; done gets the error code, on the main thread.
    virtual void LaunchReviewFlow(ReviewInfo info, std::function<void(ReviewErrorCode)> done) = 0;
};

/// The code's name as logged.
const char* ReviewErrorCodeName(ReviewErrorCode code);

} // namespace qm
