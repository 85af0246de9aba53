#pragma once
// Steps the stand-ins that follow the frame clock (toasts age in real time).

#include <engine/core/System.h>

namespace qm {

class ToastQueue;

class PlatformSystem : public System {
public:
    /// Steps toasts (not owned; must outlive this system).
    explicit PlatformSystem(ToastQueue& toasts) : toasts_(toasts) {}
    /// Ages the shown toast by the real frame time.
    void Update() override;

private:
    ToastQueue& toasts_;
};

} // namespace qm
