#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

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
// to its Q base, or kNotA. Learned once per pair of classes, then read in constant time.
constexpr std::int32_t kUnknown = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kNotA = kUnknown + 1;

template <class Q>
std::vector<std::int32_t>& Offsets() {
    static std::vector<std::int32_t> offsets;
    return offsets;
}

}  // namespace component_type
}  // namespace kestrel
