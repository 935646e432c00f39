#pragma once

#include <functional>
#include <utility>

namespace kestrel {

template <class... Args>
class GameEvent;

// One handler on the bus for as long as the handle lives: destroying it (or Reset) removes the
// handler as Remove would. Held as a member of the subscriber, the handler leaves with its
// owner. A handle that outlives its event does nothing when it goes.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Removes the handler now; later calls do nothing.
    void Reset() {
        if (std::function<void()> remove = std::exchange(remove_, nullptr)) remove();
    }
    bool IsActive() const { return static_cast<bool>(remove_); }

private:
    template <class... Args>
    friend class GameEvent;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}

    std::function<void()> remove_;
};

}  // namespace kestrel
