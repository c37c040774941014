#include "storage/data_centre.h"

#include "storage/player_prefs.h"

#include <cstdint>

namespace Vornhollow {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored integers are 32-bit entries");

void DataCentre::Save() {
    PlayerPrefs::SetInt("Coins", Coins);
    PlayerPrefs::SetInt("SCORE", SCORE);
    PlayerPrefs::SetInt("equipedGun", equipedGun);
    PlayerPrefs::SetInt("SelectedWeaponMenu", SelectedWeaponMenu);
    PlayerPrefs::SetBool("MUSIC", MUSIC);
    PlayerPrefs::SetBool("SOUND", SOUND);

    SaveArray(UnlockLevel1, "UnlockLevel1");
    SaveArray(UnlockLevel2, "UnlockLevel2");
    SaveArray(UnlockLevel3, "UnlockLevel3");
    SaveArray(UnlockBase, "UnlockBase");
    SaveArray(UnlockWeapon, "UnlockWeapon");

    PlayerPrefs::SetInt("AdsIncrement1000", AdsIncrement1000);
    PlayerPrefs::SetInt("AdsIncrement2000", AdsIncrement2000);
    PlayerPrefs::SetInt("AdsIncrement5000", AdsIncrement5000);
    PlayerPrefs::SetInt("AdsIncrement15000", AdsIncrement15000);
    PlayerPrefs::SetInt("AdsIncrement50000", AdsIncrement50000);
    PlayerPrefs::SetInt("LIKEGAMECOUNTER", LIKEGAMECOUNTER);
    PlayerPrefs::SetBool("LIKEGAME", LIKEGAME);
    PlayerPrefs::SetBool("RATEGAME", RATEGAME);

    PlayerPrefs::Flush();
}

void DataCentre::Load() {
    Coins = PlayerPrefs::GetInt("Coins", Coins);
    SCORE = PlayerPrefs::GetInt("SCORE", SCORE);
    equipedGun = PlayerPrefs::GetInt("equipedGun", equipedGun);
    SelectedWeaponMenu = PlayerPrefs::GetInt("SelectedWeaponMenu", SelectedWeaponMenu);
    MUSIC = PlayerPrefs::GetBool("MUSIC", MUSIC);
    SOUND = PlayerPrefs::GetBool("SOUND", SOUND);

    LoadArray(UnlockLevel1, "UnlockLevel1");
    LoadArray(UnlockLevel2, "UnlockLevel2");
    LoadArray(UnlockLevel3, "UnlockLevel3");

    AdsIncrement1000 = PlayerPrefs::GetInt("AdsIncrement1000", AdsIncrement1000);
    AdsIncrement2000 = PlayerPrefs::GetInt("AdsIncrement2000", AdsIncrement2000);
    AdsIncrement5000 = PlayerPrefs::GetInt("AdsIncrement5000", AdsIncrement5000);
    AdsIncrement15000 = PlayerPrefs::GetInt("AdsIncrement15000", AdsIncrement15000);
    AdsIncrement50000 = PlayerPrefs::GetInt("AdsIncrement50000", AdsIncrement50000);
    LIKEGAME = PlayerPrefs::GetBool("LIKEGAME", LIKEGAME);
    RATEGAME = PlayerPrefs::GetBool("RATEGAME", RATEGAME);
    LIKEGAMECOUNTER = PlayerPrefs::GetInt("LIKEGAMECOUNTER", LIKEGAMECOUNTER);

    LoadArray(UnlockBase, "UnlockBase");
    LoadArray(UnlockWeapon, "UnlockWeapon");
}

void DataCentre::SaveArray(std::span<const bool> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetBool(tag + std::to_string(i), array[i]);
}

void DataCentre::SaveArray(std::span<const int> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetInt(tag + std::to_string(i), array[i]);
}

void DataCentre::SaveArray(std::span<const float> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetFloat(tag + std::to_string(i), array[i]);
}

void DataCentre::SaveArray(std::span<const std::string> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i) PlayerPrefs::SetString(tag + std::to_string(i), array[i]);
}

void DataCentre::LoadArray(std::span<bool> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetBool(tag + std::to_string(i), array[i]);
}

void DataCentre::LoadArray(std::span<int> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetInt(tag + std::to_string(i), array[i]);
}

void DataCentre::LoadArray(std::span<float> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetFloat(tag + std::to_string(i), array[i]);
}

void DataCentre::LoadArray(std::span<std::string> array, const std::string& tag) {
    for (std::size_t i = 0; i < array.size(); ++i)
        array[i] = PlayerPrefs::GetString(tag + std::to_string(i), array[i]);
}

void DataCentre::resetForTests() {
    CurrentLevel = 0;
    CurrentBase = 0;
    SelectedWeaponMenu = 0;
    MAX_LIVES = 5;
    BaseID = 0;
    Coins = 100;
    SCORE = 0;
    LIKEGAME = false;
    RATEGAME = false;
    LIKEGAMECOUNTER = 0;
    UnlockLevel1 = {true};
    UnlockLevel2 = {true};
    UnlockLevel3 = {true};
    UnlockBase = {true};
    equipedGun = 0;
    isTutorialWatched = false;
    MUSIC = true;
    SOUND = true;
    UnlockWeapon = {true};
    WeaponPrice = {0, 8000, 20000, 43000, 75000};
    AdsIncrement1000 = 0;
    AdsIncrement2000 = 0;
    AdsIncrement5000 = 0;
    AdsIncrement15000 = 0;
    AdsIncrement50000 = 0;
    PlayerPrefs::resetForTests();
}

} // namespace Vornhollow
