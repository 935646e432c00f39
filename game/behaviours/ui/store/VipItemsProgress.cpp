#include "game/behaviours/ui/store/VipItemsProgress.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/managers/GameContext.h"
#include "game/managers/PlayerDataManager.h"

namespace kestrel {

namespace {

// Where the digit of the item's entry sits, or npos. No item id ends another one with "="
// after it ("body_2=" is not inside "body_12="), so the first match is the item's entry.
std::size_t DigitPosition(std::string_view text, std::string_view itemId) {
    const std::string key = fmt::format("{}=", itemId);
    const std::size_t pos = text.find(key);
    return pos == std::string_view::npos ? pos : pos + key.size();
}

}  // namespace

int VipItemsProgress::CheckIn(std::string_view text, std::string_view itemId) {
    const std::size_t at = DigitPosition(text, itemId);
    if (at == std::string_view::npos || at >= text.size()) return 0;
    const char c = text[at];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string VipItemsProgress::UpdatedIn(std::string_view text, std::string_view itemId, int progress) {
    std::string result(text);
    const std::size_t at = DigitPosition(text, itemId);
    if (at == std::string_view::npos) {
        result += fmt::format("{}={}", itemId, progress);
        return result;
    }
    // A damaged entry (no digit after "=") reads as 0 steps; writing the steps paid in front of
    // whatever follows repairs it, so a paid step is never lost. What follows is kept, since
    // it may be the next item's entry.
    if (at >= text.size() || text[at] < '0' || text[at] > '9') {
        result.insert(at, fmt::format("{}", progress));
        return result;
    }
    result.replace(at, 1, fmt::format("{}", progress));
    return result;
}

int VipItemsProgress::Check(std::string_view itemId) {
    return CheckIn(GameContext::Current().PlayerData().VipItemsProgress(), itemId);
}

void VipItemsProgress::Update(std::string_view itemId, int progress) {
    PlayerDataManager& data = GameContext::Current().PlayerData();
    data.SetVipItemsProgress(UpdatedIn(data.VipItemsProgress(), itemId, progress));
}

int VipItemsProgress::TicketsToSpend(int price, int progress, int tickets) {
    return std::max(1, std::min(price - progress, tickets));
}

}  // namespace kestrel
