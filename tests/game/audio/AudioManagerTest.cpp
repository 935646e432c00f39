/*
 * Checks how sounds are played, varied, stopped, faded and muted, and how a pool per AudioId
 * shares out its players. The fixture builds an AudioManager from small synthetic configs, and
 * tests advance time in fixed frames and inspect the AudioSource objects a pool has handed out.
 * Many expectations follow from one rule: a pool collects finished players when it is asked to
 * play, at most once per frame, so a stopped player stays on the handed-out list until then.
 * Randomness is checked by reseeding the generator or by running a copy of it alongside.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/managers/AudioManager.h"
#include "game/managers/AudioPool.h"

namespace kestrel {
namespace {

// Frame counts below convert through this step: 60 frames are one second, 12 are 0.2 s and 150 are
// 2.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// Builds the recipe of a synthetic tone, so the tests need no sound files. The duration is
// required: a recipe without it is used further down as the broken one.
nlohmann::json Beep(float seconds, float freq = 440.0f) {
    return {{"wave", "sine"}, {"duration", seconds}, {"freq", freq}};
}

// Equal minimum and maximum pin a value, which the fade tests need for exact comparisons. The
// default ranges are repeated as numbers in the tests of drawn volume and pitch, so they have to
// change together.
AudioConfig Sound(AudioId id, std::vector<nlohmann::json> clips, float volMin = 0.5f, float volMax = 0.9f,
                  float pitchMin = 0.9f, float pitchMax = 1.1f) {
    AudioConfig c;
    c.audioId = id;
    c.audioClip = std::move(clips);
    c.volumeMin = volMin;
    c.volumeMax = volMax;
    c.pitchMin = pitchMin;
    c.pitchMax = pitchMax;
    return c;
}

// Short sounds for every id a random variant can pick, a two-variant coin and a long one.
AudioConfigs TestConfigs() {
    AudioConfigs configs;
    configs.configs.push_back(Sound(AudioId::CoinPickup, {Beep(0.1f, 880), Beep(0.1f, 660)}));
    // Fixed volume and pitch: the music lasts exactly 2 s, or 120 frames, and fades from a known
    // 0.6. The door sound below likewise lasts exactly 60 frames.
    configs.configs.push_back(Sound(AudioId::Music, {Beep(2.0f)}, 0.6f, 0.6f, 1.0f, 1.0f));
    configs.configs.push_back(Sound(AudioId::DoorOpen, {Beep(1.0f)}, 0.8f, 0.8f, 1.0f, 1.0f));
    // Has to contain each id that the random variants can pick. The threshold test dereferences
    // the pool of each candidate, and an id without a config has no pool.
    for (AudioId id :
         {AudioId::Fight1, AudioId::Fight2, AudioId::Fight3, AudioId::Punch1, AudioId::Punch2, AudioId::Attack1,
          AudioId::Attack2, AudioId::Attack3, AudioId::CharRobotAttack1, AudioId::CharRobotAttack2,
          AudioId::CharRobotAttack3, AudioId::CharRobotAttack4, AudioId::CharRobotAttack5, AudioId::BossRobotAttack1,
          AudioId::BossRobotAttack2, AudioId::BossRobotAttack3, AudioId::BossRobotAttack4, AudioId::BossRobotAttack5}) {
        configs.configs.push_back(Sound(id, {Beep(0.05f)}));
    }
    return configs;
}

// Collects error messages while it lives. Declare it before calling Build, because broken configs
// are reported while the manager is being set up.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Error) errors.push_back(message);
        });
    }
    // The sink holds a pointer to this object, so it has to be taken out before the errors list is
    // destroyed.
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> errors;
};

class AudioManagerTest : public ::testing::Test {
protected:
    // The configs are assigned while the construction scope is still open; by the time Build
    // returns, the pools already stem from them, and the tests read pools and logged errors at
    // once. Passing nullopt makes the manager use the shipped sounds, which is different from an
    // empty AudioConfigs, where it gets no pools.
    AudioManager* Build(std::optional<AudioConfigs> configs = TestConfigs()) {
        Engine::ConstructionScope scope;
        GameObject* go = GameObject::Create("GameManager");
        AudioManager* manager = go->AddComponent<AudioManager>();
        manager->audioConfigs = std::move(configs);
        return manager;
    }
    void Frames(int n) { engine.TickFrames(n, kFrame); }
    // Returns the players in the order they were handed out, oldest first. Players that have
    // stopped but are not yet collected are included, so callers check isPlaying() where it
    // matters.
    static std::vector<AudioSource*> Handed(AudioPool& pool) {
        std::vector<AudioSource*> out;
        for (const auto& ref : pool.CurrentlyPlaying()) out.push_back(ref.Get());
        return out;
    }

    Engine engine{11};
};

TEST_F(AudioManagerTest, PlayersOfOneFrameAreDistinctAndFinishedOnesAreReusedLater) {
    AudioManager* audio = Build();
    AudioPool& coins = *audio->Pool(AudioId::CoinPickup);
    Frames(1);
    audio->Play(AudioId::CoinPickup);
    audio->Play(AudioId::CoinPickup);
    std::vector<AudioSource*> first = Handed(coins);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first[0], first[1]);
    for (AudioSource* player : first) {
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(player->transform()->parent(), audio->transform());
    }

    Frames(12);  // 0.2 s: both 0.1 s clips have ended, even at the lowest pitch
    EXPECT_FALSE(first[0]->isPlaying());
    EXPECT_FALSE(first[1]->isPlaying());
    // This call collects both finished players and hands one of them out again, so the count stays
    // at two. Which of the two it picks is left open.
    audio->Play(AudioId::CoinPickup);
    EXPECT_EQ(coins.playerCount(), 2u);
    std::vector<AudioSource*> now = Handed(coins);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_TRUE(now[0] == first[0] || now[0] == first[1]);
    EXPECT_TRUE(now[0]->isPlaying());
    // The collected one waits inactive for its next use.
    AudioSource* idle = now[0] == first[0] ? first[1] : first[0];
    EXPECT_FALSE(idle->gameObject()->activeSelf());
    EXPECT_EQ(coins.idleCount(), 1u);
}

TEST_F(AudioManagerTest, APoolStartsWithTwoPlayersAndTakesOverTheOldestWhenFull) {
    AudioManager* audio = Build();
    AudioPool& coins = *audio->Pool(AudioId::CoinPickup);
    EXPECT_EQ(coins.playerCount(), AudioManager::kPlayersAtStart);
    EXPECT_EQ(coins.idleCount(), AudioManager::kPlayersAtStart);
    Frames(1);
    // All calls fall into one frame, so no clip can end in between and the pool has to grow from
    // its two starting players up to its limit.
    for (std::size_t i = 0; i < AudioPool::kMaxPlayers; ++i) audio->Play(AudioId::CoinPickup);
    std::vector<AudioSource*> all = Handed(coins);
    ASSERT_EQ(all.size(), AudioPool::kMaxPlayers);
    // One more at once: the first one's sound gives way, and no ninth player is made.
    audio->Play(AudioId::CoinPickup);
    EXPECT_EQ(coins.playerCount(), AudioPool::kMaxPlayers);
    const std::vector<AudioSource*> now = Handed(coins);
    ASSERT_EQ(now.size(), AudioPool::kMaxPlayers);
    // The player taken over moves from the front of the list to the back, which makes the second
    // oldest the next to give way.
    EXPECT_EQ(now.back(), all.front());
    EXPECT_EQ(now.front(), all[1]);
    for (AudioSource* player : now) EXPECT_TRUE(player->isPlaying());
}

TEST_F(AudioManagerTest, APoolCollectsFinishedPlayersAtMostOncePerFrame) {
    AudioManager* audio = Build();
    AudioPool& door = *audio->Pool(AudioId::DoorOpen);
    Frames(1);
    audio->Play(AudioId::DoorOpen);
    AudioSource* first = Handed(door).at(0);
    audio->Stop(AudioId::DoorOpen);
    EXPECT_FALSE(first->isPlaying());

    // Same frame: this pool has already collected, so the stopped player is not reused yet.
    audio->Play(AudioId::DoorOpen);
    // The stopped player is still on the list, so the second of the two starting players is used.
    // One frame later the pool collects again and hands the first one out behind the second, whose
    // 1 s clip is still running.
    EXPECT_EQ(door.playerCount(), 2u);
    AudioSource* second = Handed(door).at(1);
    EXPECT_NE(second, first);

    Frames(1);
    audio->Play(AudioId::DoorOpen);
    EXPECT_EQ(door.playerCount(), 2u);
    EXPECT_EQ(Handed(door), (std::vector<AudioSource*>{second, first}));
}

TEST_F(AudioManagerTest, VolumeAndPitchAreDrawnFromTheRangesAndRepeatWithTheSeed) {
    auto run = [this](std::uint32_t seed) {
        // Seeded before Build, so draws made while the manager is set up would belong to the
        // repeated sequence too.
        Random::InitState(seed);
        AudioManager* audio = Build();
        std::vector<std::pair<float, float>> drawn;
        for (int i = 0; i < 20; ++i) {
            audio->Play(AudioId::Fight1);
            // Twenty plays in one frame exceed the pool's limit, so older players are taken over
            // on the way. The newest is at the back in either case.
            AudioSource* player = audio->Pool(AudioId::Fight1)->CurrentlyPlaying().back().Get();
            EXPECT_GE(player->volume(), 0.5f);
            EXPECT_LE(player->volume(), 0.9f);
            EXPECT_GE(player->pitch(), 0.9f);
            EXPECT_LE(player->pitch(), 1.1f);
            EXPECT_FALSE(player->loop());
            drawn.emplace_back(player->volume(), player->pitch());
        }
        Object::Destroy(audio->gameObject());
        Frames(1);
        return drawn;
    };
    const auto a = run(5);
    // Exact float equality is intended: the same seed has to give the same sequence of draws, not
    // just similar ones.
    EXPECT_EQ(a, run(5));
    EXPECT_NE(a, run(6));
    std::set<float> volumes;
    for (const auto& [volume, pitch] : a) volumes.insert(volume);
    // More than ten different volumes among twenty draws rules out a constant or a value picked
    // from a few steps.
    EXPECT_GT(volumes.size(), 10u);
}

// Each random variant's pick for the generator state it finds, as the table of the sound
// design gives it.
struct VariantCase {
    const char* name;
    std::function<void(AudioManager&)> play;
    // Must take as many draws from the generator as the manager does, because the volume check
    // continues from where this leaves off.
    std::function<AudioId(Rng&)> expected;
    // Has to list each id the variant can pick; a sound from any other pool would not be looked
    // for.
    std::vector<AudioId> candidates;
};

// The comparisons are strict, so a draw of exactly 0.8 belongs to the second id, and 0.2 or less
// to the last. The first id gets the top fifth.
AudioId ByFifths(float r, AudioId a1, AudioId a2, AudioId a3, AudioId a4, AudioId a5) {
    return r > 0.8f ? a1 : r > 0.6f ? a2 : r > 0.4f ? a3 : r > 0.2f ? a4 : a5;
}

TEST_F(AudioManagerTest, RandomVariantsPickByTheirThresholds) {
    using A = AudioId;
    const VariantCase cases[] = {
        {"fight",
         [](AudioManager& m) { m.PlayFightSfx(); },
         [](Rng& g) {
             const float r = g.value();
             return r > 0.66f ? A::Fight1 : r > 0.33f ? A::Fight2 : A::Fight3;
         },
         {A::Fight1, A::Fight2, A::Fight3}},
        {"punch",
         [](AudioManager& m) { m.PlayPunchSfx(); },
         [](Rng& g) { return g.value() > 0.5f ? A::Punch1 : A::Punch2; },
         {A::Punch1, A::Punch2}},
        {"robot",
         [](AudioManager& m) { m.PlayCharRobotAttackSfx(); },
         [](Rng& g) {
             return ByFifths(g.value(), A::CharRobotAttack1, A::CharRobotAttack2, A::CharRobotAttack3,
                             A::CharRobotAttack4, A::CharRobotAttack5);
         },
         {A::CharRobotAttack1, A::CharRobotAttack2, A::CharRobotAttack3, A::CharRobotAttack4, A::CharRobotAttack5}},
        {"boss",
         [](AudioManager& m) { m.PlayBossRobotAttackSfx(); },
         [](Rng& g) {
             return ByFifths(g.value(), A::BossRobotAttack1, A::BossRobotAttack2, A::BossRobotAttack3,
                             A::BossRobotAttack4, A::BossRobotAttack5);
         },
         {A::BossRobotAttack1, A::BossRobotAttack2, A::BossRobotAttack3, A::BossRobotAttack4, A::BossRobotAttack5}},
        // A second draw decides between the last two.
        {"attack",
         [](AudioManager& m) { m.PlayAttackSfx(); },
         [](Rng& g) {
             // The second draw happens only when the first is at most 0.66. Attack1 thus uses one
             // draw and the other two use two, which shifts where the volume draw falls.
             if (g.value() > 0.66f) return A::Attack1;
             return g.value() > 0.33f ? A::Attack2 : A::Attack3;
         },
         {A::Attack1, A::Attack2, A::Attack3}},
    };
    AudioManager* audio = Build();
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<AudioId, int> counts;
        for (int i = 0; i < 300; ++i) {
            // Silences the previous call's sound, and the frame after it lets the pools collect
            // again. Whatever is playing after the next call then belongs to that call.
            audio->StopAll();
            Frames(1);
            // A copy, so predicting the pick leaves the game's own generator untouched. It must be
            // taken directly before the call, with nothing drawn in between.
            Rng replica = Random::generator();
            const AudioId expected = c.expected(replica);
            c.play(*audio);
            std::vector<AudioId> playing;
            for (AudioId id : c.candidates) {
                for (AudioSource* player : Handed(*audio->Pool(id))) {
                    if (player->isPlaying()) playing.push_back(id);
                }
            }
            // Comparing the whole list catches silence and two sounds at once as well as a wrong
            // pick.
            ASSERT_EQ(playing, std::vector<AudioId>{expected}) << "call " << i;
            // Volume and pitch are drawn after the pick.
            const float volume = replica.Range(0.5f, 0.9f);
            EXPECT_FLOAT_EQ(audio->Pool(expected)->CurrentlyPlaying().back()->volume(), volume);
            ++counts[expected];
        }
        // The smallest shares are a fifth, about 60 of 300 calls, so 30 leaves ample room for
        // chance while still showing that each id is reachable.
        for (AudioId id : c.candidates) EXPECT_GT(counts[id], 30) << static_cast<int>(id);
        if (c.candidates.front() == A::Attack1) {
            // About 34 %, 44 % and 22 %: the second draw halves the last share.
            EXPECT_GT(counts[A::Attack2], counts[A::Attack3] * 3 / 2);
        }
    }
}

TEST_F(AudioManagerTest, SoundVariantsAreAllUsedBeforeAnyRepeats) {
    AudioManager* audio = Build();
    AudioPool& coins = *audio->Pool(AudioId::CoinPickup);
    ASSERT_EQ(coins.clips().size(), 2u);
    // Each round plays as many times as there are clips. Two different clips per round means that
    // a clip comes back only after the other has had its turn, also across five rounds.
    for (int round = 0; round < 5; ++round) {
        std::set<const AudioClip*> used;
        for (int i = 0; i < 2; ++i) {
            Frames(1);
            audio->Play(AudioId::CoinPickup);
            used.insert(coins.CurrentlyPlaying().back()->clip().get());
        }
        EXPECT_EQ(used.size(), 2u) << "round " << round;
        Frames(20);
    }
}

TEST_F(AudioManagerTest, SlowStopFadesOverFiveSecondsOfGameTimeAndKeepsThePlayerInUse) {
    AudioManager* audio = Build();
    Frames(1);
    audio->PlayMusic(AudioId::Music);
    AudioPool& music = *audio->Pool(AudioId::Music);
    AudioSource* player = Handed(music).at(0);
    EXPECT_TRUE(player->loop());
    EXPECT_FLOAT_EQ(player->volume(), 0.6f);

    audio->Stop(AudioId::Music, true);
    // Half of the fade. Only the bounds are checked, so the shape of the curve is left open.
    Frames(150);  // 2.5 s
    EXPECT_GT(player->volume(), 0.0f);
    EXPECT_LT(player->volume(), 0.6f);
    const float halfway = player->volume();

    // Game time: a paused game holds the fade.
    Time::SetTimeScale(0.0f);
    Frames(120);
    EXPECT_FLOAT_EQ(player->volume(), halfway);
    Time::SetTimeScale(1.0f);

    // Makes 310 frames of running time with the first 150, just beyond the 300 that 5 s take. The
    // 120 paused frames do not count.
    Frames(160);
    EXPECT_FLOAT_EQ(player->volume(), 0.0f);
    // Faded music keeps looping at volume 0 and so never counts as finished. That is why the next
    // PlayMusic cannot reuse this player and gets a second one.
    EXPECT_TRUE(player->isPlaying());

    audio->PlayMusic(AudioId::Music);
    const std::vector<AudioSource*> handed = Handed(music);
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], player);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(handed[1]->volume(), 0.6f);
    EXPECT_TRUE(handed[1]->isPlaying());
}

TEST_F(AudioManagerTest, APlayerReusedAfterASlowStopIsNotFadedAgain) {
    AudioManager* audio = Build();
    Frames(1);
    audio->Play(AudioId::DoorOpen);
    AudioSource* player = Handed(*audio->Pool(AudioId::DoorOpen)).at(0);
    audio->Stop(AudioId::DoorOpen, true);
    Frames(70);  // the 1 s clip ends in the middle of the fade
    EXPECT_FALSE(player->isPlaying());

    // Collects the ended player and hands it out again about 1.2 s into the 5 s fade. The old fade
    // must have been dropped by now, or it would pull down the new sound's volume during the 30
    // frames that follow.
    audio->Play(AudioId::DoorOpen);
    ASSERT_EQ(Handed(*audio->Pool(AudioId::DoorOpen)), std::vector<AudioSource*>{player});
    Frames(30);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->volume(), 0.8f);
}

TEST_F(AudioManagerTest, StopAllStopsEveryIdAndPlayAfterLoopingMusicPlaysOnce) {
    AudioManager* audio = Build();
    Frames(1);
    audio->PlayMusic(AudioId::Music);
    audio->Play(AudioId::CoinPickup);
    audio->Play(AudioId::DoorOpen);
    audio->StopAll();
    for (AudioId id : {AudioId::Music, AudioId::CoinPickup, AudioId::DoorOpen}) {
        for (AudioSource* player : Handed(*audio->Pool(id))) EXPECT_FALSE(player->isPlaying());
    }
    Frames(1);
    // The pool played this id in a loop before, so the loop flag has to be set on each play and
    // not left over. The 2 s clip takes 120 frames, and after 130 it must have ended.
    audio->Play(AudioId::Music);
    AudioSource* reused = Handed(*audio->Pool(AudioId::Music)).at(0);
    EXPECT_FALSE(reused->loop());
    Frames(130);
    EXPECT_FALSE(reused->isPlaying());
}

TEST_F(AudioManagerTest, MuteSilencesThroughTheListenerAndMarksLaterPlayers) {
    AudioManager* audio = Build();
    Frames(1);
    audio->PlayMusic(AudioId::Music);
    AudioSource* before = Handed(*audio->Pool(AudioId::Music)).at(0);

    // Two mechanisms meet here: the listener's volume silences what is already playing, while the
    // mute flag is set on players started from now on. The music's own flag and volume stay
    // untouched, so it carries on at 0.6 after unmuting.
    audio->Mute(true);
    EXPECT_TRUE(audio->isMuted());
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
    audio->Play(AudioId::DoorOpen);
    AudioSource* during = Handed(*audio->Pool(AudioId::DoorOpen)).at(0);
    EXPECT_TRUE(during->mute());
    EXPECT_FALSE(before->mute());

    audio->Mute(false);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(before->mute());
    EXPECT_FLOAT_EQ(before->volume(), 0.6f);
    EXPECT_TRUE(before->isPlaying());
    audio->Play(AudioId::CoinPickup);
    EXPECT_FALSE(Handed(*audio->Pool(AudioId::CoinPickup)).at(0)->mute());
}

TEST_F(AudioManagerTest, MissingSoundsAreReportedOnceAndPlayNothing) {
    LogCapture log;
    AudioConfigs broken;
    // This recipe has no duration and fails, which leaves the door sound without a clip and costs
    // a second error. Of the two coin entries below, the first one is kept, as the clip length of
    // 0.1 s shows.
    broken.configs.push_back(Sound(AudioId::DoorOpen, {nlohmann::json{{"wave", "sine"}}}));
    broken.configs.push_back(Sound(AudioId::CoinPickup, {Beep(0.1f)}));
    broken.configs.push_back(Sound(AudioId::CoinPickup, {Beep(0.3f)}));
    AudioManager* audio = Build(broken);
    EXPECT_EQ(audio->poolCount(), 1u);
    EXPECT_EQ(log.errors.size(), 3u);  // the bad recipe, the sound left without a clip, the duplicate
    EXPECT_FLOAT_EQ(audio->Pool(AudioId::CoinPickup)->clips().at(0)->length(), 0.1f);

    // Drops the setup errors, so the count below covers playing alone. The second DoorOpen call
    // and the slow stop of Music add nothing, as those ids have been reported already.
    log.errors.clear();
    Frames(1);
    audio->Play(AudioId::DoorOpen);
    audio->Play(AudioId::DoorOpen);
    audio->PlayMusic(AudioId::Music);
    audio->Stop(AudioId::Music, true);
    audio->PlayFightSfx();
    EXPECT_EQ(log.errors.size(), 3u);  // DoorOpen, Music and the fight sound picked, once each

    // Calls on a manager without pools have to come back without crashing; nothing more is asked
    // of them.
    AudioManager* silent = Build(AudioConfigs{});
    EXPECT_EQ(silent->poolCount(), 0u);
    silent->Play(AudioId::ButtonClick);
    silent->StopAll();
}

TEST_F(AudioManagerTest, TheShippedSoundsAllGetAPool) {
    LogCapture log;
    AudioManager* audio = Build(std::nullopt);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // Ties the shipped configs to the enum: an AudioId added without a usable sound fails here.
    EXPECT_EQ(audio->poolCount(), std::size(EnumTraits<AudioId>::entries));
    for (const auto& entry : EnumTraits<AudioId>::entries) {
        SCOPED_TRACE(std::string(entry.name));
        AudioPool* pool = audio->Pool(entry.value);
        ASSERT_NE(pool, nullptr);
        // A clip whose recipe was rejected would make the pool's list shorter than the config's.
        EXPECT_EQ(pool->clips().size(), audio->Config(entry.value)->audioClip.size());
        for (const auto& clip : pool->clips()) EXPECT_GT(clip->length(), 0.0f);
        EXPECT_EQ(pool->clips().front()->name(), entry.name);
    }
    Frames(1);
    audio->PlayMusic(AudioId::Music);
    EXPECT_TRUE(audio->Pool(AudioId::Music)->CurrentlyPlaying().front()->isPlaying());
}

}  // namespace
}  // namespace kestrel
