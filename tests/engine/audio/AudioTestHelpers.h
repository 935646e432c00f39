/*
 * Shared helpers for the audio tests: clips of a given length, sources ready to play, and a
 * capture of logged problems.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace kestrel::test {

inline std::shared_ptr<const AudioClip> ConstantClip(float seconds, std::string name = "clip") {
    // Adding 0.5 rounds to the nearest sample, as the cast alone would cut off a product just
    // below a whole number.
    const auto n = static_cast<std::size_t>(seconds * AudioClip::kDefaultSampleRate + 0.5f);
    return AudioClip::Create(std::move(name), std::vector<float>(n, 0.25f));
}

inline AudioSource* MakeSource(std::shared_ptr<const AudioClip> clip, const std::string& name = "player") {
    // The object owns the source, so callers end it with Object::Destroy and not with delete.
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
}

// Collects warnings and errors for the lifetime of a test.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so the destructor has to remove it.
        Log::SetSink([this](LogLevel level, const std::string& message) {
            if (level != LogLevel::Info) lines.push_back(message);
        });
    }
    ~LogCapture() { Log::SetSink(nullptr); }
    std::vector<std::string> lines;
};

}  // namespace kestrel::test
