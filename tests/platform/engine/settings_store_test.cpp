// The engine's key-value settings store and its file.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "support/test_folder.h"
#include "support/unreadable_files.h"

#include <filesystem>
#include <nlohmann/json.hpp>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The store is static and outlives each test, so the fixture gives every test its own folder and
// reloads the store on both sides of it. Tests call reload() themselves to drop the values in
// memory and prove what reached the file.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        dir = test_support::freshTestFolder("settings");
        // The path is set before the reload, so the next read of the store looks in this test's
        // folder.
        Application::setPersistentDataPath(dir);
        SettingsStore::reload();
    }
    void TearDown() override {
        SettingsStore::reload();
        Application::setPersistentDataPath({});
        fs::remove_all(dir);
    }
    fs::path file() const { return dir / "settings.json"; }
    // writeFileAtomically reports success as an empty string. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void write(const std::string& text) { ASSERT_EQ(writeFileAtomically(file(), text), ""); }
    std::string read() const { return readFile(file()).value_or("<none>"); }
    fs::path dir;
};

TEST_F(Settings, ValuesSurviveASaveAndAFreshRead) {
    SettingsStore::SetInt("equipedGun", 2);
    SettingsStore::SetFloat("volume", 0.1f);
    SettingsStore::SetString("name", "Vornhollow \xc3\xa9");
    EXPECT_FALSE(fs::exists(file())); // nothing written before Save
    ASSERT_TRUE(SettingsStore::Save());
    const auto json = nlohmann::json::parse(read());
    EXPECT_EQ(json["equipedGun"], 2);
    // 0.1f widened to double would be written as 0.10000000149011612, so this checks that the
    // short form of the float is stored. The exact comparison after the reload checks that nothing
    // is lost by it.
    EXPECT_EQ(json["volume"].dump(), "0.1");

    SettingsStore::reload();
    EXPECT_EQ(SettingsStore::GetInt("equipedGun"), 2);
    EXPECT_EQ(SettingsStore::GetFloat("volume"), 0.1f);
    EXPECT_EQ(SettingsStore::GetString("name"), "Vornhollow \xc3\xa9");
    EXPECT_TRUE(SettingsStore::HasKey("name"));
    SettingsStore::DeleteKey("name");
    EXPECT_FALSE(SettingsStore::HasKey("name"));
    EXPECT_EQ(SettingsStore::GetString("name", "none"), "none");
    EXPECT_EQ(SettingsStore::GetInt("missing", 7), 7);
    EXPECT_TRUE(Log::lines().empty());
}

// A reader that keeps what it read (a host's bindings) reads again when the version moves: it
// moves with every change, not with a value written again as it was.
TEST_F(Settings, TheVersionMovesWithEveryChange) {
    uint64_t seen = SettingsStore::version();
    // Each call also takes the current version as the new reference, so it answers only for what
    // happened since the previous call.
    auto moved = [&] {
        const bool m = SettingsStore::version() != seen;
        seen = SettingsStore::version();
        return m;
    };
    SettingsStore::SetInt("display.maxFps", 60);
    EXPECT_TRUE(moved());
    SettingsStore::SetInt("display.maxFps", 60);
    EXPECT_FALSE(moved());
    SettingsStore::SetString("difficulty", "hard");
    EXPECT_TRUE(moved());
    SettingsStore::DeleteKey("difficulty");
    EXPECT_TRUE(moved());
    SettingsStore::DeleteKey("difficulty");
    EXPECT_FALSE(moved());
    // A reload counts as a change, since the values may now differ from what a reader kept.
    SettingsStore::reload();
    EXPECT_TRUE(moved());
}

TEST_F(Settings, AValueOfAnotherKindReadsAsTheDefault) {
    SettingsStore::SetFloat("f", 2.5f);
    // Text is not converted to a number, even when it looks like one: GetInt("s") gives the
    // default, not 3.
    SettingsStore::SetString("s", "3");
    SettingsStore::SetInt("i", 4);
    EXPECT_EQ(SettingsStore::GetInt("f", -1), -1);
    EXPECT_EQ(SettingsStore::GetInt("s", -1), -1);
    EXPECT_EQ(SettingsStore::GetString("i", "x"), "x");
    EXPECT_EQ(SettingsStore::GetFloat("i"), 4.0f); // an integer reads as a float
    SettingsStore::SetInt("f", 1);                 // a new value replaces the kind
    EXPECT_EQ(SettingsStore::GetInt("f"), 1);
}

