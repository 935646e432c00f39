#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Behaviour.h"
#include "game/configs/AudioConfigs.h"
#include "game/configs/AudioId.h"
#include "game/managers/AudioPool.h"

namespace kestrel {

class AudioSource;

// Plays every sound effect and the music by id. Each id has one record with its clip and the
// ranges each playback draws its volume and pitch from, and its own pool of players, so sounds
// of one id overlap and finished players are reused. Sound off is a global mute.
//
// Set-up happens once, in Awake: every clip (all variants) is synthesised from the records'
// recipes and one pool per id is made, its players children of this object, so they survive
// scene loads with it. Volume, pitch and the random variants draw from the engine's Random.
//
// Playing an id without a record (or whose clips could not be made) is a data error: it is
// logged once per id and nothing plays.
class AudioManager final : public Behaviour {
public:
    // How long Stop(id, true) takes to fade a player out.
    static constexpr float kSlowStopSeconds = 5.0f;
    // Idle players each sound's pool starts with.
    static constexpr std::size_t kPlayersAtStart = 2;

    // The sound records, read once by Awake. Set by a builder before Awake to use other records;
    // left empty, Awake loads assets/config/audio.json (a file that does not load is reported
    // and leaves the game without sound).
    std::optional<AudioConfigs> audioConfigs;

    // Once, at the configured random volume and pitch.
    void Play(AudioId audioId);
    // As Play, looping. Music already playing goes on; callers stop it first where needed.
    void PlayMusic(AudioId audioId);
    // Every handed-out player of the id; `slowly` fades each to silence over 5 s of game time
    // instead (it keeps running silently until it ends, and a looping one never does).
    void Stop(AudioId audioId, bool slowly = false);
    void StopAll();
    // Silences everything, sounds already playing included, through the listener volume.
    // Players started while muted also carry the mute flag themselves.
    void Mute(bool mute);
    bool isMuted() const { return _mute; }

    // How often the id was asked to play (Play or PlayMusic, muted or not) since Awake.
    int PlayCount(AudioId audioId) const;

    // Fight1/2/3 from one draw (34 %, 33 %, 33 %).
    void PlayFightSfx();
    // Punch1 or Punch2.
    void PlayPunchSfx();
    // One of CharRobotAttack1..5, equally likely.
    void PlayCharRobotAttackSfx();
    // One of BossRobotAttack1..5, equally likely.
    void PlayBossRobotAttackSfx();
    // Attack1 on a first draw above 0.66, else a second draw picks Attack2 (above 0.33) or
    // Attack3: about 34 %, 44 % and 22 %.
    void PlayAttackSfx();

    // The id's pool, or null when the id has none.
    AudioPool* Pool(AudioId audioId);
    // The record Play uses for the id, or null.
    const AudioConfig* Config(AudioId audioId) const;
    // Ids with a pool.
    std::size_t poolCount() const { return _audioMap.size(); }

protected:
    void Awake() override;

private:
    void SetUp();
    AudioSource* StartPlayer(AudioId audioId, bool loop);
    void ReportMissing(AudioId audioId, const char* what);

    std::map<AudioId, std::unique_ptr<AudioPool>> _audioMap;
    // Copies, so that the layout field can change after set-up without affecting playback.
    std::map<AudioId, AudioConfig> _configMap;
    std::set<AudioId> _reported;
    std::map<AudioId, int> _playCounts;
    bool _mute = false;
};

}  // namespace kestrel
