#pragma once
// Application services: where saved data lives, opening web addresses, quitting and the
// screen's sleep time-out.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Application {
public:
    // The program names itself at start; the engine knows no product of its own.
    static void setProductName(std::string name);
    static const std::string& productName();
    // The product's environment variable ending in suffix: for "rotor-lab", "FONT_DIR" gives
    // "ROTOR_LAB_FONT_DIR" (upper case, other signs as "_"). Empty without a product name.
    static std::string productVariable(std::string_view suffix);

    // For product "name": $NAME_DATA_DIR (upper case, other signs as "_"), else
    // $XDG_DATA_HOME/name, else ~/.local/share/name, unless setPersistentDataPath() chose
    // another. Created on first use. Without either, an error is logged and the working
    // directory is used.
    static std::filesystem::path persistentDataPath();
    static void setPersistentDataPath(const std::filesystem::path& dir); // empty: back to default

    // Accepts only http and https addresses; anything else logs a warning and opens nothing.
    // Headless it only logs the address; with a desktop it spawns the opener, never a shell.
    static bool OpenURL(std::string_view url);
    static void setHeadless(bool headless);
    static bool headless();

    // Asks the main loop to end; the settings store is saved first.
    static void Quit();
    static bool quitRequested();
    static void resetQuit();
};

// The screen's dim/sleep time-out in seconds (NeverSleep keeps it awake), and its size in
// pixels: what screen-space canvases are laid out for. The host sets the size (the window, the
// program's picture command); headless it is 1280 × 720.
class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout;
    static int width;
    static int height;
};

} // namespace engine
