/*
 * Keeps settings as a map of int, float and string values, in memory or in a JSON file that each
 * save replaces whole. Setters go through Put, which marks the store changed; Tick counts the time
 * since the first unsaved change and calls Save, and FileSettingsStore also saves in its
 * destructor. Open checks that a directory can be written and locked before loading, and falls
 * back to a read-only or memory store. EncodeValue and DecodeValue mirror each other, and a file
 * that cannot be understood is moved aside before a new one is written. Keys and strings are made
 * valid UTF-8 on entry.
 */
#include "engine/platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/internal/SaveCrashHook.h"
#include "engine/platform/internal/SettingsAutosave.h"

namespace kestrel {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Function-local, so it is ready whenever it is first asked for; it holds null until Current or
// Install fills it.
std::unique_ptr<SettingsStore>& currentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}

// Invalid UTF-8 cannot be written to the file, so it is replaced with U+FFFD up front and
// the value reads back the same before and after a save.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            // A continuation byte, or 0xF8 and above, cannot start a character.
            return false;
        }
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms are refused: C0 80 decodes to 0, which must be written as one byte. The
        // next test refuses surrogates and values above U+10FFFF.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view s) {
    if (IsValidUtf8(s)) return std::string(s);
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        // Take the longest valid sequence at i (1-4 bytes), else one replacement byte.
        std::size_t len = 0;
        // The first n that passes covers exactly one character. If none does, one byte is replaced
        // and the search goes on at the next, so a cut-off E2 82 gives two U+FFFD.
        for (std::size_t n = 1; n <= 4 && i + n <= s.size(); ++n) {
            if (IsValidUtf8(s.substr(i, n))) {
                len = n;
                break;
            }
        }
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(s.substr(i, len));
            i += len;
        }
    }
    return out;
}

// Each value becomes an object with one member named after its type, such as {"int": 5}, so an int
// and a whole-number float stay apart after loading. DecodeValue must accept whatever is written
// here.
json EncodeValue(const SettingsValue& v) {
    if (const int* i = std::get_if<int>(&v)) return json{{"int", *i}};
    if (const float* f = std::get_if<float>(&v)) {
        // JSON has no NaN or infinity; those go as words.
        if (std::isnan(*f)) return json{{"float", "NaN"}};
        if (std::isinf(*f)) return json{{"float", *f > 0 ? "Infinity" : "-Infinity"}};
        // Every finite float is exact as a double, so it reads back unchanged.
        return json{{"float", static_cast<double>(*f)}};
    }
    return json{{"string", std::get<std::string>(v)}};
}

