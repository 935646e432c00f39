#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kestrel {

// A notification of an outside service with any number of listeners. A listener removed
// while the signal is being raised is not called any more; one added then is called from
// the next raise. Raising never touches the signal again after a listener ran, so a
// listener may destroy the service that owns it.
template <class... Args>
class ServiceSignal {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    ServiceSignal() = default;
    ServiceSignal(const ServiceSignal&) = delete;
    ServiceSignal& operator=(const ServiceSignal&) = delete;
    // Listeners still waiting in a raise that is under way are skipped once the signal is gone.
    ~ServiceSignal() { Clear(); }

    Token Add(Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->token = ++lastToken_;
        entry->handler = std::move(handler);
        handlers_.push_back(entry);
        return entry->token;
    }
    void Remove(Token token) {
        std::erase_if(handlers_, [token](const std::shared_ptr<Entry>& e) {
            if (e->token != token) return false;
            e->removed = true;
            return true;
        });
    }
    void Clear() {
        for (auto& e : handlers_) e->removed = true;
        handlers_.clear();
    }
    std::size_t size() const { return handlers_.size(); }

    void Raise(Args... args) const {
        const std::vector<std::shared_ptr<Entry>> snapshot = handlers_;
        for (const auto& e : snapshot) {
            if (!e->removed && e->handler) e->handler(args...);
        }
    }

private:
    struct Entry {
        Token token = 0;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace kestrel
