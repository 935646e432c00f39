// Every profile value as text: the typed decoders (dates, the game mode), the unlocked-items
// lookup and its repair, and each key's encode and decode through the store.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/managers/PlayerDataManager.h"
#include "game/managers/ProfileRepair.h"

using namespace kestrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool ready = [] {
        Log::SetSink([](LogLevel, const std::string&) {});
        SettingsStore::Install(std::make_unique<MemorySettingsStore>());
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)PlayerDataManager::DecodeDate(text);
    (void)PlayerDataManager::DecodeGameMode(text);
    (void)PlayerDataManager::IsUnlockedIn(text, "body_1");
    const std::string merged = ProfileRepair::MergedUnlockedItems(text);
    if (!PlayerDataManager::IsUnlockedIn(merged, "body_1") && merged.find("body_") == std::string::npos)
        __builtin_trap();  // a repaired value must hold a body item
    for (const ProfileKey& key : PlayerDataManager::Keys()) {
        std::string error;
        if (PlayerDataManager::WriteEncoded(key, text, error)) (void)PlayerDataManager::ReadDecoded(key);
        SettingsStore::Current().SetString(key.name, text);
        (void)PlayerDataManager::ReadDecoded(key);
    }
    ProfileRepair::AfterLoad();
    SettingsStore::Install(std::make_unique<MemorySettingsStore>());
    return 0;
}
