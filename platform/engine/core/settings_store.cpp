/*
 * Holds the settings as one JSON object in memory, filled from the file on first use and written
 * back by Save. Getters look entries up through find and setters store through set; both reach the
 * data through loaded, which runs load when needed. The change count lives outside the Store, so
 * replacing the Store does not set it back. Both are process-wide and have no lock, so calls must
 * not overlap.
 */
#include "engine/core/settings_store.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/portable/float_chars.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

namespace {

using Json = nlohmann::json;

struct Store {
    // Set even when the file is missing or damaged, so an empty store is not mistaken for one
    // still to be read.
    bool loaded = false;
    bool dirty = false;   // changed since read or written
    bool damaged = false; // the file could not be read: it is kept aside at the next Save
    // Fixed when the file is read: Save writes to this place even if the data directory has
    // changed since, until a reload.
    std::filesystem::path path;
    Json values = Json::object();
};

Store& store() {
    static Store s;
    return s;
}

// Grows with every change of a value, across reloads too.
uint64_t& changes() {
    static uint64_t n = 0;
    return n;
}

// Starts from a fresh Store and fills in values as the last step, so each early return leaves an
// empty but usable store.
void load(Store& s) {
    s = Store{};
    s.loaded = true;
    s.path = SettingsStore::filePath();
    removeStaleTemporary(s.path); // an interrupted write; the file itself is whole
    std::error_code ec;
    // No file yet is the normal first run, not damage: no warning, and nothing to set aside later.
    if (!std::filesystem::exists(s.path, ec)) return;
    const auto damaged = [&](const std::string& why) {
        Log::warning("settings file " + s.path.string() + " is damaged (" + why +
                     "): starting with no settings; it is replaced at the next save");
        s.damaged = true;
    };
    std::string why;
    const std::optional<std::string> text = readFile(s.path, &why);
    if (!text) return damaged("it cannot be read: " + why);
    Json parsed;
    try {
        parsed = Json::parse(*text);
    } catch (const Json::parse_error& e) {
        return damaged(e.what());
    }
    // Valid JSON such as [1, 2] is refused too, because lookups and stores by key need an object.
    if (!parsed.is_object()) return damaged("it holds no object of keys and values");
    for (const auto& [key, value] : parsed.items())
        if (!value.is_number() && !value.is_string())
            Log::warning("settings entry \"" + key + "\" in " + s.path.string() +
                         " is neither a number nor a text: kept, but it reads as the default");
    s.values = std::move(parsed);
}

Store& loaded() {
    Store& s = store();
    if (!s.loaded) load(s);
    return s;
}

// The pointer leads into the store, so it must be used before the entry is deleted or the store
// reloaded.
const Json* find(std::string_view key) {
    const Json& values = loaded().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

// Writes the text out as a trial: dump throws a type_error on bytes that are not UTF-8.
bool validText(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

void set(std::string_view key, Json value) {
    // The file is UTF-8 JSON: a key or text that is not UTF-8 could not be written back.
    if (!validText(key) || (value.is_string() && !validText(value.get_ref<const std::string&>()))) {
        // Bad bytes are replaced here, since a plain dump of the refused key would throw while
        // reporting it.
        const std::string shown = Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
        Log::error("cannot keep the setting " + shown + ": its key or text is not valid UTF-8");
        return;
    }
    Store& s = loaded();
    // A new key gets a null entry here, which equals no number or text, so its first value passes
    // the comparison and is stored.
    Json& slot = s.values[std::string(key)];
    if (slot == value) return;
    slot = std::move(value);
    s.dirty = true;
    ++changes();
}

// The float as its shortest decimal text reads it, so the file shows 0.1 rather than
// 0.100000001490116; a float always, never an integer.
Json floatValue(float value) {
    // Room for any float: nine digits, a sign, a point and an exponent take about half of it, so
    // the error code needs no test.
    char text[32];
    const auto end = engine::toChars(text, text + sizeof text, value).ptr;
    double shortest = value;
    engine::fromChars(text, end, shortest);
    return Json(shortest);
}

} // namespace

std::filesystem::path SettingsStore::filePath() {
    return Application::persistentDataPath() / "settings.json";
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    const Json* v = find(key);
    if (!v) return defaultValue;
    // The parser stores non-negative integers as unsigned and SetInt stores signed ones, so both
    // kinds occur. Unsigned must come first because is_number_integer accepts it too. 3000000000
    // is beyond int and gives the default instead of wrapping.
    if (v->is_number_unsigned()) {
        const auto n = v->get<uint64_t>();
        return n <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(n)
                                                                           : defaultValue;
    }
    if (v->is_number_integer()) {
        const auto n = v->get<int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()
                   ? static_cast<int>(n)
                   : defaultValue;
    }
    // Text and fractional numbers end here: 2.5 is not cut to 2.
    return defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    set(key, Json(value));
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    const Json* v = find(key);
    if (!v || !v->is_number()) return defaultValue;
    const double d = v->get<double>();
    // The range is tested before the cast, as converting a double such as 1e300 to float is
    // undefined.
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d)
                                                                                 : defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    // JSON has no spelling for infinities or NaN; they would be written as null and read back as
    // the default.
    if (!std::isfinite(value)) {
        Log::error("cannot keep " + std::to_string(value) + " under the setting \"" + std::string(key) +
                   "\": only finite numbers are stored");
        return;
    }
    set(key, floatValue(value));
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Json* v = find(key);
    return v && v->is_string() ? v->get<std::string>() : std::string(defaultValue);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    set(key, Json(std::string(value)));
}

bool SettingsStore::HasKey(std::string_view key) {
    // True also for entries of a kind the getters answer with their default, such as a list.
    return find(key) != nullptr;
}

void SettingsStore::DeleteKey(std::string_view key) {
    Store& s = loaded();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
    ++changes();
}

// Also drops the entries that load kept without being able to read them.
void SettingsStore::DeleteAll() {
    Store& s = loaded();
    if (s.values.empty()) return;
    s.values = Json::object();
    s.dirty = true;
    ++changes();
}

bool SettingsStore::Save() {
    Store& s = store();
    // Asks store, not loaded, so saving unused settings does not read the file. Damage alone is
    // enough to go on, even with no change made.
    if (!s.loaded || (!s.dirty && !s.damaged)) return true; // nothing read, nothing changed
    if (s.damaged) {
        std::filesystem::path aside = s.path;
        aside += ".damaged";
        std::error_code ec;
        std::filesystem::rename(s.path, aside, ec);
        // A failed move matters only while the file is still there. Returning before the write
        // keeps the damaged contents from being overwritten, and the flag stays set so the next
        // Save tries the move again.
        if (ec && std::filesystem::exists(s.path)) {
            Log::error("cannot save settings: the damaged file " + s.path.string() +
                       " could not be moved to " + aside.string() + ": " + ec.message());
            return false;
        }
        if (!ec) Log::warning("kept the damaged settings file as " + aside.string());
        s.damaged = false;
    }
    const std::string text = s.values.dump(2) + "\n";
    const std::string failure = writeFileAtomically(s.path, text);
    if (!failure.empty()) {
        Log::error("cannot save settings: " + failure);
        return false;
    }
    // Cleared only once the write has succeeded, so changes that did not reach the disk stay
    // marked.
    s.dirty = false;
    return true;
}

uint64_t SettingsStore::version() {
    return changes();
}

// The file is not read here but at the next use. The count still moves at once, because the values
// may differ then.
void SettingsStore::reload() {
    store() = Store{};
    ++changes();
}

} // namespace engine
