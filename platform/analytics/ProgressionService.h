#pragma once
// The progression analytics service: progression events of a type with an environment and
// a stage. Ready from creation.

#include <string>

namespace qm {

/// Progression event type; the numbers are the game's progression ids.
enum class ProgressionType { Started = 1, Completed = 2, Failed = 3 };

class ProgressionService {
public:
    virtual ~ProgressionService() = default;
    /// True once the service can take events (the stand-in: from creation).
    virtual bool IsInitialized() const = 0;
    /// Reports a progression event, e.g. Started, "Mode_1", "Level_7".
    virtual void ProgressionEvent(ProgressionType type, const std::string& environment,
                                  const std::string& stage) = 0;
};

/// The type's name as written to the event file, e.g. "Started".
const char* ProgressionTypeName(ProgressionType type);

} // namespace qm
