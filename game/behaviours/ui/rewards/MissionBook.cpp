/*
 * Turns the stored mission text into rows and back, and picks replacement missions. Repair reads
 * the text through ReadEntries, tops the rows up from DefaultMissions and then from NextMissionId,
 * while Format writes rows in a form ReadEntries accepts. The ids already held are passed along at
 * each step, which keeps a mission from appearing twice. The minute and percent helpers are plain
 * calculations without state.
 */
#include "game/behaviours/ui/rewards/MissionBook.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Random.h"
#include "game/utils/ExtensionMethods.h"

namespace kestrel {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\f\v";

// Text of blanks alone gives an empty view. The result points into the caller's text, so it must
// not outlive it.
std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// The whole text must be a number that fits an int: "12" and "+12" give 12, while "12a", "1.5" or
// an overflowing value gives 0. The plus is removed by hand because from_chars does not accept
// one.
int WholeNumberOrZero(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

bool Holds(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

const MissionConfig* FirstOfType(const MissionConfigs& configs, MissionType type) {
    for (const MissionConfig& config : configs.configs) {
        if (config.type == type) return &config;
    }
    return nullptr;
}

}  // namespace

std::vector<MissionBook::ActiveMission> MissionBook::ReadEntries(std::string_view text) {
    std::vector<ActiveMission> entries;
    text = Trim(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view piece = Trim(text.substr(0, comma));
        // After the last piece the rest becomes empty and ends the loop. The trailing comma that
        // Format writes therefore adds no entry.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        if (piece.empty()) continue;
        const std::size_t colon = piece.find(':');
        ActiveMission entry;
        entry.id = std::string(Trim(piece.substr(0, colon)));
        if (colon != std::string_view::npos) {
            std::string_view rest = piece.substr(colon + 1);
            // Reading stops at a second colon, so "a:3:9" gives 3.
            entry.progress = WholeNumberOrZero(rest.substr(0, rest.find(':')));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string MissionBook::Format(const std::vector<ActiveMission>& missions) {
    std::string text;
    for (const ActiveMission& mission : missions) text += mission.id + ":" + std::to_string(mission.progress) + ",";
    return text;
}

std::string MissionBook::DefaultMissions(int lockedVipItems) {
    std::string text = "collect_coins_500:0, complete_levels_5:0, defeat_enemies_600:0, defeat_the_boss_1:0, ";
    // With 4 locked VIP items the fifth default is the wall mission, with 5 it is the VIP one.
    text += lockedVipItems < kMinLockedVipItems ? "destroy_walls_5" : "unlock_vip_items_5";
    text += ":0";
    return text;
}

std::vector<MissionBook::ActiveMission> MissionBook::Repair(std::string_view stored, const LockedItems& locked,
                                                            Rng& rng) const {
    std::vector<ActiveMission> missions;
    std::vector<std::string> ids;
    for (ActiveMission& entry : ReadEntries(stored)) {
        if (static_cast<int>(missions.size()) == kMissionCount) break;
        if (_configs.Find(entry.id) == nullptr || Holds(ids, entry.id)) continue;
        entry.progress = std::max(entry.progress, 0);
        // The id is copied before the entry is moved away; the later steps check this list for
        // repeats.
        ids.push_back(entry.id);
        missions.push_back(std::move(entry));
    }
    for (ActiveMission& entry : ReadEntries(DefaultMissions(locked.vip))) {
        if (static_cast<int>(missions.size()) == kMissionCount) break;
        if (_configs.Find(entry.id) == nullptr || Holds(ids, entry.id)) continue;
        ids.push_back(entry.id);
        missions.push_back(std::move(entry));
    }
    while (static_cast<int>(missions.size()) < kMissionCount) {
        std::string id = NextMissionId(ids, locked, rng);
        // Only the fallback can repeat a held id; with it, the list cannot be filled further.
        if (Holds(ids, id)) break;
        ids.push_back(id);
        missions.push_back({std::move(id), 0});
    }
    return missions;
}

std::string MissionBook::NextMissionId(const std::vector<std::string>& currentIds, const LockedItems& locked,
                                       Rng& rng) const {
    std::vector<std::string> restricted;
    // Holds back only the first configured mission of the type; a later one of the same type can
    // still be drawn.
    const auto restrict = [&](bool tooFew, MissionType type) {
        if (!tooFew) return;
        if (const MissionConfig* config = FirstOfType(_configs, type)) restricted.push_back(config->id);
    };
    restrict(locked.vip < kMinLockedVipItems, MissionType::UnlockVipItems);
    restrict(locked.epic < kMinLockedEpicItems, MissionType::UnlockEpicItems);
    restrict(locked.rare < kMinLockedRareItems, MissionType::UnlockRareItems);

    std::vector<const MissionConfig*> draw;
    draw.reserve(_configs.configs.size());
    for (const MissionConfig& config : _configs.configs) draw.push_back(&config);
    // Pointers are shuffled, not the configurations, because FirstOfType depends on their order.
    // Walking the shuffled list tests each mission at most once, so the search ends even when none
    // fits.
    ExtensionMethods::Shuffle(draw, rng);
    for (const MissionConfig* config : draw) {
        if (config->id.empty() || Holds(currentIds, config->id) || Holds(restricted, config->id)) continue;
        return config->id;
    }
    return std::string(kFallbackMissionId);
}

int MissionBook::MinutesLeft(TimeSpan elapsed) {
    const double minutes = std::nearbyint(elapsed.TotalMinutes());  // the default rounding: halves to even
    // An elapsed 2.5 minutes rounds to 2 and leaves 28, while 3.5 rounds to 4 and leaves 26. A
    // negative elapsed time, as after the clock is set back, would leave more than 30 and is cut
    // to 30.
    const double left = kTimerDurationMinutes - minutes;
    return static_cast<int>(std::clamp(left, 0.0, static_cast<double>(kTimerDurationMinutes)));
}

std::string MissionBook::TimeLeftText(int minutesLeft) {
    return std::to_string(minutesLeft) + (minutesLeft == 1 ? " minute left" : " minutes left");
}

float MissionBook::ProgressPercent(int progress, int target) {
    // A target of zero or less counts as reached, which also avoids dividing by it.
    if (target <= 0) return 100.0f;
    // The cast comes before the division, so 3 of 4 gives 75 and not the 0 of a whole-number
    // division.
    const double percent = static_cast<double>(progress) / target * 100.0;
    return static_cast<float>(std::clamp(percent, 0.0, 100.0));
}

}  // namespace kestrel