// Sets `out` only when it returns true; on false LoadFile reports the key as malformed.
bool DecodeValue(const json& j, SettingsValue& out) {
    if (!j.is_object() || j.size() != 1) return false;
    const auto it = j.begin();
    const std::string& type = it.key();
    const json& v = it.value();
    if (type == "int") {
        if (!v.is_number_integer()) return false;
        const auto n = v.get<std::int64_t>();
        // Refused, not narrowed: 3000000000 would otherwise come back as a different number.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (type == "float") {
        if (v.is_number()) {
            const double d = v.get<double>();
            // Casting a double beyond the float range is undefined, so it is caught first. A whole
            // number in the file, such as {"float": 2}, is accepted.
            if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
            out = static_cast<float>(d);
            return true;
        }
        if (v == "NaN") out = std::numeric_limits<float>::quiet_NaN();
        else if (v == "Infinity") out = std::numeric_limits<float>::infinity();
        else if (v == "-Infinity") out = -std::numeric_limits<float>::infinity();
        else return false;
        return true;
    }
    if (type == "string") {
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    return false;
}

// Has to run before close or unlink, since either can change errno; WriteAtomically builds its
// messages in that order.
std::string ErrnoText() { return std::strerror(errno); }

// Writes all of `data` to `fd`, retrying after signals.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked, so the rest goes round again.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes `data` to `path` through a temporary file: write, fsync, rename, fsync the folder.
bool WriteAtomically(const fs::path& path, const std::string& data, std::string& error) {
    SaveCrashHook::SaveStarted();
    // Placed next to the target, because rename works only within one file system. A leftover from
    // an interrupted save is truncated on opening.
    const fs::path tmp = fs::path(path).concat(".tmp");
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot create {}: {}", tmp.string(), ErrnoText());
        return false;
    }
    SaveCrashHook::Reached(SaveStep::Write);
    const std::string_view bytes = data;
    // Written in two halves so that the Partial step is reached with the file half written.
    const std::size_t half = bytes.size() / 2;
    bool written = WriteAll(fd, bytes.substr(0, half));
    if (written) {
        SaveCrashHook::Reached(SaveStep::Partial);
        written = WriteAll(fd, bytes.substr(half));
    }
    if (!written) {
        error = fmt::format("cannot write {}: {}", tmp.string(), ErrnoText());
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // The data is flushed before the rename; otherwise a power cut could leave the final name on a
    // file whose contents never reached the disk.
    SaveCrashHook::Reached(SaveStep::Fsync);
    if (::fsync(fd) != 0) {
        error = fmt::format("cannot flush {}: {}", tmp.string(), ErrnoText());
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = fmt::format("cannot close {}: {}", tmp.string(), ErrnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    SaveCrashHook::Reached(SaveStep::Rename);
    // Until here the old file is untouched, and rename replaces it in one step, so a reader finds
    // either the old settings or the new ones.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = fmt::format("cannot replace {}: {}", path.string(), ErrnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    SaveCrashHook::Reached(SaveStep::DirSync);
    // The rename itself is only durable once the folder is flushed.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or flush the folder is not reported, as the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    SaveCrashHook::Reached(SaveStep::Done);
    return true;
}

}  // namespace

// Keys are stored sanitized, so a lookup with the same invalid bytes finds them.
SettingsStore::ValueMap::const_iterator SettingsStore::Find(std::string_view key) const {
    if (IsValidUtf8(key)) return values_.find(key);
    return values_.find(SanitizeUtf8(key));
}

// A value of another type counts as missing: a stored float gives the default here, and a stored
// int gives it in GetFloat.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = Find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = Find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = Find(key);
    if (it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return std::string(defaultValue);
}

// The view points into the stored string and lasts until that setting is changed or removed. On a
// miss it is the caller's own default, which must outlive the view.
std::string_view SettingsStore::GetStringView(std::string_view key, std::string_view defaultValue) const {
    const auto it = Find(key);
    if (it != values_.end()) {
        if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    }
    return defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }
void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(value)) {
        Log::Warning("The value of setting '{}' is not valid UTF-8; bad bytes were replaced", SanitizeUtf8(key));
    }
    Put(key, SanitizeUtf8(value));
}

bool SettingsStore::HasKey(std::string_view key) const { return Find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    const auto it = Find(key);
    // Nothing changed, so no save is called for.
    if (it == values_.end()) return;
    values_.erase(it);
    MarkChanged();
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    MarkChanged();
}

// Returns copies, so the caller may change the store while going through them.
std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

// A missing key gives a default-constructed value; HasKey tells it from a stored one.
SettingsValue SettingsStore::Value(std::string_view key) const {
    const auto it = Find(key);
    return it == values_.end() ? SettingsValue{} : it->second;
}

void SettingsStore::Tick(double realSeconds) {
    // Written as !(x > 0) so that NaN is dropped along with zero and negative times.
    if (!dirty_ || !(realSeconds > 0)) return;
    unsavedSeconds_ += realSeconds;
    if (unsavedSeconds_ < kAutosaveSeconds) return;
    // Reset before saving, so a failed save, which leaves the store dirty, is tried again only
    // after another full interval.
    unsavedSeconds_ = 0;
    Save();
}

