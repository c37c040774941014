// The save tool on files in a test directory: show, get, set (changing only its entry) and check.

#include "storage_fixture.h"
#include "support/unreadable_files.h"

#include "storage/save_tool.h"

#include <sstream>

namespace Vornhollow::testing {
namespace {

// Runs the save tool in-process against a save file in the test's own folder and compares its exit
// code, both output streams and the bytes left in the file. Each test puts the file in a chosen
// state, calls run() and then inspects the Result. Where the game's view matters, newProcess()
// drops the in-memory store before PlayerPrefs reads the file back. The cases expect 0 for
// success, 1 for a missing or unreadable value or for problems check finds, and 2 for refused
// input or usage.
class SaveToolTest : public StorageTest {
protected:
    struct Result {
        int code;
        std::string out;
        std::string err;
    };

    // Puts the data directory ahead of the command, so a test passes only the command and its
    // arguments and the tool works on the fixture's folder.
    Result run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--data-dir", dir.string()});
        std::ostringstream out, err;
        const int code = runSaveTool(args, out, err);
        return {code, out.str(), err.str()};
    }
};

// Entries 1 and 5 are sound. The first entry is 26 characters and the separator 3, so SCORE starts
// at 29 and its value at 37; "broken" starts at 59. The tests below depend on these positions.
const std::string Damaged = "Coins : 500 : System.Int32 ; SCORE : lots : System.Int32 ; broken : 1 ; "
                            "MUSIC : True : System.String ; Name : a\\:b : System.String\n";

TEST_F(SaveToolTest, ShowListsTheEffectiveTableSortedByKey) {
    // The key b appears twice and the later value 3 wins; the repeat is the one problem reported,
    // and the exit code stays 0.
    writeFile("b : 2 : System.Int32 ; a : x\\;y : System.String ; b : 3 : System.Int32\n");
    const Result r = run({"show"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "key  kind           value\n"
                     "a    System.String  x;y\n"
                     "b    System.Int32   3\n");
    EXPECT_NE(r.err.find("1 problem in"), std::string::npos) << r.err;
}

TEST_F(SaveToolTest, GetPrintsOneValueOrSaysWhyNot) {
    writeFile(Damaged);
    struct Case {
        const char* key;
        int code;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {"Coins", 0, "500\n", ""},
        {"Name", 0, "a:b\n", ""},
        {"missing", 1, "", "no entry \"missing\""},
        {"SCORE", 1, "", "entry 2 \"SCORE\" has no readable value (\"lots\" as System.Int32)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Result r = run({"get", c.key});
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

TEST_F(SaveToolTest, ASaveThatCannotBeReadIsRefusedSayingWhyAndLeftAlone) {
    for (const auto& bad : test_support::unreadableKinds())
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"show"}, {"check"}, {"set", "Coins", "int", "1"}}) {
            SCOPED_TRACE(bad.kind + ", " + args[0]);
            // Made anew for every command, so no run sees what an earlier one left behind.
            bad.make(file());
            const Result r = run(args);
            EXPECT_EQ(r.code, 2);
            EXPECT_NE(r.err.find("cannot read " + file().string() + ": " + bad.reason), std::string::npos)
                << r.err;
            // A folder or FIFO must not have been replaced by a regular file. The unreadable file
            // is itself a regular file, so it is exempt.
            EXPECT_FALSE(std::filesystem::is_regular_file(file()) && bad.kind != "an unreadable file");
        }
}

TEST_F(SaveToolTest, SetChangesOnlyItsEntryAndTheGameReadsIt) {
    writeFile(Damaged);
    Result r = run({"set", "Coins", "int", "-42"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string expected = Damaged;
    // 26 is the length of the whole first entry, "Coins : 500 : System.Int32".
    expected.replace(0, 26, "Coins : -42 : System.Int32");
    EXPECT_EQ(readFile(), expected) << "every other byte stays, broken entries included";

    r = run({"set", "Label", "System.String", "x : y"});
    ASSERT_EQ(r.code, 0) << r.err;
    // A new entry goes before the final line break, hence size() - 1, and the colon inside its
    // value is escaped.
    expected.insert(expected.size() - 1, " ; Label : x \\: y : System.String");
    EXPECT_EQ(readFile(), expected);

    newProcess();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), -42);
    EXPECT_EQ(PlayerPrefs::GetString("Label"), "x : y");
}

TEST_F(SaveToolTest, SetCreatesAMissingFileAndRefusesBadInputWithoutWriting) {
    Result r = run({"set", "MUSIC", "bool", "false"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(), "MUSIC : False : System.Boolean\n");

    struct Case {
        std::vector<std::string> args;
        const char* err;
    };
    const Case cases[] = {
        {{"set", "Coins", "int", "12x"}, "\"12x\" is not a valid System.Int32"},
        {{"set", "Coins", "integer", "1"}, "unknown kind \"integer\""},
        {{"set", "Name", "string", "two\nlines"}, "cannot hold a line break"},
        {{"set", "Coins", "int"}, "usage:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(readFile(), "MUSIC : False : System.Boolean\n");
    }

    // A known kind that differs from the game's is still written: the tool only warns on the error
    // stream and exits with 0.
    r = run({"set", "Coins", "string", "many"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("the game reads \"Coins\" as System.Int32"), std::string::npos) << r.err;
}

TEST_F(SaveToolTest, SetAppendsAfterALineEndingInACutSeparator) {
    // The last separator lacks its trailing space. The tool must complete it rather than add a
    // second one, and keep the line break at the end.
    writeFile("a : 1 : System.Int32 ;\n");
    const Result r = run({"set", "b", "int", "2"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readFile(), "a : 1 : System.Int32 ; b : 2 : System.Int32\n");
}

TEST_F(SaveToolTest, CheckListsEveryProblemWithItsPlace) {
    writeFile(Damaged);
    Result r = run({"check"});
    EXPECT_EQ(r.code, 1);
    // Entry 4 parses but has the wrong kind, so its message carries no offset. check reports on
    // the output stream, whereas show uses the error stream.
    for (const char* problem :
         {"entry 2 (offset 37): key \"SCORE\": \"lots\" is not a valid System.Int32",
          "entry 3 (offset 59): \"broken : 1\" has 2 fields",
          "entry 4: key \"MUSIC\" is System.String, but the game reads it as System.Boolean", "3 problems\n"})
        EXPECT_NE(r.out.find(problem), std::string::npos) << problem << "\n" << r.out;

    std::filesystem::remove(file());
    DataCentre::Save();
    r = run({"check"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "ok: 52 entries\n");

    // Unlike set, check does not create a missing file.
    std::filesystem::remove(file());
    r = run({"check"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("no save file at"), std::string::npos);
}

TEST_F(SaveToolTest, UsageErrorsExitWithTwo) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {"shw"}, {"get"}, {"check", "extra"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
    }
    // Calls the tool directly because run() would supply a directory; here --data-dir comes last,
    // without its value.
    std::ostringstream out, err;
    EXPECT_EQ(runSaveTool({"show", "--data-dir"}, out, err), 2);
}

TEST_F(SaveToolTest, TheToolKnowsExactlyTheKeysTheRecordStores) {
    DataCentre::Save();
    // Comparing whole maps fails on a key that either side lacks and on a differing kind.
    std::map<std::string, PrefKind> saved, known;
    for (const auto& [key, entry] : PlayerPrefs::table()) saved[key] = PrefsLine::kindOf(*entry.value);
    for (const auto& [key, kind] : storedKeys()) known[key] = kind;
    EXPECT_EQ(known, saved);
    // The map folds repeated keys into one, so the count is taken from storedKeys() itself.
    EXPECT_EQ(storedKeys().size(), 52u);
}

} // namespace
} // namespace Vornhollow::testing
