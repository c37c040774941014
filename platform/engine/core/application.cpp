/*
 * Holds process-wide state (product name, data folder override, headless and quit flags) in
 * function statics, which are built on first use and so do not depend on the order of static
 * initialization. The product name must be set before a default data path or a product variable is
 * asked for, since both are derived from it at each call. Opening an address checks it first, then
 * logs it, and goes to the browser or the desktop's opener only when not headless. Quitting merely
 * raises a flag for the main loop to poll, which stays up until resetQuit.
 */
#include "engine/core/application.h"

#include "engine/core/log.h"
#include "engine/core/settings_store.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace engine {

int Screen::sleepTimeout = Screen::SystemSetting;
int Screen::width = 1280;
int Screen::height = 720;

namespace {
std::string& productNameText() {
    static std::string name;
    return name;
}
std::filesystem::path& overridePath() {
    static std::filesystem::path path;
    return path;
}
bool& headlessFlag() {
    // Starts on, so no address is really opened until the host calls setHeadless(false).
    static bool on = true;
    return on;
}
bool& quitFlag() {
    static bool on = false;
    return on;
}

std::filesystem::path defaultDataPath() {
    const std::string& product = productNameText();
    if (product.empty()) {
        Log::error("no product name set (Application::setProductName): saved data goes to the working "
                   "directory");
        return std::filesystem::current_path();
    }
    // An empty variable counts as unset, here and below, and the next choice is tried.
    if (const char* dir = std::getenv(Application::productVariable("DATA_DIR").c_str()); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / product;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / product;
}

#ifndef __EMSCRIPTEN__
// Openers started and not yet waited for; reaped on the next call so none is left a zombie.
std::vector<pid_t>& openers() {
    static std::vector<pid_t> pids;
    return pids;
}
void reapOpeners() {
    // waitpid gives 0 while an opener still runs, which keeps it listed; its pid (just reaped) or
    // -1 (no such child) drops it. WNOHANG keeps the call from blocking.
    std::erase_if(openers(), [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}
#endif

bool isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Compared as unsigned, so UTF-8 bytes above 0x7f pass instead of turning negative and
    // counting as controls.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false; // no blanks or controls
    return true;
}
} // namespace

std::filesystem::path Application::persistentDataPath() {
    std::filesystem::path dir = overridePath().empty() ? defaultDataPath() : overridePath();
    // With an error code nothing is thrown, and a directory already there is no error. After a
    // real failure the path is still returned.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::error("cannot create data directory " + dir.string() + ": " + ec.message());
    return dir;
}

void Application::setProductName(std::string name) {
    productNameText() = std::move(name);
}
const std::string& Application::productName() {
    return productNameText();
}

std::string Application::productVariable(std::string_view suffix) {
    const std::string& product = productNameText();
    if (product.empty()) return {};
    std::string name;
    for (char c : product)
        name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    return name + "_" + std::string(suffix);
}

void Application::setPersistentDataPath(const std::filesystem::path& dir) {
    overridePath() = dir;
}

bool Application::OpenURL(std::string_view url) {
    if (!isWebAddress(url)) {
        Log::warning("refused to open \"" + std::string(url) +
                     "\": only http and https addresses are opened");
        return false;
    }
    Log::info("open url " + std::string(url));
    if (headlessFlag()) return true;
#ifdef __EMSCRIPTEN__
    // A new tab; the address reaches the page as a string, never as code.
    const std::string address(url);
    EM_ASM(
        {
            if (typeof window != "undefined") window.open(UTF8ToString($0), "_blank", "noopener");
        },
        address.c_str());
    return true;
#else
    // The address is one argument of the opener: nothing in it can reach a shell.
    std::string address(url);
    // posix_spawnp takes its arguments as non-const char*, hence this array and the string's own
    // copy of the address.
    char opener[] = "xdg-open";
    char* argv[] = {opener, address.data(), nullptr};
    reapOpeners();
    pid_t pid = 0;
    // The result is the error number itself, not -1, so 0 alone means success. Success means the
    // opener was started, not that it showed the page.
    if (posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) != 0) {
        Log::warning("could not start xdg-open for " + address);
        return false;
    }
    openers().push_back(pid);
    return true;
#endif
}

void Application::setHeadless(bool headless) {
    headlessFlag() = headless;
}
bool Application::headless() {
    return headlessFlag();
}

void Application::Quit() {
    Log::info("Application.Quit");
    // Saving comes before the flag, so a loop that sees quitRequested() does not end ahead of it.
    SettingsStore::Save();
    quitFlag() = true;
}
bool Application::quitRequested() {
    return quitFlag();
}
void Application::resetQuit() {
    quitFlag() = false;
}

} // namespace engine
