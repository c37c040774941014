// PlayerPrefs against its file: layout, getters with defaults, when Flush writes, damaged files.

#include "storage_fixture.h"

#include "engine/core/files.h"
#include "engine/core/portable/bit_cast.h"
#include "support/unreadable_files.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

namespace Vornhollow::testing {
namespace {

using PlayerPrefsTest = StorageTest;

// Covers the write and the read of one small file. The Info line logged on reading must not count
// as a problem, which is why problems() is empty while the log is not.
TEST_F(PlayerPrefsTest, WritesOneLineOfTriplesAndLogsItWhenRead) {
    PlayerPrefs::SetInt("Coins", 100);
    PlayerPrefs::SetBool("MUSIC", true);
    PlayerPrefs::Flush();
    const std::string content = readFile();
    // Both orders are accepted because the table promises no order for its entries; the single
    // line feed at the end is required in either case.
    EXPECT_TRUE(content == "Coins : 100 : System.Int32 ; MUSIC : True : System.Boolean\n" ||
                content == "MUSIC : True : System.Boolean ; Coins : 100 : System.Int32\n")
        << content;

    newProcess();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100);
    ASSERT_FALSE(engine::Log::lines().empty());
    EXPECT_EQ(engine::Log::lines().front().level, engine::LogLevel::Info);
    // The logged text is the line without its line feed, so one is added back before comparing
    // with the whole file.
    EXPECT_EQ(engine::Log::lines().front().text + "\n", content);
    EXPECT_TRUE(problems().empty());
}

TEST_F(PlayerPrefsTest, AHugeLineIsReadWholeButLoggedAsABoundedPrefix) {
    std::string value;
    // The value comes to 1,000,000 bytes, far above the 4200 that the logged text must stay under,
    // while GetString must still return it whole.
    for (int i = 0; i < 500000; ++i) value += "\xC3\xA9"; // "é", two bytes, so a cut may split one
    const std::string line = "note : " + value + " : System.String";
    writeFile(line + "\n");
    newProcess();
    EXPECT_EQ(PlayerPrefs::GetString("note"), value);
    ASSERT_FALSE(engine::Log::lines().empty());
    const std::string& logged = engine::Log::lines().front().text;
    EXPECT_LT(logged.size(), 4200u);
    // The position of this note is the length of the prefix that was logged, and the byte count in
    // it must be that of the full line without the line feed.
    const std::size_t shown = logged.find(" ... (the line has " + std::to_string(line.size()) + " bytes");
    ASSERT_NE(shown, std::string::npos) << logged.substr(0, 100);
    EXPECT_EQ(logged.substr(0, shown), line.substr(0, shown));
    // The 7 is the length of "note : ", so shown - 7 is how many bytes of the value were logged.
    // An even number means whole two-byte characters: a plain cut at 4096 would leave 4089 and
    // split one.
    EXPECT_EQ((shown - 7) % 2, 0u) << "the prefix ends between characters";
    EXPECT_TRUE(problems().empty());
}

TEST_F(PlayerPrefsTest, EveryKindComesBackUnchangedInANewProcess) {
    // These keys and values hold the separators themselves, backslashes in front of them, outer
    // spaces and non-ASCII text, which an incomplete escape or a trimming parser would change.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"colon:key", "a:b"},  {"semi;key", "a;b"}, {"sep : key", " : ; "},  {"slash", "\\:"},
        {"slash2", "\\;\\\\"}, {"empty", ""},       {"spaces ", " padded "}, {"utf8 ключ", "значение"},
    };
    // 0.1f and -1/3 need enough digits to read back exactly, 1e-40f is subnormal, max() is at the
    // edge of overflow, and -0.0f would lose its sign in a careless conversion.
    const float floats[] = {0.1f, -1.0f / 3.0f, 1e-40f, std::numeric_limits<float>::max(), -0.0f};
    for (const auto& [key, value] : texts) PlayerPrefs::SetString(key, value);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    PlayerPrefs::SetInt("int", std::numeric_limits<std::int32_t>::min());
    PlayerPrefs::SetBool("bool", false);
    PlayerPrefs::Flush();
    // An empty value still takes its field, which leaves two spaces between the colons. Dropping
    // the field would turn the entry into one with two fields.
    EXPECT_NE(readFile().find("empty :  : System.String"), std::string::npos);

