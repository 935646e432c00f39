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

constexpr ProfileKey IntKey(std::string_view name, int def = 0) { return {name, E::Int, def, 0.0f, {}, C::None}; }
constexpr ProfileKey FloatKey(std::string_view name) { return {name, E::Float, 0, 0.0f, {}, C::None}; }
constexpr ProfileKey BoolKey(std::string_view name, bool def = false) {
    return {name, E::Bool, def ? 1 : 0, 0.0f, {}, C::None};
}
constexpr ProfileKey DateKey(std::string_view name, C clock) { return {name, E::Date, 0, 0.0f, {}, clock}; }
constexpr ProfileKey StringKey(std::string_view name, std::string_view def = {}) {
    return {name, E::String, 0, 0.0f, def, C::None};
}

constexpr std::array kKeys = {
    IntKey("TotalCoins"),
    IntKey("TotalGems"),
    IntKey("TotalTickets"),
    IntKey("KeysCollected"),
    IntKey("CurrentLevel", 1),
    IntKey("NumberOfGameStarts"),
    IntKey("CurrentPvpRound", 1),
    IntKey("CurrentLeaderboardPlace", 7625),
    IntKey("CurrentEventPrizeIndex"),
    IntKey("EventDontDieCurrentStage"),
    IntKey("CurrentEventDontDieNumber", 1),
    IntKey("CurrentEventSurvivalNumber", 1),
    IntKey("NumberOfEventsSurvivalStarts"),
    DateKey("EventDontDieCompletedDate", C::Utc),
    DateKey("EventEndlessSurvivalCompletedDate", C::Utc),
    BoolKey("EventDontDiePaid"),
    BoolKey("EventEndlessSurvivalPaid"),
    BoolKey("LastGameEndWasDontDieEvent"),
    BoolKey("LastGameEndWasFailedDontDieEvent"),
    BoolKey("LastGameEndWasEndlessSurvivalEvent"),
    BoolKey("LastGameEndWasFailedEndlessSurvivalEvent"),
    DateKey("PvPTimerStart", C::Utc),
    FloatKey("RobotAssemblyProgress"),
    IntKey("CurrentCharRobotIndex"),
    IntKey("CurrentBossRobotIndex"),
    IntKey("CurrentSuitForRewardOfferIndex"),
    StringKey("UnlockedItems", PlayerDataManager::kDefaultUnlockedItems),
    StringKey("NewItems"),
    StringKey("VipItemsProgress"),
    StringKey("ActiveMissions"),
    DateKey("MissionTimerStart", C::Utc),
    DateKey("CoinsRewardTimerStarted", C::Utc),
    DateKey("GemsRewardTimerStarted", C::Utc),
    DateKey("TicketCoinsRewardTimerStarted", C::Utc),
    BoolKey("CoinsRewardReadyToClaim"),
    BoolKey("GemsRewardReadyToClaim"),
    BoolKey("TicketCoinsRewardReadyToClaim"),
    DateKey("LastVipRewardEarnedDate", C::Local),
    BoolKey("GemsWelcomeBonusReceived"),
    BoolKey("StoreTutorialShown"),
    BoolKey("RateUsPopupShown"),
    BoolKey("PvpModeWelcomePopupShown"),
    BoolKey("SoundEnabled", true),
    BoolKey("VibrationEnabled", true),
    DateKey("LastSessionDate", C::Local),
    DateKey("FirstEverSessionDate", C::Local),
    IntKey("CurrentSessionNumberOfToday"),
    BoolKey("IsFirstSessionEver"),
    BoolKey("LastQuitWasDuringGameplay"),
    StringKey("LastQuitWasDuringGameMode", "Battle"),
    FloatKey("UnfinishedLevelProgress"),
    FloatKey("UnfinishedLevelTimeSpent"),
    StringKey("UniqueUserId"),
    StringKey("LastLevelStartParams"),
    FloatKey("TotalRevenue"),
    IntKey("AmountOfAds"),
    BoolKey("UnlockAllItems"),
    BoolKey("FastEventsCheatEnabled"),
    BoolKey("FastAssemblyCheatEnabled"),
};

int GetInt(std::string_view key, int def) { return SettingsStore::Current().GetInt(key, def); }
void SetInt(std::string_view key, int value) { SettingsStore::Current().SetInt(key, value); }
float GetFloat(std::string_view key) { return SettingsStore::Current().GetFloat(key, 0.0f); }
void SetFloat(std::string_view key, float value) { SettingsStore::Current().SetFloat(key, value); }
bool GetBool(std::string_view key, bool def) {
    return PlayerDataManager::DecodeBool(SettingsStore::Current().GetInt(key, def ? 1 : 0));
}
void SetBool(std::string_view key, bool value) { SettingsStore::Current().SetInt(key, value ? 1 : 0); }
DateTime GetDate(std::string_view key) {
    return PlayerDataManager::DecodeDate(SettingsStore::Current().GetString(key, "0"));
}
void SetDate(std::string_view key, DateTime value) {
    SettingsStore::Current().SetString(key, PlayerDataManager::EncodeDate(value));
}
std::string GetString(std::string_view key, std::string_view def = {}) {
    return SettingsStore::Current().GetString(key, def);
}
void SetString(std::string_view key, const std::string& value) { SettingsStore::Current().SetString(key, value); }

