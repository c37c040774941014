#pragma once
// The process-wide record of the player's progress and settings. Every field is class-level and
// read and written directly by the screens; Save copies the stored fields into PlayerPrefs and
// writes the file, Load copies them back. Main thread only.

#include <array>
#include <cstddef>
#include <span>
#include <string>

// The record's fields, each listed once: FIELD(type, name, initial value...). These two lists
// declare the fields and drive Save, Load, the test reset, the registration for scenes and
// scripts, and the save tool's key list. A stored field's key is its name; array element i is
// stored under the name followed by i. Array lengths come from the initial values' types.
//
// Stored, in the order Load reads them and Save writes them.
#define VH_DATA_CENTRE_STORED_FIELDS(FIELD)                                                                  \
    FIELD(int, Coins, 100)                                                                                   \
    FIELD(int, SCORE, 0)                                                                                     \
    FIELD(int, equipedGun, 0)                                                                                \
    FIELD(int, SelectedWeaponMenu, 0)                                                                        \
    FIELD(bool, MUSIC, true)                                                                                 \
    FIELD(bool, SOUND, true)                                                                                 \
    FIELD(BoolArray<10>, UnlockLevel1, true)                                                                 \
    FIELD(BoolArray<10>, UnlockLevel2, true)                                                                 \
    FIELD(BoolArray<10>, UnlockLevel3, true)                                                                 \
    FIELD(int, AdsIncrement1000, 0)                                                                          \
    FIELD(int, AdsIncrement2000, 0)                                                                          \
    FIELD(int, AdsIncrement5000, 0)                                                                          \
    FIELD(int, AdsIncrement15000, 0)                                                                         \
    FIELD(int, AdsIncrement50000, 0)                                                                         \
    FIELD(bool, LIKEGAME, false)                                                                             \
    FIELD(bool, RATEGAME, false)                                                                             \
    FIELD(int, LIKEGAMECOUNTER, 0)                                                                           \
    FIELD(BoolArray<3>, UnlockBase, true)                                                                    \
    FIELD(BoolArray<5>, UnlockWeapon, true)
// Kept for the process only: every new process starts them from their initial values.
#define VH_DATA_CENTRE_PROCESS_FIELDS(FIELD)                                                                 \
    FIELD(int, CurrentLevel, 0)                                                                              \
    FIELD(int, CurrentBase, 0)                                                                               \
    FIELD(int, MAX_LIVES, 5)                                                                                 \
    FIELD(int, BaseID, 0)                                                                                    \
    FIELD(bool, isTutorialWatched, false)                                                                    \
    FIELD(IntArray<5>, WeaponPrice, 0, 8000, 20000, 43000, 75000)

namespace Vornhollow {

class DataCentre {
public:
    DataCentre() = delete;

    template <std::size_t N> using BoolArray = std::array<bool, N>;
    template <std::size_t N> using IntArray = std::array<int, N>;

#define VH_DECLARE_FIELD(type, name, ...) static inline type name = {__VA_ARGS__};
    VH_DATA_CENTRE_STORED_FIELDS(VH_DECLARE_FIELD)
    VH_DATA_CENTRE_PROCESS_FIELDS(VH_DECLARE_FIELD)
#undef VH_DECLARE_FIELD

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

    // Adds `amount` (of either sign) to Coins, which stays within the int range: a balance at the
    // top takes a payout by staying there instead of wrapping to a debt.
    static void AddCoins(int amount);

    // Not part of the game's API. Simulates a new process: every field back to its initial value
    // and PlayerPrefs to be read again from the file (PlayerPrefs::resetForTests).
    static void resetForTests();
};

} // namespace Vornhollow
