#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestrel {

// A list of listeners for a widget's event (a click, a changed value). Listeners are removed by
// the token AddListener returned. Invoke calls the listeners present when it started, in the
// order they were added, skipping any removed meanwhile.
template <class... Args>
class UIEvent {
public:
    using Token = std::uint64_t;
    using Listener = std::function<void(Args...)>;

    Token AddListener(Listener fn) {
        if (!fn) return 0;
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        const Token token = ++lastToken_;
        entries_.push_back({token, std::move(slot)});
        return token;
    }

    bool RemoveListener(Token token) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->token == token) {
                it->slot->alive = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e.slot->alive = false;
        entries_.clear();
    }

    std::size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<Slot>> snapshot;
        snapshot.reserve(entries_.size());
        for (const auto& e : entries_) snapshot.push_back(e.slot);
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->fn(args...);
        }
    }

private:
    struct Slot {
        Listener fn;
        bool alive = true;
    };
    struct Entry {
        Token token;
        std::shared_ptr<Slot> slot;
    };
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
};

}  // namespace kestrel
