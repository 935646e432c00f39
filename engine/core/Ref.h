#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace kestrel {

// A weak reference to an engine object. Reads as null once the object has been destroyed
// (after the end-of-frame removal, not at the Destroy call). Costs one table look-up per read.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : handle_(obj ? static_cast<const Object*>(obj)->handle() : 0) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    ObjectHandle handle() const { return handle_; }
    void Reset() { handle_ = 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectHandle handle_ = 0;
};

}  // namespace kestrel
