#include "storage/player_prefs.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

#include <filesystem>

namespace Vornhollow {

using engine::Log;

namespace {

// Keys and values in messages: line breaks shown as \n and \r so a warning stays one line.
std::string visible(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out.push_back(c);
    }
    return out;
}

// The line read is logged as it is, but a huge one (a damaged or hand-made file) only as its
// first MaxLoggedLine bytes, cut between characters, and its length: it would flood the log.
constexpr std::size_t MaxLoggedLine = 4096;
std::string loggedLine(const std::string& line) {
    if (line.size() <= MaxLoggedLine) return line;
    // line[cut] is the first byte left out, and the size test above keeps that index in range. If
    // a three-byte character starts at byte 4095, byte 4096 continues it, so cut steps back to
    // 4095 and the whole character is dropped.
    std::size_t cut = MaxLoggedLine;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return line.substr(0, cut) + " ... (the line has " + std::to_string(line.size()) +
           " bytes; the rest is not shown)";
}

template <typename T> constexpr PrefKind kindFor() {
    if constexpr (std::is_same_v<T, std::int32_t>)
        return PrefKind::Int32;
    else if constexpr (std::is_same_v<T, float>)
        return PrefKind::Single;
    else if constexpr (std::is_same_v<T, bool>)
        return PrefKind::Boolean;
    else
        return PrefKind::String;
}

} // namespace

// Must run before the table or fileName is used: Initialise clears the table, so an entry stored
// earlier would be lost.
void PlayerPrefs::EnsureReady() {
    if (!ready) Initialise();
}

void PlayerPrefs::Initialise() {
    ready = true; // first, so operations used while reading do not start over
    playerPrefsHashtable.clear();
    hashTableChanged = false;
    serializedOutput.clear();
    serializedInput.clear();
    damage.clear();
    keptAside.clear();
    flushError.clear();
    fileName = (engine::Application::persistentDataPath() / "a.bin").string();

    // A temporary file left by a save that was cut short holds nothing we need.
    engine::removeStaleTemporary(fileName);

    std::error_code ec;
    if (!std::filesystem::exists(fileName, ec)) return;
    std::string why;
    const std::optional<std::string> content = engine::readFile(fileName, &why);
    if (!content) {
        Log::warning("PlayerPrefs: \"" + fileName + "\" cannot be read (" + why +
                     "); the table starts empty");
        noteDamage("it cannot be read: " + why);
        return;
    }
    const PrefsLine::FirstLine first = PrefsLine::firstLine(*content);
    if (first.present) {
        serializedInput = std::string(first.line);
        Log::info(loggedLine(serializedInput));
    }
    for (const PrefsLine::Problem& problem : PrefsLine::lineEndProblems(first)) {
        Log::warning("PlayerPrefs: \"" + fileName + "\" " + PrefsLine::describe(problem));
        if (problem.code != PrefsLine::ProblemCode::NoFirstLine) noteDamage(PrefsLine::describe(problem));
    }
    Deserialize();
}

void PlayerPrefs::noteDamage(const std::string& what) {
    if (damage.empty())
        damage = what;
    else if (damage.find(" more problem") == std::string::npos)
        damage += " (and more problems)";
}

void PlayerPrefs::Deserialize() {
    PrefsLine::ParsedLine parsed = PrefsLine::parse(serializedInput);
    for (const PrefsLine::Problem& problem : parsed.problems) {
        noteDamage(PrefsLine::describe(problem));
        switch (problem.code) {
        case PrefsLine::ProblemCode::UnsupportedKind:
            Log::error("Unsupported type: " + problem.text);
            Log::warning("PlayerPrefs:Deserialize() " + PrefsLine::describe(problem));
            break;
        case PrefsLine::ProblemCode::ExtraFields:
            Log::warning("PlayerPrefs:Deserialize() parameterContent has " + std::to_string(problem.count) +
                         " elements");
            break;
        default:
            Log::warning("PlayerPrefs:Deserialize() " + PrefsLine::describe(problem));
            break;
        }
    }
    // Later entries replace earlier ones with the same key.
    for (PrefsLine::ParsedEntry& entry : parsed.entries)
        playerPrefsHashtable.insert_or_assign(std::move(entry.key), std::move(entry.stored));
}

// Takes a non-empty buffer to mean that an entry came before, so serializedOutput must be empty on
// entry; both callers clear it afterwards. The table is unordered, so the order of entries in the
// file is not fixed.
void PlayerPrefs::Serialize() {
    for (const auto& [key, entry] : playerPrefsHashtable) {
        if (!serializedOutput.empty()) serializedOutput += PrefsLine::EntrySeparator;
        PrefsLine::appendEntry(serializedOutput, key, entry);
    }
}

