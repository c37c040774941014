#pragma once
// The engine's own key-value settings: integers, floats and strings under text keys, kept in
// "settings.json" in the data directory, apart from the game's save file.
//
// The file is read on first use. Changes stay in memory until Save (or Application::Quit,
// which saves), which writes the whole file crash-safely. A damaged file is reported with a
// warning and left as it is: the store starts empty, and the next Save keeps the damaged copy
// beside the new file as "settings.json.damaged". A value of another kind than asked for reads
// as the default; entries this store cannot read (true, lists, ...) are kept as they are.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f); // integers read too
    static void SetFloat(std::string_view key, float value);                // infinities and NaN are refused
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file if anything changed since it was read. False, with an error in the log,
    // when it could not be written; the values stay and a later Save tries again.
    static bool Save();

    // A number that grows whenever a value changes (or the store is read again): a reader that
    // keeps what it read (a host's bindings and volumes) reads again when it moves.
    static uint64_t version();

    // Where the file is: "settings.json" in Application::persistentDataPath().
    static std::filesystem::path filePath();
    // Forgets what was read, unsaved changes included: the next use reads the file again (for
    // a data directory chosen after start-up, and for tests).
    static void reload();
};

} // namespace engine
