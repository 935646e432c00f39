/*
 * Checks and prints what the game has done: events raised, sounds played, vibrations and the
 * clock. The three counting expectations share one path: ParseCount reads the optional count, the
 * handler turns the name into something known and fetches its total, and CheckCount compares the
 * two and words the failure. A malformed line or an unknown name gives Bad, while a wrong count or
 * a game that has not started gives Failed. The dumps write one JSON line each, except the bus,
 * which prints its own log.
 */
#include "game/commands/FeedbackCommands.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/services/LocalHaptics.h"
#include "engine/services/Services.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioManager.h"
#include "game/managers/EventsManager.h"
#include "game/managers/GameContext.h"
#include "game/managers/GameManager.h"

namespace kestrel {

namespace {

using Args = ScriptRunner::Args;

// `NAME`, `NAME count N`: the wanted count, or nullopt for "at least once". False when malformed.
bool ParseCount(const Args& a, std::optional<int>& count) {
    // The name alone leaves the count empty, which CheckCount reads as "at least once".
    if (a.size() == 1) {
        count.reset();
        return true;
    }
    double n = 0;
    // The size is tested first, so a[1] and a[2] are read only when they exist. The upper bound
    // keeps the cast to int in range, and the floor test turns away fractions: "count 3" gives 3,
    // "count 2.5" is malformed.
    if (a.size() != 3 || a[1] != "count" || !ParseScriptNumber(a[2], n) || n < 0 || n > 1e9 || n != std::floor(n))
        return false;
    count = static_cast<int>(n);
    return true;
}

// `wanted` is tested for holding a value, not for being nonzero, so "count 0" demands that nothing
// happened. With 2 raises, "count 2" and no count both pass, while "count 1" fails because the
// match is exact.
ScriptResult CheckCount(const std::string& what, const std::string& name, std::optional<int> wanted, long long actual) {
    if (wanted ? actual == *wanted : actual > 0) return ScriptResult::Ok();
    if (wanted)
        return ScriptResult::Failed(fmt::format("expected {} {} '{}', but there were {}", *wanted, what, name, actual));
    return ScriptResult::Failed(fmt::format("expected {} '{}', but there was none", what, name));
}

// An unknown key gives nullopt rather than a zero, which a comparison could take for a real
// reading.
std::optional<ScriptValue> TimeValue(const std::string& key) {
    if (key == "scale") return ScriptValue::Number(Time::timeScale());
    if (key == "unscaled") return ScriptValue::Number(Time::unscaledTime());
    if (key == "time") return ScriptValue::Number(Time::time());
    if (key == "frame") return ScriptValue::Number(Time::frameCount());
    if (key == "fixedDeltaTime") return ScriptValue::Number(Time::fixedDeltaTime());
    return std::nullopt;
}

ScriptResult ExpectBus(const Args& a) {
    constexpr const char* kUsage = "usage: expect bus EVENT [count N]";
    std::optional<int> count;
    if (a.empty() || !ParseCount(a, count)) return ScriptResult::Bad(kUsage);
    if (GameContext::Find() == nullptr) return ScriptResult::Failed("expect bus: the game has not started");
    const EventsManager& bus = GameContext::Current().Events();
    // Without this check a misspelt event would count as never raised, and "count 0" would pass
    // for the wrong reason.
    if (bus.FindEvent(a[0]) == nullptr)
        return ScriptResult::Bad(fmt::format("expect bus: the bus has no event '{}'", a[0]));
    // The total comes from the bus's log, so it covers just the raises that the log still counts.
    return CheckCount("raise(s) of", a[0], count, static_cast<long long>(bus.log().Count(a[0])));
}

ScriptResult ExpectSound(const Args& a) {
    constexpr const char* kUsage =
        "usage: expect sound ID [count N] (ID a sound name such as CoinPickup, or its number)";
    std::optional<int> count;
    if (a.empty() || !ParseCount(a, count)) return ScriptResult::Bad(kUsage);
    // The name is tried first and the number second. Both must lead to an existing AudioId, so a
    // number outside the enum is refused like an unknown name.
    std::optional<AudioId> id = EnumFromName<AudioId>(a[0]);
    double number = 0;
    if (!id && ParseScriptNumber(a[0], number) && number == std::floor(number))
        id = EnumFromValue<AudioId>(static_cast<long long>(number));
    if (!id) return ScriptResult::Bad(fmt::format("expect sound: there is no sound '{}'", a[0]));
    // Tested after the id, so a misspelt sound is reported as a bad line even before the game
    // starts.
    if (GameContext::Find() == nullptr) return ScriptResult::Failed("expect sound: the game has not started");
    return CheckCount("play(s) of the sound", a[0], count, GameContext::Current().Audio().PlayCount(*id));
}

ScriptResult ExpectHaptic(const Args& a) {
    constexpr const char* kUsage = "usage: expect haptic light|medium|success|failure|light_notification [count N]";
    std::optional<int> count;
    if (a.empty() || !ParseCount(a, count)) return ScriptResult::Bad(kUsage);
    std::optional<HapticImpulse> kind;
    // Kinds are matched by the name HapticImpulseName gives them. A new kind has to be added to
    // this list and to the usage text before a script can expect it.
    for (HapticImpulse k : {HapticImpulse::Light, HapticImpulse::Medium, HapticImpulse::Success, HapticImpulse::Failure,
                            HapticImpulse::LightNotification}) {
        if (HapticImpulseName(k) == a[0]) kind = k;
    }
    if (!kind) return ScriptResult::Bad(fmt::format("expect haptic: '{}' is no vibration; {}", a[0], kUsage));
    // Counting is a feature of LocalHaptics, not of the general service. With other haptics
    // installed the line is Bad, since no count could be read, not even zero.
    const auto* local = dynamic_cast<const LocalHaptics*>(&Services::haptics());
    if (local == nullptr) return ScriptResult::Bad("expect haptic: the installed haptics do not keep count");
    return CheckCount("vibration(s)", a[0], count, local->Count(*kind));
}

// The ordered JSON type keeps the keys in the order written here, so dumps of different frames can
// be compared line by line.
void DumpTime(std::ostream& out) {
    nlohmann::ordered_json line{{"frame", Time::frameCount()},      {"time", Time::time()},
                                {"unscaled", Time::unscaledTime()}, {"scale", Time::timeScale()},
                                {"deltaTime", Time::deltaTime()},   {"fixedDeltaTime", Time::fixedDeltaTime()}};
    out << line.dump() << '\n';
}

// Works without an audio system or a started game: the volume is then 0, paused and muted are
// false and the list of sources is empty.
void DumpAudio(std::ostream& out) {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    const AudioSystem* audio = AudioSystem::Current();
    line["listenerVolume"] = audio != nullptr ? audio->listenerVolume() : 0.0f;
    line["paused"] = audio != nullptr && audio->listenerPaused();
    line["muted"] = GameContext::Find() != nullptr && GameContext::Current().Audio().isMuted();
    nlohmann::ordered_json playing = nlohmann::ordered_json::array();
    if (audio != nullptr) {
        for (const AudioSource* source : audio->sources()) {
            if (source == nullptr || !source->isPlaying()) continue;
            // A playing source may have no clip; its clip name is then written as an empty string,
            // so the entry keeps the same keys.
            playing.push_back({{"object", source->gameObject()->name()},
                               {"clip", source->clip() ? source->clip()->name() : std::string()},
                               {"volume", source->volume()},
                               {"mute", source->mute()}});
        }
    }
    line["playing"] = std::move(playing);
    out << line.dump() << '\n';
}

}  // namespace

void RegisterFeedbackCommands(ScriptRunner& runner, Driver&) {
    runner.RegisterValueSource("time", TimeValue);
    runner.RegisterDump("time", DumpTime);
    // Writes nothing at all before the game has started, since there is no bus to read.
    runner.RegisterDump("bus", [](std::ostream& out) {
        if (GameContext::Find() != nullptr) out << GameContext::Current().Events().log().Dump();
    });
    runner.RegisterExpect("bus", ExpectBus);
    runner.RegisterExpect("sound", ExpectSound);
    runner.RegisterExpect("haptic", ExpectHaptic);
    runner.RegisterDump("audio", DumpAudio);
}

}  // namespace kestrel
