#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace kestrel {

// Renders sound clips from recipes (see SynthRecipe) at 44.1 kHz. The output is the same for
// the same recipe (noise is seeded), peaks stay below clipping (a mix that would clip is scaled
// down to kPeakCeiling), and clips that do not loop fade in and out over a few milliseconds so
// they never click. The clips are lazy: their samples are rendered on first use (AudioClip).
class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;
    static constexpr float kPeakCeiling = 0.98f;
    static constexpr float kFadeInSeconds = 0.002f;
    static constexpr float kFadeOutSeconds = 0.005f;

    // Null with `error` set when the recipe is out of range.
    static std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe, std::string name, std::string& error);
    // Reads the recipe first; errors name the field.
    static std::shared_ptr<const AudioClip> Render(const nlohmann::json& recipe, std::string name, std::string& error);
};

}  // namespace kestrel
