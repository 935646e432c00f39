#include "game/managers/NewItemsList.h"

namespace kestrel {

namespace {

std::string Entry(std::string_view itemId) {
    std::string entry(itemId);
    entry += ',';
    return entry;
}

}  // namespace

bool NewItemsList::Contains(std::string_view text, std::string_view itemId) {
    return !itemId.empty() && text.find(Entry(itemId)) != std::string_view::npos;
}

std::string NewItemsList::Added(std::string_view text, std::string_view itemId) {
    std::string result(text);
    result += Entry(itemId);
    return result;
}

std::string NewItemsList::Removed(std::string_view text, std::string_view itemId) {
    std::string result(text);
    if (itemId.empty()) return result;
    const std::string entry = Entry(itemId);
    // Taking one entry out can join two halves into another one ("body_body_1,1,"), so the
    // search starts over until none is left.
    for (std::size_t at = result.find(entry); at != std::string::npos; at = result.find(entry)) {
        result.erase(at, entry.size());
    }
    return result;
}

}  // namespace kestrel
