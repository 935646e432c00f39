#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrel {

template <class E>
struct EnumEntry {
    std::string_view name;
    E value;
};

// Specialised beside each game enum: `static constexpr EnumEntry<E> entries[]`, the
// enumerators in declaration order. Content files and the profile name enumerators by these
// names, and numbers stored for them must be one of these values.
template <class E>
struct EnumTraits;

// The enumerator's name, or an empty view for a value that has none.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

// Exact, case-sensitive match.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

template <class E>
constexpr std::optional<E> EnumFromValue(long long value) {
    for (const auto& entry : EnumTraits<E>::entries) {
        if (static_cast<long long>(entry.value) == value) return entry.value;
    }
    return std::nullopt;
}

// "Gem, Fire, Lightning, ..." for messages.
template <class E>
std::string EnumNameList(std::string_view separator = ", ") {
    std::string out;
    for (const auto& entry : EnumTraits<E>::entries) {
        if (!out.empty()) out += separator;
        out += entry.name;
    }
    return out;
}

}  // namespace kestrel
