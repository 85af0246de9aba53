#pragma once
// The device's memory size, read once from the system (MemTotal of /proc/meminfo) unless
// the settings override it.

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

    /// Parses a meminfo text; megabytes, or 0 when MemTotal is missing.
    static int ParseMeminfo(const std::string& text);

private:
    DeviceMemorySettings settings_;
    int measured_ = 0;
};

} // namespace qm
