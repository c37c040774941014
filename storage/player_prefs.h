#pragma once
// The game's own persistent key-value store: typed values under text keys in a process-wide
// table, read once per process from the one-line file "a.bin" in the persistent data directory
// and written back whole, crash-safely, by Flush. Main thread only.

#include "storage/prefs_line.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace Vornhollow {

class PlayerPrefs {
public:
    using Table = std::unordered_map<std::string, PrefsLine::StoredEntry>;

    PlayerPrefs() = delete;

    static bool HasKey(const std::string& key);

    // Replace any entry of any kind and mark the table changed. A key or text value holding a
    // line break is refused with a warning (the file is one line): the entry stays as it was.
    static void SetString(const std::string& key, const std::string& value);
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);

    // Getters without a default change nothing; a missing key gives none / 0 / 0.0 / false.
    // Getters with a default store the default when the key is missing.
    // An entry of another kind, or one without a readable value, is left alone: the getter logs
    // a warning naming the key and returns what it would for a missing key (without storing).
    // GetString accepts an entry of any kind and returns its text form.
    static std::optional<std::string> GetString(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static std::int32_t GetInt(const std::string& key);
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
    static float GetFloat(const std::string& key);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key);
    static bool GetBool(const std::string& key, bool defaultValue);

    // Neither marks the table changed: on their own they are not written by Flush.
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the table to the file when anything was set since the process started. The new
    // content goes to a temporary file that replaces "a.bin" only once it is on the disk, so
    // a crash leaves the old file or the new one. A failed write keeps the old file and logs a
    // warning; the next Flush tries again.
    static void Flush();

    // The value of a text form under a kind name ("System.Int32", ...). An unknown kind name
    // logs "Unsupported type: NAME"; it and a text that does not parse give none.
    static std::optional<PrefValue> GetTypeValue(const std::string& typeName, const std::string& value);

    // The store's own report for the commands that must tell a player (it never fails a call):
    // what reading "a.bin" found wrong (empty when it was sound, missing or merely empty); where
    // the first Flush after that kept the damaged file before replacing it ("a.bin.damaged",
    // empty until then or when there was no file to keep); and why the last Flush wrote
    // nothing (empty when it wrote or had nothing to write). A damaged file that cannot be kept
    // aside is not replaced.
    static const std::string& damageFound();
    static std::string damagedCopy();
    static const std::string& lastFlushError();

    // Read-only views for tools and tests.
    static bool changed();
    static const Table& table();
    static const std::string& path();

    // Not part of the game's API. Simulates a new process: the next operation initialises the
    // store again from the file in the (possibly changed) persistent data directory.
    static void resetForTests();
    // Not part of the game's API. The line Flush would write now (for tests and benchmarks).
    static std::string serializeForTests();

private:
    static void EnsureReady();
    static void Initialise();
    static void Serialize();
    static void Deserialize();
    static void noteDamage(const std::string& what);
    static bool keepDamagedFileAside();
    static void Store(const char* operation, const std::string& key, PrefValue value);
    enum class Lookup { Absent, Found, Unusable };
    template <typename T>
    static Lookup Find(const char* operation, const std::string& key, const T*& found, const char* fallback);

    static inline bool ready = false;
    static inline Table playerPrefsHashtable;
    static inline bool hashTableChanged = false;
    static inline std::string serializedOutput;
    static inline std::string serializedInput;
    static inline std::string fileName;
    static inline std::string damage, keptAside, flushError;
};

} // namespace Vornhollow
