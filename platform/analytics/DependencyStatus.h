#pragma once
// What the event-log service's platform reports after checking (and repairing) the
// libraries it needs on the device.

#include <string_view>

namespace qm {

enum class DependencyStatus {
    Available,                   ///< everything present; the services may start
    UnavailableDisabled,         ///< a needed system component is disabled
    UnavailableInvalid,          ///< a needed system component is broken
    UnavailableMissing,          ///< a needed system component is not installed
    UnavailablePermission,       ///< the app lacks a permission it needs
    UnavailableUpdating,         ///< a needed component is being updated now
    UnavailableUpdaterequired,   ///< a needed component must be updated first
    UnavailableOther,            ///< any other reason, including "not checked yet"
};

/// The status's name as logged, e.g. "UnavailableMissing".
std::string_view DependencyStatusName(DependencyStatus status);

} // namespace qm
