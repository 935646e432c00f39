#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/platform/DateTime.h"
#include "game/configs/GameMode.h"
#include "game/managers/ProfileKeys.h"

namespace kestrel {

class SettingsStore;

// How a profile value is kept in the settings store.
enum class ProfileEncoding {
    Int,    // 32-bit integer
    Float,  // 32-bit float
    Bool,   // integer: reads true exactly when it is 1; written as 1 or 0
    Date,   // string of the decimal tick count; "0", missing or unparsable is the unset date
    String,
};

// Which clock the writers of a date key use (readers compare with the same clock).
enum class ProfileClock { None, Utc, Local };

// One row of the save format.
struct ProfileKey {
    std::string_view name;
    ProfileEncoding encoding;
    // Int and Bool (1 or 0) defaults.
    int intDefault = 0;
    float floatDefault = 0.0f;
    std::string_view stringDefault;
    ProfileClock clock = ProfileClock::None;
    // Generated and stored on the first read (UniqueUserId); never set empty.
    bool generated = false;
};

// The player's persistent state: a typed front over SettingsStore::Current(). Nothing is
// cached: every getter reads the store and every setter writes it at once, so increments are
// read-modify-write (`SetTotalCoins(TotalCoins() + n)`). Property names are the store keys
// listed in ProfileKeys.h; they are the save format and must not change.
class PlayerDataManager final : public Behaviour {
public:
    static constexpr std::string_view kDefaultUnlockedItems = ::kestrel::kDefaultUnlockedItems;

    // One getter and one setter per key of ProfileKeys.h, named after the key:
    // `int TotalCoins() const; void SetTotalCoins(int value);` and so on. Ints, floats and
    // bools as such, dates as DateTime, strings as std::string, LastQuitWasDuringGameMode as
    // GameMode; UniqueUserId has only its getter.
#define KESTREL_PROFILE_ACCESSORS_Int(Name) \
    int Name() const;                       \
    void Set##Name(int value);
#define KESTREL_PROFILE_ACCESSORS_Float(Name) \
    float Name() const;                       \
    void Set##Name(float value);
#define KESTREL_PROFILE_ACCESSORS_Bool(Name) \
    bool Name() const;                       \
    void Set##Name(bool value);
#define KESTREL_PROFILE_ACCESSORS_UtcDate(Name) \
    DateTime Name() const;                      \
    void Set##Name(DateTime value);
#define KESTREL_PROFILE_ACCESSORS_LocalDate(Name) KESTREL_PROFILE_ACCESSORS_UtcDate(Name)
#define KESTREL_PROFILE_ACCESSORS_String(Name) \
    std::string Name() const;                  \
    void Set##Name(const std::string& value);
#define KESTREL_PROFILE_ACCESSORS_Mode(Name) \
    GameMode Name() const;                   \
    void Set##Name(GameMode value);
#define KESTREL_PROFILE_ACCESSORS_Id(Name) std::string Name() const;
#define KESTREL_PROFILE_ACCESSORS(Type, Name, Default) KESTREL_PROFILE_ACCESSORS_##Type(Name)
    KESTREL_PROFILE_KEYS(KESTREL_PROFILE_ACCESSORS)
#undef KESTREL_PROFILE_ACCESSORS
#undef KESTREL_PROFILE_ACCESSORS_Int
#undef KESTREL_PROFILE_ACCESSORS_Float
#undef KESTREL_PROFILE_ACCESSORS_Bool
#undef KESTREL_PROFILE_ACCESSORS_UtcDate
#undef KESTREL_PROFILE_ACCESSORS_LocalDate
#undef KESTREL_PROFILE_ACCESSORS_String
#undef KESTREL_PROFILE_ACCESSORS_Mode
#undef KESTREL_PROFILE_ACCESSORS_Id

    // UnlockedItems contains itemId followed by ' ', ',', 'b', 'h', 'l' or 'e', or ends
    // with it. The letters start the department words, so ids appended without a separator
    // are still found while body_1 does not match body_12.
    bool IsUnlocked(std::string_view itemId) const;
    static bool IsUnlockedIn(std::string_view unlockedItems, std::string_view itemId);

    // Writes the store to disk now; false (already logged by the store) when that failed.
    bool ForceSave() const;

    // The save format, in table order (made from ProfileKeys.h).
    static std::span<const ProfileKey> Keys();
    static const ProfileKey* FindKey(std::string_view name);

    // The key's decoded value from the current store: ints and floats as numbers, bools as
    // true/false, dates as ISO-8601 text (UTC ones with "Z", local ones without a zone) or
    // null when unset, strings as strings. UniqueUserId is generated if missing.
    static nlohmann::json ReadDecoded(const ProfileKey& key);
    // Every key, in table order, as one object.
    static nlohmann::ordered_json DumpAll();
    // Parses `text` as the key's type and stores it. Ints and floats as numbers; bools as
    // true/false/1/0; dates as ISO-8601 (UTC keys: converted to UTC; local keys: the written
    // wall-clock time), a tick count, or "unset"; strings as they are. Returns false with
    // `error` set when the text does not fit the type (nothing is written then).
    static bool WriteEncoded(const ProfileKey& key, std::string_view text, std::string& error);
    // Removes every key of the table from the store, so each reads its default again (a fresh
    // install; UniqueUserId is generated anew on its next read). Other stored keys stay.
    static void ResetAll();

    // Encodings shared with the tests and tools.
    static bool DecodeBool(int stored) { return stored == 1; }
    static DateTime DecodeDate(std::string_view stored);
    static std::string EncodeDate(DateTime value) { return value.ToTicksString(); }
    static GameMode DecodeGameMode(std::string_view stored);
    // A fresh random (version 4) UUID, lowercase with hyphens. Drawn from the system's entropy
    // rather than the seeded game generator: every install must get its own id, and the id
    // takes no part in play.
    static std::string NewUuid();
    // Recorded runs and their replays draw ids from their seed instead, so both make the same.
    static void SeedUuids(std::uint64_t seed);

private:
    static SettingsStore& Store();
};

}  // namespace kestrel
