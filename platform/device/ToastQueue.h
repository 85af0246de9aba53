#pragma once
// Short messages shown one after another at the bottom of the screen. The queue only
// times them; a UI reads Current() each frame and draws it. Time advances in real
// seconds (toasts do not stop when the game is paused).

#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <platform/device/ToastSettings.h>

namespace qm {

/// How long a toast stays up.
enum class ToastLength { Short, Long };

struct Toast {
    std::string text;       ///< the message
    float seconds = 0;      ///< its whole time on screen, seconds
    float remaining = 0;    ///< time left while shown, seconds
};

class ToastQueue {
public:
    /// A queue with the given timings.
    explicit ToastQueue(ToastSettings settings = {}) : settings_(settings) {}

    /// Queues a message; safe from any thread. Empty texts are ignored.
    void Show(const std::string& text, ToastLength length = ToastLength::Short);
    /// Advances the shown toast by realSeconds, moving to the next when it runs out.
    void Update(float realSeconds);
    /// The toast on screen now, if any.
    std::optional<Toast> Current() const;
    /// How many wait behind the current one.
    int Waiting() const;
    /// Every text ever queued, oldest first (tests).
    std::vector<std::string> History() const;
    /// Removes the shown and waiting toasts.
    void Clear();

private:
    ToastSettings settings_;
    mutable std::mutex mutex_;
    std::deque<Toast> queue_;
    std::vector<std::string> history_;
};

} // namespace qm
