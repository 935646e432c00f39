#pragma once

#include <cstdint>
#include <string>

namespace kestrel {

// A stable handle to an engine object: slot index + 1 in the low half (0 means null), the slot's
// generation in the high half. A slot's generation grows each time it is reused.
using ObjectHandle = std::uint64_t;

// Base of every engine object (game objects and components). Registers itself in the object
// table so that Ref<T> can tell whether it is still alive.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle handle() const { return handle_; }
    // The object was passed to Destroy and will be removed at the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    virtual const std::string& name() const;

    // Deferred destruction: removed at the end of this frame (seconds <= 0) or once `seconds` of
    // scaled game time have run.
    static void Destroy(Object* obj, float seconds = 0.0f);

private:
    friend class Engine;
    ObjectHandle handle_ = 0;
    bool destroyPending_ = false;
};

// The process-wide table behind Ref<T>: one look-up to tell a live object from a dead one.
class ObjectTable {
public:
    static ObjectHandle Register(Object* obj);
    static void Unregister(ObjectHandle handle);
    static Object* Resolve(ObjectHandle handle);
    static std::size_t LiveCount();
};

}  // namespace kestrel
