#pragma once
// The web page's host. The desktop host runs as it is inside the page: SDL's browser backend
// gives its window (the page's canvas, with WebGL2), its events (touches as fingers) and its
// sound (Web Audio, resumed on the first touch). What differs is around it:
// - the loop: the browser's frame callback calls the host loop's step (desktop/host/host_loop.h)
//   instead of a blocking loop; main() returns and the page goes on;
// - the saves: the data folder is the browser's IndexedDB (mounted and read by web_page.js
//   before main), written back after each file the game saves, so a closed tab loses nothing;
// - the browser's back gesture is the back key (Escape);
// - the canvas follows the page's size and pixel ratio (SDL does, the page's CSS sizes it);
// - the page can read how soon each scene was first drawn (Module.vhShown) and how many frames
//   were stepped (Module._vh_web_frames), for the start-up time and the frame rate.

#include <filesystem>

namespace engine {
class World;
}
namespace engine::desktop {
class DesktopHost;
}

namespace engine::web {

// Where web_page.js mounts the browser's lasting storage; the game's data folder.
inline const std::filesystem::path savesFolder = "/saves";

// Makes the saves folder the game's data folder and keeps the browser's copy of it up to date.
void keepSaves();

// The back key, pressed in the next step and let go in the one after (the back gesture).
void pressBack();

// The frames stepped since the page opened; with the page's clock, the game's frame rate.
unsigned framesStepped();

// Hands the host and the world to the browser's frame callback: returns at once.
void play(desktop::DesktopHost& host, World& world);

} // namespace engine::web