    newProcess();
    EXPECT_TRUE(problems().empty());
    for (const auto& [key, value] : texts) EXPECT_EQ(PlayerPrefs::GetString(key), value) << key;
    // The bits are compared because -0.0f == 0.0f is true, so an ordinary comparison would miss a
    // lost sign.
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(engine::bitCast<std::uint32_t>(PlayerPrefs::GetFloat("f" + std::to_string(i))),
                  engine::bitCast<std::uint32_t>(floats[i]));
    EXPECT_EQ(PlayerPrefs::GetInt("int"), std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(PlayerPrefs::HasKey("bool"));
    // The default is the opposite of the stored value, so a false result can come only from the
    // file. HasKey comes first because a getter with a default would add a missing key itself.
    EXPECT_FALSE(PlayerPrefs::GetBool("bool", true));
    // 8 texts, 5 floats, the int and the bool make 15 entries. A larger table would mean that a
    // key was split or that a getter added something.
    EXPECT_EQ(PlayerPrefs::table().size(), texts.size() + std::size(floats) + 2);
}

// The two getter forms differ in their side effect: without a default a missing key leaves the
// table and its changed state alone, with one the default becomes an entry that the next Flush
// writes.
TEST_F(PlayerPrefsTest, GetterWithoutDefaultChangesNothingGetterWithDefaultStoresIt) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_FALSE(PlayerPrefs::GetBool("missing"));
    // A missing string gives nullopt and not "", so a caller can tell it from a stored empty
    // string. The other kinds return their zero value and need HasKey for that.
    EXPECT_EQ(PlayerPrefs::GetString("missing"), std::nullopt);
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
    EXPECT_FALSE(PlayerPrefs::changed());
    PlayerPrefs::Flush();
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing changed: no file is created";

    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 42), 42);
    EXPECT_TRUE(PlayerPrefs::HasKey("Coins"));
    EXPECT_TRUE(PlayerPrefs::changed());
    EXPECT_EQ(PlayerPrefs::GetInt("Coins", 7), 42) << "present now: the default is not used";
    PlayerPrefs::Flush();
    EXPECT_EQ(readFile(), "Coins : 42 : System.Int32\n");
}

// GetString converts where the other getters warn about a kind that is not theirs, so reading an
// int, a bool or a float through it must log no problem.
TEST_F(PlayerPrefsTest, GetStringGivesTheTextFormOfAnyKind) {
    PlayerPrefs::SetInt("i", -7);
    PlayerPrefs::SetBool("t", true);
    PlayerPrefs::SetBool("f", false);
    PlayerPrefs::SetFloat("x", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "-7");
    EXPECT_EQ(PlayerPrefs::GetString("t"), "True");
    EXPECT_EQ(PlayerPrefs::GetString("f", "unused"), "False");
    EXPECT_EQ(PlayerPrefs::GetString("x"), "2.5");
    EXPECT_TRUE(problems().empty());
}

// Whether Flush writes depends on the changed state, which a set raises and a deletion neither
// raises nor clears. Deletions on their own are therefore lost when the process ends.
TEST_F(PlayerPrefsTest, DeletionsAloneAreNotWrittenButASetAfterThemIs) {
    const std::string original = "a : 1 : System.Int32 ; b : 2 : System.Int32\n";
    writeFile(original);
    newProcess();
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::changed());
    PlayerPrefs::Flush();
    // The file still holds a and b although the table in memory is empty, so the next process
    // would read both again.
    EXPECT_EQ(readFile(), original);

    // The set raises the changed state and the DeleteAll after it leaves it raised, so this Flush
    // writes the table as it now stands, with no entries.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Flush();
    EXPECT_EQ(readFile(), "\n") << "an empty table is an empty line";
    newProcess();
    EXPECT_TRUE(PlayerPrefs::table().empty());
    EXPECT_TRUE(problems().empty()) << "an empty line is a valid empty table";
}

