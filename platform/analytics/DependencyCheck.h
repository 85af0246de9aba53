#pragma once
// The event-log service's platform: it must confirm its dependencies before the event-log
// service and the remote configuration service may be used.

#include <functional>

#include <platform/analytics/DependencyStatus.h>

namespace qm {

class DependencyCheck {
public:
    virtual ~DependencyCheck() = default;
    /// Checks and repairs the dependencies in the background; done runs on the main thread
    /// with the result. A second call while one runs gets the same answer.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    /// The last result; UnavailableOther until a check has finished.
    virtual DependencyStatus Status() const = 0;
    /// True once a check has finished with Available.
    bool IsAvailable() const { return Status() == DependencyStatus::Available; }
};

} // namespace qm
