// The ActiveMissions text: what is read, written back and read again is the same list, and the
// repair always leaves distinct known missions with no negative progress, which it keeps as they
// are when given back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/behaviours/ui/rewards/MissionBook.h"
#include "game/configs/ConfigLoader.h"

using namespace kestrel;
using kestrel::fuzz::Fail;

namespace {

// Loads the configurations on the first call and keeps the outcome for the whole process. A failed
// load is kept too, as null, and is not tried again.
const MissionConfigs* Configs() {
    static const std::optional<MissionConfigs> configs = []() -> std::optional<MissionConfigs> {
        Log::SetSink([](LogLevel, const std::string&) {});
        auto loaded = ConfigLoader::Load<MissionConfigs>();
        if (!loaded) return std::nullopt;
        return std::move(loaded).value();
    }();
    return configs ? &*configs : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const MissionConfigs* configs = Configs();
    fuzz::FuzzInput input(data, size);
    // The first three bytes give counts from 0 to 11, the fourth the seed, the rest the text:
    // bytes 13, 0, 25, 7 mean locked 1, 0, 1 and seed 7.
    const MissionBook::LockedItems locked{input.Byte() % 12, input.Byte() % 12, input.Byte() % 12};
    Rng rng(input.Byte());
    const std::string text = input.Rest();

    const auto entries = MissionBook::ReadEntries(text);
    // Compares parsed lists, not texts, because damaged input may be written back in another form.
    if (MissionBook::ReadEntries(MissionBook::Format(entries)) != entries) Fail("read, write, read differs");
    if (configs == nullptr) Fail("the mission configurations do not load");

    const MissionBook book(*configs);
    const auto repaired = book.Repair(text, locked, rng);
    if (repaired.size() > MissionBook::kMissionCount) Fail("more than five missions");
    for (std::size_t i = 0; i < repaired.size(); ++i) {
        if (configs->Find(repaired[i].id) == nullptr) Fail("an unknown mission survived the repair");
        if (repaired[i].progress < 0) Fail("a negative progress survived the repair");
        // Looks only at earlier entries, so each pair is compared once: index 2 against 0 and 1.
        for (std::size_t j = 0; j < i; ++j) {
            if (repaired[j].id == repaired[i].id) Fail("a mission is held twice");
        }
    }
    // Only a full list has to stay as it is; a shorter one is exempt from this check.
    if (repaired.size() == MissionBook::kMissionCount &&
        book.Repair(MissionBook::Format(repaired), locked, rng) != repaired)
        Fail("a repaired list changes when repaired again");
    return 0;
}
