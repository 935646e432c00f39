// Dates as the profile stores them (decimal ticks) and as the command line takes them (ISO
// 8601): whatever is accepted lies in range and is written and read back as the same instant.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/platform/DateTime.h"
#include "game/managers/PlayerDataManager.h"

using namespace kestrel;
using kestrel::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const DateTime stored = PlayerDataManager::DecodeDate(text);
    if (stored.ticks < 0 || stored.ticks > DateTime::MaxTicks) Fail("a stored date out of range");
    if (PlayerDataManager::DecodeDate(PlayerDataManager::EncodeDate(stored)) != stored)
        Fail("a stored date does not read back");
    DateTime parsed{-1};
    if (DateTime::TryParseTicks(text, parsed) && parsed != stored) Fail("ticks and the stored date disagree");

    DateTime utc{-1};
    int offset = 0;
    if (!DateTime::TryParseIso8601(text, utc, offset)) return 0;
    if (utc.ticks < 0 || utc.ticks > DateTime::MaxTicks) Fail("an ISO date out of range");
    DateTime again{-1};
    int offsetAgain = 0;
    if (!DateTime::TryParseIso8601(utc.ToIso8601(), again, offsetAgain) || again != utc || offsetAgain != 0)
        Fail("an ISO date in UTC does not read back");
    if (!DateTime::TryParseIso8601(utc.ToIso8601(offset), again, offsetAgain) || offsetAgain != offset)
        Fail("an ISO date at its offset does not read back");
    // Within a day of either end the local time is clamped, so only the offset must come back.
    const bool inner = utc.ticks >= TimeSpan::TicksPerDay && utc.ticks <= DateTime::MaxTicks - TimeSpan::TicksPerDay;
    if (inner && again != utc) Fail("an ISO date at its offset reads back as another instant");
    return 0;
}
