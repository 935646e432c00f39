#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace kestrel {

// Synthesised sounds kept in one file (sounds.cache in the data directory), so a sound is
// rendered once per install instead of on every first play. Entries are keyed by a hash of the
// sound's recipe and the synthesiser's version (Synth::CacheKey).
//
// The file is read on the first lookup, not when the cache is opened, so a run that plays no
// sound never touches it. Everything in it is checked before it is used: the header, the
// synthesiser version, every count against the bytes that are really there and each entry's
// checksum. A file that fails any check is ignored as a whole; the sounds are synthesised again
// and the file is rewritten by the next Save. Save writes only when something new was stored,
// through a temporary file and a rename, so a crash mid-write leaves the old file or none.
//
// Lookups come from whichever thread first reads a clip's samples; every call is thread-safe.
class SoundCache {
public:
    static constexpr const char* kFileName = "sounds.cache";
    // Bounds on what a file may claim; anything larger is treated as corrupt.
    static constexpr std::uint32_t kMaxEntries = 4096;
    static constexpr std::uint32_t kMaxSamples = 44100u * 150u;

    // `synthVersion` is part of the header: a file written by another synthesiser is foreign.
    SoundCache(std::filesystem::path file, std::uint64_t synthVersion);

    // The cache sounds are rendered through, or null (headless runs and tests install none).
    static std::shared_ptr<SoundCache> Current();
    static void Install(std::shared_ptr<SoundCache> cache);

    // The stored samples for `key` when there are exactly `sampleCount` of them at `sampleRate`.
    std::optional<std::vector<float>> Find(std::uint64_t key, std::size_t sampleCount, int sampleRate);
    void Store(std::uint64_t key, int sampleRate, std::span<const float> samples);
    // Writes the file when something was stored since it was read; false (with `error`) when
    // writing failed. Nothing stored: true, and the file is not touched.
    bool Save(std::string& error);

    const std::filesystem::path& file() const { return file_; }
    // What the last read of the file found (for tests and logs).
    enum class FileState { NotRead, Missing, Loaded, Rejected };
    FileState fileState() const;
    std::size_t entryCount() const;

private:
    struct Entry {
        int sampleRate = 0;
        std::vector<float> samples;
    };

    void LoadLocked();

    std::filesystem::path file_;
    std::uint64_t synthVersion_;
    mutable std::mutex mutex_;
    FileState state_ = FileState::NotRead;
    bool dirty_ = false;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace kestrel
