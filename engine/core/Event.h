#pragma once
// Multicast callbacks. Subscribing returns a Subscription that ends the link when it goes
// out of scope. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised: removed handlers are not called again, added ones wait for the
// next raise.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qm {

namespace detail {
struct EventSlotBase {
    bool alive = true;
};
struct EventCore {
    std::vector<std::shared_ptr<EventSlotBase>> slots;
    void Remove(const EventSlotBase* slot) {
        for (auto& s : slots) {
            if (s.get() == slot) s->alive = false;
        }
        std::erase_if(slots, [](const auto& s) { return !s->alive; });
    }
};
} // namespace detail

/// Ends one link between an event and a handler; unsubscribes when destroyed or reset.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::weak_ptr<detail::EventSlotBase> slot)
        : core_(std::move(core)), slot_(std::move(slot)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core_ = std::move(other.core_);
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    /// Unsubscribes now; harmless when already ended or when the event is gone.
    void Reset() {
        auto core = core_.lock();
        auto slot = slot_.lock();
        if (core && slot) core->Remove(slot.get());
        core_.reset();
        slot_.reset();
    }
    /// True while the handler is still subscribed.
    bool Active() const {
        auto slot = slot_.lock();
        return slot && slot->alive && !core_.expired();
    }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::weak_ptr<detail::EventSlotBase> slot_;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Adds a handler; it stays until the returned subscription ends.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        core_->slots.push_back(slot);
        return Subscription(core_, slot);
    }

    /// Calls every handler subscribed when the raise began and still subscribed.
    void Raise(Args... args) const {
        auto snapshot = core_->slots; // handlers may change the list
        auto keep = core_;            // and may destroy the owner of this event
        for (auto& s : snapshot) {
            if (!s->alive) continue;
            static_cast<Slot&>(*s).handler(args...);
        }
    }

    /// Handlers subscribed now.
    std::size_t Count() const { return core_->slots.size(); }
    /// Removes every handler.
    void Clear() {
        for (auto& s : core_->slots) s->alive = false;
        core_->slots.clear();
    }

private:
    struct Slot : detail::EventSlotBase {
        Handler handler;
    };
    std::shared_ptr<detail::EventCore> core_ = std::make_shared<detail::EventCore>();
};

} // namespace qm