TEST_F(PlayerPrefsTest, SettingTheSameValueAgainStillWrites) {
    writeFile("Coins : 5 : System.Int32"); // no line end: a rewrite is visible
    newProcess();
    PlayerPrefs::SetInt("Coins", 5);
    // A set does not compare the new value with the old one, so storing 5 over 5 still counts as a
    // change.
    EXPECT_TRUE(PlayerPrefs::changed());
    PlayerPrefs::Flush();
    EXPECT_EQ(readFile(), "Coins : 5 : System.Int32\n");
}

TEST_F(PlayerPrefsTest, EntryOrderInTheFileDoesNotMatter) {
    // Loads the content as a new process would and copies the table into a std::map, whose sorted
    // keys make the comparison independent of the table's own order. It dereferences each value,
    // so the content passed in must hold readable entries only.
    auto tableOf = [&](const std::string& content) {
        writeFile(content);
        newProcess();
        std::map<std::string, std::string> table;
        for (const auto& [key, entry] : PlayerPrefs::table()) table[key] = PrefsLine::textForm(*entry.value);
        return table;
    };
    EXPECT_EQ(tableOf("a : 1 : System.Int32 ; b : x\\:y : System.String\n"),
              tableOf("b : x\\:y : System.String ; a : 1 : System.Int32\n"));
}