// Creates a memory store on first use, so there is always one to return. The reference is good
// only until Install replaces the store.
SettingsStore& SettingsStore::Current() {
    auto& store = currentStore();
    if (!store) store = std::make_unique<MemorySettingsStore>();
    return *store;
}

// Takes ownership; null installs an empty memory store. The old store is destroyed here, and a
// FileSettingsStore with unsaved changes tries to save them then.
void SettingsStore::Install(std::unique_ptr<SettingsStore> store) {
    auto& current = currentStore();
    // Swap first so the old store's final save sees a consistent current store.
    std::unique_ptr<SettingsStore> old = std::move(current);
    current = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
    old.reset();
}

// The values count as saved, since they match what was read. LoadFile therefore calls MarkChanged
// after this and not before.
void SettingsStore::Load(ValueMap values) {
    values_ = std::move(values);
    dirty_ = false;
    unsavedSeconds_ = 0;
}

void SettingsStore::MarkSaved() {
    ++saveCount_;
    dirty_ = false;
    unsavedSeconds_ = 0;
}

void SettingsStore::MarkChanged() {
    // The count starts at the first unsaved change and later ones do not restart it, so steady
    // changes cannot put off the autosave.
    if (!dirty_) unsavedSeconds_ = 0;
    dirty_ = true;
    // The frame loop drives the autosave of the current store.
    if (this == currentStore().get()) {
        // The module is added on demand, if the engine lacks it. A store changed before it is
        // installed, as LoadFile may do, skips this until it changes again as the current store.
        if (Engine* engine = Engine::Current();
            engine != nullptr && engine->FindModule<SettingsAutosave>() == nullptr) {
            engine->Module<SettingsAutosave>();
        }
    }
}

// Inserts or replaces, but leaves the store unmarked when the same value is already there, so
// repeating a setting causes no save. A value of another type always counts as a change.
void SettingsStore::Put(std::string_view key, SettingsValue value) {
    // A valid key is looked up as it is: changing a setting that exists copies no key.
    const bool valid = IsValidUtf8(key);
    std::string k = valid ? std::string() : SanitizeUtf8(key);
    if (!valid) Log::Warning("Setting key '{}' is not valid UTF-8; bad bytes were replaced", k);
    const auto it = valid ? values_.find(key) : values_.find(k);
    if (it != values_.end()) {
        const float* a = std::get_if<float>(&it->second);
        const float* b = std::get_if<float>(&value);
        // Same bits, same value: NaN equals NaN here and -0 differs from 0.
        const bool same = a && b ? std::memcmp(a, b, sizeof(float)) == 0 : it->second == value;
        if (same) return;
        it->second = std::move(value);
    } else {
        values_.emplace(valid ? std::string(key) : std::move(k), std::move(value));
    }
    MarkChanged();
}

// There is nothing to write, but clearing the changed flag keeps Tick from coming back every
// interval.
bool MemorySettingsStore::Save() {
    MarkSaved();
    return true;
}

