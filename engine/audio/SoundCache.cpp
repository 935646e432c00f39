/*
 * Keeps rendered sounds in memory and in one checksummed binary file, and hands a process-wide
 * cache object to the renderer. Find and Store take the object's mutex and, on the first call of
 * either, run LoadLocked, which parses the file through a bounds-checked Reader and adopts its
 * entries only if all of them pass. Store changes the in-memory map and marks it dirty; nothing
 * reaches the disk until Save is called. Save serialises the map under the lock and does the file
 * work unlocked. A layout change must be made in both Save and LoadLocked.
 */
#include "engine/audio/SoundCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace kestrel {

namespace {

// Layout, little-endian:
//   header: "KSNDCACH", u32 format, u32 entry count, u64 synthesiser version
//   entry:  u64 key, u32 sample rate, u32 sample count, u64 checksum, f32 samples[count]
// The checksum covers the key, rate, count and sample bytes of its entry.
constexpr char kMagic[8] = {'K', 'S', 'N', 'D', 'C', 'A', 'C', 'H'};
constexpr std::uint32_t kFormat = 1;
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8;
constexpr std::size_t kEntryHeaderBytes = 8 + 4 + 4 + 8;

// Function-local statics are built on first use, so Install and Current do not depend on static
// initialisation order. Hold this mutex for each touch of CurrentCache().
std::mutex& CurrentMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<SoundCache>& CurrentCache() {
    static std::shared_ptr<SoundCache> cache;
    return cache;
}

// FNV-1a: each byte is xored in before the multiply. Changing the order or a constant makes the
// checksums in existing files mismatch, so LoadLocked rejects them.
class Fnv64 {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001B3ull;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

template <class T>
void Put(std::string& out, T value) {
    // Shifting instead of copying memory fixes the byte order whatever the machine: a 32-bit 258
    // is written as 2, 1, 0, 0.
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    out.append(reinterpret_cast<const char*>(bytes), sizeof(T));
}

// Reads from a byte range, failing (and staying failed) at the first read past its end.
class Reader {
public:
    explicit Reader(std::span<const char> data) : data_(data) {}
    template <class T>
    T Get() {
        T value = 0;
        if (!Has(sizeof(T))) {
            failed_ = true;
            return value;
        }
        // The unsigned char step matters where char is signed: a byte of 0x80 would otherwise be
        // widened with its sign and set all the higher bits.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<unsigned char>(data_[at_ + i])) << (8 * i);
        at_ += sizeof(T);
        return value;
    }
    // at_ moves only after this check passes, so it stays within the data and the subtraction
    // cannot wrap. Comparing with what remains also avoids the overflow that at_ + bytes could
    // have.
    bool Has(std::size_t bytes) const { return !failed_ && data_.size() - at_ >= bytes; }
    std::span<const char> Take(std::size_t bytes) {
        if (!Has(bytes)) {
            failed_ = true;
            return {};
        }
        auto out = data_.subspan(at_, bytes);
        at_ += bytes;
        return out;
    }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == data_.size(); }

private:
    std::span<const char> data_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

std::uint64_t EntryChecksum(std::uint64_t key, std::uint32_t rate, std::uint32_t count, const void* samples) {
    Fnv64 h;
    h.Add(&key, sizeof key);
    h.Add(&rate, sizeof rate);
    h.Add(&count, sizeof count);
    h.Add(samples, static_cast<std::size_t>(count) * sizeof(float));
    return h.value();
}

}  // namespace

SoundCache::SoundCache(std::filesystem::path file, std::uint64_t synthVersion)
    : file_(std::move(file)), synthVersion_(synthVersion) {}

std::shared_ptr<SoundCache> SoundCache::Current() {
    std::lock_guard lock(CurrentMutex());
    return CurrentCache();
}

// Passing null uninstalls the cache. Threads that already took a pointer from Current keep the old
// object alive until they drop it.
void SoundCache::Install(std::shared_ptr<SoundCache> cache) {
    std::lock_guard lock(CurrentMutex());
    CurrentCache() = std::move(cache);
}

SoundCache::FileState SoundCache::fileState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::size_t SoundCache::entryCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

// The caller holds mutex_, which is not recursive. Each return moves state_ off NotRead, so the
// file is read once per object.
void SoundCache::LoadLocked() {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        state_ = FileState::Missing;
        return;
    }
    const auto size = std::filesystem::file_size(file_, ec);
    // The largest file the bounds allow; anything bigger is not ours.
    const std::uintmax_t largest = kHeaderBytes + static_cast<std::uintmax_t>(kMaxEntries) * kEntryHeaderBytes +
                                   64ull * 1024 * 1024;
    std::string data;
    // An oversized file, or one whose size cannot be read, leaves data empty, and the magic check
    // below then rejects it.
    if (!ec && size <= largest) {
        std::ifstream in(file_, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Reader r(data);
    std::unordered_map<std::uint64_t, Entry> loaded;
    const auto reject = [&](const char* why) {
        Log::Warning("sound cache {}: {}; the sounds are made again", file_.string(), why);
        state_ = FileState::Rejected;
        // Rewritten as soon as there is something to write.
        dirty_ = true;
    };
    const std::span<const char> magic = r.Take(sizeof kMagic);
    if (r.failed() || std::memcmp(magic.data(), kMagic, sizeof kMagic) != 0) return reject("not a sound cache");
    const auto format = r.Get<std::uint32_t>();
    const auto count = r.Get<std::uint32_t>();
    const auto version = r.Get<std::uint64_t>();
    // Failure is sticky and later reads yield 0, so one test covers the three reads above.
    if (r.failed()) return reject("truncated header");
    if (format != kFormat || version != synthVersion_) return reject("written by another version");
    if (count > kMaxEntries) return reject("too many entries");
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto key = r.Get<std::uint64_t>();
        const auto rate = r.Get<std::uint32_t>();
        const auto samples = r.Get<std::uint32_t>();
        const auto checksum = r.Get<std::uint64_t>();
        if (r.failed()) return reject("truncated entry");
        // The limits come before the values are used: rate must fit an int, and samples sizes both
        // the Take below and the resize. Because Take runs first, memory is allocated only for
        // bytes that are present.
        if (rate == 0 || rate > 192000 || samples > kMaxSamples) return reject("an entry out of range");
        const std::span<const char> bytes = r.Take(static_cast<std::size_t>(samples) * sizeof(float));
        if (r.failed()) return reject("truncated samples");
        Entry entry;
        entry.sampleRate = static_cast<int>(rate);
        entry.samples.resize(samples);
        for (std::uint32_t s = 0; s < samples; ++s) {
            std::uint32_t bits = 0;
            for (std::size_t b = 0; b < 4; ++b)
                bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[s * 4 + b])) << (8 * b);
            std::memcpy(&entry.samples[s], &bits, sizeof bits);
        }
        if (EntryChecksum(key, rate, samples, entry.samples.data()) != checksum) return reject("a damaged entry");
        loaded.insert_or_assign(key, std::move(entry));
    }
    if (!r.atEnd()) return reject("trailing bytes");
    entries_ = std::move(loaded);
    state_ = FileState::Loaded;
}