// Does not call EnsureReady itself: setters do so first, and getters that store a default have
// already been through Find.
void PlayerPrefs::Store(const char* operation, const std::string& key, PrefValue value) {
    const auto* text = std::get_if<std::string>(&value);
    if (PrefsLine::hasLineBreak(key) || (text && PrefsLine::hasLineBreak(*text))) {
        Log::warning(std::string("PlayerPrefs:") + operation + "() refused key \"" + visible(key) +
                     "\": the " + (PrefsLine::hasLineBreak(key) ? "key" : "value") +
                     " contains a line break, which the one-line file cannot hold; nothing is stored");
        return;
    }
    // The empty second member drops any raw text kept from an unreadable entry, so the new value
    // is what gets written.
    playerPrefsHashtable.insert_or_assign(key, PrefsLine::StoredEntry{std::move(value), {}});
    hashTableChanged = true;
}

// Points found at the value inside the table, not at a copy, so callers must use it before the
// entry is replaced or erased. Absent and Unusable are kept apart because getters with a default
// store it only for Absent; found is left untouched in both cases.
template <typename T>
PlayerPrefs::Lookup PlayerPrefs::Find(const char* operation, const std::string& key, const T*& found,
                                      const char* fallback) {
    EnsureReady();
    auto it = playerPrefsHashtable.find(key);
    if (it == playerPrefsHashtable.end()) return Lookup::Absent;
    const std::optional<PrefValue>& value = it->second.value;
    if (value) {
        if constexpr (std::is_same_v<T, PrefValue>) {
            found = &*value; // GetString reads any kind
            return Lookup::Found;
        } else if (const T* typed = std::get_if<T>(&*value)) {
            found = typed;
            return Lookup::Found;
        }
    }
    const std::string what =
        value ? std::string(PrefsLine::kindName(PrefsLine::kindOf(*value))) + " value" : "no readable value";
    const std::string wanted = std::is_same_v<T, PrefValue>
                                   ? std::string()
                                   : ", not a " + std::string(PrefsLine::kindName(kindFor<T>()));
    Log::warning(std::string("PlayerPrefs:") + operation + "() key \"" + visible(key) + "\" holds " + what +
                 wanted + "; returned " + fallback + " and left the entry as it is");
    return Lookup::Unusable;
}

// Also true for an entry kept without a readable value, although GetInt and the other getters then
// return their fallback.
bool PlayerPrefs::HasKey(const std::string& key) {
    EnsureReady();
    return playerPrefsHashtable.count(key) != 0;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    EnsureReady();
    // The index picks the PrefValue alternative outright, so no implicit conversion can choose the
    // wrong kind: 0 is text, 1 Int32, 2 Single and 3 Boolean, here and in the other setters.
    Store("SetString", key, PrefValue(std::in_place_index<0>, value));
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
    EnsureReady();
    Store("SetInt", key, PrefValue(std::in_place_index<1>, value));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    EnsureReady();
    Store("SetFloat", key, PrefValue(std::in_place_index<2>, value));
}

void PlayerPrefs::SetBool(const std::string& key, bool value) {
    EnsureReady();
    Store("SetBool", key, PrefValue(std::in_place_index<3>, value));
}

// An Int32 entry of 42 gives "42" and a Boolean true gives "True". None covers both a missing key
// and an entry without a readable value.
std::optional<std::string> PlayerPrefs::GetString(const std::string& key) {
    const PrefValue* value = nullptr;
    if (Find("GetString", key, value, "none") == Lookup::Found) return PrefsLine::textForm(*value);
    return std::nullopt;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const PrefValue* value = nullptr;
    switch (Find("GetString", key, value, "the default")) {
    case Lookup::Found:
        return PrefsLine::textForm(*value);
    case Lookup::Absent:
        // This marks the table changed, so the next Flush writes the default. If the key holds a
        // line break Store refuses it, and the default is still returned.
        Store("GetString", key, PrefValue(std::in_place_index<0>, defaultValue));
        break;
    // Storing the default here would overwrite the raw text kept for the entry, which Flush writes
    // back as it was read.
    case Lookup::Unusable:
        break;
    }
    return defaultValue;
}

