#pragma once

#include <utility>
#include <vector>

#include "game/managers/Subscription.h"

namespace kestrel {

// The handles of one subscriber, released together when it goes.
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription subscription) {
        if (subscription.IsActive()) list_.push_back(std::move(subscription));
        return *this;
    }
    // Removes every handler, the latest first.
    void Reset() {
        while (!list_.empty()) list_.pop_back();
    }
    bool empty() const { return list_.empty(); }
    ~Subscriptions() { Reset(); }

private:
    std::vector<Subscription> list_;
};

}  // namespace kestrel
