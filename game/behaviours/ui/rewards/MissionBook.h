#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DateTime.h"
#include "game/configs/MissionConfigs.h"

namespace kestrel {

class Rng;

// The rules of the five active missions, free of any screen: reading and repairing the stored
// list, the replacement draw and the time-limited row's window.
class MissionBook {
public:
    static constexpr int kMissionCount = 5;
    static constexpr int kTimerDurationMinutes = 30;
    // The row whose mission must be done and paid within the window.
    static constexpr int kTimeLimitedRow = 0;
    // Locked items of a rarity below which the first unlock mission of that rarity is held back.
    static constexpr int kMinLockedVipItems = 5;
    static constexpr int kMinLockedEpicItems = 5;
    static constexpr int kMinLockedRareItems = 8;
    static constexpr std::string_view kFallbackMissionId = "collect_coins_500";

    struct ActiveMission {
        std::string id;
        int progress = 0;
        friend bool operator==(const ActiveMission&, const ActiveMission&) = default;
    };

    struct LockedItems {
        int vip = 0;
        int epic = 0;
        int rare = 0;
    };

    explicit MissionBook(const MissionConfigs& configs) : _configs(configs) {}

    // Reads an ActiveMissions text: trims it, splits at commas, skips empty entries, trims
    // each one and splits it at the colon; a progress that is not a whole number reads as 0.
    // Unknown ids are kept here.
    static std::vector<ActiveMission> ReadEntries(std::string_view text);
    // One "{id}:{progress}," entry per mission.
    static std::string Format(const std::vector<ActiveMission>& missions);
    // "collect_coins_500:0, ..., " and the VIP mission while enough VIP items are locked.
    static std::string DefaultMissions(int lockedVipItems);

    // The five missions of a stored text, repaired row by row: entries with an unknown id or a
    // repeated one are dropped, a negative progress reads as 0, rows past the fifth are cut, and
    // missing rows are filled from the default set (ids not yet held), then by the draw.
    // Every valid row keeps its progress. Needs the configurations to hold the default ids.
    std::vector<ActiveMission> Repair(std::string_view stored, const LockedItems& locked, Rng& rng) const;

    // A new mission for a paid or expired row: never one of `currentIds`, and not the first
    // unlock mission of a rarity with too few locked items; the fallback id when none is left.
    std::string NextMissionId(const std::vector<std::string>& currentIds, const LockedItems& locked, Rng& rng) const;

    // Minutes of the window left after `elapsed` (rounded to the nearest minute, halves to
    // even), within 0 to 30.
    static int MinutesLeft(TimeSpan elapsed);
    // "30 minutes left", "1 minute left", "0 minutes left".
    static std::string TimeLeftText(int minutesLeft);

    // The bar's value: progress / target x 100, stopping at 100.
    static float ProgressPercent(int progress, int target);

    const MissionConfigs& configs() const { return _configs; }

private:
    const MissionConfigs& _configs;
};

}  // namespace kestrel
