#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace kestrel {

// Renders sound clips from recipes (see SynthRecipe) at 44.1 kHz. The output is the same for
// the same recipe (noise is seeded), peaks stay below clipping (a mix that would clip is scaled
// down to kPeakCeiling), and clips that do not loop fade in and out over a few milliseconds so
// they never click. The clips are lazy: their samples are rendered on first use (AudioClip), or
// read from the installed SoundCache when it holds them; what is rendered goes into it.
class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;
    // Changes whenever the rendering below changes what it makes, so cached sounds of an older
    // synthesiser are never played.
    static constexpr std::uint64_t kVersion = 1;
    static constexpr float kPeakCeiling = 0.98f;
    static constexpr float kFadeInSeconds = 0.002f;
    static constexpr float kFadeOutSeconds = 0.005f;

    // Null with `error` set when the recipe is out of range.
    static std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe, std::string name, std::string& error);
    // Reads the recipe first; errors name the field.
    static std::shared_ptr<const AudioClip> Render(const nlohmann::json& recipe, std::string name, std::string& error);
    // The SoundCache key of a recipe: a hash of every field and of kVersion and kSampleRate.
    static std::uint64_t CacheKey(const SynthRecipe& recipe);
};

}  // namespace kestrel
