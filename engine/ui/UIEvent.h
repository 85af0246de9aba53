#pragma once
// Listeners of an interface control (a button's onClick, a scroll view's onValueChanged).
// Listeners may be added and removed, all at once too, even while the event is invoked:
// removed ones are not called again, added ones wait for the next invoke.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace qm {

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; returns an id for RemoveListener.
    int AddListener(Listener fn) {
        auto e = std::make_shared<Entry>(Entry{++nextId_, std::move(fn), true});
        entries_.push_back(e);
        return e->id;
    }
    /// Removes one listener by id; false when there is none.
    bool RemoveListener(int id) {
        for (auto& e : entries_) {
            if (e->id == id && e->alive) {
                e->alive = false;
                std::erase_if(entries_, [](const auto& x) { return !x->alive; });
                return true;
            }
        }
        return false;
    }
    /// Removes every listener.
    void RemoveAllListeners() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    /// Calls every listener present when the call began and still present.
    void Invoke(Args... args) {
        auto snapshot = entries_;
        for (auto& e : snapshot) {
            if (e->alive) e->fn(args...);
        }
    }
    /// Listeners now.
    std::size_t listenerCount() const { return entries_.size(); }

private:
    struct Entry {
        int id;
        Listener fn;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 0;
};

} // namespace qm
