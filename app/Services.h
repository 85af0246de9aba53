#pragma once
// The game's lasting services for one run of the binary: the platform (its analytics files
// in the profile folder), the persistent sound player and screen fader, and the persistent
// controller, which starts the analytics services and then applies the stored settings.

#include <memory>
#include <string>

namespace qm {
class Engine;
class Platform;
} // namespace qm

namespace qm::app {

class Services {
public:
    /// Creates everything; call after the content folder is set (the controller reads the
    /// catalogue) and before the first frame. Destroy before the engine.
    Services(Engine& engine, const std::string& profileFolder);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// The platform's services.
    Platform& platform() { return *platform_; }
    /// True once the game asked to quit (the frame loop ends the run).
    bool QuitRequested() const;
    /// The exit code the game asked for.
    int QuitCode() const;

private:
    std::unique_ptr<Platform> platform_;
};

} // namespace qm::app
