#pragma once
// The device's memory size, as SDL reports it for the system it runs on (Linux, Android),
// read once, unless the settings override it.

#include <platform/device/DeviceMemorySettings.h>

namespace qm {

class DeviceMemory {
public:
    /// Reads the memory size now (or takes the override).
    explicit DeviceMemory(DeviceMemorySettings settings = {});

    /// Total memory in megabytes (1 MB = 1024 * 1024 bytes); 0 when it could not be read.
    int SystemMemorySize() const;
    /// Makes SystemMemorySize() report mb; a negative value returns to the real size.
    void SetOverride(int mb) { settings_.overrideMegabytes = mb; }

private:
    DeviceMemorySettings settings_;
    int measured_ = 0;
};

} // namespace qm
