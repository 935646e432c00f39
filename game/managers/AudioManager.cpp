/*
 * Turns sound records into pools of ready players and starts, fades, stops and mutes them by id.
 * SetUp must run first: it fills _configMap with the records and _audioMap with a pool for each
 * record that produced a clip. Play, PlayMusic and the random pickers all end in StartPlayer,
 * which needs both entries, takes a player from the pool and sets it up afresh. Stop works on the
 * players the pool lists as playing.
 */
#include "game/managers/AudioManager.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "game/configs/ConfigLoader.h"

namespace kestrel {

namespace {

// An id without a name is shown by its number, such as Sound17, so log lines and clip names still
// tell such ids apart.
std::string SoundName(AudioId id) {
    const std::string_view name = EnumName(id);
    return name.empty() ? fmt::format("Sound{}", static_cast<int>(id)) : std::string(name);
}

// Rendering is deterministic and clips are immutable, so the clips of a recipe are made once
// per process and shared by every later set-up (each test stands up a fresh game).
std::shared_ptr<const AudioClip> RenderClip(const nlohmann::json& recipe, const std::string& name, std::string& error) {
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> rendered;
    // The name is part of the key because it is also passed to the renderer, so one recipe under
    // two names makes two clips. A changed recipe gets a new key and is rendered anew.
    std::string key = name + '\n' + recipe.dump();
    if (auto it = rendered.find(key); it != rendered.end()) return it->second;
    auto clip = Synth::Render(recipe, name, error);
    // Failures are not kept, so a later set-up tries again and gets its own error text.
    if (clip != nullptr) rendered.emplace(std::move(key), clip);
    return clip;
}

}  // namespace

void AudioManager::Awake() { SetUp(); }

void AudioManager::SetUp() {
    if (!audioConfigs) {
        auto loaded = ConfigLoader::Load<AudioConfigs>();
        if (!loaded) {
            Log::Error("{}; the game runs without sound", loaded.error());
            // An empty set of records keeps the optional filled, so the dereference below is valid
            // and set-up ends there.
            audioConfigs.emplace();
        } else {
            audioConfigs = std::move(loaded).value();
        }
    }
    if (audioConfigs->configs.empty()) return;

    for (const AudioConfig& config : audioConfigs->configs) {
        if (_configMap.contains(config.audioId)) {
            Log::Error("audio: the sound {} has more than one record; the first one is used",
                       SoundName(config.audioId));
            continue;
        }
        // Stored before the clips are made, so an id can have a record but no pool; StartPlayer
        // therefore checks for both.
        _configMap.emplace(config.audioId, config);

        const std::string name = SoundName(config.audioId);
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (std::size_t i = 0; i < config.audioClip.size(); ++i) {
            // For a sound named Hit the clips are Hit, Hit_2 and Hit_3. The number follows the
            // recipe's position, so a failed recipe leaves a gap, and the log below counts recipes
            // from 0.
            const std::string clipName = i == 0 ? name : fmt::format("{}_{}", name, i + 1);
            std::string error;
            auto clip = RenderClip(config.audioClip[i], clipName, error);
            if (clip == nullptr) {
                Log::Error("audio: the sound {} (recipe {}) could not be made: {}", name, i, error);
                continue;
            }
            clips.push_back(std::move(clip));
        }
        if (clips.empty()) {
            Log::Error("audio: the sound {} has no clip", name);
            continue;
        }
        // Two players ready per sound: most never overlap more, so play rarely makes one.
        _audioMap.emplace(config.audioId, std::make_unique<AudioPool>(std::move(clips), transform(), kPlayersAtStart));
        _playCounts.emplace(config.audioId, 0);
    }
}

void AudioManager::Play(AudioId audioId) { StartPlayer(audioId, false); }

void AudioManager::PlayMusic(AudioId audioId) { StartPlayer(audioId, true); }

int AudioManager::PlayCount(AudioId audioId) const {
    const auto it = _playCounts.find(audioId);
    return it == _playCounts.end() ? 0 : it->second;
}

AudioSource* AudioManager::StartPlayer(AudioId audioId, bool loop) {
    // Counted before the lookups, so requests for ids that cannot play are included.
    ++_playCounts[audioId];
    const AudioConfig* config = Config(audioId);
    AudioPool* pool = Pool(audioId);
    if (config == nullptr || pool == nullptr) {
        ReportMissing(audioId, loop ? "PlayMusic" : "Play");
        return nullptr;
    }
    AudioSource* player = pool->Get();
    if (player == nullptr) return nullptr;
    player->SetMute(_mute);
    // Drawn for each playback, which also replaces the volume a reused player was left with after
    // a fade. Volume is drawn before pitch; swapping them changes what a given random sequence
    // sounds like.
    player->SetVolume(Random::Range(config->volumeMin, config->volumeMax));
    player->SetPitch(Random::Range(config->pitchMin, config->pitchMax));
    // A reused player may have looped music before.
    player->SetLoop(loop);
    player->Play();
    return player;
}

void AudioManager::Stop(AudioId audioId, bool slowly) {
    AudioPool* pool = Pool(audioId);
    if (pool == nullptr) return;
    for (const Ref<AudioSource>& ref : pool->CurrentlyPlaying()) {
        AudioSource* player = ref.Get();
        // A listed player may no longer exist, in which case its Ref yields null.
        if (player == nullptr) continue;
        if (!slowly) {
            player->Stop();
            continue;
        }
        // A second slow stop restarts the fade from the current volume instead of racing it.
        Tweens::Kill(player);
        // The fade holds a Ref, so if the player goes away first, the getter returns 0 and the
        // setter does nothing. Setting the player as the tween's target is what lets the Kill
        // above find this fade.
        Ref<AudioSource> target = player;
        Tweens::To([target] { return target ? target->volume() : 0.0f; },
                   [target](float v) {
                       if (target) target->SetVolume(v);
                   },
                   0.0f, kSlowStopSeconds)
            .SetTarget(player);
    }
}

// Cuts sounds off at once, without the fade.
void AudioManager::StopAll() {
    for (const auto& [id, pool] : _audioMap) Stop(id, false);
}

void AudioManager::Mute(bool mute) {
    _mute = mute;
    AudioListener::SetVolume(mute ? 0.0f : 1.0f);
}

void AudioManager::PlayFightSfx() {
    // One draw serves both comparisons, which keeps the shares even: 0.5 fails the first, passes
    // the second and gives Fight2. A second draw would skew them.
    const float r = Random::value();
    Play(r > 0.66f ? AudioId::Fight1 : r > 0.33f ? AudioId::Fight2 : AudioId::Fight3);
}

void AudioManager::PlayPunchSfx() { Play(Random::value() > 0.5f ? AudioId::Punch1 : AudioId::Punch2); }

void AudioManager::PlayCharRobotAttackSfx() {
    // Each step covers a fifth of the range: 0.7 gives the second sound, and exactly 0.2 the
    // fifth. PlayBossRobotAttackSfx uses the same steps.
    const float r = Random::value();
    Play(r > 0.8f   ? AudioId::CharRobotAttack1
         : r > 0.6f ? AudioId::CharRobotAttack2
         : r > 0.4f ? AudioId::CharRobotAttack3
         : r > 0.2f ? AudioId::CharRobotAttack4
                    : AudioId::CharRobotAttack5);
}

void AudioManager::PlayBossRobotAttackSfx() {
    const float r = Random::value();
    Play(r > 0.8f   ? AudioId::BossRobotAttack1
         : r > 0.6f ? AudioId::BossRobotAttack2
         : r > 0.4f ? AudioId::BossRobotAttack3
         : r > 0.2f ? AudioId::BossRobotAttack4
                    : AudioId::BossRobotAttack5);
}

void AudioManager::PlayAttackSfx() {
    if (Random::value() > 0.66f) {
        Play(AudioId::Attack1);
        return;
    }
    // This is a fresh draw, independent of the first: 0.5 followed by 0.4 gives Attack2.
    Play(Random::value() > 0.33f ? AudioId::Attack2 : AudioId::Attack3);
}

AudioPool* AudioManager::Pool(AudioId audioId) {
    auto it = _audioMap.find(audioId);
    return it == _audioMap.end() ? nullptr : it->second.get();
}

// The pointer leads into the map's own copy and stays valid while that entry exists, since
// std::map does not move its elements on insertion.
const AudioConfig* AudioManager::Config(AudioId audioId) const {
    auto it = _configMap.find(audioId);
    return it == _configMap.end() ? nullptr : &it->second;
}

void AudioManager::ReportMissing(AudioId audioId, const char* what) {
    // The insert fails for an id already reported, which keeps a sound requested every frame from
    // flooding the log. Play and PlayMusic share the set, so the first of them to fail is the one
    // named.
    if (!_reported.insert(audioId).second) return;
    Log::Error("audio: {}({}) has no sound to play; every sound the game plays needs one record in {}", what,
               SoundName(audioId), ConfigLoader::Label(AudioConfigs::kFileName));
}

}  // namespace kestrel
