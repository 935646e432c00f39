#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kestrel {

// One stored value; monostate when the key is absent.
using SettingsValue = std::variant<std::monostate, int, float, std::string>;

// Player settings and progress by key, each value an int, a float or a string. Reading a key
// that holds another type returns the default. Keys and strings are any UTF-8 (invalid bytes
// are replaced with U+FFFD, with a warning). Used from the main thread.
class SettingsStore {
public:
    // Changes are written at most this long after they were made.
    static constexpr double kAutosaveSeconds = 5.0;

    virtual ~SettingsStore() = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // As GetString without the copy: valid until the store next changes (read and decode at once).
    std::string_view GetStringView(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the values out; false (with a log line) when that failed. Clears IsDirty() on
    // success.
    virtual bool Save() = 0;

    // In byte order.
    std::vector<std::string> Keys() const;
    SettingsValue Value(std::string_view key) const;
    // Changed since the last successful save.
    bool IsDirty() const { return dirty_; }
    // Forgets that anything changed since the last save, so that nothing more is written (the
    // end of a killed process, for tests that restart the game).
    void Abandon() { MarkSaved(); }
    // Successful saves so far: a front end that keeps the file somewhere else as well (the
    // browser's storage) copies it when this moves.
    std::uint64_t saveCount() const { return saveCount_; }

    // Advances the autosave timer by real seconds; saves once kAutosaveSeconds have passed
    // since the first unsaved change. A failed save retries after another interval.
    void Tick(double realSeconds);

    // The process-wide store: a memory store unless one was installed. Installing null puts a
    // fresh memory store back. The previous store is destroyed, which saves it; apps install
    // null before exit rather than leave the final save to static destruction.
    static SettingsStore& Current();
    static void Install(std::unique_ptr<SettingsStore> store);

protected:
    using ValueMap = std::map<std::string, SettingsValue, std::less<>>;

    SettingsStore() = default;
    const ValueMap& values() const { return values_; }
    // Replaces the contents without marking them dirty (loading).
    void Load(ValueMap values);
    void MarkSaved();
    void MarkChanged();

private:
    void Put(std::string_view key, SettingsValue value);
    ValueMap::const_iterator Find(std::string_view key) const;

    ValueMap values_;
    bool dirty_ = false;
    double unsavedSeconds_ = 0;
    std::uint64_t saveCount_ = 0;
};

// Values that live as long as the process; Save() always succeeds.
class MemorySettingsStore final : public SettingsStore {
public:
    bool Save() override;
};

// Values in one JSON file, settings.json in the data directory:
//   {"version": 1, "values": {"Key": {"int": 3}, "Other": {"float": 1.5}, "Name": {"string": "x"}}}
// Writes go to a temporary file that is flushed to disk and renamed over the old one, so a
// crash leaves either the old or the new file. The destructor saves pending changes.
class FileSettingsStore final : public SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";

    // A file store on dataDir (created if missing). When the directory cannot be created,
    // logs one warning and returns a memory store, with the same text in `message` (for the
    // caller to show, not to log again); otherwise clears `message`. A directory that cannot be
    // written, or that another instance holds (an advisory lock on its `.lock` file), gives a
    // read-only store with the saved settings loaded and one warning that nothing will be saved.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir, std::string& message);

    // Reads `file` now. A file that cannot be read or parsed is renamed aside to
    // settings.corrupt-YYYYMMDD-HHMMSS.json, one warning says so, and the store starts empty.
    explicit FileSettingsStore(std::filesystem::path file);
    // Loads `file` without ever writing it or moving it aside.
    static std::unique_ptr<FileSettingsStore> OpenReadOnly(std::filesystem::path file);
    ~FileSettingsStore() override;

    bool Save() override;
    const std::filesystem::path& path() const { return path_; }
    bool writable() const { return writable_; }

private:
    void LoadFile();
    struct ReadOnlyTag {};
    FileSettingsStore(std::filesystem::path file, ReadOnlyTag);
    // Renames the file aside and says so: "is unusable (reason)", and the store starts empty.
    void MoveAside(const std::string& reason);
    // `problem` follows the file's name ("has a malformed value for 'x'"), `outcome` says
    // what the store holds now.
    void MoveAside(const std::string& problem, const std::string& outcome);

    std::filesystem::path path_;
    // An advisory lock (flock) on the data directory's `.lock` file, shared by the stores of
    // one process and released when the last of them goes.
    class DirectoryLock {
    public:
        static std::shared_ptr<DirectoryLock> Acquire(const std::filesystem::path& dir, std::string& error);
        ~DirectoryLock();

    private:
        explicit DirectoryLock(int fd) : fd_(fd) {}
        int fd_;
    };
    std::shared_ptr<DirectoryLock> lock_;  // held while this store lives
    // False when an unusable file could not be moved aside and must not be overwritten.
    bool writable_ = true;
    bool failureLogged_ = false;
};

}  // namespace kestrel
