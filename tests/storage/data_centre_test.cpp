// DataCentre through its file: the 52-key schema, first run, saves across processes, old files.

#include "storage_fixture.h"

#include "storage/prefs_line.h"

#include <map>

namespace Vornhollow::testing {
namespace {

using DataCentreTest = StorageTest;

// key -> "kind value" as a first Save writes it.
std::map<std::string, std::string> firstRunFile() {
    // The groups add up to 1 + 9 + 2 + 2 + 38 = 52 keys, the 38 being the array elements 10 + 10 +
    // 10 + 3 + 5. A field added to or dropped from the stored set must change here and in the
    // counts of 52 and 53 below, and also in crash_test.cpp.
    std::map<std::string, std::string> expected;
    expected["Coins"] = "System.Int32 100";
    for (const char* key :
         {"SCORE", "equipedGun", "SelectedWeaponMenu", "AdsIncrement1000", "AdsIncrement2000",
          "AdsIncrement5000", "AdsIncrement15000", "AdsIncrement50000", "LIKEGAMECOUNTER"})
        expected[key] = "System.Int32 0";
    for (const char* key : {"MUSIC", "SOUND"}) expected[key] = "System.Boolean True";
    for (const char* key : {"LIKEGAME", "RATEGAME"}) expected[key] = "System.Boolean False";
    const std::pair<const char*, int> arrays[] = {{"UnlockLevel1", 10},
                                                  {"UnlockLevel2", 10},
                                                  {"UnlockLevel3", 10},
                                                  {"UnlockBase", 3},
                                                  {"UnlockWeapon", 5}};
    // Tag and index are joined with nothing between them, so element 0 of "UnlockLevel1" has the
    // key "UnlockLevel10". Index 0 of each array starts unlocked, the others locked.
    for (const auto& [tag, length] : arrays)
        for (int i = 0; i < length; ++i)
            expected[tag + std::to_string(i)] = i == 0 ? "System.Boolean True" : "System.Boolean False";
    return expected;
}

// Keying the entries by name makes a comparison independent of their order in the file. The value
// is dereferenced without a check, so use this only on content whose entries all hold a readable
// value.
std::map<std::string, std::string> fileTable(const std::string& content) {
    const PrefsLine::ParsedLine parsed = PrefsLine::parse(PrefsLine::firstLine(content).line);
    EXPECT_TRUE(parsed.problems.empty());
    std::map<std::string, std::string> table;
    for (const auto& entry : parsed.entries)
        table[entry.key] = entry.kindText + " " + PrefsLine::textForm(*entry.stored.value);
    return table;
}

TEST_F(DataCentreTest, FirstRunGivesTheInitialValuesAndTheFirstSaveWritesAll52Keys) {
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, 100);
    EXPECT_TRUE(DataCentre::MUSIC && DataCentre::SOUND);
    // The initializer {true} sets element 0 and leaves the others false, so these comparisons
    // cover the locked elements too.
    for (const auto* level :
         {&DataCentre::UnlockLevel1, &DataCentre::UnlockLevel2, &DataCentre::UnlockLevel3})
        EXPECT_EQ(*level, (std::array<bool, 10>{true}));
    EXPECT_EQ(DataCentre::UnlockBase, (std::array<bool, 3>{true}));
    EXPECT_EQ(DataCentre::UnlockWeapon, (std::array<bool, 5>{true}));
    EXPECT_EQ(PlayerPrefs::table().size(), 52u) << "Load inserts every key with its initial value";
    EXPECT_FALSE(std::filesystem::exists(file())) << "Load does not flush";

    DataCentre::Save();
    const std::map<std::string, std::string> expected = firstRunFile();
    // Checks the expectation before using it: two helper keys that collided in the map would leave
    // fewer than 52.
    ASSERT_EQ(expected.size(), 52u);
    EXPECT_EQ(fileTable(readFile()), expected);
    EXPECT_TRUE(problems().empty());
}

TEST_F(DataCentreTest, SavedFieldsComeBackInANewProcessAndProcessFieldsStartOver) {
    DataCentre::Coins = 12345;
    DataCentre::SCORE = -3;
    DataCentre::equipedGun = 3;
    DataCentre::SelectedWeaponMenu = 2;
    DataCentre::MUSIC = false;
    DataCentre::UnlockLevel2[3] = true;
    DataCentre::UnlockLevel3[9] = true;
    DataCentre::UnlockBase[2] = true;
    DataCentre::UnlockWeapon[4] = true;
    DataCentre::AdsIncrement15000 = 4;
    DataCentre::LIKEGAMECOUNTER = 9;
    DataCentre::RATEGAME = true;
    // These four are changed before Save as well, so finding their start values afterwards shows
    // that Save did not store them.
    DataCentre::BaseID = 2;
    DataCentre::CurrentLevel = 5;
    DataCentre::WeaponPrice[1] = 1;
    DataCentre::isTutorialWatched = true;
    DataCentre::Save();

    // Without this step the fields would still hold the values set above, and the checks after
    // Load would pass even if nothing had been read.
    newProcess();
    EXPECT_EQ(DataCentre::BaseID, 0);
    EXPECT_EQ(DataCentre::CurrentLevel, 0);
    EXPECT_EQ(DataCentre::WeaponPrice, (std::array<int, 5>{0, 8000, 20000, 43000, 75000}));
    EXPECT_FALSE(DataCentre::isTutorialWatched);
    EXPECT_EQ(DataCentre::Coins, 100) << "stored fields too start from their initial values until Load";
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, 12345);
    EXPECT_EQ(DataCentre::SCORE, -3);
    EXPECT_EQ(DataCentre::equipedGun, 3);
    EXPECT_EQ(DataCentre::SelectedWeaponMenu, 2);
    EXPECT_FALSE(DataCentre::MUSIC);
    EXPECT_TRUE(DataCentre::SOUND);
    EXPECT_TRUE(DataCentre::UnlockLevel2[3] && DataCentre::UnlockLevel3[9] && DataCentre::UnlockBase[2] &&
                DataCentre::UnlockWeapon[4]);
    // The neighbour of the element set above; an index shifted by one would show up here.
    EXPECT_FALSE(DataCentre::UnlockLevel2[4]);
    EXPECT_EQ(DataCentre::AdsIncrement15000, 4);
    EXPECT_EQ(DataCentre::LIKEGAMECOUNTER, 9);
    EXPECT_TRUE(DataCentre::RATEGAME);
    EXPECT_FALSE(DataCentre::LIKEGAME);
    EXPECT_EQ(DataCentre::BaseID, 0) << "never stored";
    // This is element 3 of UnlockLevel2, set to true before the save, not a level 23.
    EXPECT_TRUE(PlayerPrefs::GetBool("UnlockLevel23")) << "element keys are the tag and the index";
}

