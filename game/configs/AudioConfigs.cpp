/*
 * Finds a sound's record by linear scan; a missing id gives null.
 */
#include "game/configs/AudioConfigs.h"

namespace kestrel {

const AudioConfig* AudioConfigs::Find(AudioId id) const {
    for (const AudioConfig& config : configs) {
        if (config.audioId == id) return &config;
    }
    return nullptr;
}

}  // namespace kestrel