std::string EnsureUniqueUserId() {
    std::string id = GetString("UniqueUserId");
    if (!id.empty()) return id;
    id = PlayerDataManager::NewUuid();
    SetString("UniqueUserId", id);
    return id;
}

// The float's shortest text read back as a double, so 0.1f dumps as 0.1.
nlohmann::json FloatAsJson(float value) {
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

bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float value = 0;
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

#define KESTREL_INT_KEY(Name, Default)                                         \
    int PlayerDataManager::Name() const { return GetInt(#Name, Default); }     \
    void PlayerDataManager::Set##Name(int value) { SetInt(#Name, value); }
#define KESTREL_FLOAT_KEY(Name)                                                \
    float PlayerDataManager::Name() const { return GetFloat(#Name); }          \
    void PlayerDataManager::Set##Name(float value) { SetFloat(#Name, value); }
#define KESTREL_BOOL_KEY(Name, Default)                                        \
    bool PlayerDataManager::Name() const { return GetBool(#Name, Default); }   \
    void PlayerDataManager::Set##Name(bool value) { SetBool(#Name, value); }
#define KESTREL_DATE_KEY(Name)                                                 \
    DateTime PlayerDataManager::Name() const { return GetDate(#Name); }        \
    void PlayerDataManager::Set##Name(DateTime value) { SetDate(#Name, value); }
#define KESTREL_STRING_KEY(Name)                                               \
    std::string PlayerDataManager::Name() const { return GetString(#Name); }   \
    void PlayerDataManager::Set##Name(const std::string& value) { SetString(#Name, value); }

KESTREL_INT_KEY(TotalCoins, 0)
KESTREL_INT_KEY(TotalGems, 0)
KESTREL_INT_KEY(TotalTickets, 0)
KESTREL_INT_KEY(KeysCollected, 0)
KESTREL_INT_KEY(CurrentLevel, 1)
KESTREL_INT_KEY(NumberOfGameStarts, 0)
KESTREL_INT_KEY(CurrentPvpRound, 1)
KESTREL_INT_KEY(CurrentLeaderboardPlace, 7625)
KESTREL_INT_KEY(CurrentEventPrizeIndex, 0)
KESTREL_INT_KEY(EventDontDieCurrentStage, 0)
KESTREL_INT_KEY(CurrentEventDontDieNumber, 1)
KESTREL_INT_KEY(CurrentEventSurvivalNumber, 1)
KESTREL_INT_KEY(NumberOfEventsSurvivalStarts, 0)
KESTREL_DATE_KEY(EventDontDieCompletedDate)
KESTREL_DATE_KEY(EventEndlessSurvivalCompletedDate)
KESTREL_BOOL_KEY(EventDontDiePaid, false)
KESTREL_BOOL_KEY(EventEndlessSurvivalPaid, false)
KESTREL_BOOL_KEY(LastGameEndWasDontDieEvent, false)
KESTREL_BOOL_KEY(LastGameEndWasFailedDontDieEvent, false)
KESTREL_BOOL_KEY(LastGameEndWasEndlessSurvivalEvent, false)
KESTREL_BOOL_KEY(LastGameEndWasFailedEndlessSurvivalEvent, false)
KESTREL_DATE_KEY(PvPTimerStart)
KESTREL_FLOAT_KEY(RobotAssemblyProgress)
KESTREL_INT_KEY(CurrentCharRobotIndex, 0)
KESTREL_INT_KEY(CurrentBossRobotIndex, 0)
KESTREL_INT_KEY(CurrentSuitForRewardOfferIndex, 0)
KESTREL_STRING_KEY(NewItems)
KESTREL_STRING_KEY(VipItemsProgress)
KESTREL_STRING_KEY(ActiveMissions)
KESTREL_DATE_KEY(MissionTimerStart)
KESTREL_DATE_KEY(CoinsRewardTimerStarted)
KESTREL_DATE_KEY(GemsRewardTimerStarted)
KESTREL_DATE_KEY(TicketCoinsRewardTimerStarted)
KESTREL_BOOL_KEY(CoinsRewardReadyToClaim, false)
KESTREL_BOOL_KEY(GemsRewardReadyToClaim, false)
KESTREL_BOOL_KEY(TicketCoinsRewardReadyToClaim, false)
KESTREL_DATE_KEY(LastVipRewardEarnedDate)
KESTREL_BOOL_KEY(GemsWelcomeBonusReceived, false)
KESTREL_BOOL_KEY(StoreTutorialShown, false)
KESTREL_BOOL_KEY(RateUsPopupShown, false)
KESTREL_BOOL_KEY(PvpModeWelcomePopupShown, false)
KESTREL_BOOL_KEY(SoundEnabled, true)
KESTREL_BOOL_KEY(VibrationEnabled, true)
KESTREL_DATE_KEY(LastSessionDate)
KESTREL_DATE_KEY(FirstEverSessionDate)
KESTREL_INT_KEY(CurrentSessionNumberOfToday, 0)
KESTREL_BOOL_KEY(IsFirstSessionEver, false)
KESTREL_BOOL_KEY(LastQuitWasDuringGameplay, false)
KESTREL_FLOAT_KEY(UnfinishedLevelProgress)
KESTREL_FLOAT_KEY(UnfinishedLevelTimeSpent)
KESTREL_STRING_KEY(LastLevelStartParams)
KESTREL_FLOAT_KEY(TotalRevenue)
KESTREL_INT_KEY(AmountOfAds, 0)
KESTREL_BOOL_KEY(UnlockAllItems, false)
KESTREL_BOOL_KEY(FastEventsCheatEnabled, false)
KESTREL_BOOL_KEY(FastAssemblyCheatEnabled, false)

#undef KESTREL_INT_KEY
#undef KESTREL_FLOAT_KEY
#undef KESTREL_BOOL_KEY
#undef KESTREL_DATE_KEY
#undef KESTREL_STRING_KEY

std::string PlayerDataManager::UnlockedItems() const { return GetString("UnlockedItems", kDefaultUnlockedItems); }
void PlayerDataManager::SetUnlockedItems(const std::string& value) { SetString("UnlockedItems", value); }

GameMode PlayerDataManager::LastQuitWasDuringGameMode() const {
    return DecodeGameMode(GetString("LastQuitWasDuringGameMode", "Battle"));
}
void PlayerDataManager::SetLastQuitWasDuringGameMode(GameMode value) {
    const std::string_view name = EnumName(value);
    SetString("LastQuitWasDuringGameMode", std::string(name.empty() ? "Battle" : name));
}

std::string PlayerDataManager::UniqueUserId() const { return EnsureUniqueUserId(); }

bool PlayerDataManager::IsUnlocked(std::string_view itemId) const { return IsUnlockedIn(UnlockedItems(), itemId); }

bool PlayerDataManager::IsUnlockedIn(std::string_view unlocked, std::string_view itemId) {
    if (itemId.empty()) return false;
    for (auto pos = unlocked.find(itemId); pos != std::string_view::npos; pos = unlocked.find(itemId, pos + 1)) {
        const auto after = pos + itemId.size();
        if (after == unlocked.size()) return true;
        switch (unlocked[after]) {
            case ' ':
            case ',':
            case 'b':
            case 'h':
            case 'l':
            case 'e':
                return true;
            default:
                break;
        }
    }
    return false;
}

bool PlayerDataManager::ForceSave() const { return Store().Save(); }

std::span<const ProfileKey> PlayerDataManager::Keys() { return kKeys; }

const ProfileKey* PlayerDataManager::FindKey(std::string_view name) {
    for (const ProfileKey& key : kKeys) {
        if (key.name == name) return &key;
    }
    return nullptr;
}

DateTime PlayerDataManager::DecodeDate(std::string_view stored) {
    DateTime date;
    if (!DateTime::TryParseTicks(stored, date)) return DateTime::MinValue();
    return date;
}

GameMode PlayerDataManager::DecodeGameMode(std::string_view stored) {
    if (stored == "PvP") return GameMode::PvP;
    if (stored == "EventsDontDie") return GameMode::EventsDontDie;
    if (stored == "EventsSurvival") return GameMode::EventsSurvival;
    return GameMode::Battle;
}

namespace {
std::mt19937_64& UuidGenerator() {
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
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += fmt::format("{:02x}", bytes[i]);
    }
    return out;
}

nlohmann::json PlayerDataManager::ReadDecoded(const ProfileKey& key) {
    switch (key.encoding) {
        case ProfileEncoding::Int:
            return GetInt(key.name, key.intDefault);
        case ProfileEncoding::Float:
            return FloatAsJson(GetFloat(key.name));
        case ProfileEncoding::Bool:
            return GetBool(key.name, key.intDefault == 1);
        case ProfileEncoding::Date: {
            const DateTime date = GetDate(key.name);
            if (date == DateTime::MinValue()) return nullptr;
            return key.clock == ProfileClock::Local ? LocalIso(date) : date.ToIso8601();
        }
        case ProfileEncoding::String:
            if (key.name == "UniqueUserId") return EnsureUniqueUserId();
            return GetString(key.name, key.stringDefault);
    }
    return nullptr;
}

nlohmann::ordered_json PlayerDataManager::DumpAll() {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const ProfileKey& key : kKeys) out[std::string(key.name)] = ReadDecoded(key);
    return out;
}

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
                DateTime utc;
                int offset = 0;
                if (!DateTime::TryParseIso8601(t, utc, offset)) {
                    error = fmt::format("{} takes an ISO-8601 date, a tick count or unset, not '{}'", name, text);
                    return false;
                }
                date = key.clock == ProfileClock::Local ? utc.AddMinutes(offset) : utc;
            }
            SetDate(name, date);
            return true;
        }
        case ProfileEncoding::String:
            SetString(name, std::string(text));
            return true;
    }
    error = fmt::format("{} has no known encoding", name);
    return false;
}

SettingsStore& PlayerDataManager::Store() { return SettingsStore::Current(); }

}  // namespace kestrel