// A damaged file: each problem logs one clear warning naming the entry; the good entries are
// read, the store stays usable, and entries that hold no readable value are written back as read.
TEST_F(PlayerPrefsTest, DamagedFilesLeaveTheStoreUsable) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> warnings; // a fragment each logged problem must contain, in order
        std::string keptAsRead;            // text that every later write must still hold
    };
    // This entry is 23 characters long, which explains the offsets below: after the separator " ;
    // " entry 2 starts at 26, the value after "Coins : " at 34, and the kind after a one-character
    // value at 38.
    const std::string keep = "keep : 7 : System.Int32";
    const std::vector<Case> cases = {
        {"zero-length file", "", {"a.bin\" the file is empty"}, ""},
        {"empty first line", "\n", {}, ""},
        {"fewer than three fields",
         keep + " ; Coins : 5\n",
         {"entry 2 (offset 26): \"Coins : 5\" has 2 fields"},
         ""},
        {"empty entry",
         keep + " ;  ; x : 1 : System.Int32\n",
         {"entry 2 (offset 26): the entry is empty"},
         ""},
        {"key twice, last wins",
         "keep : 1 : System.Int32 ; " + keep + "\n",
         {"entry 2 (offset 26): key \"keep\" occurs again (first in entry 1)"},
         ""},
        {"value not of its kind",
         keep + " ; Coins : lots : System.Int32\n",
         {"entry 2 (offset 34): key \"Coins\": \"lots\" is not a valid System.Int32"},
         "Coins : lots : System.Int32"},
        {"unsupported kind",
         keep + " ; Coins : 5 : System.Int64\n",
         {"error: Unsupported type: System.Int64",
          "entry 2 (offset 38): key \"Coins\" has the unsupported kind"},
         "Coins : 5 : System.Int64"},
        {"more than three fields",
         keep + " : extra\n",
         {"warning: PlayerPrefs:Deserialize() parameterContent has 4 elements"},
         ""},
        {"byte-order mark, CR LF and a second line",
         "\xEF\xBB\xBF" + keep + "\r\nsecond line\n",
         {"(offset 23): text after the first line is ignored"},
         ""},
        {"no line end, maybe cut short", keep, {"(offset 23): the line has no line break at its end"}, ""},
        {"a line break inside a value written elsewhere",
         keep + " ; note : first\nsecond : System.String\n",
         {"(offset 38): text after the first line", "entry 2 (offset 26): \"note : first\" has 2 fields"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.content);
        newProcess();
        // The first two cases have no such entry, and there GetInt gives 0. It is called without a
        // default so that the check adds nothing to the table.
        const bool hasKeep = c.content.find("keep") != std::string::npos;
        EXPECT_EQ(PlayerPrefs::GetInt("keep"), hasKeep ? 7 : 0);
        const std::vector<std::string> logged = problems();
        // The counts must match before the loop below uses one index for both lists. An extra
        // warning fails here too, so one fault may not be reported twice.
        ASSERT_EQ(logged.size(), c.warnings.size()) << ::testing::PrintToString(logged);
        for (std::size_t i = 0; i < logged.size(); ++i)
            EXPECT_NE(logged[i].find(c.warnings[i]), std::string::npos) << logged[i];
        // Whatever the rewrite could lose is kept aside first; an empty file holds nothing to keep.
        const bool damaged = !c.warnings.empty() && !c.content.empty();
        // The zero-length file logs a warning and yet is no damage, while a file with an empty
        // first line is not even a problem.
        EXPECT_EQ(PlayerPrefs::damageFound().empty(), !damaged) << PlayerPrefs::damageFound();
        const std::filesystem::path aside = dir / "a.bin.damaged";
        // A copy left by the case before would make the checks after Flush pass or fail for the
        // wrong reason.
        std::filesystem::remove(aside);

        // A read alone does not rewrite the file; this set is what makes Flush write, and so first
        // keep the damaged file aside.
        PlayerPrefs::SetInt("after", 1);
        PlayerPrefs::Flush();
        EXPECT_EQ(PlayerPrefs::lastFlushError(), "");
        if (damaged) {
            EXPECT_EQ(PlayerPrefs::damagedCopy(), aside.string());
            std::ifstream in(aside, std::ios::binary);
            // The copy must match byte for byte, including a byte-order mark and text after the
            // first line, which the rewritten file no longer has.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
        } else {
            EXPECT_FALSE(std::filesystem::exists(aside));
        }
        newProcess();
        EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("keep"), hasKeep ? 7 : 0);
        if (!c.keptAsRead.empty()) {
            EXPECT_NE(readFile().find(c.keptAsRead), std::string::npos) << readFile();
        }
        // The first CR or LF has to be the last byte of the file, which rules out both a second
        // line and a CR LF ending.
        EXPECT_EQ(readFile().find_first_of("\r\n"), readFile().size() - 1)
            << "one line, ended by a line feed";
    }
}

