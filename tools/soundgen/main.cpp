// soundgen: makes the game's sound clips from code.
//   soundgen write DIR   write every clip as DIR/NAME.wav
//   soundgen check DIR   exit 1 unless DIR holds exactly what write would make
//   soundgen list        the clips and what they are

#include "clips.h"
#include "wav.h"

#include "engine/core/files.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {
// The clip's file, or nothing (with a message) when its recipe made a sample that is not a
// number: a filter that ran away must not reach the game as a silent file.
std::optional<std::string> render(const soundgen::Clip& clip) {
    const soundgen::Buffer samples = clip.make();
    for (double x : samples)
        if (!std::isfinite(x)) {
            std::fprintf(stderr, "soundgen: %s: the recipe made a sample that is not a number\n",
                         clip.name.c_str());
            return std::nullopt;
        }
    return soundgen::encodeWav(samples);
}

int usage() {
    std::fputs("usage: soundgen write DIR | check DIR | list\n", stderr);
    return 2;
}

int write(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (const soundgen::Clip& clip : soundgen::catalogue()) {
        const auto bytes = render(clip);
        if (!bytes) return 1;
        const std::string failure = engine::writeFileAtomically(dir / (clip.name + ".wav"), *bytes);
        if (!failure.empty()) {
            std::fprintf(stderr, "soundgen: %s\n", failure.c_str());
            return 1;
        }
    }
    std::printf("soundgen: wrote %zu clips to %s\n", soundgen::catalogue().size(), dir.string().c_str());
    return 0;
}

int check(const std::filesystem::path& dir) {
    int problems = 0;
    std::set<std::string> expected;
    for (const soundgen::Clip& clip : soundgen::catalogue()) {
        const std::string file = clip.name + ".wav";
        expected.insert(file);
        const auto committed = engine::readFile(dir / file);
        const auto bytes = render(clip);
        if (!bytes) {
            ++problems;
        } else if (!committed) {
            std::fprintf(stderr, "soundgen: %s is missing\n", file.c_str());
            ++problems;
        } else if (*committed != *bytes) {
            std::fprintf(stderr, "soundgen: %s differs from what the generator makes\n", file.c_str());
            ++problems;
        }
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".wav" && !expected.count(file)) {
            std::fprintf(stderr, "soundgen: %s is not made by the generator\n", file.c_str());
            ++problems;
        }
    }
    if (error) {
        std::fprintf(stderr, "soundgen: cannot read %s\n", dir.string().c_str());
        return 1;
    }
    if (problems) {
        std::fputs("soundgen: run `soundgen write` on the folder and commit the clips\n", stderr);
        return 1;
    }
    std::printf("soundgen: %zu clips match\n", expected.size());
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "list" && argc == 2) {
        for (const soundgen::Clip& clip : soundgen::catalogue())
            std::printf("%-16s %s\n", clip.name.c_str(), clip.description.c_str());
        return 0;
    }
    if (argc != 3) return usage();
    if (command == "write") return write(argv[2]);
    if (command == "check") return check(argv[2]);
    return usage();
}
