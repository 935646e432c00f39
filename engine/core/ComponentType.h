#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace kestrel {

class Component;

// A small number per component class, handed out the first time the class is added to a game
// object (0 means "not known", for components built outside AddComponent).
using ComponentTypeId = std::uint32_t;

namespace component_type {

ComponentTypeId Next();

template <class T>
ComponentTypeId Of() {
    static const ComponentTypeId id = Next();
    return id;
}

// How a component of one concrete class converts to Q: the byte offset from its Component base
// to its Q base, or kNotA. Learned once per pair of classes, then read in constant time. The
// table is fixed and zero-filled (0 is "not learned yet"), so learning a pair in the middle of a
// frame never touches the heap; classes numbered past it are answered by a cast each time.
constexpr std::int32_t kNotA = std::numeric_limits<std::int32_t>::min();
constexpr std::size_t kLearnedClasses = 1024;

// Offsets are stored plus one: a base's offset is a multiple of its alignment, never -1.
constexpr std::int32_t Stored(std::int32_t offset) { return offset == kNotA ? kNotA : offset + 1; }
constexpr bool Known(std::int32_t stored) { return stored != 0; }
constexpr std::int32_t OffsetOf(std::int32_t stored) { return stored - 1; }

template <class Q>
std::int32_t* Offsets() {
    static std::int32_t offsets[kLearnedClasses];
    return offsets;
}

}  // namespace component_type
}  // namespace kestrel
