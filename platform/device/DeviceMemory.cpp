/*
 * Gives the memory size in megabytes: an override of zero or more wins, else the size SDL reported
 * at construction, with 0 standing for unknown.
 */
#include "DeviceMemory.h"

#include <SDL_cpuinfo.h>

#include <engine/core/Log.h>

namespace qm {

DeviceMemory::DeviceMemory(DeviceMemorySettings settings) : settings_(std::move(settings)) {
    // Needs no SDL_Init: SDL asks the system directly.
    const int mb = SDL_GetSystemRAM();
    measured_ = mb > 0 ? mb : 0;
    if (measured_ == 0 && settings_.overrideMegabytes < 0) Log::Warning("device: memory size unknown");
}

int DeviceMemory::SystemMemorySize() const {
    return settings_.overrideMegabytes >= 0 ? settings_.overrideMegabytes : measured_;
}

} // namespace qm
