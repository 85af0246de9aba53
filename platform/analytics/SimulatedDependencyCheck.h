#pragma once
// Stand-in dependency check: answers the configured status after the configured latency,
// from its own thread, delivering the answer on the main thread.

#include <atomic>
#include <memory>
#include <vector>

#include <platform/analytics/DependencyCheck.h>
#include <platform/analytics/DependencyCheckSettings.h>
#include <platform/detail/Worker.h>

namespace qm {

class SimulatedDependencyCheck : public DependencyCheck {
public:
    /// A check that will answer as settings say.
    explicit SimulatedDependencyCheck(DependencyCheckSettings settings = {});
    ~SimulatedDependencyCheck() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    DependencyStatus Status() const override { return status_; }

    /// The settings; changes apply to the next check.
    DependencyCheckSettings& Settings() { return settings_; }

private:
    DependencyCheckSettings settings_;
    DependencyStatus status_ = DependencyStatus::UnavailableOther;
    std::vector<std::function<void(DependencyStatus)>> waiting_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    detail::Worker worker_{"dependency check"};
};

} // namespace qm
