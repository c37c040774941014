#pragma once
// The process-wide record of the player's progress and settings. Every field is class-level and
// read and written directly by the screens; Save copies the stored fields into PlayerPrefs and
// writes the file, Load copies them back. Main thread only.

#include <array>
#include <span>
#include <string>

namespace Vornhollow {

class DataCentre {
public:
    DataCentre() = delete;

    // In declaration order. Fields marked "process only" are never stored.
    static inline int CurrentLevel = 0; // process only
    static inline int CurrentBase = 0;  // process only
    static inline int SelectedWeaponMenu = 0;
    static inline int MAX_LIVES = 5; // process only
    static inline int BaseID = 0;    // process only
    static inline int Coins = 100;
    static inline int SCORE = 0;
    static inline bool LIKEGAME = false;
    static inline bool RATEGAME = false;
    static inline int LIKEGAMECOUNTER = 0;
    static inline std::array<bool, 10> UnlockLevel1 = {true};
    static inline std::array<bool, 10> UnlockLevel2 = {true};
    static inline std::array<bool, 10> UnlockLevel3 = {true};
    static inline std::array<bool, 3> UnlockBase = {true};
    static inline int equipedGun = 0;
    static inline bool isTutorialWatched = false; // process only
    static inline bool MUSIC = true;
    static inline bool SOUND = true;
    static inline std::array<bool, 5> UnlockWeapon = {true};
    static inline std::array<int, 5> WeaponPrice = {0, 8000, 20000, 43000, 75000}; // process only
    static inline int AdsIncrement1000 = 0;
    static inline int AdsIncrement2000 = 0;
    static inline int AdsIncrement5000 = 0;
    static inline int AdsIncrement15000 = 0;
    static inline int AdsIncrement50000 = 0;

    // Writes every stored field (52 keys) to PlayerPrefs, then flushes it to the file.
    static void Save();
    // Reads every stored key back, the field's current value being the default. Does not flush.
    static void Load();

    // Element i is stored under tag followed by i in decimal ("UnlockLevel23").
    static void SaveArray(std::span<const bool> array, const std::string& tag);
    static void SaveArray(std::span<const int> array, const std::string& tag);
    static void SaveArray(std::span<const float> array, const std::string& tag);
    static void SaveArray(std::span<const std::string> array, const std::string& tag);
    static void LoadArray(std::span<bool> array, const std::string& tag);
    static void LoadArray(std::span<int> array, const std::string& tag);
    static void LoadArray(std::span<float> array, const std::string& tag);
    static void LoadArray(std::span<std::string> array, const std::string& tag);

    // Not part of the game's API. Simulates a new process: every field back to its initial value
    // and PlayerPrefs to be read again from the file (PlayerPrefs::resetForTests).
    static void resetForTests();
};

} // namespace Vornhollow
