#pragma once
// How the device memory stand-in answers.

namespace qm {

struct DeviceMemorySettings {
    int overrideMegabytes = -1; ///< when >= 0, reported instead of the real size
};

} // namespace qm
