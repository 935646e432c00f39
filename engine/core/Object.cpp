/*
 * Maps handles to live objects through one process-wide table of slots. Constructing an Object
 * takes a slot and destroying it gives the slot back under a new generation, so a handle kept from
 * before resolves to null even when the slot holds another object.
 */
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Engine.h"

namespace kestrel {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};
// Built on first use, so an object constructed during static initialisation already finds a
// working table.
Table& table() {
    static Table t;
    return t;
}
}  // namespace

ObjectHandle ObjectTable::Register(Object* obj) {
    Table& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        // Every slot can come free at once: the free list grows with the table, here, where an
        // object is made anyway, so destroying one never allocates.
        if (t.freeSlots.capacity() < t.slots.capacity()) t.freeSlots.reserve(t.slots.capacity());
    }
    Slot& s = t.slots[index];
    s.object = obj;
    ++t.live;
    // Slot 0 at generation 1 gives 0x100000001. Adding 1 to the index keeps the low half from
    // being 0 for a real object.
    return (static_cast<ObjectHandle>(s.generation) << 32) | (index + 1);
}

void ObjectTable::Unregister(ObjectHandle handle) {
    if (handle == 0) return;
    Table& t = table();
    const std::uint32_t index = static_cast<std::uint32_t>(handle & 0xffffffffu) - 1;
    if (index >= t.slots.size()) return;
    Slot& s = t.slots[index];
    // A stale handle or a second call stops here, so a slot cannot enter the free list twice or be
    // taken off `live` twice.
    if (s.generation != static_cast<std::uint32_t>(handle >> 32) || s.object == nullptr) return;
    s.object = nullptr;
    ++s.generation;
    // Generation 0 is skipped when the counter wraps, so slots in use carry 1 or more.
    if (s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(index);
    --t.live;
}

Object* ObjectTable::Resolve(ObjectHandle handle) {
    if (handle == 0) return nullptr;
    const Table& t = table();
    const std::uint32_t index = static_cast<std::uint32_t>(handle & 0xffffffffu) - 1;
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == static_cast<std::uint32_t>(handle >> 32) ? s.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return table().live; }

Object::Object() : handle_(ObjectTable::Register(this)) {}

// The base destructor runs last, so the handle still resolves while the destructors of derived
// classes run.
Object::~Object() { ObjectTable::Unregister(handle_); }

const std::string& Object::name() const {
    static const std::string empty;
    return empty;
}

// Without a current Engine the call does nothing and the object stays alive.
void Object::Destroy(Object* obj, float seconds) {
    if (obj == nullptr) return;
    if (Engine* engine = Engine::Current()) engine->ScheduleDestroy(obj, seconds);
}

}  // namespace kestrel