// Tries for a writable file store and steps down from there: memory only if the directory cannot
// be created or is not one, read-only if it cannot be written or locked. The result is never null,
// and `message` stays empty when these checks pass.
std::unique_ptr<SettingsStore> FileSettingsStore::Open(const fs::path& dataDir, std::string& message) {
    message.clear();
    auto fallback = [&](const std::string& why) -> std::unique_ptr<SettingsStore> {
        message = fmt::format("Settings cannot be kept in {}: {}; this session keeps them in memory only",
                              dataDir.string(), why);
        Log::Warning("{}", message);
        return std::make_unique<MemorySettingsStore>();
    };
    if (dataDir.empty()) return fallback("no data directory");
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return fallback(ec.message());
    if (!fs::is_directory(dataDir, ec)) return fallback("not a directory");
    // The saved settings stay readable when nothing may be written: they are shown, not saved.
    auto readOnly = [&](const std::string& why) -> std::unique_ptr<SettingsStore> {
        message = fmt::format("Data directory {} {}; progress will not be saved", dataDir.string(), why);
        Log::Warning("{}", message);
        return OpenReadOnly(dataDir / kFileName);
    };
    // Creating a file is the only reliable test: permissions, read-only mounts, full disks.
    const fs::path probe = dataDir / fmt::format(".write-test-{}", ::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return readOnly(fmt::format("cannot be written ({})", ErrnoText()));
    ::close(fd);
    ::unlink(probe.c_str());
    // One instance per directory: a second would race the first on the same save.
    std::string lockError;
    std::shared_ptr<DirectoryLock> lock = DirectoryLock::Acquire(dataDir, lockError);
    if (!lock) return readOnly(lockError);
    // Built only once the lock is held, because loading may already rename a damaged file.
    auto store = std::make_unique<FileSettingsStore>(dataDir / kFileName);
    store->lock_ = std::move(lock);
    return store;
}

FileSettingsStore::FileSettingsStore(fs::path file) : path_(std::move(file)) { LoadFile(); }

FileSettingsStore::FileSettingsStore(fs::path file, ReadOnlyTag) : path_(std::move(file)) {
    // Set before LoadFile, so that MoveAside only logs and leaves the file where it is.
    writable_ = false;
    failureLogged_ = true;  // the reason was said once, when the store was opened
    LoadFile();
}

std::unique_ptr<FileSettingsStore> FileSettingsStore::OpenReadOnly(fs::path file) {
    return std::unique_ptr<FileSettingsStore>(new FileSettingsStore(std::move(file), ReadOnlyTag{}));
}

// The save belongs here, since a base destructor could no longer reach this class's Save. lock_ is
// a member and is released after this body, so the directory stays locked during the save.
FileSettingsStore::~FileSettingsStore() {
    if (IsDirty()) Save();
}

// Closing the descriptor gives up the flock; the .lock file itself stays behind.
FileSettingsStore::DirectoryLock::~DirectoryLock() { ::close(fd_); }

// Does not wait: returns null with `error` set when the lock is taken or cannot be made.
std::shared_ptr<FileSettingsStore::DirectoryLock> FileSettingsStore::DirectoryLock::Acquire(const fs::path& dir,
                                                                                            std::string& error) {
    // The lock is the process's: stores of one process on one directory share it.
    static std::map<std::string, std::weak_ptr<DirectoryLock>> held;
    std::error_code ec;
    // "saves" and "./saves" must give the same key; a path that cannot be resolved is used as
    // given.
    const fs::path canonical = fs::weakly_canonical(dir, ec);
    const std::string key = (ec ? dir : canonical).string();
    // flock through a second open of the file would conflict even within this process, so a live
    // lock is shared. The map holds weak pointers, so the lock goes when its last owner does.
    if (auto existing = held[key].lock()) return existing;
#if defined(__EMSCRIPTEN__)
    // flock does nothing here; the page holds a lock of the browser's instead and says whether
    // another tab has it.
    // clang-format off
    if (EM_ASM_INT({ return Module.kestrelProfileInUse ? 1 : 0; }) != 0) {
        // clang-format on
        error = "is in use by another instance of the game";
        return nullptr;
    }
#endif
    const fs::path path = dir / ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = fmt::format("cannot be locked ({})", ErrnoText());
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno.
        const int code = errno;
        ::close(fd);
        error = code == EWOULDBLOCK ? "is in use by another instance of the game"
                                    : fmt::format("cannot be locked ({})", std::strerror(code));
        return nullptr;
    }
    auto lock = std::shared_ptr<DirectoryLock>(new DirectoryLock(fd));
    held[key] = lock;
    return lock;
}

