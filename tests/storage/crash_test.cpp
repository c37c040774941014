// A child process saving in a loop is killed with SIGKILL at random moments; afterwards the save
// file must always hold one whole record: the one before the save that was cut, or the new one.

#include "storage_fixture.h"

#include "engine/core/files.h"
#include "storage/prefs_line.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <sys/wait.h>

namespace Vornhollow::testing {
namespace {

// Record n: every stored field derives from n, so a mix of two records or a torn file cannot
// pass for one.
void applyRecord(int n) {
    DataCentre::Coins = n;
    DataCentre::SCORE = n * 3;
    DataCentre::equipedGun = n % 5;
    DataCentre::SelectedWeaponMenu = (n / 5) % 5;
    DataCentre::MUSIC = n & 1;
    DataCentre::SOUND = n & 2;
    for (int i = 0; i < 10; ++i) {
        DataCentre::UnlockLevel1[i] = (n >> i) & 1;
        DataCentre::UnlockLevel2[i] = ((n + 1) >> i) & 1;
        DataCentre::UnlockLevel3[i] = ((n + 2) >> i) & 1;
    }
    for (int i = 0; i < 3; ++i) DataCentre::UnlockBase[i] = ((n + 3) >> i) & 1;
    for (int i = 0; i < 5; ++i) DataCentre::UnlockWeapon[i] = ((n + 4) >> i) & 1;
    DataCentre::AdsIncrement1000 = n + 1000;
    DataCentre::AdsIncrement2000 = n + 2000;
    DataCentre::AdsIncrement5000 = n + 5000;
    DataCentre::AdsIncrement15000 = n + 15000;
    DataCentre::AdsIncrement50000 = n + 50000;
    DataCentre::LIKEGAMECOUNTER = -n;
    DataCentre::LIKEGAME = n & 4;
    DataCentre::RATEGAME = n & 8;
}

std::string storedFields() {
    std::string text;
    auto add = [&](auto value) { text += std::to_string(value) + ","; };
    for (int v :
         {DataCentre::Coins, DataCentre::SCORE, DataCentre::equipedGun, DataCentre::SelectedWeaponMenu,
          DataCentre::AdsIncrement1000, DataCentre::AdsIncrement2000, DataCentre::AdsIncrement5000,
          DataCentre::AdsIncrement15000, DataCentre::AdsIncrement50000, DataCentre::LIKEGAMECOUNTER})
        add(v);
    for (bool v : {DataCentre::MUSIC, DataCentre::SOUND, DataCentre::LIKEGAME, DataCentre::RATEGAME}) add(v);
    for (const auto* array :
         {&DataCentre::UnlockLevel1, &DataCentre::UnlockLevel2, &DataCentre::UnlockLevel3})
        for (bool v : *array) add(v);
    for (bool v : DataCentre::UnlockBase) add(v);
    for (bool v : DataCentre::UnlockWeapon) add(v);
    return text;
}

// Tells the parent through `ready` once loaded, so the parent's pause covers saves only,
// however slow starting a process is on the machine (sanitizers, load).
[[noreturn]] void saveForever(int ready) {
    DataCentre::resetForTests();
    DataCentre::Load();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) std::_Exit(3);
    for (int n = DataCentre::Coins + 1;; ++n) {
        applyRecord(n);
        DataCentre::Save();
    }
}

// Kills saving processes: the web build's runtime has no processes to start.
class CrashTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
#ifdef __EMSCRIPTEN__
        GTEST_SKIP() << "no processes to fork in the browser's runtime";
#endif
    }
};

TEST_F(CrashTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewRecord) {
    applyRecord(0);
    DataCentre::Save();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pause(0, 4000); // microseconds

    int last = 0, cutMidSave = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(ready[1]);
        ::close(ready[1]); // so a child that dies early ends the read
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child did not start in round " << round;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;
        // Anything beside "a.bin" is the temporary of the cut save.
        if (std::distance(std::filesystem::directory_iterator(dir), {}) > 1) ++cutMidSave;

        const std::string content = readFile();
        const PrefsLine::FirstLine first = PrefsLine::firstLine(content);
        ASSERT_TRUE(first.endsWithBreak && !first.textAfter) << "round " << round << ": " << content;
        const PrefsLine::ParsedLine parsed = PrefsLine::parse(first.line);
        ASSERT_TRUE(parsed.problems.empty()) << "round " << round << ": " << content;
        ASSERT_EQ(parsed.entries.size(), 52u) << "round " << round;

        newProcess();
        DataCentre::Load();
        const int n = DataCentre::Coins;
        const std::string read = storedFields();
        applyRecord(n);
        ASSERT_EQ(read, storedFields()) << "round " << round << ": the file mixes records";
        ASSERT_GE(n, last) << "round " << round << ": an older record came back";
        last = n;
    }
    RecordProperty("saves", last);
    RecordProperty("cut_mid_save", cutMidSave);
    EXPECT_GT(last, 0) << "the children never saved";
}

} // namespace
} // namespace Vornhollow::testing

namespace Vornhollow::testing {
namespace {

// The game started twice, or the save tool beside a running game: two processes saving into one
// data folder. Every read of "a.bin" meanwhile must find one whole record.
TEST_F(CrashTest, TwoProcessesSavingIntoOneFolderNeverTearTheFile) {
    applyRecord(0);
    DataCentre::Save();
    auto saver = [](int first) {
        DataCentre::resetForTests();
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        for (int n = first; std::chrono::steady_clock::now() < end; n += 2) {
            applyRecord(n);
            DataCentre::Save();
        }
        std::_Exit(0);
    };
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = ::fork();
        ASSERT_GE(children[i], 0);
        if (children[i] == 0) saver(i + 1);
    }
    int reads = 0, running = 2;
    std::string torn;
    while (running > 0) {
        const std::string content = readFile();
        const PrefsLine::FirstLine first = PrefsLine::firstLine(content);
        const PrefsLine::ParsedLine parsed = PrefsLine::parse(first.line);
        if (torn.empty() && (!first.endsWithBreak || first.textAfter || !parsed.problems.empty() ||
                             parsed.entries.size() != 52u))
            torn = std::to_string(content.size()) + " bytes: " + content.substr(0, 200);
        ++reads;
        for (pid_t& child : children)
            if (child > 0 && ::waitpid(child, nullptr, WNOHANG) == child) {
                child = 0;
                --running;
            }
    }
    EXPECT_EQ(torn, "") << "after " << reads << " reads";
    newProcess();
    DataCentre::Load();
    const std::string read = storedFields();
    applyRecord(DataCentre::Coins);
    EXPECT_EQ(read, storedFields()) << "the last record is one record";
}

} // namespace
} // namespace Vornhollow::testing
