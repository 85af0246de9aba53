/*
 * Times messages in a queue whose front is the toast on screen. Show() appends, Update() uses up
 * the front's time, and readers get copies taken under the same mutex.
 */
#include "ToastQueue.h"

#include <engine/core/Log.h>

namespace qm {

void ToastQueue::Show(const std::string& text, ToastLength length) {
    if (text.empty()) return;
    const float s = length == ToastLength::Long ? settings_.longSeconds : settings_.shortSeconds;
    std::lock_guard lock(mutex_);
    queue_.push_back({text, s, s});
    history_.push_back(text);
    // Index 0 is on screen and stays; index 1 has waited longest. With maxWaiting 8, a tenth entry
    // drops it, though history_ keeps its text.
    if (static_cast<int>(queue_.size()) > settings_.maxWaiting + 1) queue_.erase(queue_.begin() + 1);
    Log::Info("toast: " + text);
}

void ToastQueue::Update(float realSeconds) {
    std::lock_guard lock(mutex_);
    float left = realSeconds > 0 ? realSeconds : 0;
    while (!queue_.empty() && left > 0) {
        Toast& t = queue_.front();
        if (t.remaining > left) {
            t.remaining -= left;
            return;
        }
        // Unused time carries over: 3 seconds against two 2-second toasts removes the first and
        // leaves the second 1 second.
        left -= t.remaining;
        queue_.pop_front();
    }
}

std::optional<Toast> ToastQueue::Current() const {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
}

int ToastQueue::Waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() ? 0 : static_cast<int>(queue_.size()) - 1;
}

std::vector<std::string> ToastQueue::History() const {
    std::lock_guard lock(mutex_);
    return history_;
}

void ToastQueue::Clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

} // namespace qm
