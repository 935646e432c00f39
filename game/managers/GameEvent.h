#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/managers/BusLog.h"
#include "game/managers/Subscription.h"

namespace kestrel {

// A handler whose owner was destroyed without removing it (found by the reload check).
struct LeakedHandler {
    std::string event;
    // The name the owner had when it subscribed.
    std::string owner;
};

// Untyped view of one event's subscriber list, for counting and the leak check.
class GameEventBase {
public:
    virtual ~GameEventBase() = default;
    // Every raise from now on is written to `log` under `name` (null stops it).
    void AttachLog(BusLog* log, std::string_view name) {
        log_ = log;
        logName_ = name;
        if (log != nullptr) log->Declare(name);
    }
    virtual std::size_t SubscriberCount() const = 0;
    // The names of the destroyed owners still subscribed (one entry per handler).
    virtual std::vector<std::string> DeadOwnerNames() const = 0;

protected:
    BusLog* log_ = nullptr;
    std::string_view logName_;
};

// An event argument as the bus log shows it.
template <class T>
std::string BusArgumentText(const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_floating_point_v<V>) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return std::to_string(value);
    }
}

// One subscriber list of the event bus.
//
//   bus.LevelStarted.Add(this, &HudUIBehaviour::OnLevelStarted);
//   bus.LevelStarted.Remove(this, &HudUIBehaviour::OnLevelStarted);
//   bus.ChestOpened.Add(this, "refresh", [this] { Refresh(); });   // lambda: explicit token
//   bus.ChestOpened.Remove(this, "refresh");
//   _subscriptions += bus.LevelStarted.Subscribe(this, &HudUIBehaviour::OnLevelStarted);  // removed when it
//   goes
//
// A handler's identity is (owner, member function) or (owner, token). Adding the same handler
// twice calls it twice per raise; Remove takes away the most recently added equal entry and
// ignores a handler that is not there. A raise calls the list as it was when the raise began:
// adds and removes made by handlers take effect from the next raise. Add and Remove replace the
// list as a whole, so a raise in progress keeps its own copy. A handler that throws ends the
// raise and the exception goes to the raiser.
//
// A handler whose owner is an engine object that has been destroyed is skipped rather than
// called on freed memory; the reload check reports it as a leak.
template <class... Args>
class GameEvent final : public GameEventBase {
public:
    using Handler = std::function<void(Args...)>;

    GameEvent() = default;
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;

    template <class Owner, class Class>
    void Add(Owner* owner, void (Class::*method)(Args...));
    template <class Owner, class Class>
    void Remove(Owner* owner, void (Class::*method)(Args...));

    template <class Owner>
    void Add(Owner* owner, std::string_view token, Handler handler);
    template <class Owner>
    void Remove(Owner* owner, std::string_view token);

    // Add, returning the handle that removes this handler again when it goes.
    template <class Owner, class Class>
    [[nodiscard]] Subscription Subscribe(Owner* owner, void (Class::*method)(Args...));
    template <class Owner>
    [[nodiscard]] Subscription Subscribe(Owner* owner, std::string_view token, Handler handler);

    void Raise(Args... args) const;

    std::size_t SubscriberCount() const override { return list_ ? list_->size() : 0; }
    std::vector<std::string> DeadOwnerNames() const override;

    template <class Owner, class Class>
    bool Contains(Owner* owner, void (Class::*method)(Args...)) const {
        return IndexOf(MakeKey<Class>(owner, method)) >= 0;
    }

private:
    // Enough room for a member-function pointer on every ABI we build for.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*) + sizeof(int) * 2>;

    struct Key {
        const void* owner = nullptr;
        std::type_index kind = typeid(void);
        MethodBytes method{};
        std::string token;
        friend bool operator==(const Key&, const Key&) = default;
    };