std::int32_t PlayerPrefs::GetInt(const std::string& key) {
    const std::int32_t* value = nullptr;
    return Find("GetInt", key, value, "0") == Lookup::Found ? *value : 0;
}

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    const std::int32_t* value = nullptr;
    switch (Find("GetInt", key, value, "the default")) {
    case Lookup::Found:
        return *value;
    case Lookup::Absent:
        Store("GetInt", key, PrefValue(std::in_place_index<1>, defaultValue));
        break;
    case Lookup::Unusable:
        break;
    }
    return defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key) {
    const float* value = nullptr;
    return Find("GetFloat", key, value, "0") == Lookup::Found ? *value : 0.0f;
}

// Kinds are not converted: if the key holds the Int32 3, a call with default 1.0 returns 1.0 and
// the entry stays 3.
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* value = nullptr;
    switch (Find("GetFloat", key, value, "the default")) {
    case Lookup::Found:
        return *value;
    case Lookup::Absent:
        Store("GetFloat", key, PrefValue(std::in_place_index<2>, defaultValue));
        break;
    case Lookup::Unusable:
        break;
    }
    return defaultValue;
}

bool PlayerPrefs::GetBool(const std::string& key) {
    const bool* value = nullptr;
    return Find("GetBool", key, value, "False") == Lookup::Found ? *value : false;
}

bool PlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    const bool* value = nullptr;
    switch (Find("GetBool", key, value, "the default")) {
    case Lookup::Found:
        return *value;
    case Lookup::Absent:
        Store("GetBool", key, PrefValue(std::in_place_index<3>, defaultValue));
        break;
    case Lookup::Unusable:
        break;
    }
    return defaultValue;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    EnsureReady();
    playerPrefsHashtable.erase(key);
}

void PlayerPrefs::DeleteAll() {
    EnsureReady();
    playerPrefsHashtable.clear();
}

void PlayerPrefs::Flush() {
    EnsureReady();
    if (!hashTableChanged) return;
    if (!damage.empty() && keptAside.empty() && !keepDamagedFileAside()) return;
    Serialize();
    serializedOutput.push_back('\n');
    const std::string error = engine::writeFileAtomically(fileName, serializedOutput);
    serializedOutput.clear();
    flushError = error;
    if (!error.empty()) {
        Log::warning("PlayerPrefs:Flush() opening file for writing failed: " + fileName);
        Log::info("PlayerPrefs:Flush() " + error);
    }
}

bool PlayerPrefs::keepDamagedFileAside() {
    const std::filesystem::path aside = fileName + ".damaged";
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(fileName, ec);
    // A folder in the file's place holds no record to keep, and the write below fails on it.
    if (ec || !std::filesystem::exists(status) || std::filesystem::is_directory(status)) {
        keptAside = "-";
        return true;
    }
    std::filesystem::rename(fileName, aside, ec);
    if (ec) {
        flushError = "the damaged \"" + fileName + "\" cannot be kept aside as \"" + aside.string() + "\" (" +
                     ec.message() + "), so it is not replaced";
        Log::error("PlayerPrefs:Flush() " + flushError);
        return false;
    }
    keptAside = aside.string();
    Log::warning("PlayerPrefs:Flush() kept the damaged \"" + fileName + "\" as \"" + keptAside + "\"");
    return true;
}

std::optional<PrefValue> PlayerPrefs::GetTypeValue(const std::string& typeName, const std::string& value) {
    EnsureReady();
    const std::optional<PrefKind> kind = PrefsLine::kindFromName(typeName);
    if (!kind) {
        Log::error("Unsupported type: " + typeName);
        return std::nullopt;
    }
    return PrefsLine::parseValue(*kind, value);
}

bool PlayerPrefs::changed() {
    EnsureReady();
    return hashTableChanged;
}

const PlayerPrefs::Table& PlayerPrefs::table() {
    EnsureReady();
    return playerPrefsHashtable;
}

const std::string& PlayerPrefs::path() {
    EnsureReady();
    return fileName;
}

const std::string& PlayerPrefs::damageFound() {
    EnsureReady();
    return damage;
}

std::string PlayerPrefs::damagedCopy() {
    return keptAside == "-" ? std::string() : keptAside;
}

const std::string& PlayerPrefs::lastFlushError() {
    return flushError;
}

void PlayerPrefs::resetForTests() {
    ready = false;
    damage.clear();
    keptAside.clear();
    flushError.clear();
    playerPrefsHashtable.clear();
    hashTableChanged = false;
    serializedOutput.clear();
    serializedInput.clear();
    fileName.clear();
}

std::string PlayerPrefs::serializeForTests() {
    EnsureReady();
    Serialize();
    std::string line = std::move(serializedOutput);
    // A moved-from string has no guaranteed content, so it is emptied for the next Serialize.
    serializedOutput.clear();
    return line;
}

} // namespace Vornhollow