std::optional<std::vector<float>> SoundCache::Find(std::uint64_t key, std::size_t sampleCount, int sampleRate) {
    std::lock_guard lock(mutex_);
    if (state_ == FileState::NotRead) LoadLocked();
    const auto it = entries_.find(key);
    // A key that matches with another length or rate counts as a miss; the caller can render the
    // sound, and its Store then replaces the entry.
    if (it == entries_.end() || it->second.sampleRate != sampleRate || it->second.samples.size() != sampleCount)
        return std::nullopt;
    return it->second.samples;
}

void SoundCache::Store(std::uint64_t key, int sampleRate, std::span<const float> samples) {
    if (sampleRate <= 0 || samples.size() > kMaxSamples) return;
    std::lock_guard lock(mutex_);
    if (state_ == FileState::NotRead) LoadLocked();
    // A full cache still replaces keys it holds and silently drops new ones; the loader rejects a
    // larger count.
    if (entries_.size() >= kMaxEntries && !entries_.contains(key)) return;
    entries_.insert_or_assign(key, Entry{sampleRate, std::vector<float>(samples.begin(), samples.end())});
    dirty_ = true;
}

bool SoundCache::Save(std::string& error) {
    std::string out;
    {
        std::lock_guard lock(mutex_);
        // A rejected file is dirty but has no entries, so it stays on disk until a sound is
        // stored.
        if (!dirty_ || entries_.empty()) return true;
        out.append(kMagic, sizeof kMagic);
        Put<std::uint32_t>(out, kFormat);
        Put<std::uint32_t>(out, static_cast<std::uint32_t>(entries_.size()));
        Put<std::uint64_t>(out, synthVersion_);
        for (const auto& [key, entry] : entries_) {
            const auto rate = static_cast<std::uint32_t>(entry.sampleRate);
            const auto count = static_cast<std::uint32_t>(entry.samples.size());
            Put<std::uint64_t>(out, key);
            Put<std::uint32_t>(out, rate);
            Put<std::uint32_t>(out, count);
            Put<std::uint64_t>(out, EntryChecksum(key, rate, count, entry.samples.data()));
            for (float s : entry.samples) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &s, sizeof bits);
                Put<std::uint32_t>(out, bits);
            }
        }
        // Cleared before the lock is released, so a Store made during the write sets it again and
        // the next Save picks that sound up. Both failure paths below set it back.
        dirty_ = false;
    }
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temp = file_;
    // += extends the file name (sounds.cache becomes sounds.cache.tmp), which keeps the temporary
    // in the same directory for the rename.
    temp += ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(out.data(), static_cast<std::streamsize>(out.size()));
        f.close();
        // Tested after close, which flushes the buffer and can be where a full disk shows. A
        // directory that could not be created also ends up here, as the open then fails.
        if (!f) {
            error = "could not write " + temp.string();
            std::filesystem::remove(temp, ec);
            std::lock_guard lock(mutex_);
            dirty_ = true;
            return false;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        // The message is built before remove, which overwrites ec.
        error = "could not replace " + file_.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        std::lock_guard lock(mutex_);
        dirty_ = true;
        return false;
    }
    return true;
}

}  // namespace kestrel