    struct Entry {
        Key key;
        // Non-zero when the owner is an engine object: its liveness is checked before a call.
        ObjectHandle ownerHandle = 0;
        std::string ownerName;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Class>
    static Key MakeKey(Class* owner, void (Class::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer too large");
        Key key;
        key.owner = static_cast<const void*>(owner);
        key.kind = typeid(method);
        std::memcpy(key.method.data(), &method, sizeof(method));
        return key;
    }
    template <class Owner>
    static Key MakeKey(Owner* owner, std::string_view token) {
        Key key;
        key.owner = static_cast<const void*>(owner);
        key.token = std::string(token);
        return key;
    }
    template <class Owner>
    static void SetOwner(Entry& entry, Owner* owner) {
        if constexpr (std::is_base_of_v<Object, Owner>) {
            if (owner != nullptr) {
                entry.ownerHandle = static_cast<const Object*>(owner)->handle();
                entry.ownerName = static_cast<const Object*>(owner)->name();
            }
        }
    }

    void Append(Entry entry);
    void RemoveLast(const Key& key);
    long IndexOf(const Key& key) const;
    Subscription HandleFor(Key key);

    std::shared_ptr<const List> list_;
    // Lets handles find out whether this event still exists.
    std::shared_ptr<GameEvent*> self_ = std::make_shared<GameEvent*>(this);
};

template <class... Args>
Subscription GameEvent<Args...>::HandleFor(Key key) {
    return Subscription([event = std::weak_ptr<GameEvent*>(self_), key = std::move(key)] {
        if (const std::shared_ptr<GameEvent*> alive = event.lock()) (*alive)->RemoveLast(key);
    });
}

template <class... Args>
template <class Owner, class Class>
Subscription GameEvent<Args...>::Subscribe(Owner* owner, void (Class::*method)(Args...)) {
    if (owner == nullptr || method == nullptr) return {};
    Add(owner, method);
    return HandleFor(MakeKey<Class>(static_cast<Class*>(owner), method));
}

template <class... Args>
template <class Owner>
Subscription GameEvent<Args...>::Subscribe(Owner* owner, std::string_view token, Handler handler) {
    if (!handler) return {};
    Add(owner, token, std::move(handler));
    return HandleFor(MakeKey(owner, token));
}

template <class... Args>
template <class Owner, class Class>
void GameEvent<Args...>::Add(Owner* owner, void (Class::*method)(Args...)) {
    static_assert(std::is_base_of_v<Class, Owner>, "the method must belong to the owner");
    if (owner == nullptr || method == nullptr) return;
    Class* target = owner;
    Entry entry;
    entry.key = MakeKey<Class>(target, method);
    SetOwner(entry, owner);
    entry.handler = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
    Append(std::move(entry));
}

template <class... Args>
template <class Owner, class Class>
void GameEvent<Args...>::Remove(Owner* owner, void (Class::*method)(Args...)) {
    static_assert(std::is_base_of_v<Class, Owner>, "the method must belong to the owner");
    if (owner == nullptr || method == nullptr) return;
    RemoveLast(MakeKey<Class>(owner, method));
}

template <class... Args>
template <class Owner>
void GameEvent<Args...>::Add(Owner* owner, std::string_view token, Handler handler) {
    if (!handler) return;
    Entry entry;
    entry.key = MakeKey(owner, token);
    SetOwner(entry, owner);
    entry.handler = std::move(handler);
    Append(std::move(entry));
}

template <class... Args>
template <class Owner>
void GameEvent<Args...>::Remove(Owner* owner, std::string_view token) {
    RemoveLast(MakeKey(owner, token));
}

template <class... Args>
void GameEvent<Args...>::Raise(Args... args) const {
    if (log_ != nullptr) {
        std::string text;
        ((text += (text.empty() ? "" : ","), text += BusArgumentText(args)), ...);
        log_->Record(logName_, std::move(text));
    }
    const std::shared_ptr<const List> snapshot = list_;
    if (!snapshot || snapshot->empty()) return;
    for (const Entry& entry : *snapshot) {
        if (entry.ownerHandle != 0 && ObjectTable::Resolve(entry.ownerHandle) == nullptr) continue;
        entry.handler(args...);
    }
}

template <class... Args>
std::vector<std::string> GameEvent<Args...>::DeadOwnerNames() const {
    std::vector<std::string> names;
    if (!list_) return names;
    for (const Entry& entry : *list_) {
        if (entry.ownerHandle != 0 && ObjectTable::Resolve(entry.ownerHandle) == nullptr) {
            names.push_back(entry.ownerName);
        }
    }
    return names;
}

template <class... Args>
void GameEvent<Args...>::Append(Entry entry) {
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    next->push_back(std::move(entry));
    list_ = std::move(next);
}

template <class... Args>
void GameEvent<Args...>::RemoveLast(const Key& key) {
    const long index = IndexOf(key);
    if (index < 0) return;
    auto next = std::make_shared<List>(*list_);
    next->erase(next->begin() + index);
    list_ = std::move(next);
}

template <class... Args>
long GameEvent<Args...>::IndexOf(const Key& key) const {
    if (!list_) return -1;
    for (long i = static_cast<long>(list_->size()) - 1; i >= 0; --i) {
        if ((*list_)[static_cast<std::size_t>(i)].key == key) return i;
    }
    return -1;
}

}  // namespace kestrel