TEST_F(Settings, ReadsTheFileLazilyAndToleratesEntriesItCannotRead) {
    write(R"({"equipedGun": 3, "flag": true, "big": 99999999999, "list": [1]})");
    EXPECT_EQ(SettingsStore::GetInt("equipedGun"), 3);
    // 99999999999 exceeds 2,147,483,647, so the default is returned. This adds no log line, as the
    // count below shows.
    EXPECT_EQ(SettingsStore::GetInt("big", -1), -1); // beyond an int
    EXPECT_TRUE(SettingsStore::HasKey("flag"));
    EXPECT_EQ(SettingsStore::GetInt("flag", -1), -1);
    EXPECT_EQ(Log::lines().size(), 2u); // "flag" and "list" are reported
    // Changing one key and saving must carry the unreadable entries through to the new file.
    SettingsStore::SetInt("equipedGun", 4);
    ASSERT_TRUE(SettingsStore::Save());
    const auto json = nlohmann::json::parse(read());
    EXPECT_EQ(json["flag"], true); // kept as it was
    EXPECT_EQ(json["list"], nlohmann::json::array({1}));
    EXPECT_EQ(json["equipedGun"], 4);
}

TEST_F(Settings, ADamagedFileStartsEmptyAndIsKeptAsideAtTheNextSave) {
    // The text breaks off after a comma, so the whole file fails to parse and even the intact
    // equipedGun entry is not used.
    const std::string damaged = R"({"equipedGun": 3, )";
    write(damaged);
    EXPECT_EQ(SettingsStore::GetInt("equipedGun", -1), -1);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Warning);
    EXPECT_NE(Log::lines()[0].text.find(file().string() + " is damaged ("), std::string::npos);
    SettingsStore::SetInt("equipedGun", 1);
    EXPECT_EQ(read(), damaged); // untouched until the next save
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_EQ(nlohmann::json::parse(read())["equipedGun"], 1);
    EXPECT_EQ(readFile(dir / "settings.json.damaged"), damaged);

    // A valid document that is not an object, an empty file and a byte that is not UTF-8 must each
    // leave the store empty. The value 1 set earlier must not linger either.
    for (const char* text : {"[1, 2]", "", "\xff"}) {
        write(text);
        SettingsStore::reload();
        EXPECT_FALSE(SettingsStore::HasKey("equipedGun")) << text;
    }
}

TEST_F(Settings, AFileThatCannotBeReadStartsEmptyWithAWarningSayingWhy) {
    for (const auto& bad : test_support::unreadableKinds()) {
        bad.make(file());
        SettingsStore::reload();
        // The log is cleared after the reload, so the one line counted below has to come from
        // GetInt, the first read of the file.
        Log::clear();
        EXPECT_EQ(SettingsStore::GetInt("equipedGun", -1), -1) << bad.kind;
        ASSERT_EQ(Log::lines().size(), 1u) << bad.kind;
        EXPECT_EQ(Log::lines()[0].text, "settings file " + file().string() +
                                            " is damaged (it cannot be read: " + bad.reason +
                                            "): starting with no settings; it is replaced at the next save");
        fs::remove_all(file());
    }
}

TEST_F(Settings, AFailedSaveIsReportedAndKeepsTheValues) {
    SettingsStore::SetInt("equipedGun", 2);
    fs::create_directories(file() / "in-the-way"); // the file's place is taken by a directory
    EXPECT_FALSE(SettingsStore::Save());
    ASSERT_FALSE(Log::lines().empty());
    EXPECT_EQ(Log::lines().back().level, LogLevel::Error);
    EXPECT_NE(Log::lines().back().text.find("cannot save settings: "), std::string::npos);
    fs::remove_all(file());
    // The failed save must leave the value both in memory and still due to be written, or this
    // second save would not put 2 in the file.
    EXPECT_TRUE(SettingsStore::Save()); // tried again
    EXPECT_EQ(nlohmann::json::parse(read())["equipedGun"], 2);
}

TEST_F(Settings, RefusesWhatTheFileCannotHold) {
    SettingsStore::SetFloat("volume", 0.5f);
    // JSON has no NaN, so the value is refused when set and the earlier 0.5 stays.
    SettingsStore::SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    // The byte 0xff occurs nowhere in UTF-8. Refusing the text here, and not at the save, keeps
    // one bad value from blocking the others.
    SettingsStore::SetString("name", "\xff\xfe");
    EXPECT_EQ(SettingsStore::GetFloat("volume"), 0.5f);
    EXPECT_FALSE(SettingsStore::HasKey("name"));
    ASSERT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(Log::lines()[1].text, "cannot keep the setting \"name\": its key or text is not valid UTF-8");
    EXPECT_TRUE(SettingsStore::Save());
}

TEST_F(Settings, QuitSaves) {
    SettingsStore::SetInt("equipedGun", 4);
    Application::Quit();
    // The quit request is cleared so that it does not outlast this test.
    Application::resetQuit();
    // The reload drops the value in memory, so a 4 can only come from the file that Quit wrote.
    SettingsStore::reload();
    EXPECT_EQ(SettingsStore::GetInt("equipedGun"), 4);
}

} // namespace
