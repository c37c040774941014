// The SDL_mixer output end to end, on SDL's disk audio driver: what the device would have
// played lands in a file, and the file shows the clip at its pitch.
#include "desktop/audio/mixer_output.h"

#include "engine/engine.h"
#include "support/unreadable_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>
#include <vector>

using engine::desktop::MixerOutput;

namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV of a sine at `hz`, `seconds` long, at 22050 samples a second.
void writeTone(const fs::path& path, double hz, double seconds) {
    const int rate = 22050, count = static_cast<int>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out << "RIFF";
    put(36 + count * 2, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(count * 2, 4);
    for (int i = 0; i < count; ++i)
        put(static_cast<uint16_t>(
                static_cast<int16_t>(std::lround(12000 * std::sin(6.283185307 * hz * i / rate)))),
            2);
}

class MixerOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vh_mixer_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "sounds");
        writeTone(dir_ / "sounds" / "tone.wav", 441, 1.0);
        engine::SceneManager::setSceneDirectory(dir_);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", (dir_ / "played.raw").c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1); // a buffer a millisecond: quick, and a small file
        engine::Log::setConsole(false);
        engine::Log::clear();
    }
    void TearDown() override {
        ::unsetenv("SDL_AUDIODRIVER");
        fs::remove_all(dir_);
    }

    // Left-channel samples the device played, after the first buffers.
    std::vector<int16_t> played() {
        std::ifstream in(dir_ / "played.raw", std::ios::binary);
        std::vector<int16_t> left;
        int16_t frame[2];
        while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
        return left;
    }

    engine::World world_; // the scene folder is a setting of the world
    fs::path dir_;
};

TEST_F(MixerOutputTest, AClipPlaysAtItsPitchAndVolume) {
    {
        MixerOutput output;
        ASSERT_EQ(output.open(), "");
        const auto voice = output.start("tone", {1.0f, 2.0f, true, false});
        ASSERT_NE(voice, 0u);
        EXPECT_EQ(output.channelsInUse(), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        output.stop(voice);
        EXPECT_EQ(output.channelsInUse(), 0);
    }
    const std::vector<int16_t> left = played();
    ASSERT_GT(left.size(), 20000u);
    // Count the upward zero crossings between the first and the last sound: the device played
    // silence before the voice started and after it stopped.
    size_t from = 0, to = left.size();
    while (from < to && left[from] == 0) ++from;
    while (to > from && left[to - 1] == 0) --to;
    ASSERT_GT(to - from, 10000u);
    int crossings = 0, loudest = 0;
    for (size_t i = from + 1; i < to; ++i) {
        crossings += left[i - 1] < 0 && left[i] >= 0;
        loudest = std::max(loudest, std::abs(int(left[i])));
    }
    const double hz = crossings * 44100.0 / static_cast<double>(to - from);
    EXPECT_NEAR(hz, 882, 882 * 0.03); // an octave above the clip's 441 Hz
    EXPECT_GT(loudest, 10000);
}

TEST_F(MixerOutputTest, AMissingClipIsSaidOnceAndPlaysNothing) {
    MixerOutput output;
    ASSERT_EQ(output.open(), "");
    EXPECT_EQ(output.start("nowhere", {}), 0u);
    EXPECT_EQ(output.start("nowhere", {}), 0u);
    EXPECT_EQ(output.start("../escape", {}), 0u);
    ASSERT_EQ(engine::Log::lines().size(), 2u);
    EXPECT_NE(engine::Log::lines()[0].text.find("sound clip \"nowhere\": no sounds/nowhere.wav or .ogg"),
              std::string::npos);
    EXPECT_NE(engine::Log::lines()[1].text.find("must be a name inside the sounds folder"),
              std::string::npos);

    // A clip that is no readable file, or a link out of the scenes folder: one error saying why.
    struct Case {
        std::string name, error;
    };
    std::vector<Case> cases;
    const auto kinds = test_support::unreadableKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const std::string name = "odd" + std::to_string(i);
        kinds[i].make(dir_ / "sounds" / (name + ".wav"));
        cases.push_back({name, "sounds/" + name + ".wav: " + kinds[i].reason});
    }
    writeTone(dir_.string() + "-outside.wav", 441, 0.1);
    fs::create_symlink(dir_.string() + "-outside.wav", dir_ / "sounds" / "out.wav");
    cases.push_back({"out", "sounds/out.wav: it leads out of the folder through a link"});
    for (const Case& c : cases) {
        engine::Log::clear();
        EXPECT_EQ(output.start(c.name, {}), 0u) << c.name;
        ASSERT_EQ(engine::Log::lines().size(), 1u) << c.name;
        EXPECT_NE(engine::Log::lines()[0].text.find(c.error), std::string::npos)
            << engine::Log::lines()[0].text;
    }
    fs::remove(dir_.string() + "-outside.wav");
}

} // namespace