TEST_F(PlayerPrefsTest, AGetterOnAnEntryItCannotReadWarnsAndLeavesItAlone) {
    writeFile("MUSIC : True : System.Boolean ; Coins : lots : System.Int32\n");
    newProcess();
    // Without this read the first case would load the file after the log was cleared, and the
    // load's own warning about "lots" would add to the one expected from the getter.
    EXPECT_EQ(PlayerPrefs::table().size(), 2u); // reads the file
    struct Case {
        const char* name;
        std::function<bool()> check;
        const char* warning;
    };
    // On an entry of another kind or without a readable value, a getter returns the caller's
    // default, or 0 or nullopt when there is none, and logs one warning naming the key.
    const Case cases[] = {
        {"int on a boolean", [] { return PlayerPrefs::GetInt("MUSIC") == 0; },
         "PlayerPrefs:GetInt() key \"MUSIC\" holds System.Boolean value, not a System.Int32; returned 0"},
        {"int with default on a boolean", [] { return PlayerPrefs::GetInt("MUSIC", 3) == 3; },
         "key \"MUSIC\" holds System.Boolean value"},
        {"float on a boolean", [] { return PlayerPrefs::GetFloat("MUSIC", 1.5f) == 1.5f; },
         "not a System.Single"},
        {"bool on an unreadable int", [] { return PlayerPrefs::GetBool("Coins", true); },
         "key \"Coins\" holds no readable value"},
        {"int with default on an unreadable int", [] { return PlayerPrefs::GetInt("Coins", 100) == 100; },
         "PlayerPrefs:GetInt() key \"Coins\" holds no readable value"},
        {"string on an unreadable int", [] { return !PlayerPrefs::GetString("Coins").has_value(); },
         "PlayerPrefs:GetString() key \"Coins\" holds no readable value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        EXPECT_TRUE(c.check());
        ASSERT_EQ(problems().size(), 1u);
        EXPECT_NE(problems()[0].find(c.warning), std::string::npos) << problems()[0];
    }
    // Unlike a missing key, an entry that is present but does not fit does not take the default,
    // so a wrong call cannot overwrite what the file holds.
    EXPECT_FALSE(PlayerPrefs::changed()) << "the entries stay as read";
    EXPECT_TRUE(PlayerPrefs::GetBool("MUSIC"));
}

TEST_F(PlayerPrefsTest, ALineBreakInAKeyOrValueIsRefusedAndNeverCutsTheFile) {
    PlayerPrefs::SetString("name", "old");
    PlayerPrefs::Flush();
    newProcess();
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* warning;
    };
    // The rule covers values, keys and defaults, since a stored default reaches the file as well.
    // The warning shows the line feed in the key as backslash and n. A refused default is still
    // returned to the caller.
    const Case cases[] = {
        {"value with LF", [] { PlayerPrefs::SetString("name", "new\nline"); },
         "PlayerPrefs:SetString() refused key \"name\": the value contains a line break"},
        {"value with CR", [] { PlayerPrefs::SetString("name", "new\rline"); },
         "the value contains a line break"},
        {"key with LF", [] { PlayerPrefs::SetInt("na\nme", 1); },
         "PlayerPrefs:SetInt() refused key \"na\\nme\": the key contains a line break"},
        {"default with LF", [] { EXPECT_EQ(PlayerPrefs::GetString("other", "a\nb"), "a\nb"); },
         "PlayerPrefs:GetString() refused key \"other\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::clear();
        c.act();
        ASSERT_EQ(problems().size(), 1u);
        EXPECT_NE(problems()[0].find(c.warning), std::string::npos) << problems()[0];
    }
    // A refused set must leave the changed state alone as well as the old value, or the next Flush
    // would rewrite the file for nothing.
    EXPECT_FALSE(PlayerPrefs::changed());
    EXPECT_EQ(PlayerPrefs::GetString("name"), "old");
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
    // A valid set forces a real write, so the reload shows that no refused text got into the file:
    // just name and flag are there.
    PlayerPrefs::SetBool("flag", true);
    PlayerPrefs::Flush();
    newProcess();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "old");
    EXPECT_EQ(PlayerPrefs::table().size(), 2u);
    EXPECT_TRUE(problems().empty());
}

