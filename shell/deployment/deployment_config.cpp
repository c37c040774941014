/*
 * Answers lookups of text settings by key from one JSON file, which is parsed on the first lookup
 * and then kept in memory. The path given to setPath wins, then VORNHOLLOW_DEPLOYMENT, then the
 * path given to setDefaultPath. These functions share one Settings object, and both setters drop
 * its values so that the next get reads afresh. A fault in the file or under a key is logged and
 * comes back as empty text.
 */
#include "shell/deployment/deployment_config.h"

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

namespace Vornhollow {

namespace {
struct Settings {
    std::filesystem::path chosen;   // set by setPath; empty for the default
    std::filesystem::path fallback; // set by setDefaultPath
    std::filesystem::path loadedFrom;
    std::optional<nlohmann::json> values; // empty until read; null json when unreadable
};

Settings& settings() {
    static Settings s;
    return s;
}

std::filesystem::path defaultPath() {
    // A variable that is set but empty counts as unset, so the fallback still applies.
    if (const char* file = std::getenv("VORNHOLLOW_DEPLOYMENT"); file && *file) return file;
    return settings().fallback;
}

// Reads the file once per path; a fault is logged once and reads as no settings.
const nlohmann::json& load() {
    Settings& s = settings();
    const std::filesystem::path file = DeploymentConfig::path();
    // Comparing paths also catches a change of the environment variable, which calls no setter. A
    // failed read leaves a null json, which still counts as read: the same path is not tried or
    // logged again until a setter resets values.
    if (s.values && s.loadedFrom == file) return *s.values;
    s.loadedFrom = file;
    s.values = nlohmann::json();
    if (file.empty()) {
        engine::Log::error("deployment settings: no settings file was named (set VORNHOLLOW_DEPLOYMENT)");
        return *s.values;
    }
    std::string why;
    const std::optional<std::string> text = engine::readFile(file, &why);
    if (!text) {
        engine::Log::error("deployment settings: cannot read " + file.string() + ": " + why);
        return *s.values;
    }
    try {
        nlohmann::json parsed = nlohmann::json::parse(*text);
        if (!parsed.is_object()) {
            engine::Log::error("deployment settings: " + file.string() + " must hold one JSON object");
            return *s.values;
        }
        // Only an object is stored, so a file holding [1, 2] leaves values null.
        s.values = std::move(parsed);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::error("deployment settings: " + file.string() + " is not valid JSON (" + e.what() + ")");
    }
    return *s.values;
}
} // namespace

std::string DeploymentConfig::get(std::string_view key) {
    const nlohmann::json& values = load();
    // load has already logged this fault, so it is not repeated for each key.
    if (!values.is_object()) return {};
    auto it = values.find(std::string(key));
    if (it == values.end()) {
        engine::Log::error("deployment settings: " + path().string() + " has no \"" + std::string(key) +
                           "\"");
        return {};
    }
    if (!it->is_string()) {
        engine::Log::error("deployment settings: \"" + std::string(key) + "\" in " + path().string() +
                           " must be text");
        return {};
    }
    return it->get<std::string>();
}

void DeploymentConfig::setPath(const std::filesystem::path& file) {
    settings().chosen = file;
    settings().values.reset(); // read again on next use
}

void DeploymentConfig::setDefaultPath(const std::filesystem::path& file) {
    settings().fallback = file;
    settings().values.reset();
}

std::filesystem::path DeploymentConfig::path() {
    return settings().chosen.empty() ? defaultPath() : settings().chosen;
}

void openDeploymentPage(std::string_view key) {
    const std::string url = DeploymentConfig::get(key);
    // A missing key or an empty setting opens nothing.
    if (!url.empty()) engine::Application::OpenURL(url);
}

} // namespace Vornhollow