// Save stored Coins as 500 and UnlockWeapon1 as False, so Load finds both keys and overwrites the
// unsaved 999 and true.
TEST_F(DataCentreTest, LoadUndoesAChangeThatWasNotSaved) {
    DataCentre::Coins = 500;
    DataCentre::Save();
    DataCentre::Coins = 999;
    DataCentre::UnlockWeapon[1] = true;
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, 500);
    EXPECT_FALSE(DataCentre::UnlockWeapon[1]);
}

TEST_F(DataCentreTest, AnOlderFileLeavesMissingFieldsAsTheyAreAndKeepsUnknownKeys) {
    // Written when only three weapons existed, and by a build that had eight.
    writeFile(
        "Coins : 500 : System.Int32 ; UnlockWeapon0 : True : System.Boolean ; UnlockWeapon1 : True : "
        "System.Boolean ; UnlockWeapon2 : False : System.Boolean ; UnlockWeapon7 : True : System.Boolean\n");
    newProcess();
    // Neither SCORE nor UnlockWeapon4 is in the file. They get values that differ from the initial
    // ones, so the test can tell a field left alone from a field reset to its initial value.
    DataCentre::SCORE = 77;
    DataCentre::UnlockWeapon[4] = true;
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, 500);
    EXPECT_EQ(DataCentre::SCORE, 77);
    // Elements 0 to 2 come from the file, 3 keeps its initial false and 4 keeps the true set just
    // before Load.
    EXPECT_EQ(DataCentre::UnlockWeapon, (std::array<bool, 5>{true, true, false, false, true}));
    DataCentre::Save();
    const auto table = fileTable(readFile());
    // The 52 schema keys plus UnlockWeapon7, which has no element in the array of five but stays
    // in the table and is written back.
    EXPECT_EQ(table.size(), 53u);
    EXPECT_EQ(table.at("UnlockWeapon7"), "System.Boolean True");
    EXPECT_EQ(table.at("SCORE"), "System.Int32 77");
}

TEST_F(DataCentreTest, AStoredKeyOfAnotherKindKeepsTheFieldAndIsRepairedBySave) {
    writeFile("Coins : 500 : System.String ; SCORE : 9 : System.Int32\n");
    newProcess();
    // The text 500 is a valid System.String, so parsing the line finds nothing wrong. The mismatch
    // appears only when Load asks for an integer, and the field then keeps its initial 100.
    DataCentre::Load();
    EXPECT_EQ(DataCentre::Coins, 100);
    EXPECT_EQ(DataCentre::SCORE, 9);
    // Exactly one warning: the schema keys that are absent from this short file are not problems.
    ASSERT_EQ(problems().size(), 1u);
    EXPECT_NE(problems()[0].find("key \"Coins\" holds System.String value, not a System.Int32"),
              std::string::npos);
    // Save stores the field as an integer over the string entry, so the file ends up with the
    // field's 100 and the 500 is gone.
    DataCentre::Save();
    EXPECT_EQ(fileTable(readFile()).at("Coins"), "System.Int32 100");
}

TEST_F(DataCentreTest, ArraysOfEveryKindRoundTripUnderTagAndIndex) {
    const std::array<int, 3> ints = {-1, 0, 7};
    const std::array<float, 2> floats = {0.1f, -2.5e-8f};
    // The first text contains the field separator, so it survives only if it is escaped in the
    // file.
    const std::array<std::string, 2> texts = {"a : b", ""};
    DataCentre::SaveArray(ints, "I");
    DataCentre::SaveArray(floats, "F");
    DataCentre::SaveArray(texts, "S");
    PlayerPrefs::Flush();
    newProcess();
    // One element more than was stored: there is no key "I3", so the last 9 must stay.
    std::array<int, 4> intsBack = {9, 9, 9, 9};
    std::array<float, 2> floatsBack{};
    // Starting from non-empty texts shows that the stored empty string was really loaded and not
    // taken for a missing key.
    std::array<std::string, 2> textsBack = {"x", "y"};
    DataCentre::LoadArray(intsBack, "I");
    DataCentre::LoadArray(floatsBack, "F");
    DataCentre::LoadArray(textsBack, "S");
    EXPECT_EQ(intsBack, (std::array<int, 4>{-1, 0, 7, 9}));
    // An exact comparison, so the text written for a float must read back as the very same number.
    EXPECT_EQ(floatsBack, floats);
    EXPECT_EQ(textsBack, texts);
    EXPECT_EQ(PlayerPrefs::GetString("I2"), "7");
}

} // namespace
} // namespace Vornhollow::testing