// A save that cannot be read starts an empty table and says why; the first save keeps it aside
// rather than writing over it, and a folder in its place is left alone and reported.
TEST_F(PlayerPrefsTest, ASaveThatCannotBeReadIsKeptAsideOrLeftAndReported) {
    const std::filesystem::path aside = dir / "a.bin.damaged";
    for (const auto& bad : test_support::unreadableKinds()) {
        SCOPED_TRACE(bad.kind);
        // remove_all clears whatever the previous kind left at this path, so the check for a kept
        // copy concerns the current kind.
        std::filesystem::remove_all(aside);
        bad.make(file());
        newProcess();
        EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
        EXPECT_EQ(PlayerPrefs::damageFound(), "it cannot be read: " + bad.reason);
        ASSERT_EQ(problems().size(), 1u);
        EXPECT_EQ(problems()[0], "warning: PlayerPrefs: \"" + file().string() + "\" cannot be read (" +
                                     bad.reason + "); the table starts empty");
        PlayerPrefs::SetInt("Coins", 6);
        PlayerPrefs::Flush();
        if (bad.kind == "a folder") {
            // The entry inside the folder must survive, which shows that the folder was neither
            // emptied nor replaced.
            EXPECT_TRUE(std::filesystem::is_directory(file() / "inside"));
            EXPECT_NE(PlayerPrefs::lastFlushError(), "");
            EXPECT_EQ(PlayerPrefs::damagedCopy(), "");
        } else {
            EXPECT_EQ(PlayerPrefs::lastFlushError(), "");
            EXPECT_EQ(PlayerPrefs::damagedCopy(), aside.string());
            // symlink_status looks at the path itself without following a link, so a kept link
            // counts as present even if its target is missing.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
            EXPECT_EQ(readFile(), "Coins : 6 : System.Int32\n");
        }
        std::filesystem::remove_all(file());
    }

    // No room to keep it aside: the damaged file stays as it was, and the failure is reported.
    writeFile("Coins : 5 : System.Int32 ; torn");
    std::filesystem::remove_all(aside);
    // A directory with something in it cannot be replaced by a renamed or copied file, so keeping
    // the save aside fails.
    std::filesystem::create_directories(aside / "inside");
    newProcess();
    PlayerPrefs::SetInt("Coins", 6);
    PlayerPrefs::Flush();
    EXPECT_EQ(readFile(), "Coins : 5 : System.Int32 ; torn");
    EXPECT_NE(PlayerPrefs::lastFlushError().find("cannot be kept aside"), std::string::npos);
    // Reading the torn file has already logged its own problems, so the failure of Flush is looked
    // for at the end of the list.
    EXPECT_EQ(problems().back(), "error: PlayerPrefs:Flush() " + PlayerPrefs::lastFlushError());
}

TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheOldFileAndALaterFlushTriesAgain) {
    const std::string original = "Coins : 5 : System.Int32\n";
    writeFile(original);
    newProcess();
    PlayerPrefs::SetInt("Coins", 6);
    // A directory in the way of the temporary file makes the write fail.
    const std::filesystem::path blocker = engine::temporaryPathFor(file());
    // The extra level makes the directory non-empty, so it cannot be cleared out of the way by a
    // simple remove.
    std::filesystem::create_directories(blocker / "inside");
    PlayerPrefs::Flush();
    EXPECT_EQ(readFile(), original);
    EXPECT_NE(PlayerPrefs::lastFlushError(), "");
    ASSERT_FALSE(problems().empty());
    EXPECT_EQ(problems()[0],
              "warning: PlayerPrefs:Flush() opening file for writing failed: " + file().string());

    std::filesystem::remove_all(blocker);
    // There is no new set before this call: the failed Flush must have left the table marked as
    // changed, or nothing would be written here. Success also clears the last error.
    PlayerPrefs::Flush();
    EXPECT_EQ(readFile(), "Coins : 6 : System.Int32\n");
    EXPECT_EQ(PlayerPrefs::lastFlushError(), "");
}

TEST_F(PlayerPrefsTest, ATemporaryFileLeftByACutSaveIsIgnoredAndRemoved) {
    writeFile("Coins : 5 : System.Int32\n");
    // The stream is a temporary object, so it is flushed and closed at the end of this statement,
    // before the store looks at the folder.
    std::ofstream(engine::temporaryPathFor(file())) << "Coins : 9 : Sys";
    newProcess();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 5);
    // The leftover is gone although nothing was set or flushed, so removing it does not wait for
    // the next save.
    EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(file())));
    EXPECT_TRUE(problems().empty());
}

} // namespace
} // namespace Vornhollow::testing
