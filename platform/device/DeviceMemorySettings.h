#pragma once
// How the device memory stand-in answers.

#include <string>

namespace qm {

struct DeviceMemorySettings {
    int overrideMegabytes = -1;             ///< when >= 0, reported instead of the real size
    std::string meminfoPath = "/proc/meminfo"; ///< where the real size is read on Linux
};

} // namespace qm