void FileSettingsStore::LoadFile() {
    std::error_code ec;
    const auto status = fs::status(path_, ec);
    // Tested before `ec`, because status may set `ec` for a missing file as well, and that is
    // normal for a new directory. The store then stays empty and unchanged.
    if (status.type() == fs::file_type::not_found) return;
    if (ec) {
        MoveAside(ec.message());
        return;
    }
    if (!fs::is_regular_file(status)) {
        MoveAside("not a regular file");
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file passes here and is turned away below as invalid JSON.
    if (!in || in.bad()) {
        MoveAside("cannot be read");
        return;
    }
    const json doc = json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        MoveAside("not valid JSON");
        return;
    }
    // The contains test has to come first: operator[] on a const json requires the key to exist.
    if (!doc.is_object() || !doc.contains("version") || doc["version"] != 1) {
        MoveAside("unknown format version");
        return;
    }
    if (!doc.contains("values") || !doc["values"].is_object()) {
        MoveAside("no values");
        return;
    }
    ValueMap values;
    std::vector<std::string> bad;
    for (const auto& [key, entry] : doc["values"].items()) {
        SettingsValue v;
        // Entries are judged one by one, so a bad value does not cost the others.
        if (DecodeValue(entry, v)) {
            values.emplace(key, std::move(v));
        } else {
            bad.push_back(SanitizeUtf8(key));
        }
    }
    const std::size_t kept = values.size();
    Load(std::move(values));
    if (!bad.empty()) {
        // Keep what can be read, and the original file for whoever wants the rest.
        std::string names;
        for (const std::string& key : bad) names += fmt::format("{}'{}'", names.empty() ? "" : ", ", key);
        MoveAside(fmt::format("has a malformed value for {}", names),
                  fmt::format("dropped it, keeping the other {} setting(s)", kept));
        // With the file moved aside, none is in place until the next save, so the kept values must
        // count as unsaved. Load clears that flag, hence the order.
        MarkChanged();
    }
}

void FileSettingsStore::MoveAside(const std::string& reason) {
    MoveAside(fmt::format("is unusable ({})", reason), "started with empty settings");
}

void FileSettingsStore::MoveAside(const std::string& problem, const std::string& outcome) {
    if (!writable_) {
        Log::Warning("Settings file {} {}; {}", path_.string(), problem, outcome);
        return;
    }
    const DateTime now = Clock::Current().Now();
    const std::string stamp = fmt::format("{:04d}{:02d}{:02d}-{:02d}{:02d}{:02d}", now.Year(), now.Month(), now.Day(),
                                          now.Hour(), now.Minute(), now.Second());
    const fs::path dir = path_.parent_path();
    fs::path aside = dir / fmt::format("settings.corrupt-{}.json", stamp);
    std::error_code ec;
    // rename would silently replace an existing file, so a second damaged file within the same
    // second gets the suffix -1, the next -2.
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = dir / fmt::format("settings.corrupt-{}-{}.json", stamp, n);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        // Saving would overwrite the only copy, so this store stays read-only.
        writable_ = false;
        Log::Error("Settings file {} {} and cannot be moved aside ({}); settings will not be saved", path_.string(),
                   problem, ec.message());
        return;
    }
    Log::Warning("Settings file {} {}; moved it to {} and {}", path_.string(), problem, aside.string(), outcome);
}

bool FileSettingsStore::Save() {
    // The store stays dirty after a refused or failed save; only MarkSaved at the end clears it.
    if (!writable_) {
        if (!failureLogged_) Log::Error("Settings not saved: {} must not be overwritten", path_.string());
        failureLogged_ = true;
        return false;
    }
    json values = json::object();
    for (const auto& [key, v] : this->values()) values[key] = EncodeValue(v);
    // LoadFile accepts only version 1, so the number here and the test there must change together.
    const json doc = {{"version", 1}, {"values", std::move(values)}};
    std::string error;
    // The replace handler keeps dump from throwing on invalid UTF-8.
    if (!WriteAtomically(path_, doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n", error)) {
        // One line per run of failures, not one per autosave.
        if (!failureLogged_) Log::Error("Settings not saved: {}", error);
        failureLogged_ = true;
        return false;
    }
    // Lets the next run of failures be logged again.
    failureLogged_ = false;
    MarkSaved();
    return true;
}

}  // namespace kestrel
