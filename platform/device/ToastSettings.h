#pragma once
// How long toasts stay up and how many wait.

namespace qm {

struct ToastSettings {
    float shortSeconds = 2.0f; ///< a short toast's time on screen, seconds
    float longSeconds = 3.5f;  ///< a long toast's time on screen, seconds
    int maxWaiting = 8;        ///< toasts waiting behind the shown one; the oldest waiting is dropped past this
};

} // namespace qm
