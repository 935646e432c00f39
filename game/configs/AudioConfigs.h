#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "game/configs/AudioId.h"

namespace kestrel {

// One sound.
struct AudioConfig {
    AudioId audioId = AudioId::ButtonClick;
    // The clip as one or more synthesiser recipes (the engine's SynthRecipe JSON), kept raw for
    // the audio manager, which renders them; several recipes are variants of the same sound.
    // Never empty in a loaded record.
    std::vector<nlohmann::json> audioClip;
    float volumeMin = 1, volumeMax = 1;
    float pitchMin = 1, pitchMax = 1;
};

struct AudioConfigs {
    static constexpr const char* kFileName = "audio.json";

    // Every AudioId has exactly one record in a loaded file.
    std::vector<AudioConfig> configs;

    const AudioConfig* Find(AudioId id) const;
};

}  // namespace kestrel
