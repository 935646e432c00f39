/*
 * Maps each profile key to typed values over the text and numbers in SettingsStore, keeping no
 * copy of its own. The macro list KESTREL_PROFILE_KEYS is expanded twice, into the table kKeys and
 * into the accessors, so a new entry appears in both. The accessors, DumpAll and WriteEncoded
 * share the same small Get and Set helpers, and so agree on how a value is stored. Writes go to
 * the store at once; ForceSave asks it to save, and WriteEncoded and ResetAll leave that call to
 * their caller.
 */
#include "game/managers/PlayerDataManager.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

#include <fmt/format.h>

#include "engine/core/NumberText.h"
#include "engine/platform/SettingsStore.h"

namespace kestrel {

namespace {

using E = ProfileEncoding;
using C = ProfileClock;

// The key table: one row per entry of ProfileKeys.h.
#define KESTREL_PROFILE_ROW_Int(Name, Default) ProfileKey{#Name, E::Int, Default, 0.0f, {}, C::None, false},
#define KESTREL_PROFILE_ROW_Float(Name, Default) ProfileKey{#Name, E::Float, 0, Default, {}, C::None, false},
#define KESTREL_PROFILE_ROW_Bool(Name, Default) ProfileKey{#Name, E::Bool, (Default) ? 1 : 0, 0.0f, {}, C::None, false},
// Date rows drop their default, since GetDate reads a missing key as 0 ticks. The two kinds differ
// only in the clock, which matters for text in ReadDecoded and WriteEncoded.
#define KESTREL_PROFILE_ROW_UtcDate(Name, Default) ProfileKey{#Name, E::Date, 0, 0.0f, {}, C::Utc, false},
#define KESTREL_PROFILE_ROW_LocalDate(Name, Default) ProfileKey{#Name, E::Date, 0, 0.0f, {}, C::Local, false},
#define KESTREL_PROFILE_ROW_String(Name, Default) ProfileKey{#Name, E::String, 0, 0.0f, Default, C::None, false},
// A mode is plain text in the table, so ReadDecoded shows the stored word as it is and
// WriteEncoded takes any text; only the typed getter maps it to a GameMode.
#define KESTREL_PROFILE_ROW_Mode(Name, Default) ProfileKey{#Name, E::String, 0, 0.0f, Default, C::None, false},
#define KESTREL_PROFILE_ROW_Id(Name, Default) ProfileKey{#Name, E::String, 0, 0.0f, {}, C::None, true},
#define KESTREL_PROFILE_ROW(Type, Name, Default) KESTREL_PROFILE_ROW_##Type(Name, Default)
constexpr ProfileKey kKeys[] = {KESTREL_PROFILE_KEYS(KESTREL_PROFILE_ROW)};
#undef KESTREL_PROFILE_ROW
#undef KESTREL_PROFILE_ROW_Int
#undef KESTREL_PROFILE_ROW_Float
#undef KESTREL_PROFILE_ROW_Bool
#undef KESTREL_PROFILE_ROW_UtcDate
#undef KESTREL_PROFILE_ROW_LocalDate
#undef KESTREL_PROFILE_ROW_String
#undef KESTREL_PROFILE_ROW_Mode
#undef KESTREL_PROFILE_ROW_Id

int GetInt(std::string_view key, int def) { return SettingsStore::Current().GetInt(key, def); }
void SetInt(std::string_view key, int value) { SettingsStore::Current().SetInt(key, value); }
float GetFloat(std::string_view key, float def) { return SettingsStore::Current().GetFloat(key, def); }
void SetFloat(std::string_view key, float value) { SettingsStore::Current().SetFloat(key, value); }
bool GetBool(std::string_view key, bool def) {
    return PlayerDataManager::DecodeBool(SettingsStore::Current().GetInt(key, def ? 1 : 0));
}
void SetBool(std::string_view key, bool value) { SettingsStore::Current().SetInt(key, value ? 1 : 0); }
DateTime GetDate(std::string_view key) {
    // Dates are read every few frames by the lobby's timers: decoded in place, not copied.
    return PlayerDataManager::DecodeDate(SettingsStore::Current().GetStringView(key, "0"));
}
void SetDate(std::string_view key, DateTime value) {
    SettingsStore::Current().SetString(key, PlayerDataManager::EncodeDate(value));
}
std::string GetString(std::string_view key, std::string_view def = {}) {
    return SettingsStore::Current().GetString(key, def);
}
void SetString(std::string_view key, const std::string& value) { SettingsStore::Current().SetString(key, value); }

// The stored id, or a new one stored now.
std::string EnsureGenerated(std::string_view key) {
    // Reading can therefore write: the first getter call or DumpAll after a reset stores a fresh
    // id. Stored empty text counts as missing.
    std::string id = GetString(key);
    if (!id.empty()) return id;
    id = PlayerDataManager::NewUuid();
    SetString(key, id);
    return id;
}

// The float's shortest text read back as a double, so 0.1f dumps as 0.1.
nlohmann::json FloatAsJson(float value) {
    // JSON has no NaN or infinity, so these dump as null.
    if (!std::isfinite(value)) return nullptr;
    double out = value;
    ParseDoubleText(ShortestFloatText(value), out);
    return out;
}

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Leaves out untouched on failure. Surrounding blanks and a leading plus are removed first, since
// from_chars accepts neither.
bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12x stops at the x and is refused, and 3000000000 is refused
    // as out of range for a 32-bit int.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0;
    // Infinity and NaN are refused even if the text parses, so WriteEncoded cannot store them.
    if (!ParseFloatText(text, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Local dates carry no zone; ISO-8601 without a designator means local time.
std::string LocalIso(DateTime value) {
    std::string text = value.ToIso8601();
    if (!text.empty() && text.back() == 'Z') text.pop_back();
    return text;
}

}  // namespace

// The accessors: one pair per entry of ProfileKeys.h, straight through to the store.
#define KESTREL_PROFILE_DEFINE_Int(Name, Default)                          \
    int PlayerDataManager::Name() const { return GetInt(#Name, Default); } \
    void PlayerDataManager::Set##Name(int value) { SetInt(#Name, value); }
#define KESTREL_PROFILE_DEFINE_Float(Name, Default)                            \
    float PlayerDataManager::Name() const { return GetFloat(#Name, Default); } \
    void PlayerDataManager::Set##Name(float value) { SetFloat(#Name, value); }
#define KESTREL_PROFILE_DEFINE_Bool(Name, Default)                           \
    bool PlayerDataManager::Name() const { return GetBool(#Name, Default); } \
    void PlayerDataManager::Set##Name(bool value) { SetBool(#Name, value); }
#define KESTREL_PROFILE_DEFINE_UtcDate(Name, Default)                   \
    DateTime PlayerDataManager::Name() const { return GetDate(#Name); } \
    void PlayerDataManager::Set##Name(DateTime value) { SetDate(#Name, value); }
// Both kinds store bare ticks, so the same accessors serve; the caller has to pass a time of the
// right clock.
#define KESTREL_PROFILE_DEFINE_LocalDate(Name, Default) KESTREL_PROFILE_DEFINE_UtcDate(Name, Default)
#define KESTREL_PROFILE_DEFINE_String(Name, Default)                                  \
    std::string PlayerDataManager::Name() const { return GetString(#Name, Default); } \
    void PlayerDataManager::Set##Name(const std::string& value) { SetString(#Name, value); }
// A value without an enum name is stored as the key's default text instead of as an empty one.
#define KESTREL_PROFILE_DEFINE_Mode(Name, Default)                                                 \
    GameMode PlayerDataManager::Name() const { return DecodeGameMode(GetString(#Name, Default)); } \
    void PlayerDataManager::Set##Name(GameMode value) {                                            \
        const std::string_view name = EnumName(value);                                             \
        SetString(#Name, std::string(name.empty() ? std::string_view(Default) : name));            \
    }
// An id gets no setter; within this class it changes only through WriteEncoded, or is made anew
// after ResetAll.
#define KESTREL_PROFILE_DEFINE_Id(Name, Default) \
    std::string PlayerDataManager::Name() const { return EnsureGenerated(#Name); }
#define KESTREL_PROFILE_DEFINE(Type, Name, Default) KESTREL_PROFILE_DEFINE_##Type(Name, Default)
KESTREL_PROFILE_KEYS(KESTREL_PROFILE_DEFINE)
#undef KESTREL_PROFILE_DEFINE
#undef KESTREL_PROFILE_DEFINE_Int
#undef KESTREL_PROFILE_DEFINE_Float
#undef KESTREL_PROFILE_DEFINE_Bool
#undef KESTREL_PROFILE_DEFINE_UtcDate
#undef KESTREL_PROFILE_DEFINE_LocalDate
#undef KESTREL_PROFILE_DEFINE_String
#undef KESTREL_PROFILE_DEFINE_Mode
#undef KESTREL_PROFILE_DEFINE_Id

bool PlayerDataManager::IsUnlocked(std::string_view itemId) const { return IsUnlockedIn(UnlockedItems(), itemId); }

// Looks for the id followed by the end of the text or one of the listed characters. For body_1 in
// "body_12,body_1," the hit at 0 is followed by 2 and skipped, and the one at 8 is followed by a
// comma and counts.
bool PlayerDataManager::IsUnlockedIn(std::string_view unlocked, std::string_view itemId) {
    if (itemId.empty()) return false;
    for (auto pos = unlocked.find(itemId); pos != std::string_view::npos; pos = unlocked.find(itemId, pos + 1)) {
        const auto after = pos + itemId.size();
        if (after == unlocked.size()) return true;
        switch (unlocked[after]) {
            case ' ':
            case ',':
            // These letters end an id just as a separator does, so an entry with the next one
            // joined straight on is still found.
            case 'b':
            case 'h':
            case 'l':
            case 'e': return true;
            default: break;
        }
    }
    return false;
}

bool PlayerDataManager::ForceSave() const { return Store().Save(); }

std::span<const ProfileKey> PlayerDataManager::Keys() { return kKeys; }

// Matches the exact name, case included. The pointer leads into the constant table and stays valid
// as long as the program runs.
const ProfileKey* PlayerDataManager::FindKey(std::string_view name) {
    for (const ProfileKey& key : kKeys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

DateTime PlayerDataManager::DecodeDate(std::string_view stored) {
    DateTime date;
    // Unreadable text is treated like an unset date, so callers need only one test, against
    // MinValue.
    if (!DateTime::TryParseTicks(stored, date)) return DateTime::MinValue();
    return date;
}

GameMode PlayerDataManager::DecodeGameMode(std::string_view stored) {
    if (stored == "PvP") return GameMode::PvP;
    if (stored == "EventsDontDie") return GameMode::EventsDontDie;
    if (stored == "EventsSurvival") return GameMode::EventsSurvival;
    // Battle also stands for unknown or damaged text. A mode added to the enum would read back as
    // Battle until it has a line above.
    return GameMode::Battle;
}

namespace {
std::mt19937_64& UuidGenerator() {
    // One generator per thread, so no lock is needed; SeedUuids therefore fixes only the ids made
    // on its own thread.
    static thread_local std::mt19937_64 generator([] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }());
    return generator;
}
}  // namespace

void PlayerDataManager::SeedUuids(std::uint64_t seed) { UuidGenerator().seed(seed); }

std::string PlayerDataManager::NewUuid() {
    std::mt19937_64& generator = UuidGenerator();
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        std::uint64_t word = generator();
        // Takes each word low byte first by shifting, so a given seed yields the same id whatever
        // the machine's byte order.
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Only the top two bits are set, to 10, so the byte ends up between 0x80 and 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits, 36
        // characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += fmt::format("{:02x}", bytes[i]);
    }
    return out;
}

nlohmann::json PlayerDataManager::ReadDecoded(const ProfileKey& key) {
    switch (key.encoding) {
        case ProfileEncoding::Int: return GetInt(key.name, key.intDefault);
        case ProfileEncoding::Float: return FloatAsJson(GetFloat(key.name, key.floatDefault));
        case ProfileEncoding::Bool: return GetBool(key.name, key.intDefault == 1);
        case ProfileEncoding::Date: {
            const DateTime date = GetDate(key.name);
            if (date == DateTime::MinValue()) return nullptr;
            return key.clock == ProfileClock::Local ? LocalIso(date) : date.ToIso8601();
        }
        case ProfileEncoding::String:
            if (key.generated) return EnsureGenerated(key.name);
            return GetString(key.name, key.stringDefault);
    }
    return nullptr;
}

nlohmann::ordered_json PlayerDataManager::DumpAll() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const ProfileKey& key : kKeys) out[std::string(key.name)] = ReadDecoded(key);
    return out;
}

// Turns typed text into the key's stored form. On false, error says what was expected and the
// store is unchanged; on true, error is left as it was.
bool PlayerDataManager::WriteEncoded(const ProfileKey& key, std::string_view text, std::string& error) {
    const std::string name(key.name);
    switch (key.encoding) {
        case ProfileEncoding::Int: {
            int value = 0;
            if (!ParseInt(text, value)) {
                error = fmt::format("{} takes a whole number, not '{}'", name, text);
                return false;
            }
            SetInt(name, value);
            return true;
        }
        case ProfileEncoding::Float: {
            float value = 0;
            if (!ParseFloat(text, value)) {
                error = fmt::format("{} takes a number, not '{}'", name, text);
                return false;
            }
            SetFloat(name, value);
            return true;
        }
        case ProfileEncoding::Bool: {
            const std::string_view t = Trim(text);
            if (t == "true" || t == "1") {
                SetBool(name, true);
            } else if (t == "false" || t == "0") {
                SetBool(name, false);
            } else {
                error = fmt::format("{} takes true, false, 1 or 0, not '{}'", name, text);
                return false;
            }
            return true;
        }
        case ProfileEncoding::Date: {
            const std::string_view t = Trim(text);
            DateTime date;
            if (t == "unset") {
                date = DateTime::MinValue();
            } else if (!DateTime::TryParseTicks(t, date)) {
                // Ticks are tried first, so a bare number that parses is taken as a tick count;
                // only other text gets to the ISO-8601 parser.
                DateTime utc;
                int offset = 0;
                if (!DateTime::TryParseIso8601(t, utc, offset)) {
                    error = fmt::format("{} takes an ISO-8601 date, a tick count or unset, not '{}'", name, text);
                    return false;
                }
                // For a local key the offset is added back: 12:00 at +02:00 arrives as 10:00 UTC
                // with offset 120 and is stored as 12:00.
                date = key.clock == ProfileClock::Local ? utc.AddMinutes(offset) : utc;
            }
            SetDate(name, date);
            return true;
        }
        // Text goes in untrimmed, blanks included, and generated ids can be replaced this way.
        case ProfileEncoding::String: SetString(name, std::string(text)); return true;
    }
    error = fmt::format("{} has no known encoding", name);
    return false;
}

void PlayerDataManager::ResetAll() {
    // Removes only the keys of the table; other settings in the store stay. Getters then return
    // defaults, and ids are generated anew.
    for (const ProfileKey& key : kKeys) Store().DeleteKey(key.name);
}

SettingsStore& PlayerDataManager::Store() { return SettingsStore::Current(); }

}  // namespace kestrel
