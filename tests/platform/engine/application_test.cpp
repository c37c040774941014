// Application services (data directory, web addresses, quitting) and crash-safe file writing.
#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "support/test_folder.h"
#include "support/unreadable_files.h"
#include "support/wait_until.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvVar {
public:
    // A null value removes the variable for the test, while an empty string sets it to empty. The
    // old value is copied before the change because the pointer from getenv may not survive
    // setenv. The name is kept as a bare pointer, so it must outlive the object; string literals
    // do.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // The optional tells a variable that was unset, which is removed again, from one that was set
    // to an empty string, which gets that back.
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The log and the application settings are static and outlive a single test, so SetUp empties the
// log and TearDown puts the settings back. Each test gets a fresh folder for its files.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        dir = test_support::freshTestFolder("app");
    }
    void TearDown() override {
        // One test switches headless mode off; left that way, a later OpenURL would start a real
        // opener.
        Application::setHeadless(true);
        // An empty path drops the chosen directory. Otherwise it would go on overriding the
        // environment in later tests.
        Application::setPersistentDataPath({});
        Application::setProductName("");
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(ApplicationTest, DataDirectoryFromTheEnvironmentCreatedOnFirstUse) {
    // HOME points into the test folder, so the default directory is created there and not in the
    // home of whoever runs the tests.
    EnvVar home("HOME", (dir / "home").c_str());
    Application::setProductName("vornhollow");
    {
        EnvVar a("VORNHOLLOW_DATA_DIR", nullptr), b("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(Application::persistentDataPath(), dir / "home/.local/share/vornhollow");
        EXPECT_TRUE(fs::is_directory(dir / "home/.local/share/vornhollow"));
    }
    {
        EnvVar a("VORNHOLLOW_DATA_DIR", ""), b("XDG_DATA_HOME", (dir / "xdg").c_str()); // empty: unset
        EXPECT_EQ(Application::persistentDataPath(), dir / "xdg/vornhollow");
    }
    {
        // Both variables are set, and the product's own one wins. Its value is used as it stands,
        // whereas the product name is appended below XDG_DATA_HOME.
        EnvVar a("VORNHOLLOW_DATA_DIR", (dir / "own").c_str()), b("XDG_DATA_HOME", (dir / "xdg").c_str());
        EXPECT_EQ(Application::persistentDataPath(), dir / "own");
        EXPECT_TRUE(fs::is_directory(dir / "own"));
        // Set while both variables are still in force and after the path was already asked for
        // once: the explicit choice beats the environment and takes effect at once.
        Application::setPersistentDataPath(dir / "chosen"); // the runner's --data-dir
        EXPECT_EQ(Application::persistentDataPath(), dir / "chosen");
    }
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(ApplicationTest, TheDataDirectoryIsNamedAfterTheProductTheProgramSets) {
    EnvVar home("HOME", (dir / "home").c_str()), xdg("XDG_DATA_HOME", nullptr);
    // The other product's variable holds a usable directory, so the test would notice if the
    // prefix were fixed and not derived from the product name.
    EnvVar own("ROTOR_LAB_2_DATA_DIR", nullptr), other("VORNHOLLOW_DATA_DIR", (dir / "other").c_str());
    // For the variable the name is upper-cased and '-' and '.' become '_', giving ROTOR_LAB_2; the
    // folder keeps the name unchanged.
    Application::setProductName("rotor-lab.2");
    EXPECT_EQ(Application::productVariable("FONT_DIR"), "ROTOR_LAB_2_FONT_DIR");
    EXPECT_EQ(Application::persistentDataPath(), dir / "home/.local/share/rotor-lab.2");
    {
        EnvVar set("ROTOR_LAB_2_DATA_DIR", (dir / "own").c_str());
        EXPECT_EQ(Application::persistentDataPath(), dir / "own");
    }
    EXPECT_TRUE(Log::lines().empty());

    // Without a name there is no prefix to build, so the variable name is empty and the data path
    // falls back to the current directory. The two calls together log one line.
    Application::setProductName("");
    EXPECT_EQ(Application::productVariable("FONT_DIR"), "");
    EXPECT_EQ(Application::persistentDataPath(), fs::current_path());
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find("no product name set"), std::string::npos);
}

TEST_F(ApplicationTest, OpenUrlAcceptsOnlyWebAddressesAndHeadlessOnlyLogs) {
    struct Case {
        const char* url;
        bool accepted;
    };
    // The scheme may be in either case, but something must follow the "//", and a space or line
    // break refuses the address wherever it stands.
    const Case cases[] = {
        {"https://example.com/store?id=1", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {" https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the single line checked below belongs to this address.
        Log::clear();
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        ASSERT_EQ(Log::lines().size(), 1u);
        if (c.accepted) {
            EXPECT_EQ(Log::lines()[0].level, LogLevel::Info);
            EXPECT_EQ(Log::lines()[0].text, std::string("open url ") + c.url);
        } else {
            EXPECT_EQ(Log::lines()[0].level, LogLevel::Warning) << c.url;
        }
    }
}

TEST_F(ApplicationTest, OpenUrlHandsTheAddressToTheOpenerAsOneArgumentWithoutAShell) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build opens a browser tab, not a program";
#endif
    // A stand-in opener that writes down its arguments.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    {
        // The inner block closes the file before it is run: the text is flushed, and Linux refuses
        // to execute a file still open for writing.
        std::ofstream script(bin / "xdg-open");
        // The script writes the argument count and the first argument to a temporary name, then
        // renames it. The wait below therefore can't see "args" half written.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string() << "\"\nmv \""
               << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string() << "\"\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string path =
        bin.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    EnvVar env("PATH", path.c_str());
    Application::setHeadless(false);
    // A shell would run the substitution and create "pwned", or split the address at & ; and |.
    // ${IFS} stands in for a space, which OpenURL would refuse.
    const std::string url =
        "https://example.com/?q=$(touch${IFS}" + (dir / "pwned").string() + ")&a=b;c`d`|e";
    ASSERT_TRUE(Application::OpenURL(url));
    // OpenURL can return before the opener has finished, hence the polling.
    EXPECT_TRUE(test_support::waitUntil([&] { return fs::exists(dir / "args"); })) << "the opener never ran";
    EXPECT_EQ(readFile(dir / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(Application::OpenURL("ftp://example.com")); // refused before any opener runs
}

TEST_F(ApplicationTest, QuitIsRequestedAndLogged) {
    Application::resetQuit();
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Log::lines().back().text, "Application.Quit");
    Application::resetQuit();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, WriteFileAtomicallyReplacesWholeOrNotAtAll) {
    const fs::path target = dir / "a.bin";
    EXPECT_EQ(writeFileAtomically(target, "first"), "");
    EXPECT_EQ(writeFileAtomically(target, "second"), "");
    EXPECT_EQ(readFile(target), "second");
    EXPECT_FALSE(fs::exists(temporaryPathFor(target))); // no temporary left
    // One temporary name per process, so two processes never write into the same one.
    EXPECT_EQ(temporaryPathFor(target), dir / (".a.bin." + std::to_string(::getpid()) + ".tmp"));

    // The target's place taken by a directory: the error says where, nothing is left behind.
    fs::create_directories(dir / "busy" / "x");
    // The temporary can be created beside the target, so the failure comes at the rename: a file
    // can't replace a directory. The "x" inside shows that the contents survive.
    const std::string why = writeFileAtomically(dir / "busy", "text");
    EXPECT_NE(why.find("cannot rename " + temporaryPathFor(dir / "busy").string()), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(temporaryPathFor(dir / "busy")));
    EXPECT_TRUE(fs::is_directory(dir / "busy" / "x"));

    // Here the parent folder is missing, so it already fails at the earlier step, creating the
    // temporary.
    const std::string missing = writeFileAtomically(dir / "none" / "a.bin", "text");
    EXPECT_NE(missing.find("cannot create " + temporaryPathFor(dir / "none" / "a.bin").string()),
              std::string::npos);
    EXPECT_EQ(readFile(dir / "nothing"), std::nullopt);
}

TEST_F(ApplicationTest, ReadFileRefusesWhatIsNoRegularFileWithoutWaiting) {
    std::ofstream(dir / "plain") << "text";
    std::string why;
    EXPECT_EQ(readFile(dir / "plain", &why), "text");
    EXPECT_EQ(readFile(dir / "missing", &why), std::nullopt);
    EXPECT_EQ(why, "no such file");
    for (const auto& bad : test_support::unreadableKinds()) {
        bad.make(dir / "bad");
        // Cleared so that a reason left from the previous read can't satisfy the check.
        why.clear();
        EXPECT_EQ(readFile(dir / "bad", &why), std::nullopt) << bad.kind;
        EXPECT_EQ(why, bad.reason) << bad.kind;
    }
    EXPECT_EQ(readFile("/dev/zero", &why), std::nullopt) << "a device would be read without end";
}

// Outputs go only to a new name or over a regular file: the crash-safe rename would replace
// anything else (a device, a FIFO, the link rather than its file) with a plain file.
TEST_F(ApplicationTest, AnOutputMayBeANewNameOrARegularFileOnly) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build's file system has no FIFOs or devices";
#endif
    std::ofstream(dir / "plain") << "text";
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "plain", dir / "link");
    // A new name passes only if its folder exists: "new.csv" is fine, "none/x.csv" is not. The
    // link is refused although it points to a regular file.
    const struct {
        fs::path path;
        std::string problem;
    } cases[] = {
        {dir / "new.csv", ""},
        {dir / "plain", ""},
        {"", "the file name is empty"},
        {dir / "folder", "it is a folder"},
        {dir / "fifo", "it is not a regular file (a device or a FIFO), which would be replaced"},
        {"/dev/null", "it is not a regular file (a device or a FIFO), which would be replaced"},
        {dir / "link", "it is a link, which would be replaced by a plain file"},
        {dir / "none" / "x.csv", "no such file"},
    };
    for (const auto& c : cases) EXPECT_EQ(outputFileProblem(c.path), c.problem) << c.path;
    EXPECT_EQ(readFile(dir / "plain"), "text");
    EXPECT_FALSE(fs::exists(dir / "new.csv")) << "the probe leaves nothing";
    EXPECT_FALSE(fs::exists(temporaryPathFor(dir / "new.csv")));
}

TEST_F(ApplicationTest, LeftoverTemporariesOfThisAndOfEndedProcessesAreRemoved) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build's runtime has no other processes";
#endif
    const fs::path target = dir / "a.bin";
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    // _Exit leaves the child without running exit handlers or flushing copied buffers, so it can't
    // repeat the test program's output.
    if (ended == 0) std::_Exit(0);
    // Waiting reaps the child; until then its id would still belong to a zombie and could count as
    // running.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // The names cover this process, a form without a process id, an ended process, process 1,
    // which is running, and a temporary of a different target.
    const fs::path own = temporaryPathFor(target), older = dir / ".a.bin.tmp",
                   endedOne = dir / (".a.bin." + std::to_string(ended) + ".tmp"),
                   runningOne = dir / ".a.bin.1.tmp", otherFile = dir / ".b.bin.99999999.tmp";
    for (const fs::path& file : {own, older, endedOne, runningOne, otherFile}) std::ofstream(file) << "torn";
    EXPECT_TRUE(removeStaleTemporary(target));
    EXPECT_FALSE(fs::exists(own) || fs::exists(older) || fs::exists(endedOne));
    EXPECT_TRUE(fs::exists(runningOne)) << "a running process may be writing it";
    EXPECT_TRUE(fs::exists(otherFile)) << "another file's";
    // Nothing removable is left, so the result is false even though process 1's temporary is still
    // there.
    EXPECT_FALSE(removeStaleTemporary(target));
}

} // namespace
