#include "DeviceMemory.h"

#include <fstream>
#include <sstream>

#include <engine/core/Log.h>

namespace qm {

DeviceMemory::DeviceMemory(DeviceMemorySettings settings) : settings_(std::move(settings)) {
    std::ifstream in(settings_.meminfoPath);
    if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        measured_ = ParseMeminfo(ss.str());
    }
    if (measured_ == 0 && settings_.overrideMegabytes < 0)
        Log::Warning("device: memory size unknown (" + settings_.meminfoPath + " unreadable)");
}

int DeviceMemory::SystemMemorySize() const {
    return settings_.overrideMegabytes >= 0 ? settings_.overrideMegabytes : measured_;
}

int DeviceMemory::ParseMeminfo(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        std::istringstream fields(line.substr(9));
        long long kb = 0;
        std::string unit;
        if (!(fields >> kb) || kb <= 0) return 0;
        fields >> unit;
        if (unit == "B") kb /= 1024;
        else if (unit == "mB" || unit == "MB") kb *= 1024;
        return static_cast<int>(kb / 1024);
    }
    return 0;
}

} // namespace qm
